// SPDX-License-Identifier: GPL-3.0-or-later
// Two servers sharing one table directory in Redis: a code opened at one is found through the
// other, whose player then plays at that table, and comes back through it with its token.
#include "tests/net/net_fixture.h"
#include "tests/net/redis_fixture.h"

#include "net/directory.h"
#include "net/table.h"

namespace {

using namespace nettest;
using net::ServerType;

// Asks each player seat for one card per round, as in the server's own test.
void askRound(net::Table& t) {
    for (std::uint32_t r = 0; r < 20 && !t.stopping(); ++r) {
        for (std::uint32_t s = 0; s < 4; ++s) {
            if (t.setup().kinds[s] != net::SeatKind::PLAYER) continue;
            net::Ask a;
            a.decision = net::Decision::CARD;
            a.cards = std::uint64_t{1} << (s * 13 + r % 13);
            const auto got = t.ask(s, a);
            net::ServerMessage played;
            played.type = ServerType::PLAYED;
            played.seat = s;
            played.card = got ? got->card : s * 13;
            t.tell(0b1111, played);
        }
    }
    t.finished();
}

net::ServerOptions sharing(std::uint16_t redis) {
    net::ServerOptions o = loopbackOptions();
    o.redisHost = "127.0.0.1";
    o.redisPort = redis;
    o.peerAuthority = identity().certificate;
    return o;
}

TEST(Directory, ATableOpenedAtOneServerIsPlayedThroughTheOther) {
    RedisServer redis;
    RunningServer one(sharing(redis.port()), askRound);
    RunningServer two(sharing(redis.port()), askRound);

    Player anna(one.port());
    ASSERT_TRUE(anna.opened());
    anna.hello();
    anna.send(create("Anna"));
    const std::string code = anna.until(ServerType::SEATED).code;

    Player bert(two.port());
    ASSERT_TRUE(bert.opened());
    bert.hello();
    bert.send(join(code, "Bert"));
    const net::ServerMessage seated = bert.until(ServerType::SEATED);
    ASSERT_EQ(seated.code, code) << bert.closedWith;
    EXPECT_EQ(two.server->tables(), 0u); // the table lives at the first server alone
    anna.send(start());

    // Anna's question comes first; she answers, then Bert through his server.
    const net::ServerMessage annaAsk = anna.until(ServerType::ASK);
    anna.send(cardAnswer(annaAsk.ask.id, 0));
    const net::ServerMessage bertAsk = bert.until(ServerType::ASK);
    ASSERT_EQ(bertAsk.type, ServerType::ASK) << bert.closedWith;
    bert.send(cardAnswer(bertAsk.ask.id, 13));
    net::ServerMessage played = anna.until(ServerType::PLAYED);
    while (played.type == ServerType::PLAYED && played.seat != 1)
        played = anna.until(ServerType::PLAYED);
    EXPECT_EQ(played.card, 13u);

    // Bert's connection drops; his token, given at the other server, brings him back through
    // his own.
    bert.client.close();
    Player again(two.port());
    ASSERT_TRUE(again.opened());
    again.hello();
    again.send(resume(seated.token));
    EXPECT_EQ(again.until(ServerType::SEATED).code, code) << again.closedWith;

    // A code no server holds is refused by either.
    Player cor(two.port());
    ASSERT_TRUE(cor.opened());
    cor.hello();
    cor.send(join(code == "ZZZZZZ" ? "YYYYYY" : "ZZZZZZ", "Cor"));
    EXPECT_EQ(cor.until(ServerType::ERROR).fault, net::Fault::NO_TABLE);
}

TEST(Directory, ACodeIsClaimedOnceAndLetGoOnlyByItsHolder) {
    RedisServer redis;
    net::Directory a("127.0.0.1", redis.port(), "127.0.0.1:1");
    net::Directory b("127.0.0.1", redis.port(), "127.0.0.1:2");
    std::string fault;
    ASSERT_TRUE(a.reachable(fault)) << fault;
    EXPECT_TRUE(a.claim("ABCDEF"));
    EXPECT_FALSE(b.claim("ABCDEF"));
    EXPECT_EQ(b.holder("ABCDEF"), "127.0.0.1:1");
    b.release("ABCDEF");
    EXPECT_EQ(b.holder("ABCDEF"), "127.0.0.1:1");
    a.release("ABCDEF");
    EXPECT_EQ(b.holder("ABCDEF"), "");
    EXPECT_TRUE(b.claim("ABCDEF"));
    net::Directory down("127.0.0.1", freePort(), "x");
    EXPECT_FALSE(down.reachable(fault));
    EXPECT_FALSE(down.claim("GHJKLM"));
}

} // namespace
