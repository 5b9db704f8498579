// SPDX-License-Identifier: GPL-3.0-or-later
// The server's connections and tables over real sockets on loopback, with a small stand-in game:
// seating, the host's start, answers taken only for the open question and only when allowed,
// leaving and coming back with a token, and every kind of bad client answered or dropped while
// the other tables play on.
#include "tests/net/net_fixture.h"

#include "net/table.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

namespace {

using namespace nettest;
using net::ServerType;

// A stand-in game: each round deals every seat thirteen cards of one suit and asks each seat in
// turn for a card of its three lowest; an absent player's card is its lowest.
void miniGame(net::Table& t, std::uint32_t rounds) {
    for (std::uint32_t r = 0; r < rounds && !t.stopping(); ++r) {
        for (std::uint32_t s = 0; s < 4; ++s) {
            net::ServerMessage deal;
            deal.type = ServerType::DEAL;
            deal.number = r + 1;
            for (std::uint32_t k = 0; k < 13; ++k)
                deal.cards.push_back(s * 13 + k);
            t.tell(1u << s, deal);
        }
        for (std::uint32_t s = 0; s < 4; ++s) {
            net::Ask a;
            a.decision = net::Decision::CARD;
            a.cards = std::uint64_t{7} << (s * 13);
            std::uint32_t card = s * 13;
            if (t.setup().kinds[s] == net::SeatKind::PLAYER) {
                if (const auto got = t.ask(s, a)) card = got->card;
            }
            net::ServerMessage played;
            played.type = ServerType::PLAYED;
            played.seat = s;
            played.card = card;
            t.tell(0b1111, played);
        }
    }
    t.finished();
}

net::GameRunner rounds(std::uint32_t n) {
    return [n](net::Table& t) { miniGame(t, n); };
}

struct Seated {
    std::unique_ptr<Player> p;
    std::string token;
};

Seated sitDown(std::uint16_t port, const net::ClientMessage& how) {
    Seated s{std::make_unique<Player>(port), {}};
    EXPECT_TRUE(s.p->opened());
    s.p->hello();
    s.p->send(how);
    s.token = s.p->until(ServerType::SEATED).token;
    return s;
}

std::string codeOf(const std::string& token) {
    return token.substr(0, net::CODE_LENGTH);
}

TEST(Server, FourPlayersAndAnswersOnlyForTheOpenQuestion) {
    RunningServer srv(loopbackOptions(), rounds(1));
    std::vector<Seated> at;
    at.push_back(sitDown(srv.port(), create("Anna")));
    const std::string code = codeOf(at[0].token);
    for (const char* name : {"Bert", "Cor", "Dina"})
        at.push_back(sitDown(srv.port(), join(code, name)));
    // A fifth finds the table full; a second start is refused to anybody but the host.
    Seated fifth{std::make_unique<Player>(srv.port()), {}};
    ASSERT_TRUE(fifth.p->opened());
    fifth.p->hello();
    fifth.p->send(join(code, "Eva"));
    EXPECT_EQ(fifth.p->until(ServerType::ERROR).fault, net::Fault::TABLE_FULL);
    at[1].p->send(start());
    EXPECT_EQ(at[1].p->until(ServerType::ERROR).fault, net::Fault::NOT_HOST);
    at[0].p->send(start());

    // Every player sees itself at 0 and the table's order from there.
    net::ServerMessage table = at[2].p->until(ServerType::TABLE);
    while (table.type == ServerType::TABLE && table.state != net::TableState::PLAYING)
        table = at[2].p->until(ServerType::TABLE);
    EXPECT_EQ(table.seats[0].name, "Cor");
    EXPECT_EQ(table.seats[1].name, "Dina");
    EXPECT_EQ(table.hostSeat, 2u);

    const net::ServerMessage ask = at[0].p->until(ServerType::ASK);
    ASSERT_EQ(ask.ask.decision, net::Decision::CARD);
    // Out of turn (another seat answering this seat's question), a card not allowed, and then
    // the right answer, which every seat sees.
    at[1].p->send(cardAnswer(ask.ask.id, 0));
    EXPECT_EQ(at[1].p->until(ServerType::ERROR).fault, net::Fault::NOT_ASKED);
    at[0].p->send(cardAnswer(ask.ask.id, 5));
    const net::ServerMessage refused = at[0].p->until(ServerType::ERROR);
    EXPECT_EQ(refused.fault, net::Fault::REFUSED);
    EXPECT_EQ(refused.id, ask.ask.id);
    at[0].p->send(cardAnswer(ask.ask.id, 2));
    const net::ServerMessage seen = at[3].p->until(ServerType::PLAYED);
    EXPECT_EQ(seen.card, 2u);
    EXPECT_EQ(seen.seat, 1u); // the host sits at Dina's left
    // The same answer again is out of turn: the question was answered.
    at[0].p->send(cardAnswer(ask.ask.id, 1));
    EXPECT_EQ(at[0].p->until(ServerType::ERROR).fault, net::Fault::NOT_ASKED);
}

TEST(Server, ASeatComesBackWithItsTokenAndAnOldTokenIsRefused) {
    RunningServer srv(loopbackOptions(), rounds(3));
    Seated anna = sitDown(srv.port(), create("Anna"));
    Seated bert = sitDown(srv.port(), join(codeOf(anna.token), "Bert"));
    anna.p->send(start());
    const net::ServerMessage first = bert.p->until(ServerType::DEAL);
    EXPECT_EQ(first.cards.front(), 13u);
    // Bert goes; a computer plays his card at once, without waiting for the time limit.
    bert.p->client.close();
    anna.p->until(ServerType::ASK);
    Seated back = sitDown(srv.port(), resume(bert.token));
    EXPECT_NE(back.token, bert.token);
    // Back at the table: the deal is sent again with his own hand.
    EXPECT_EQ(back.p->until(ServerType::DEAL).cards.front(), 13u);
    // The old token was good once: replayed, it finds nothing.
    Player thief(srv.port());
    ASSERT_TRUE(thief.opened());
    thief.hello();
    thief.send(resume(bert.token));
    EXPECT_EQ(thief.until(ServerType::ERROR).fault, net::Fault::NO_TABLE);
    // Nor does another seat's token with a secret one character off.
    std::string forged = anna.token;
    forged.back() = forged.back() == 'A' ? 'B' : 'A';
    thief.send(resume(forged));
    EXPECT_EQ(thief.until(ServerType::ERROR).fault, net::Fault::NO_TABLE);
}

// A raw TCP connection that never speaks: the server closes it by itself.
bool silentConnectionIsClosed(std::uint16_t port, std::chrono::seconds most) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return false;
    timeval tv{static_cast<time_t>(most.count()), 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    char c = 0;
    const ssize_t n = ::recv(fd, &c, 1, 0);
    ::close(fd);
    return n == 0;
}

TEST(Server, BadClientsAreAnsweredOrDroppedAndOtherTablesPlayOn) {
    net::ServerOptions o = loopbackOptions();
    o.limits.helloSeconds = 1;
    o.limits.rate = 10;
    o.limits.burst = 10;
    RunningServer srv(o, rounds(50));
    Seated anna = sitDown(srv.port(), create("Anna"));
    anna.p->send(start());

    Player garbage(srv.port());
    ASSERT_TRUE(garbage.opened());
    garbage.client.sendText("{{{{ not json");
    EXPECT_EQ(garbage.until(ServerType::ERROR).fault, net::Fault::NOT_JSON);
    garbage.send(cardAnswer(1, 0)); // before the hello
    EXPECT_EQ(garbage.until(ServerType::ERROR).fault, net::Fault::NO_HELLO);

    Player large(srv.port());
    ASSERT_TRUE(large.opened());
    large.client.sendText(std::string(net::MAX_CLIENT_MESSAGE + 1, ' '));
    large.until(ServerType::WELCOME, std::chrono::seconds(5));
    EXPECT_FALSE(large.closedWith.empty());

    Player flood(srv.port());
    ASSERT_TRUE(flood.opened());
    for (int i = 0; i < 40; ++i)
        flood.send(net::ClientMessage{});
    EXPECT_EQ(flood.until(ServerType::BYE).fault, net::Fault::RATE);

    Player mute(srv.port());
    ASSERT_TRUE(mute.opened());
    EXPECT_EQ(mute.until(ServerType::BYE, std::chrono::seconds(5)).fault, net::Fault::NO_HELLO);
    EXPECT_TRUE(silentConnectionIsClosed(srv.port(), std::chrono::seconds(5)));

    // Anna's table noticed nothing: her questions come and her answers are taken.
    for (int i = 0; i < 3; ++i) {
        const net::ServerMessage ask = anna.p->until(ServerType::ASK);
        ASSERT_EQ(ask.type, ServerType::ASK) << anna.p->closedWith;
        anna.p->send(cardAnswer(ask.ask.id, 0));
    }
}

TEST(Server, AStoppingServerSaysGoodbye) {
    RunningServer srv(loopbackOptions(), rounds(100));
    Seated anna = sitDown(srv.port(), create("Anna"));
    anna.p->send(start());
    anna.p->until(ServerType::ASK);
    srv.server->stop();
    EXPECT_EQ(anna.p->until(ServerType::BYE).text, "De server stopt.");
    EXPECT_EQ(srv.server->tables(), 0u);
}

} // namespace
