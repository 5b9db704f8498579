// Fuzz target for the save-file reader: whatever "save.txt" holds, the reader either refuses it
// and leaves every argument alone, or gives a deal in progress that saves and loads back as
// itself.
#include "persistence/savefile.h"
#include "tools/fuzz/fuzz_common.h"

#include <cstdlib>
#include <cstring>

namespace {

struct Loaded {
    game::CardAr deck = fuzz::sentinelPack();
    game::CardAr pile = fuzz::sentinelPack();
    game::puntenAr slagen{-7, -7, -7, -7};
    std::uint32_t first = 99;
    game::choice gaan{game::WACHT, game::HART, {9, 9, 9, 9}, -7, game::HART, {}};
    game::bitmapNaam name{};
    game::puntenAr punten{-7, -7, -7, -7};
    game::bijhoudenpuntenAR tabel{};

    Loaded() {
        name.fill('#');
        for (game::puntenAr& row : tabel)
            row = {-7, -7, -7, -7};
    }

    bool read() {
        return fileSystem::readFromFile(deck, pile, slagen, first, gaan, name, punten, tabel);
    }
};

// Names compare as the game uses them: up to the first NUL.
bool sameName(const game::bitmapNaam& a, const game::bitmapNaam& b) {
    return std::strncmp(a.data(), b.data(), a.size()) == 0;
}

bool same(const Loaded& a, const Loaded& b) {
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
    Loaded got;
    if (!got.read()) {
        if (!same(got, Loaded{})) std::abort();
        return 0;
    }
    // What was accepted is a deal the game can resume: the name ends inside its 20 characters,
    // the leader is a seat, and the contract names only seats.
    if (std::memchr(got.name.data(), '\0', got.name.size()) == nullptr || got.first > 3)
        std::abort();
    for (std::uint32_t seat : got.gaan.player)
        if (seat > game::NOPLAYER) std::abort();
    // Saving what was read and reading it again changes nothing.
    if (!fileSystem::prepareSave() ||
        !fileSystem::writeInFile(got.deck, got.pile, got.slagen, got.first, got.gaan,
                                 got.name.data(), got.punten, got.tabel))
        std::abort();
    Loaded again;
    if (!again.read() || !same(again, got)) std::abort();
    return 0;
}
