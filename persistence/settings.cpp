// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/settings.h"

#include "game/pertable.h"
#include "persistence/textio.h"
#include "persistence/xdg.h"

#include <filesystem>
#include <mutex>
#include <sstream>

namespace settings {
namespace {

static_assert(
    [] {
        for (std::size_t i = 0; i < TABLE.size(); ++i)
            if (TABLE[i].id != i || TABLE[i].byDefault >= TABLE[i].count) return false;
        return true;
    }(),
    "the table lists every setting once, in the order of Id, with a default it may have");

VORLAN_PER_TABLE std::mutex published;
VORLAN_PER_TABLE constinit Values inPlay = defaults();

// The row of a file's key, or nullptr for a key this program does not know.
const Row* rowOf(const std::string& key) {
    for (const Row& r : TABLE)
        if (key == r.key) return &r;
    return nullptr;
}

// The value a file's word stands for in a row, or count when the row has no such word.
std::uint8_t valueOf(const Row& r, const std::string& word) {
    std::uint8_t v = 0;
    while (v < r.count && word != r.words[v])
        ++v;
    return v;
}

} // namespace

Values parse(std::string_view text) {
    Values v = defaults();
    std::array<bool, COUNT> seen{};
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        std::string word;
        std::string rest;
        if (!(words >> key)) continue; // a blank line
        if (!(words >> word) || (words >> rest)) return defaults();
        const Row* r = rowOf(key);
        if (r == nullptr) continue;
        const std::uint8_t value = valueOf(*r, word);
        if (seen[r->id] || value == r->count) return defaults();
        seen[r->id] = true;
        v[r->id] = value;
    }
    return v;
}

std::string format(const Values& values) {
    std::string text;
    for (const Row& r : TABLE)
        text +=
            std::string(r.key) + ' ' + r.words[values[r.id] < r.count ? values[r.id] : 0] + '\n';
    return text;
}

std::string path() {
    const std::string folder = xdg::gameFolder(xdg::Kind::Config);
    return folder.empty() ? folder : folder + "/settings.txt";
}

Values read(const std::string& path) {
    std::string text;
    std::string fault;
    if (!fileSystem::readRegularFile(path.c_str(), LARGEST_SETTINGS_FILE, text, fault))
        return defaults();
    return parse(text);
}

bool write(const std::string& path, const Values& values) {
    if (path.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    return fileSystem::replaceFile(path, format(values));
}

Values now() {
    const std::lock_guard<std::mutex> hold(published);
    return inPlay;
}

std::uint8_t value(Id id) {
    const std::lock_guard<std::mutex> hold(published);
    return inPlay[id];
}

bool on(Id id) {
    return value(id) == 1;
}

void publish(const Values& values) {
    const std::lock_guard<std::mutex> hold(published);
    inPlay = values;
}

void change(Id id, std::uint8_t value) {
    const std::lock_guard<std::mutex> hold(published);
    if (value < TABLE[id].count) inPlay[id] = value;
}

} // namespace settings
