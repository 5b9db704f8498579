// SPDX-License-Identifier: GPL-3.0-or-later
#include "net/protocol_fields.h"

#include <array>
#include <cctype>
#include <charconv>

namespace net {

namespace {

constexpr std::array<const char*, 11> MODE_NAMES{
    "wacht",       "pas",   "vragen",       "miserie", "abondance", "grotemiserie",
    "abondance12", "troel", "blotemiserie", "solo",    "soloslim"};
constexpr std::array<const char*, 4> SUIT_NAMES{"klaveren", "koeken", "schoppen", "harten"};
constexpr std::string_view RANKS = "23456789TJQKA";
constexpr std::string_view SUITS = "cdsh";

// The length of the UTF-8 sequence a lead byte starts, 0 for a byte that starts none.
std::size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// The code point of a well-formed sequence at s[i..i+n), or 0x110000 when it is not one
// (a continuation byte missing, an overlong form, a surrogate, past U+10FFFF).
std::uint32_t codePoint(std::string_view s, std::size_t i, std::size_t n) {
    const auto lead = static_cast<unsigned char>(s[i]);
    if (n == 1) return lead;
    std::uint32_t cp = lead & (0x7Fu >> n);
    for (std::size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0u) != 0x80u) return 0x110000;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    constexpr std::array<std::uint32_t, 5> least{0, 0, 0x80, 0x800, 0x10000};
    if (cp < least[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0x110000;
    return cp;
}

} // namespace

std::string cardName(std::uint32_t card) {
    if (card >= 52) return "";
    return {RANKS[card % 13], SUITS[card / 13]};
}

std::uint32_t cardOf(std::string_view name) {
    if (name.size() != 2) return game::NOCARD;
    const std::size_t rank = RANKS.find(name[0]);
    const std::size_t suit = SUITS.find(name[1]);
    if (rank == std::string_view::npos || suit == std::string_view::npos) return game::NOCARD;
    return static_cast<std::uint32_t>(suit * 13 + rank);
}

const char* modeName(game::modesEN mode) {
    return mode < MODE_NAMES.size() ? MODE_NAMES[mode] : "pas";
}

const char* suitName(game::colorEN suit) {
    return suit < SUIT_NAMES.size() ? SUIT_NAMES[suit] : "klaveren";
}

bool nameFits(std::string_view name) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < name.size(); ++chars) {
        const std::size_t n = sequenceLength(static_cast<unsigned char>(name[i]));
        if (n == 0 || i + n > name.size()) return false;
        const std::uint32_t cp = codePoint(name, i, n);
        // Control characters of both ranges, and anything not a character.
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp >= 0x110000) return false;
        i += n;
    }
    return chars >= 1 && chars <= MAX_NAME_CHARS;
}

bool codeFits(std::string_view code) {
    if (code.size() != CODE_LENGTH) return false;
    for (char c : code)
        if (CODE_ALPHABET.find(c) == std::string_view::npos) return false;
    return true;
}

bool tokenFits(std::string_view token) {
    if (token.size() != TOKEN_LENGTH || token[CODE_LENGTH] != '-') return false;
    if (!codeFits(token.substr(0, CODE_LENGTH))) return false;
    for (char c : token.substr(CODE_LENGTH + 1)) {
        const bool b64 = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!b64) return false;
    }
    return true;
}

bool splitAddress(std::string_view address, std::string& host, std::uint16_t& port) {
    std::string_view h = address;
    std::string_view p;
    if (!h.empty() && h.front() == '[') {
        const std::size_t close = h.find(']');
        if (close == std::string_view::npos) return false;
        p = h.substr(close + 1);
        h = h.substr(1, close - 1);
        if (!p.empty() && p.front() != ':') return false;
        if (!p.empty()) p.remove_prefix(1);
    } else if (const std::size_t colon = h.find(':'); colon != std::string_view::npos) {
        // Two colons without brackets are an IPv6 address with no port.
        if (h.find(':', colon + 1) == std::string_view::npos) {
            p = h.substr(colon + 1);
            h = h.substr(0, colon);
        }
    }
    if (h.empty() || h.size() > 253) return false;
    for (char c : h)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':'))
            return false;
    std::uint32_t n = DEFAULT_PORT;
    if (!p.empty() || address.back() == ':') {
        const auto [end, e] = std::from_chars(p.data(), p.data() + p.size(), n);
        if (e != std::errc{} || end != p.data() + p.size() || n == 0 || n > 65535) return false;
    }
    host = std::string(h);
    port = static_cast<std::uint16_t>(n);
    return true;
}

namespace fields {

std::optional<game::modesEN> modeOf(std::string_view name) {
    for (std::size_t i = 0; i < MODE_NAMES.size(); ++i)
        if (name == MODE_NAMES[i]) return static_cast<game::modesEN>(i);
    return std::nullopt;
}

std::optional<game::colorEN> suitOf(std::string_view name) {
    for (std::size_t i = 0; i < SUIT_NAMES.size(); ++i)
        if (name == SUIT_NAMES[i]) return static_cast<game::colorEN>(i);
    return std::nullopt;
}

bool Reader::number(const char* key, std::uint64_t low, std::uint64_t high, std::uint64_t& out) {
    const Json* v = find(key);
    if (v == nullptr || !v->is_number_unsigned()) return fail(key);
    const auto n = v->get<std::uint64_t>();
    if (n < low || n > high) return fail(key);
    out = n;
    return true;
}

bool Reader::integer(const char* key, std::int64_t low, std::int64_t high, std::int32_t& out) {
    const Json* v = find(key);
    if (v == nullptr || !v->is_number_integer()) return fail(key);
    const auto n = v->get<std::int64_t>();
    if (n < low || n > high) return fail(key);
    out = static_cast<std::int32_t>(n);
    return true;
}

bool Reader::flag(const char* key, bool& out) {
    const Json* v = find(key);
    if (v == nullptr || !v->is_boolean()) return fail(key);
    out = v->get<bool>();
    return true;
}

bool Reader::text(const char* key, std::size_t longest, std::string& out) {
    const Json* v = find(key);
    if (v == nullptr || !v->is_string()) return fail(key);
    const auto& s = v->get_ref<const std::string&>();
    if (s.size() > longest) return fail(key);
    out = s;
    return true;
}

bool Reader::mode(const char* key, game::modesEN& out) {
    const Json* v = find(key);
    if (v == nullptr || !v->is_string()) return fail(key);
    const auto m = modeOf(v->get_ref<const std::string&>());
    if (!m) return fail(key);
    out = *m;
    return true;
}

bool Reader::suit(const char* key, game::colorEN& out) {
    const Json* v = find(key);
    if (v == nullptr || !v->is_string()) return fail(key);
    const auto s = suitOf(v->get_ref<const std::string&>());
    if (!s) return fail(key);
    out = *s;
    return true;
}

bool Reader::card(const char* key, std::uint32_t& out) {
    const Json* v = find(key);
    if (v == nullptr || !v->is_string()) return fail(key);
    const std::uint32_t c = cardOf(v->get_ref<const std::string&>());
    if (c == game::NOCARD) return fail(key);
    out = c;
    return true;
}

bool Reader::seat(const char* key, std::uint32_t& out, bool orNone) {
    return number(key, orNone ? 4 : 3, out);
}

bool Reader::cards(const char* key, std::size_t size, std::size_t most,
                   std::vector<std::uint32_t>& out) {
    std::vector<std::uint32_t> got;
    std::uint64_t seen = 0;
    const bool ok = array(key, size, most, [&](const Json& e, std::size_t) {
        if (!e.is_string()) return false;
        const std::uint32_t c = cardOf(e.get_ref<const std::string&>());
        // A card is named once: a list holding one twice is no hand and no trick.
        if (c == game::NOCARD || (seen >> c & 1u) != 0) return false;
        seen |= std::uint64_t{1} << c;
        got.push_back(c);
        return true;
    });
    if (ok) out = std::move(got);
    return ok;
}

bool Reader::points(const char* key, game::puntenAr& out) {
    game::puntenAr got{};
    constexpr std::int64_t LARGEST = 1'000'000;
    const bool ok = array(key, 4, 4, [&](const Json& e, std::size_t i) {
        if (!e.is_number_integer()) return false;
        const auto n = e.get<std::int64_t>();
        if (n < -LARGEST || n > LARGEST) return false;
        got[i] = static_cast<std::int32_t>(n);
        return true;
    });
    if (ok) out = got;
    return ok;
}

bool Reader::seats(const char* key, std::array<std::uint32_t, 4>& out) {
    std::array<std::uint32_t, 4> got{};
    const bool ok = array(key, 4, 4, [&](const Json& e, std::size_t i) {
        if (!e.is_number_unsigned() || e.get<std::uint64_t>() > 4) return false;
        got[i] = e.get<std::uint32_t>();
        return true;
    });
    if (ok) out = got;
    return ok;
}

Json cardList(const std::vector<std::uint32_t>& cards) {
    Json a = Json::array();
    for (std::uint32_t c : cards)
        a.push_back(cardName(c));
    return a;
}

Json cardSet(std::uint64_t bits) {
    Json a = Json::array();
    for (std::uint32_t c = 0; c < 52; ++c)
        if ((bits >> c & 1u) != 0) a.push_back(cardName(c));
    return a;
}

} // namespace fields
} // namespace net
