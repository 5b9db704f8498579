// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the deck-file reader: whatever a deck file holds, the reader either refuses
// it and leaves the pack alone, or gives a proper fresh deal that writes and reads back as itself.
#include "persistence/fileSystem.h"
#include "tools/fuzz/fuzz_common.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::enterWorkDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeFile("deck.txt", data, size);
    game::CardAr deck = fuzz::sentinelPack();
    std::string fault;
    if (!fileSystem::readDeckFile("deck.txt", deck, fault)) {
        if (!fuzz::samePack(deck, fuzz::sentinelPack()) || fault.empty()) std::abort();
        return 0;
    }
    // The first deal of a game is played straight from this pack: it must be a fresh deal.
    std::string why;
    if (!fileSystem::checkDeal(deck, why)) std::abort();
    std::string text;
    fileSystem::saveCards(deck, text);
    fileSystem::TextFile again{text, 0};
    game::CardAr back{};
    if (!fileSystem::readDeck(back, again, why) || !fuzz::samePack(back, deck)) std::abort();
    return 0;
}
