// SPDX-License-Identifier: GPL-3.0-or-later
// The client's messages, and the parts both directions share: a message's frame and its faults.
#include "net/protocol.h"

#include "net/protocol_fields.h"

#include <algorithm>
#include <array>
#include <optional>

namespace net {

namespace {

using fields::Json;
using fields::Reader;

struct TypeName {
    ClientType type;
    const char* name;
};
constexpr std::array<TypeName, 8> CLIENT_TYPES{{
    {ClientType::HELLO, "hello"},
    {ClientType::CREATE, "create"},
    {ClientType::JOIN, "join"},
    {ClientType::RESUME, "resume"},
    {ClientType::CONFIGURE, "configure"},
    {ClientType::START, "start"},
    {ClientType::LEAVE, "leave"},
    {ClientType::ANSWER, "answer"},
}};

constexpr std::array<const char*, 5> DECISION_NAMES{"bid", "trump", "goon", "throw", "card"};
constexpr std::array<const char*, 2> COMPUTER_NAMES{"gewoon", "sterk"};

struct FaultWords {
    const char* name;
    const char* text;
};
// Each fault's name on the wire and the sentence a player may be shown.
constexpr std::array<FaultWords, 18> FAULTS{{
    {"none", ""},
    {"not-json", "Het bericht is geen JSON-object."},
    {"too-large", "Het bericht is te lang."},
    {"unknown-type", "Dit soort bericht bestaat niet."},
    {"bad-field", "Een veld van het bericht ontbreekt of klopt niet."},
    {"version", "Deze server spreekt een andere versie van het protocol."},
    {"no-hello", "Eerst hoort een hello, en maar een keer."},
    {"no-table", "Er is geen tafel met die code, of de sleutel geldt niet meer."},
    {"table-full", "Alle plaatsen aan die tafel zijn bezet."},
    {"already-seated", "Je zit al aan een tafel."},
    {"not-seated", "Je zit nog niet aan een tafel."},
    {"not-host", "Alleen wie de tafel opende mag dat."},
    {"started", "Het spel is al begonnen."},
    {"not-asked", "Er is je nu niets gevraagd."},
    {"refused", "Dat laten de regels nu niet toe."},
    {"rate", "Te veel berichten na elkaar."},
    {"server-full", "De server heeft geen plaats meer voor een tafel."},
    {"internal", "De server kon dat niet doen."},
}};

template <std::size_t N>
std::optional<std::size_t> indexOf(const std::array<const char*, N>& names, std::string_view s) {
    for (std::size_t i = 0; i < N; ++i)
        if (s == names[i]) return i;
    return std::nullopt;
}

bool readAnswer(Reader& r, ClientMessage& m) {
    std::string decision;
    if (!r.number("id", 0xFFFFFFFFu, m.id) || !r.text("decision", 8, decision)) return false;
    const auto d = indexOf(DECISION_NAMES, decision);
    if (!d) return r.fail("decision");
    m.decision = static_cast<Decision>(*d);
    switch (m.decision) {
    case Decision::BID:
        // A bid without a suit (a pass, a misery) may leave it out.
        return r.mode("mode", m.mode) && (r.find("suit") == nullptr || r.suit("suit", m.suit));
    case Decision::TRUMP:
        return r.suit("suit", m.suit);
    case Decision::GO_ON:
        return r.flag("on", m.on);
    case Decision::THROW_AWAY:
    case Decision::CARD:
        return r.card("card", m.card);
    }
    return false;
}

bool readClient(Reader& r, ClientMessage& m) {
    switch (m.type) {
    case ClientType::HELLO:
        return r.number("version", 0xFFFFFFFFu, m.version);
    case ClientType::CREATE:
        if (!r.text("name", 4 * MAX_NAME_CHARS, m.name) || !nameFits(m.name)) return r.fail("name");
        return true;
    case ClientType::JOIN:
        if (!r.text("name", 4 * MAX_NAME_CHARS, m.name) || !nameFits(m.name)) return r.fail("name");
        if (!r.text("code", CODE_LENGTH, m.code) || !codeFits(m.code)) return r.fail("code");
        return true;
    case ClientType::RESUME:
        if (!r.text("token", TOKEN_LENGTH, m.token) || !tokenFits(m.token)) return r.fail("token");
        return true;
    case ClientType::CONFIGURE: {
        std::string kind;
        if (!r.text("computers", 8, kind)) return false;
        const auto k = indexOf(COMPUTER_NAMES, kind);
        if (!k) return r.fail("computers");
        m.computers = static_cast<Computers>(*k);
        return r.number("timeLimit", MIN_TIME_LIMIT, MAX_TIME_LIMIT, m.timeLimit);
    }
    case ClientType::START:
    case ClientType::LEAVE:
        return true;
    case ClientType::ANSWER:
        return readAnswer(r, m);
    }
    return false;
}

} // namespace

namespace detail {

Fault frame(std::string_view text, std::size_t largest, Json& object, std::string& type) {
    if (text.size() > largest) return Fault::TOO_LARGE;
    object = Json::parse(text, nullptr, false);
    if (object.is_discarded() || !object.is_object()) return Fault::NOT_JSON;
    const auto it = object.find("type");
    if (it == object.end() || !it->is_string()) return Fault::UNKNOWN_TYPE;
    type = it->get<std::string>();
    return Fault::NONE;
}

const char* computersName(Computers c) {
    return COMPUTER_NAMES[static_cast<std::size_t>(c) & 1u];
}

std::optional<Computers> computersOf(std::string_view s) {
    const auto k = indexOf(COMPUTER_NAMES, s);
    if (!k) return std::nullopt;
    return static_cast<Computers>(*k);
}

const char* decisionName(Decision d) {
    return DECISION_NAMES[static_cast<std::size_t>(d) % DECISION_NAMES.size()];
}

std::optional<Decision> decisionOf(std::string_view s) {
    const auto d = indexOf(DECISION_NAMES, s);
    if (!d) return std::nullopt;
    return static_cast<Decision>(*d);
}

std::optional<Fault> faultOf(std::string_view s) {
    for (std::size_t i = 0; i < FAULTS.size(); ++i)
        if (s == FAULTS[i].name) return static_cast<Fault>(i);
    return std::nullopt;
}

} // namespace detail

const char* faultName(Fault f) {
    return FAULTS[static_cast<std::size_t>(f) % FAULTS.size()].name;
}

const char* errorText(Fault f) {
    return FAULTS[static_cast<std::size_t>(f) % FAULTS.size()].text;
}

ClientParse parseClient(std::string_view text) {
    ClientParse p;
    Json object;
    std::string type;
    p.fault = detail::frame(text, MAX_CLIENT_MESSAGE, object, type);
    if (p.fault != Fault::NONE) return p;
    const auto it = std::find_if(CLIENT_TYPES.begin(), CLIENT_TYPES.end(),
                                 [&](const TypeName& t) { return type == t.name; });
    if (it == CLIENT_TYPES.end()) {
        p.fault = Fault::UNKNOWN_TYPE;
        return p;
    }
    p.message.type = it->type;
    Reader r{object, {}};
    if (!readClient(r, p.message)) {
        p.fault = Fault::BAD_FIELD;
        p.detail = r.failed;
        p.message = ClientMessage{};
    }
    return p;
}

std::string encode(const ClientMessage& m) {
    Json j;
    j["type"] = CLIENT_TYPES[static_cast<std::size_t>(m.type)].name;
    switch (m.type) {
    case ClientType::HELLO:
        j["version"] = m.version;
        break;
    case ClientType::JOIN:
        j["code"] = m.code;
        [[fallthrough]];
    case ClientType::CREATE:
        j["name"] = m.name;
        break;
    case ClientType::RESUME:
        j["token"] = m.token;
        break;
    case ClientType::CONFIGURE:
        j["computers"] = detail::computersName(m.computers);
        j["timeLimit"] = m.timeLimit;
        break;
    case ClientType::START:
    case ClientType::LEAVE:
        break;
    case ClientType::ANSWER:
        j["id"] = m.id;
        j["decision"] = detail::decisionName(m.decision);
        switch (m.decision) {
        case Decision::BID:
            j["mode"] = modeName(m.mode);
            j["suit"] = suitName(m.suit);
            break;
        case Decision::TRUMP:
            j["suit"] = suitName(m.suit);
            break;
        case Decision::GO_ON:
            j["on"] = m.on;
            break;
        case Decision::THROW_AWAY:
        case Decision::CARD:
            j["card"] = cardName(m.card);
            break;
        }
        break;
    }
    // Names are checked before they are sent; a name that is not UTF-8 goes out replaced.
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace net
