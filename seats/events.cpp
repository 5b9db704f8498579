// SPDX-License-Identifier: GPL-3.0-or-later
#include "seats/events.h"

#include "game/pertable.h"

#include <algorithm>
#include <vector>

namespace events {
namespace {

VORLAN_PER_TABLE std::vector<Listener*> listeners;
// How deep the telling is: a listener may tell an event of its own while it hears one.
VORLAN_PER_TABLE std::uint32_t telling = 0;

} // namespace

void listen(Listener& l) {
    if (std::find(listeners.begin(), listeners.end(), &l) == listeners.end())
        listeners.push_back(&l);
}

void stop(Listener& l) {
    // A listener that stops while an event is told leaves a hole that the telling steps over.
    std::replace(listeners.begin(), listeners.end(), &l, static_cast<Listener*>(nullptr));
    if (telling == 0) std::erase(listeners, nullptr);
}

void tell(const Event& e) {
    struct Telling {
        Telling() { ++telling; }
        ~Telling() {
            if (--telling == 0) std::erase(listeners, nullptr);
        }
    } told;
    for (std::size_t i = 0; i < listeners.size(); ++i)
        if (listeners[i] != nullptr) listeners[i]->heard(e);
}

game::CardAr handOf(const game::CardAr& pack, std::uint32_t seat) {
    game::CardAr hand = pack;
    for (game::card& c : hand) {
        if (c.dealed == seat) continue;
        c = {0, game::KLAV, game::NOPLAYER, false, false};
    }
    return hand;
}

} // namespace events
