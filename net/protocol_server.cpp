// SPDX-License-Identifier: GPL-3.0-or-later
// The server's messages: what a client reads, checked as strictly as the server checks a
// client, since a client must not trust a server it reached by mistake either.
#include "net/protocol.h"

#include "net/protocol_fields.h"

#include <algorithm>
#include <array>

namespace net {

namespace {

using fields::Json;
using fields::Reader;

constexpr std::array<const char*, 16> SERVER_TYPES{
    "welcome", "error",  "seated", "table", "deal", "bid", "contract", "open",
    "thrown",  "played", "trick",  "score", "end",  "ask", "decided",  "bye"};
constexpr std::array<const char*, 3> STATE_NAMES{"waiting", "playing", "ended"};
constexpr std::array<const char*, 3> KIND_NAMES{"open", "player", "computer"};

template <std::size_t N>
std::optional<std::size_t> indexOf(const std::array<const char*, N>& a, std::string_view s) {
    for (std::size_t i = 0; i < N; ++i)
        if (s == a[i]) return i;
    return std::nullopt;
}

// A named value of a small table of names.
template <typename E, std::size_t N>
bool named(Reader& r, const char* key, const std::array<const char*, N>& names, E& out) {
    std::string s;
    if (!r.text(key, 16, s)) return false;
    const auto i = indexOf(names, s);
    if (!i) return r.fail(key);
    out = static_cast<E>(*i);
    return true;
}

// A set given as a list of names: bit i stands for names[i] (a card, a mode or a suit).
template <typename Of>
bool bitSet(Reader& r, const char* key, std::size_t most, Of of, std::uint64_t& out) {
    std::uint64_t bits = 0;
    const bool ok = r.array(key, 0, most, [&](const Json& e, std::size_t) {
        if (!e.is_string()) return false;
        const std::optional<std::uint32_t> i = of(e.get_ref<const std::string&>());
        if (!i) return false;
        bits |= std::uint64_t{1} << *i;
        return true;
    });
    if (ok) out = bits;
    return ok;
}

std::optional<std::uint32_t> cardIndex(std::string_view s) {
    const std::uint32_t c = cardOf(s);
    if (c == game::NOCARD) return std::nullopt;
    return c;
}
std::optional<std::uint32_t> modeIndex(std::string_view s) {
    const auto m = fields::modeOf(s);
    if (!m) return std::nullopt;
    return static_cast<std::uint32_t>(*m);
}
std::optional<std::uint32_t> suitIndex(std::string_view s) {
    const auto m = fields::suitOf(s);
    if (!m) return std::nullopt;
    return static_cast<std::uint32_t>(*m);
}

Json nameList(std::uint64_t bits, std::size_t count, const char* (*name)(std::uint32_t)) {
    Json a = Json::array();
    for (std::uint32_t i = 0; i < count; ++i)
        if ((bits >> i & 1u) != 0) a.push_back(name(i));
    return a;
}
const char* modeAt(std::uint32_t i) {
    return modeName(static_cast<game::modesEN>(i));
}
const char* suitAt(std::uint32_t i) {
    return suitName(static_cast<game::colorEN>(i));
}

// Four cards of a trick from its leader, "" where a seat added none, or the four cards thrown
// away before a misery deal.
bool fourCards(Reader& r, const char* key, std::array<std::uint32_t, 4>& out) {
    std::array<std::uint32_t, 4> got{};
    const bool ok = r.array(key, 4, 4, [&](const Json& e, std::size_t i) {
        if (!e.is_string()) return false;
        const auto& s = e.get_ref<const std::string&>();
        got[i] = s.empty() ? game::NOCARD : cardOf(s);
        return s.empty() || got[i] != game::NOCARD;
    });
    if (ok) out = got;
    return ok;
}

Json fourCardList(const std::array<std::uint32_t, 4>& cards) {
    Json a = Json::array();
    for (std::uint32_t c : cards)
        a.push_back(cardName(c));
    return a;
}

// The bids so far, four in the order of the ranking: each a mode, a suit and its seat (4 for an
// empty place).
bool readBids(Reader& r, std::array<game::choice, 4>& bids) {
    return r.array("bids", 4, 4, [&](const Json& e, std::size_t i) {
        if (!e.is_object()) return false;
        Reader b{e, {}};
        game::choice c{};
        c.player = {game::NOPLAYER, game::NOPLAYER, game::NOPLAYER, game::NOPLAYER};
        if (!b.mode("mode", c.mode) || !b.suit("suit", c.kind) ||
            !b.seat("seat", c.player[0], true))
            return false;
        bids[i] = c;
        return true;
    });
}

bool readAsk(Reader& r, Ask& a) {
    std::string decision;
    if (!r.number("id", 0xFFFFFFFFu, a.id) || !r.text("decision", 8, decision) ||
        !r.number("seconds", MAX_TIME_LIMIT, a.seconds))
        return false;
    const auto d = detail::decisionOf(decision);
    if (!d) return r.fail("decision");
    a.decision = *d;
    std::uint64_t bits = 0;
    switch (a.decision) {
    case Decision::BID:
        if (!r.flag("byOffer", a.byOffer) || !r.flag("second", a.second) ||
            !r.integer("offer", -1, 1000, a.offer) || !readBids(r, a.bids))
            return false;
        if (!bitSet(r, "modes", 11, modeIndex, bits)) return false;
        a.modes = static_cast<std::uint32_t>(bits);
        if (!bitSet(r, "suits", 4, suitIndex, bits)) return false;
        a.suits = static_cast<std::uint32_t>(bits);
        return true;
    case Decision::TRUMP:
        if (!bitSet(r, "suits", 4, suitIndex, bits)) return false;
        a.suits = static_cast<std::uint32_t>(bits);
        return r.seat("holder", a.holder) && r.suit("suit", a.suit);
    case Decision::GO_ON:
        return r.suit("suit", a.suit) && r.seat("partner", a.partner, true) &&
               r.number("level", 13, a.level) && r.number("tricks", 13, a.tricks);
    case Decision::THROW_AWAY:
    case Decision::CARD:
        return bitSet(r, "cards", 52, cardIndex, a.cards);
    }
    return false;
}

void writeAsk(Json& j, const Ask& a) {
    j["id"] = a.id;
    j["decision"] = detail::decisionName(a.decision);
    j["seconds"] = a.seconds;
    switch (a.decision) {
    case Decision::BID: {
        j["byOffer"] = a.byOffer;
        j["second"] = a.second;
        j["offer"] = a.offer;
        Json bids = Json::array();
        for (const game::choice& c : a.bids)
            bids.push_back(
                {{"mode", modeName(c.mode)}, {"suit", suitName(c.kind)}, {"seat", c.player[0]}});
        j["bids"] = bids;
        j["modes"] = nameList(a.modes, 11, modeAt);
        j["suits"] = nameList(a.suits, 4, suitAt);
        break;
    }
    case Decision::TRUMP:
        j["suits"] = nameList(a.suits, 4, suitAt);
        j["holder"] = a.holder;
        j["suit"] = suitName(a.suit);
        break;
    case Decision::GO_ON:
        j["suit"] = suitName(a.suit);
        j["partner"] = a.partner;
        j["level"] = a.level;
        j["tricks"] = a.tricks;
        break;
    case Decision::THROW_AWAY:
    case Decision::CARD:
        j["cards"] = fields::cardSet(a.cards);
        break;
    }
}

bool readSeats(Reader& r, std::array<SeatInfo, 4>& seats) {
    return r.array("seats", 4, 4, [&](const Json& e, std::size_t i) {
        if (!e.is_object()) return false;
        Reader s{e, {}};
        SeatInfo& info = seats[i];
        if (!named(s, "kind", KIND_NAMES, info.kind) || !s.flag("connected", info.connected))
            return false;
        if (!s.text("name", 4 * MAX_NAME_CHARS, info.name)) return false;
        return info.name.empty() ? info.kind == SeatKind::OPEN : nameFits(info.name);
    });
}

bool readSheet(Reader& r, std::vector<game::puntenAr>& sheet) {
    std::vector<game::puntenAr> rows;
    const bool ok = r.array("sheet", 0, SHEET_ROWS, [&](const Json& e, std::size_t) {
        Json one{{"row", e}};
        Reader row{one, {}};
        game::puntenAr p{};
        if (!row.points("row", p)) return false;
        rows.push_back(p);
        return true;
    });
    if (ok) sheet = std::move(rows);
    return ok;
}

bool readOwners(Reader& r, std::array<std::uint8_t, 52>& owners) {
    std::array<std::uint32_t, 4> count{};
    const bool ok = r.array("owners", 52, 52, [&](const Json& e, std::size_t i) {
        if (!e.is_number_unsigned() || e.get<std::uint64_t>() > 3) return false;
        owners[i] = e.get<std::uint8_t>();
        return ++count[owners[i]] <= 13;
    });
    return ok;
}

bool readServer(Reader& r, ServerMessage& m) {
    switch (m.type) {
    case ServerType::WELCOME:
        return r.number("version", 0xFFFFFFFFu, m.version) &&
               r.number("maxMessage", 1u << 20, m.maxMessage) && r.number("rate", 100000, m.rate) &&
               r.number("idle", 100000, m.idleSeconds);
    case ServerType::ERROR:
    case ServerType::BYE: {
        std::string name;
        if (!r.text("fault", 32, name) || !r.text("text", 512, m.text)) return false;
        const auto f = detail::faultOf(name);
        if (!f) return r.fail("fault");
        m.fault = *f;
        return r.find("id") == nullptr || r.number("id", 0xFFFFFFFFu, m.id);
    }
    case ServerType::SEATED:
        if (!r.text("code", CODE_LENGTH, m.code) || !codeFits(m.code)) return r.fail("code");
        if (!r.text("token", TOKEN_LENGTH, m.token) || !tokenFits(m.token)) return r.fail("token");
        return r.flag("host", m.host);
    case ServerType::TABLE: {
        std::string kind;
        if (!r.text("code", CODE_LENGTH, m.code) || !codeFits(m.code)) return r.fail("code");
        if (!named(r, "state", STATE_NAMES, m.state) || !r.text("computers", 8, kind)) return false;
        const auto c = detail::computersOf(kind);
        if (!c) return r.fail("computers");
        m.computers = *c;
        return r.number("timeLimit", MIN_TIME_LIMIT, MAX_TIME_LIMIT, m.timeLimit) &&
               r.seat("hostSeat", m.hostSeat) && readSeats(r, m.seats);
    }
    case ServerType::DEAL:
        return r.number("number", 1, 100000, m.number) && r.seat("dealer", m.dealer) &&
               r.cards("cards", 13, 13, m.cards) && r.points("totals", m.totals) &&
               readSheet(r, m.sheet);
    case ServerType::BID:
        return r.seat("seat", m.seat) && r.mode("mode", m.mode) && r.suit("suit", m.suit) &&
               r.number("level", 13, m.level);
    case ServerType::CONTRACT:
        return r.mode("mode", m.mode) && r.suit("suit", m.suit) &&
               r.seats("declarers", m.declarers) && r.number("tricks", 13, m.tricks) &&
               r.seat("leader", m.leader);
    case ServerType::OPEN:
        return r.seat("seat", m.seat) && r.cards("cards", 0, 13, m.cards);
    case ServerType::THROWN:
        return r.card("card", m.card);
    case ServerType::PLAYED:
        return r.seat("seat", m.seat) && r.card("card", m.card);
    case ServerType::TRICK:
        return r.seat("leader", m.leader) && fourCards(r, "cards", m.trick) &&
               r.seat("winner", m.winner);
    case ServerType::SCORE:
        return r.points("taken", m.taken) && r.points("points", m.points) &&
               r.points("totals", m.totals) && readOwners(r, m.owners) &&
               fourCards(r, "thrown", m.thrown);
    case ServerType::END:
        return r.points("totals", m.totals) && r.seat("winner", m.winner);
    case ServerType::ASK:
        return readAsk(r, m.ask);
    case ServerType::DECIDED:
        return r.number("id", 0xFFFFFFFFu, m.id);
    }
    return false;
}

void writeServer(Json& j, const ServerMessage& m) {
    switch (m.type) {
    case ServerType::WELCOME:
        j["version"] = m.version;
        j["maxMessage"] = m.maxMessage;
        j["rate"] = m.rate;
        j["idle"] = m.idleSeconds;
        break;
    case ServerType::ERROR:
    case ServerType::BYE:
        j["fault"] = faultName(m.fault);
        j["text"] = m.text;
        if (m.id != 0) j["id"] = m.id;
        break;
    case ServerType::SEATED:
        j["code"] = m.code;
        j["token"] = m.token;
        j["host"] = m.host;
        break;
    case ServerType::TABLE: {
        j["code"] = m.code;
        j["state"] = STATE_NAMES[static_cast<std::size_t>(m.state) % STATE_NAMES.size()];
        j["computers"] = detail::computersName(m.computers);
        j["timeLimit"] = m.timeLimit;
        j["hostSeat"] = m.hostSeat;
        Json seats = Json::array();
        for (const SeatInfo& s : m.seats)
            seats.push_back({{"kind", KIND_NAMES[static_cast<std::size_t>(s.kind) % 3]},
                             {"name", s.name},
                             {"connected", s.connected}});
        j["seats"] = seats;
        break;
    }
    case ServerType::DEAL:
        j["number"] = m.number;
        j["dealer"] = m.dealer;
        j["cards"] = fields::cardList(m.cards);
        j["totals"] = m.totals;
        j["sheet"] = m.sheet;
        break;
    case ServerType::BID:
        j["seat"] = m.seat;
        j["mode"] = modeName(m.mode);
        j["suit"] = suitName(m.suit);
        j["level"] = m.level;
        break;
    case ServerType::CONTRACT:
        j["mode"] = modeName(m.mode);
        j["suit"] = suitName(m.suit);
        j["declarers"] = m.declarers;
        j["tricks"] = m.tricks;
        j["leader"] = m.leader;
        break;
    case ServerType::OPEN:
        j["seat"] = m.seat;
        j["cards"] = fields::cardList(m.cards);
        break;
    case ServerType::THROWN:
        j["card"] = cardName(m.card);
        break;
    case ServerType::PLAYED:
        j["seat"] = m.seat;
        j["card"] = cardName(m.card);
        break;
    case ServerType::TRICK:
        j["leader"] = m.leader;
        j["cards"] = fourCardList(m.trick);
        j["winner"] = m.winner;
        break;
    case ServerType::SCORE:
        j["taken"] = m.taken;
        j["points"] = m.points;
        j["totals"] = m.totals;
        j["owners"] = m.owners;
        j["thrown"] = fourCardList(m.thrown);
        break;
    case ServerType::END:
        j["totals"] = m.totals;
        j["winner"] = m.winner;
        break;
    case ServerType::ASK:
        writeAsk(j, m.ask);
        break;
    case ServerType::DECIDED:
        j["id"] = m.id;
        break;
    }
}

} // namespace

ServerParse parseServer(std::string_view text) {
    ServerParse p;
    Json object;
    std::string type;
    p.fault = detail::frame(text, MAX_SERVER_MESSAGE, object, type);
    if (p.fault != Fault::NONE) return p;
    const auto t = indexOf(SERVER_TYPES, type);
    if (!t) {
        p.fault = Fault::UNKNOWN_TYPE;
        return p;
    }
    p.message.type = static_cast<ServerType>(*t);
    Reader r{object, {}};
    if (!readServer(r, p.message)) {
        p.fault = Fault::BAD_FIELD;
        p.detail = r.failed;
        p.message = ServerMessage{};
    }
    return p;
}

std::string encode(const ServerMessage& m) {
    Json j;
    j["type"] = SERVER_TYPES[static_cast<std::size_t>(m.type) % SERVER_TYPES.size()];
    writeServer(j, m);
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace net
