// SPDX-License-Identifier: GPL-3.0-or-later
// The field readers both directions of the protocol share: each takes a field of a parsed
// object and checks its kind and range, or names the field that failed.
#pragma once

#include "net/protocol.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace net::fields {

using Json = nlohmann::json;

// The first field that failed, for the error's detail; reading stops at the first failure.
struct Reader {
    const Json& object;
    std::string failed;

    bool ok() const { return failed.empty(); }
    bool fail(const char* key) {
        if (failed.empty()) failed = key;
        return false;
    }
    const Json* find(const char* key) {
        const auto it = object.find(key);
        return it == object.end() ? nullptr : &*it;
    }
    // A whole number within [low, high].
    bool number(const char* key, std::uint64_t low, std::uint64_t high, std::uint64_t& out);
    template <typename T>
    bool number(const char* key, std::uint64_t low, std::uint64_t high, T& out) {
        std::uint64_t v = 0;
        if (!number(key, low, high, v)) return false;
        out = static_cast<T>(v);
        return true;
    }
    template <typename T> bool number(const char* key, std::uint64_t high, T& out) {
        return number(key, 0, high, out);
    }
    // A whole number, negative ones too, within [low, high].
    bool integer(const char* key, std::int64_t low, std::int64_t high, std::int32_t& out);
    bool flag(const char* key, bool& out);
    bool text(const char* key, std::size_t longest, std::string& out);
    bool mode(const char* key, game::modesEN& out);
    bool suit(const char* key, game::colorEN& out);
    bool card(const char* key, std::uint32_t& out);
    // A seat 0..3, or with orNone also 4 (no player).
    bool seat(const char* key, std::uint32_t& out, bool orNone = false);
    // An array of exactly `size` entries (or, with size 0, of at most `most`), each read by one.
    template <typename F> bool array(const char* key, std::size_t size, std::size_t most, F one) {
        const Json* a = find(key);
        if (a == nullptr || !a->is_array()) return fail(key);
        if (size != 0 ? a->size() != size : a->size() > most) return fail(key);
        for (std::size_t i = 0; i < a->size(); ++i)
            if (!one((*a)[i], i)) return fail(key);
        return true;
    }
    bool cards(const char* key, std::size_t size, std::size_t most,
               std::vector<std::uint32_t>& out);
    bool points(const char* key, game::puntenAr& out);
    bool seats(const char* key, std::array<std::uint32_t, 4>& out);
};

std::optional<game::modesEN> modeOf(std::string_view name);
std::optional<game::colorEN> suitOf(std::string_view name);

// The wire's text of a hand or a trick: card names, "" for no card.
Json cardList(const std::vector<std::uint32_t>& cards);
// The bits of a set, as a list of names.
Json cardSet(std::uint64_t bits);

} // namespace net::fields

namespace net::detail {

// The frame of every message: a JSON object of at most `largest` bytes with a string "type".
Fault frame(std::string_view text, std::size_t largest, fields::Json& object, std::string& type);
const char* computersName(Computers c);
std::optional<Computers> computersOf(std::string_view s);
const char* decisionName(Decision d);
std::optional<Decision> decisionOf(std::string_view s);
std::optional<Fault> faultOf(std::string_view s);

} // namespace net::detail
