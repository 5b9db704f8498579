// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target for the save-file reader: whatever "save.txt" holds, the reader either refuses it,
// says why and leaves the record alone, or gives a deal in progress that saves and loads back as
// itself.
#include "persistence/fileSystem.h"
#include "persistence/savefile.h"
#include "tools/fuzz/fuzz_common.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using fileSystem::SavedGame;

// A record no reader ever produces, to see that a refused file leaves it alone.
SavedGame sentinelGame() {
    SavedGame g;
    g.deck = fuzz::sentinelPack();
    g.pile = fuzz::sentinelPack();
    g.slagen = {-7, -7, -7, -7};
    g.first = 99;
    g.gaan = {game::WACHT, game::HART, {9, 9, 9, 9}, -7, game::HART, {}};
    g.name.fill('#');
    g.punten = {-7, -7, -7, -7};
    for (game::puntenAr& row : g.tabel)
        row = {-7, -7, -7, -7};
    return g;
}

// Names compare as the game uses them: up to the first NUL.
bool sameName(const game::bitmapNaam& a, const game::bitmapNaam& b) {
    return std::strncmp(a.data(), b.data(), a.size()) == 0;
}

bool same(const SavedGame& a, const SavedGame& b) {
    return fuzz::samePack(a.deck, b.deck) && fuzz::samePack(a.pile, b.pile) &&
           a.slagen == b.slagen && a.first == b.first && a.gaan.mode == b.gaan.mode &&
           a.gaan.kind == b.gaan.kind && a.gaan.player == b.gaan.player &&
           a.gaan.special == b.gaan.special && sameName(a.name, b.name) && a.punten == b.punten &&
           a.tabel == b.tabel;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::enterWorkDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::writeFile(fileSystem::SAVE_FILE, data, size);
    SavedGame got = sentinelGame();
    std::string fault;
    if (!fileSystem::readSavedGame(got, fault)) {
        if (!same(got, sentinelGame()) || fault.empty()) std::abort();
        return 0;
    }
    // What was accepted is a deal the game can resume: the name ends inside its 20 characters,
    // the leader is a seat, and the contract names only seats.
    if (std::memchr(got.name.data(), '\0', got.name.size()) == nullptr || got.first > 3)
        std::abort();
    for (std::uint32_t seat : got.gaan.player)
        if (seat > game::NOPLAYER) std::abort();
    if (!fileSystem::packFits(got.deck, fault)) std::abort();
    // Saving what was read and reading it again changes nothing.
    if (!fileSystem::prepareSave() || !fileSystem::writeSavedGame(got)) std::abort();
    SavedGame again = sentinelGame();
    if (!fileSystem::readSavedGame(again, fault) || !same(again, got)) std::abort();
    return 0;
}
