// SPDX-License-Identifier: GPL-3.0-or-later
// The protocol's messages: each kind goes out and comes back as itself, and every kind of bad
// input is refused with its fault and the field that failed.
#include "net/protocol.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using net::ClientMessage;
using net::ClientType;
using net::Fault;
using net::ServerMessage;
using net::ServerType;

const std::string TOKEN = "K7M2QX-" + std::string(43, 'a');

std::vector<ClientMessage> everyClientMessage() {
    std::vector<ClientMessage> all;
    ClientMessage m;
    m.type = ClientType::HELLO;
    m.version = 7;
    all.push_back(m);
    m = {};
    m.type = ClientType::CREATE;
    m.name = "Anna-Lies Ünal";
    all.push_back(m);
    m.type = ClientType::JOIN;
    m.code = "K7M2QX";
    all.push_back(m);
    m = {};
    m.type = ClientType::RESUME;
    m.token = TOKEN;
    all.push_back(m);
    m = {};
    m.type = ClientType::CONFIGURE;
    m.computers = net::Computers::STRONG;
    m.timeLimit = 90;
    all.push_back(m);
    m = {};
    m.type = ClientType::START;
    all.push_back(m);
    m.type = ClientType::LEAVE;
    all.push_back(m);
    const auto answer = [&](net::Decision d) {
        ClientMessage a;
        a.type = ClientType::ANSWER;
        a.id = 4000000000u;
        a.decision = d;
        return a;
    };
    m = answer(net::Decision::BID);
    m.mode = game::ABONDANCE;
    m.suit = game::SCHO;
    all.push_back(m);
    m = answer(net::Decision::TRUMP);
    m.suit = game::HART;
    all.push_back(m);
    m = answer(net::Decision::GO_ON);
    m.on = true;
    all.push_back(m);
    m = answer(net::Decision::THROW_AWAY);
    m.card = 51;
    all.push_back(m);
    m = answer(net::Decision::CARD);
    m.card = 0;
    all.push_back(m);
    return all;
}

bool same(const ClientMessage& a, const ClientMessage& b) {
    return a.type == b.type && a.version == b.version && a.name == b.name && a.code == b.code &&
           a.token == b.token && a.computers == b.computers && a.timeLimit == b.timeLimit &&
           a.id == b.id && a.decision == b.decision && a.mode == b.mode && a.suit == b.suit &&
           a.on == b.on && a.card == b.card;
}

TEST(Protocol, EveryClientMessageComesBackAsItself) {
    for (const ClientMessage& m : everyClientMessage()) {
        const std::string text = net::encode(m);
        const net::ClientParse p = net::parseClient(text);
        EXPECT_EQ(p.fault, Fault::NONE) << text << " " << p.detail;
        EXPECT_TRUE(same(p.message, m)) << text;
    }
}

struct Refusal {
    const char* text;
    Fault fault;
    const char* field;
};

// Each line one way a client's bytes can be wrong.
const Refusal CLIENT_REFUSALS[] = {
    {"", Fault::NOT_JSON, ""},
    {"{\"type\":\"hello\"", Fault::NOT_JSON, ""},
    {"[\"hello\"]", Fault::NOT_JSON, ""},
    {"\"hello\"", Fault::NOT_JSON, ""},
    {"{}", Fault::UNKNOWN_TYPE, ""},
    {"{\"type\":5}", Fault::UNKNOWN_TYPE, ""},
    {"{\"type\":\"shout\"}", Fault::UNKNOWN_TYPE, ""},
    {"{\"type\":\"hello\"}", Fault::BAD_FIELD, "version"},
    {"{\"type\":\"hello\",\"version\":-1}", Fault::BAD_FIELD, "version"},
    {"{\"type\":\"hello\",\"version\":1.5}", Fault::BAD_FIELD, "version"},
    {"{\"type\":\"hello\",\"version\":\"1\"}", Fault::BAD_FIELD, "version"},
    {"{\"type\":\"create\",\"name\":\"\"}", Fault::BAD_FIELD, "name"},
    {"{\"type\":\"create\",\"name\":\"abcdefghijklmnopq\"}", Fault::BAD_FIELD, "name"},
    {"{\"type\":\"create\",\"name\":\"a\\u0007b\"}", Fault::BAD_FIELD, "name"},
    {"{\"type\":\"create\",\"name\":\"a\\u0085b\"}", Fault::BAD_FIELD, "name"},
    {"{\"type\":\"create\",\"name\":\"\xC0\xAF\"}", Fault::NOT_JSON, ""},
    {"{\"type\":\"join\",\"name\":\"Bert\",\"code\":\"K7M2Q0\"}", Fault::BAD_FIELD, "code"},
    {"{\"type\":\"join\",\"name\":\"Bert\",\"code\":\"k7m2qx\"}", Fault::BAD_FIELD, "code"},
    {"{\"type\":\"join\",\"name\":\"Bert\"}", Fault::BAD_FIELD, "code"},
    {"{\"type\":\"resume\",\"token\":\"K7M2QX\"}", Fault::BAD_FIELD, "token"},
    {"{\"type\":\"configure\",\"computers\":\"sterk\",\"timeLimit\":4}", Fault::BAD_FIELD,
     "timeLimit"},
    {"{\"type\":\"configure\",\"computers\":\"slim\",\"timeLimit\":60}", Fault::BAD_FIELD,
     "computers"},
    {"{\"type\":\"answer\",\"id\":1,\"decision\":\"card\",\"card\":\"1c\"}", Fault::BAD_FIELD,
     "card"},
    {"{\"type\":\"answer\",\"id\":1,\"decision\":\"card\"}", Fault::BAD_FIELD, "card"},
    {"{\"type\":\"answer\",\"id\":4294967296,\"decision\":\"card\",\"card\":\"2c\"}",
     Fault::BAD_FIELD, "id"},
    {"{\"type\":\"answer\",\"id\":1,\"decision\":\"bid\",\"mode\":\"kaarten\"}", Fault::BAD_FIELD,
     "mode"},
    {"{\"type\":\"answer\",\"id\":1,\"decision\":\"goon\",\"on\":1}", Fault::BAD_FIELD, "on"},
    {"{\"type\":\"answer\",\"id\":1,\"decision\":\"dance\"}", Fault::BAD_FIELD, "decision"},
};

template <std::size_t N, typename Parse>
void expectRefused(const Refusal (&table)[N], Parse parse) {
    for (const Refusal& r : table) {
        const auto p = parse(r.text);
        EXPECT_EQ(p.fault, r.fault) << r.text;
        EXPECT_EQ(p.detail, r.field) << r.text;
    }
}

TEST(Protocol, BadClientInputIsRefusedWithItsFault) {
    expectRefused(CLIENT_REFUSALS, net::parseClient);
    const std::string large = "{\"type\":\"hello\",\"version\":1,\"pad\":\"" +
                              std::string(net::MAX_CLIENT_MESSAGE, 'x') + "\"}";
    EXPECT_EQ(net::parseClient(large).fault, Fault::TOO_LARGE);
    // Deep nesting within the size limit is only a bad field, never a crash.
    const std::string deep =
        "{\"type\":\"hello\",\"version\":" + std::string(2000, '[') + std::string(2000, ']') + "}";
    EXPECT_EQ(net::parseClient(deep).fault, Fault::BAD_FIELD);
}

TEST(Protocol, AnAnswerWithoutSuitBidsInClubs) {
    const net::ClientParse p =
        net::parseClient("{\"type\":\"answer\",\"id\":3,\"decision\":\"bid\",\"mode\":\"pas\"}");
    ASSERT_EQ(p.fault, Fault::NONE);
    EXPECT_EQ(p.message.mode, game::PAS);
    EXPECT_EQ(p.message.suit, game::KLAV);
}

std::vector<ServerMessage> everyServerMessage() {
    std::vector<ServerMessage> all;
    ServerMessage m;
    m.type = ServerType::WELCOME;
    m.rate = 20;
    m.idleSeconds = 45;
    all.push_back(m);
    m = {};
    m.type = ServerType::ERROR;
    m.fault = Fault::REFUSED;
    m.text = net::errorText(Fault::REFUSED);
    m.id = 12;
    all.push_back(m);
    m.type = ServerType::BYE;
    m.id = 0;
    all.push_back(m);
    m = {};
    m.type = ServerType::SEATED;
    m.code = "K7M2QX";
    m.token = TOKEN;
    m.host = true;
    all.push_back(m);
    m = {};
    m.type = ServerType::TABLE;
    m.code = "ABCDEF";
    m.state = net::TableState::PLAYING;
    m.computers = net::Computers::STRONG;
    m.timeLimit = 30;
    m.hostSeat = 2;
    m.seats = {{{net::SeatKind::PLAYER, "Anna", true},
                {net::SeatKind::COMPUTER, "FINRO", false},
                {net::SeatKind::PLAYER, "Bert", false},
                {net::SeatKind::OPEN, "", false}}};
    all.push_back(m);
    m = {};
    m.type = ServerType::DEAL;
    m.number = 3;
    m.dealer = 1;
    m.cards = {0, 5, 9, 13, 17, 21, 26, 30, 34, 39, 43, 47, 51};
    m.totals = {12, -4, 0, -8};
    m.sheet = {{12, -4, 0, -8}, {6, -2, -2, -2}};
    all.push_back(m);
    m = {};
    m.type = ServerType::BID;
    m.seat = 3;
    m.mode = game::VRAGEN;
    m.suit = game::KOEK;
    m.level = 9;
    all.push_back(m);
    m = {};
    m.type = ServerType::CONTRACT;
    m.mode = game::VRAGEN;
    m.suit = game::KOEK;
    m.declarers = {3, 1, game::NOPLAYER, game::NOPLAYER};
    m.tricks = 8;
    m.leader = 2;
    all.push_back(m);
    m = {};
    m.type = ServerType::OPEN;
    m.seat = 1;
    m.cards = {1, 2, 3};
    all.push_back(m);
    m = {};
    m.type = ServerType::THROWN;
    m.card = 44;
    all.push_back(m);
    m.type = ServerType::PLAYED;
    m.seat = 2;
    all.push_back(m);
    m = {};
    m.type = ServerType::TRICK;
    m.leader = 1;
    m.trick = {4, 8, game::NOCARD, 50};
    m.winner = 3;
    all.push_back(m);
    m = {};
    m.type = ServerType::SCORE;
    m.taken = {5, 3, 2, 3};
    m.points = {6, -2, -2, -2};
    m.totals = {30, 2, -10, -22};
    for (std::size_t i = 0; i < 52; ++i)
        m.owners[i] = static_cast<std::uint8_t>(i % 4);
    m.thrown = {7, 20, 33, 46};
    all.push_back(m);
    m = {};
    m.type = ServerType::END;
    m.totals = {51, 2, -20, -33};
    m.winner = 0;
    all.push_back(m);
    m = {};
    m.type = ServerType::ASK;
    m.ask.id = 9;
    m.ask.decision = net::Decision::BID;
    m.ask.seconds = 60;
    m.ask.offer = -1;
    m.ask.byOffer = true;
    m.ask.bids[1] = {game::VRAGEN, game::HART, {2, 4, 4, 4}, 0, game::KLAV, {}};
    for (std::uint32_t i : {0u, 2u, 3u})
        m.ask.bids[i].player = {4, 4, 4, 4};
    m.ask.modes = 1u << game::PAS | 1u << game::VRAGEN;
    m.ask.suits = 0b1010;
    all.push_back(m);
    m.ask = {};
    m.ask.decision = net::Decision::TRUMP;
    m.ask.suits = 0b1111;
    m.ask.holder = 2;
    m.ask.suit = game::SCHO;
    all.push_back(m);
    m.ask = {};
    m.ask.decision = net::Decision::GO_ON;
    m.ask.suit = game::HART;
    m.ask.partner = 3;
    m.ask.level = 9;
    m.ask.tricks = 11;
    all.push_back(m);
    m.ask = {};
    m.ask.decision = net::Decision::CARD;
    m.ask.cards = (std::uint64_t{1} << 51) | 1u;
    all.push_back(m);
    m = {};
    m.type = ServerType::DECIDED;
    m.id = 9;
    all.push_back(m);
    return all;
}

TEST(Protocol, EveryServerMessageComesBackAsItself) {
    for (const ServerMessage& m : everyServerMessage()) {
        const std::string text = net::encode(m);
        const net::ServerParse p = net::parseServer(text);
        ASSERT_EQ(p.fault, Fault::NONE) << text << " " << p.detail;
        // Encoding what was parsed gives the same text: every field came back.
        EXPECT_EQ(net::encode(p.message), text);
    }
}

const Refusal SERVER_REFUSALS[] = {
    {"{\"type\":\"deal\",\"number\":1,\"dealer\":0,\"cards\":[\"2c\",\"2c\",\"3c\",\"4c\",\"5c\","
     "\"6c\",\"7c\",\"8c\",\"9c\",\"Tc\",\"Jc\",\"Qc\",\"Kc\"],\"totals\":[0,0,0,0]}",
     Fault::BAD_FIELD, "cards"},
    {"{\"type\":\"played\",\"seat\":4,\"card\":\"2c\"}", Fault::BAD_FIELD, "seat"},
    {"{\"type\":\"end\",\"totals\":[0,0,0],\"winner\":0}", Fault::BAD_FIELD, "totals"},
    {"{\"type\":\"table\",\"code\":\"ABCDEF\",\"state\":\"dancing\"}", Fault::BAD_FIELD, "state"},
    {"{\"type\":\"ask\",\"id\":1,\"decision\":\"card\",\"seconds\":60,\"cards\":[\"Zz\"]}",
     Fault::BAD_FIELD, "cards"},
    {"{\"type\":\"error\",\"fault\":\"fun\",\"text\":\"\"}", Fault::BAD_FIELD, "fault"},
};

TEST(Protocol, BadServerInputIsRefusedWithItsFault) {
    expectRefused(SERVER_REFUSALS, net::parseServer);
    // A deal with one seat holding 14 cards is no deal.
    ServerMessage score;
    score.type = ServerType::SCORE;
    std::string text = net::encode(score);
    EXPECT_EQ(net::parseServer(text).fault, Fault::BAD_FIELD);
}

TEST(Protocol, NamesCodesAndCards) {
    EXPECT_TRUE(net::nameFits("Zoë"));
    EXPECT_TRUE(net::nameFits("一二三四五六七八九十一二三四五六"));
    EXPECT_FALSE(net::nameFits("一二三四五六七八九十一二三四五六七"));
    EXPECT_FALSE(net::nameFits("\xED\xA0\x80")); // a surrogate
    EXPECT_FALSE(net::nameFits("\xE0\x80\xAF")); // an overlong slash
    EXPECT_FALSE(net::nameFits("a\xC3"));        // cut off
    EXPECT_TRUE(net::codeFits("ABCDEF"));
    EXPECT_FALSE(net::codeFits("ABCDE1")); // one looks like I
    EXPECT_TRUE(net::tokenFits(TOKEN));
    EXPECT_FALSE(net::tokenFits(TOKEN.substr(1)));
    for (std::uint32_t c = 0; c < 52; ++c)
        EXPECT_EQ(net::cardOf(net::cardName(c)), c);
    EXPECT_EQ(net::cardName(12), "Ac");
    EXPECT_EQ(net::cardName(13 * 3 + 8), "Th");
    for (std::uint32_t own = 0; own < 4; ++own)
        for (std::uint32_t s = 0; s < 5; ++s)
            EXPECT_EQ(net::actual(net::viewed(s, own), own), s);
    EXPECT_EQ(net::viewed(2, 2), 0u);
    EXPECT_EQ(net::viewed(3, 2), 1u); // the next seat in play sits at the receiver's left
}

TEST(Protocol, ServerAddresses) {
    struct Case {
        const char* text;
        bool ok;
        const char* host;
        std::uint16_t port;
    };
    const Case cases[] = {
        {"tafel.example.org", true, "tafel.example.org", net::DEFAULT_PORT},
        {"192.168.1.5:7400", true, "192.168.1.5", 7400},
        {"[::1]:9000", true, "::1", 9000},
        {"fe80::1", true, "fe80::1", net::DEFAULT_PORT},
        {"host:", false, "", 0},
        {"host:0", false, "", 0},
        {"host:65536", false, "", 0},
        {"host:12a", false, "", 0},
        {"", false, "", 0},
        {"[::1", false, "", 0},
        {"a b", false, "", 0},
    };
    for (const Case& c : cases) {
        std::string host;
        std::uint16_t port = 0;
        EXPECT_EQ(net::splitAddress(c.text, host, port), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(host, c.host) << c.text;
            EXPECT_EQ(port, c.port) << c.text;
        }
    }
}

} // namespace
