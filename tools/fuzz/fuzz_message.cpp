// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the network messages: whatever bytes arrive, both parsers either refuse them
// with a fault or give a message whose encoding parses back to the same encoding; a refusal
// leaves a message with nothing of the input in it.
#include "net/protocol.h"

#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void client(std::string_view text) {
    const net::ClientParse p = net::parseClient(text);
    if (p.fault != net::Fault::NONE) {
        if (!p.message.name.empty() || !p.message.token.empty()) std::abort();
        if (p.fault == net::Fault::BAD_FIELD && p.detail.empty()) std::abort();
        return;
    }
    const std::string once = net::encode(p.message);
    const net::ClientParse again = net::parseClient(once);
    if (again.fault != net::Fault::NONE || net::encode(again.message) != once) std::abort();
    if (once.size() > net::MAX_CLIENT_MESSAGE) std::abort();
}

void server(std::string_view text) {
    const net::ServerParse p = net::parseServer(text);
    if (p.fault != net::Fault::NONE) {
        if (p.fault == net::Fault::BAD_FIELD && p.detail.empty()) std::abort();
        return;
    }
    const std::string once = net::encode(p.message);
    const net::ServerParse again = net::parseServer(once);
    if (again.fault != net::Fault::NONE || net::encode(again.message) != once) std::abort();
    // Every card a hand names is a card of the pack.
    for (std::uint32_t c : p.message.cards)
        if (c >= 52) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    client(text);
    server(text);
    return 0;
}
