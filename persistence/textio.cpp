// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistence/textio.h"

#include <cstdio>
#include <filesystem>

namespace fileSystem {
namespace {

constexpr std::size_t LONGEST_NUMBER = 18;

} // namespace

bool loadText(const char* name, TextFile& f, std::string& fault) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(name, error);
    if (!std::filesystem::exists(status)) {
        fault = "the file does not exist";
        return false;
    }
    std::FILE* file = std::filesystem::is_regular_file(status) ? std::fopen(name, "rb") : nullptr;
    if (file == nullptr) {
        fault = "the file cannot be read";
        return false;
    }
    std::string text;
    char chunk[4096];
    std::size_t got = 0;
    while (text.size() <= LARGEST_TEXT_FILE && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        fault = "the file cannot be read";
        return false;
    }
    if (text.size() > LARGEST_TEXT_FILE) {
        fault = "the file is too large";
        return false;
    }
    f.text = std::move(text);
    f.pos = 0;
    return true;
}

bool storeText(const char* name, std::string_view text) {
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\x1a';
}

bool skipSeparators(TextFile& f) {
    while (f.pos < f.text.size() && isSeparator(f.text[f.pos]))
        ++f.pos;
    return f.pos >= f.text.size();
}

std::string_view peekToken(TextFile& f) {
    skipSeparators(f);
    std::size_t end = f.pos;
    while (end < f.text.size() && !isSeparator(f.text[end]))
        ++end;
    return std::string_view(f.text).substr(f.pos, end - f.pos);
}

bool readNumber(TextFile& f, std::int64_t& value) {
    const std::string_view token = peekToken(f);
    std::size_t i = 0;
    const bool negative = !token.empty() && token[0] == '-';
    if (negative) ++i;
    if (i == token.size() || token.size() - i > LONGEST_NUMBER) return false;
    std::int64_t result = 0;
    for (; i < token.size(); ++i) {
        if (token[i] < '0' || token[i] > '9') return false;
        result = result * 10 + (token[i] - '0');
    }
    value = negative ? -result : result;
    f.pos += token.size();
    return true;
}

void writeNumber(std::string& out, std::int64_t value, std::size_t width) {
    const std::string digits = std::to_string(value);
    if (digits.size() < width) out.append(width - digits.size(), ' ');
    out += digits;
}

void writeLineEnd(std::string& out) {
    out += "\r\n";
}

} // namespace fileSystem
