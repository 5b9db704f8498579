// SPDX-License-Identifier: GPL-3.0-or-later
// vorlan-server as it is installed: its options, two of them sharing one Redis with a table
// opened at one and played through the other, and a clean stop on SIGTERM that every player
// hears.
#include "tests/net/net_fixture.h"
#include "tests/net/redis_fixture.h"
#include "tests/net/server_process.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace nettest;
using net::ServerType;

namespace fs = std::filesystem;

// A folder of the test's own with the certificate and key the servers share.
struct Files {
    fs::path dir;
    Files() {
        char name[] = "/tmp/vorlan-server-test-XXXXXX";
        dir = ::mkdtemp(name);
        std::ofstream(dir / "cert.pem") << identity().certificate;
        std::ofstream(dir / "key.pem") << identity().key;
    }
    ~Files() {
        std::error_code e;
        fs::remove_all(dir, e);
    }
    std::string cert() const { return (dir / "cert.pem").string(); }
    std::string key() const { return (dir / "key.pem").string(); }
};

std::vector<std::string> sharing(const Files& f, std::uint16_t redis, std::uint16_t port) {
    return {"--port",      std::to_string(port),
            "--bind",      "127.0.0.1",
            "--cert",      f.cert(),
            "--key",       f.key(),
            "--redis",     "127.0.0.1:" + std::to_string(redis),
            "--advertise", "127.0.0.1:" + std::to_string(port),
            "--peer-cert", f.cert()};
}

std::unique_ptr<Player> seated(std::uint16_t port, const net::ClientMessage& how,
                               net::ServerMessage& seat) {
    auto p = std::make_unique<Player>(port);
    EXPECT_TRUE(p->opened());
    p->hello();
    p->send(how);
    seat = p->until(ServerType::SEATED);
    return p;
}

// Answers with the first thing allowed until a message of `type` comes.
bool playUntil(Player& p, ServerType type) {
    for (int i = 0; i < 10000; ++i) {
        const net::ClientEvent e = p.next(std::chrono::seconds(20));
        if (e.kind != net::ClientEvent::Kind::MESSAGE) return false;
        if (e.message.type == type) return true;
        if (e.message.type != ServerType::ASK) continue;
        const net::Ask& a = e.message.ask;
        net::ClientMessage m;
        m.type = net::ClientType::ANSWER;
        m.id = a.id;
        m.decision = a.decision;
        m.mode = (a.modes >> game::PAS & 1u) != 0 ? game::PAS : game::VRAGEN;
        m.suit = static_cast<game::colorEN>(std::countr_zero(a.suits | 0x10u) & 3);
        m.card = static_cast<std::uint32_t>(std::countr_zero(a.cards));
        p.send(m);
    }
    return false;
}

TEST(ServerProgram, TwoServersOneRedisAndACleanStop) {
    RedisServer redis;
    Files files;
    ServerProcess one(sharing(files, redis.port(), freePort()));
    ServerProcess two(sharing(files, redis.port(), freePort()));
    ASSERT_NE(one.port(), 0);
    ASSERT_NE(two.port(), 0);

    net::ServerMessage annaSeat;
    net::ServerMessage bertSeat;
    auto anna = seated(one.port(), create("Anna"), annaSeat);
    auto bert = seated(two.port(), join(annaSeat.code, "Bert"), bertSeat);
    ASSERT_EQ(bertSeat.code, annaSeat.code) << bert->closedWith;
    anna->send(start());
    // Both play a whole deal at the table held by the first server, Bert through the second.
    std::thread annaPlays([&] { EXPECT_TRUE(playUntil(*anna, ServerType::SCORE)); });
    EXPECT_TRUE(playUntil(*bert, ServerType::SCORE));
    annaPlays.join();

    // SIGTERM: every player is told, and each server exits 0.
    EXPECT_EQ(one.stop(), 0);
    EXPECT_EQ(anna->until(ServerType::BYE).text, "De server stopt.");
    EXPECT_EQ(two.stop(), 0);
}

// A server killed at any moment leaves its players with a sentence to read.
TEST(ServerProgram, AKilledServerLeavesAClearMessage) {
    Files files;
    ServerProcess server(
        {"--port", "0", "--bind", "127.0.0.1", "--cert", files.cert(), "--key", files.key()});
    net::ServerMessage seat;
    auto anna = seated(server.port(), create("Anna"), seat);
    anna->send(start());
    ASSERT_EQ(anna->until(ServerType::ASK).type, ServerType::ASK);
    server.stop(SIGKILL);
    anna->until(ServerType::BYE, std::chrono::seconds(10));
    EXPECT_EQ(anna->closedWith, "De verbinding met de server is verbroken.");
}

TEST(ServerProgram, HelpAndWrongOptions) {
    const auto run = [](const std::string& args) {
        const std::string command = std::string(VORLAN_SERVER_BINARY) + " " + args + " 2>&1";
        FILE* p = ::popen(command.c_str(), "r");
        std::string out;
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0)
            out.append(buffer, n);
        const int status = ::pclose(p);
        return std::make_pair(WEXITSTATUS(status), out);
    };
    const auto help = run("--help");
    EXPECT_EQ(help.first, 0);
    EXPECT_NE(help.second.find("--port N"), std::string::npos);
    EXPECT_EQ(run("--port 70000").first, 2);
    EXPECT_EQ(run("--cert only.pem").first, 2);
    EXPECT_EQ(run("--frobnicate").first, 2);
    EXPECT_NE(run("--version").second.find("vorlan-server"), std::string::npos);
}

} // namespace
