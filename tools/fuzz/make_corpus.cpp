// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the fuzzers' seed corpus into a folder (normally tests/fuzz/corpus): save files and deck
// files made by the game's own writers, and a few broken ones.
//
//   make_corpus CORPUS_DIR
#include "persistence/fileSystem.h"
#include "persistence/savefile.h"
#include "persistence/textio.h"
#include "tools/fuzz/sample_games.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string saveText(const samples::Game& g) {
    if (!fileSystem::prepareSave() || !fileSystem::writeSavedGame(g)) return {};
    fileSystem::TextFile f;
    std::string fault;
    fileSystem::loadText(fileSystem::SAVE_FILE, f, fault);
    return f.text;
}

void put(const fs::path& file, const std::string& text) {
    fileSystem::storeText(file.c_str(), text);
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_corpus CORPUS_DIR\n");
        return 2;
    }
    const fs::path out = fs::absolute(argv[1]);
    const fs::path saves = out / "savefile";
    const fs::path decks = out / "deckfile";
    fs::create_directories(saves);
    fs::create_directories(decks);
    const fs::path work = fs::temp_directory_path() / "vorlan-corpus";
    fs::create_directories(work);
    fs::current_path(work);

    const std::string fresh = saveText(samples::make(1, 0, game::VRAGEN, "ANNA"));
    const std::string mid = saveText(samples::make(2, 5, game::SOLO, "BERT"));
    const std::string misery = saveText(samples::make(3, 3, game::MISERIE, "A VERY LONG NAME 1"));
    const std::string late = saveText(samples::make(4, 12, game::ABONDANCE, ""));
    put(saves / "fresh_deal.txt", fresh);
    put(saves / "five_tricks.txt", mid);
    put(saves / "misery_long_name.txt", misery);
    put(saves / "last_trick_empty_name.txt", late);
    put(saves / "broken_short.txt", mid.substr(0, mid.size() / 2));
    put(saves / "broken_letter.txt", replaced(mid, " 7 ", " x "));
    put(saves / "broken_rank.txt", replaced(fresh, " 1 3 ", "14 3 "));
    put(saves / "broken_no_name_line.txt", fresh.substr(0, fresh.rfind("\r\n", fresh.size() - 3)));

    std::string deck;
    fileSystem::saveCards(samples::make(5, 0, game::VRAGEN, "").deck, deck);
    put(decks / "deal.txt", deck);
    std::string lines;
    for (char c : deck)
        lines += c == ' ' ? '\n' : c;
    put(decks / "one_number_a_line.txt", lines);
    put(decks / "broken_short.txt", deck.substr(0, deck.size() - 40));
    put(decks / "broken_owner.txt", replaced(deck, " 0 0 0 \r\n", " 7 0 0 \r\n"));
    put(decks / "broken_fourteen_cards.txt", replaced(deck, " 1 0 0 \r\n", " 2 0 0 \r\n"));
    put(decks / "ctrl_z_inside.txt", deck.substr(0, 300) + "\x1a" + deck.substr(300));
    fs::current_path(out);
    fs::remove_all(work);
    return 0;
}
