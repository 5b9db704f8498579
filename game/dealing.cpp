// SPDX-License-Identifier: GPL-3.0-or-later
#include "game/dealing.h"

#include "game/StandardLib.h"
#include "persistence/fileSystem.h"

#include <array>
#include <cstring>
#include <iostream>
#include <string>
#include <utility>

namespace game {
namespace {

constexpr std::uint32_t CARDS = 52;
constexpr std::uint32_t CARDS_PER_SEAT = 13;

struct HiddenName {
    const char* naam;
    const char* file;
};

constexpr HiddenName HIDDEN_NAMES[] = {
    {"SOVIK", "soloslim.txt"},
    {"TULPA", "solo.txt"},
    {"MADRIGO", "troel.txt"},
    {"VUXO", "test.txt"},
};

const char* deckFileOf(const char* naam) {
    for (const HiddenName& hidden : HIDDEN_NAMES)
        if (std::strcmp(naam, hidden.naam) == 0) return hidden.file;
    return nullptr;
}

CardAr randomDeal() {
    CardAr pack = freshPack();
    std::array<std::uint32_t, 4> counter{};
    StandardLib::gPseudoRandom = false;
    for (card& c : pack) {
        std::uint32_t p = 0;
        // A seat that has its 13 cards is drawn again.
        do
            p = StandardLib::RandomCard(0, 3);
        while (counter[p] >= CARDS_PER_SEAT);
        c.dealed = p;
        ++counter[p];
    }
    return pack;
}

// The receiving seat of position j of the cut pile: packets of 4, 5 and 4 cards, each round
// going to the three seats after the dealer and then to the dealer.
std::uint32_t receiverOf(std::uint32_t j) {
    std::uint32_t packet = 0;
    if (j < 16)
        packet = j / 4;
    else if (j < 36)
        packet = 4 + (j - 16) / 5;
    else
        packet = 8 + (j - 36) / 4;
    return (dealer + 1 + packet) % 4;
}

std::uint32_t indexInPack(const CardAr& pack, const card& c) {
    for (std::uint32_t i = 0; i < CARDS; ++i)
        if (pack[i].number == c.number && pack[i].color == c.color) return i;
    return NOCARD;
}

// The pile can only be dealt when it holds each card of the pack exactly once.
bool pileIsWholePack(const CardAr& pack, const CardAr& pile) {
    std::array<bool, CARDS> found{};
    for (const card& c : pile) {
        const std::uint32_t i = indexInPack(pack, c);
        if (i == NOCARD || found[i]) return false;
        found[i] = true;
    }
    return true;
}

} // namespace

CardAr freshPack() {
    CardAr pack{};
    for (std::uint32_t i = 0; i < CARDS; ++i)
        pack[i] = card{i % 13 + 1, static_cast<colorEN>(i / 13), NOPLAYER, false, false};
    return pack;
}

CardAr dealFresh(RandomBelow below) {
    std::array<std::uint32_t, CARDS> owners{};
    for (std::uint32_t i = 0; i < CARDS; ++i)
        owners[i] = i / CARDS_PER_SEAT;
    // Fisher and Yates: each place takes one of the owners not yet placed, drawn evenly.
    for (std::uint32_t i = CARDS - 1; i > 0; --i)
        std::swap(owners[i], owners[below(i + 1)]);
    CardAr pack = freshPack();
    for (std::uint32_t i = 0; i < CARDS; ++i)
        pack[i].dealed = owners[i];
    return pack;
}

CardAr dealFirst(const char* naam) {
    const char* file = deckFileOf(naam);
    if (file != nullptr) {
        CardAr pack{};
        std::string fault;
        if (fileSystem::readDeckFile(file, pack, fault)) return pack;
        std::cerr << "Deck file \"" << file << "\" not used: " << fault << ". Dealing at random."
                  << std::endl;
    }
    return randomDeal();
}

void deal() {
    const std::uint32_t cut = StandardLib::RandomCard(0, CARDS - 1);
    // A pile that is not the whole pack (nothing gathered yet, or a broken one) would give seats
    // the wrong number of cards; the pack in its own order is cut and dealt instead.
    const CardAr& source = pileIsWholePack(playCards, playedCards) ? playedCards : playCards;
    CardAr pile{};
    for (std::uint32_t j = 0; j < CARDS; ++j)
        pile[j] = source[(cut + j) % CARDS];
    for (std::uint32_t j = 0; j < CARDS; ++j) {
        playCards[j].played = false;
        playCards[j].throwed = false;
        playCards[indexInPack(playCards, pile[j])].dealed = receiverOf(j);
    }
}

} // namespace game
