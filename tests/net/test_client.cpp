// SPDX-License-Identifier: GPL-3.0-or-later
// The client's trust in a server: a certificate no authority vouches for is reported with its
// fingerprint and waits to be accepted; a kept fingerprint lets it in at once; another
// certificate for a kept address is refused, and so is one that the given authority did not
// sign.
#include "tests/net/net_fixture.h"

namespace {

using namespace nettest;

net::ClientOptions at(std::uint16_t port) {
    net::ClientOptions o;
    o.host = "127.0.0.1";
    o.port = port;
    return o;
}

net::ClientEvent first(net::Client& c) {
    net::ClientEvent e;
    if (!c.wait(e, std::chrono::seconds(10))) e.text = "nothing came";
    return e;
}

net::GameRunner idle() {
    return [](net::Table& t) { t.finished(); };
}

TEST(Client, ACertificateSeenForTheFirstTimeWaitsToBeAccepted) {
    RunningServer srv(loopbackOptions(), idle());
    const std::string print = net::secure::fingerprint(identity().certificate);
    net::Client c;
    c.connect(at(srv.port()));
    const net::ClientEvent unknown = first(c);
    ASSERT_EQ(unknown.kind, net::ClientEvent::Kind::UNKNOWN_CERTIFICATE) << unknown.text;
    EXPECT_EQ(unknown.fingerprint, print);
    c.accept();
    const net::ClientEvent opened = first(c);
    EXPECT_EQ(opened.kind, net::ClientEvent::Kind::OPENED);
    EXPECT_EQ(opened.fingerprint, print);
}

TEST(Client, AKeptFingerprintLetsInAndAnotherIsRefused) {
    RunningServer srv(loopbackOptions(), idle());
    net::ClientOptions o = at(srv.port());
    o.fingerprint = net::secure::fingerprint(identity().certificate);
    net::Client kept;
    kept.connect(o);
    EXPECT_EQ(first(kept).kind, net::ClientEvent::Kind::OPENED);

    o.fingerprint = net::secure::fingerprint(net::secure::makeIdentity("other").certificate);
    net::Client changed;
    changed.connect(o);
    const net::ClientEvent refused = first(changed);
    EXPECT_EQ(refused.kind, net::ClientEvent::Kind::CLOSED);
    EXPECT_NE(refused.text.find("veranderd"), std::string::npos) << refused.text;
}

TEST(Client, AServerTheAuthorityDidNotSignIsRefused) {
    RunningServer srv(loopbackOptions(), idle());
    net::ClientOptions o = at(srv.port());
    o.authority = net::secure::makeIdentity("other").certificate;
    net::Client c;
    c.connect(o);
    const net::ClientEvent refused = first(c);
    EXPECT_EQ(refused.kind, net::ClientEvent::Kind::CLOSED);
    net::Client nobody;
    nobody.connect(at(nettest::RunningServer(loopbackOptions(), idle()).port()));
    // A port nobody listens on any more is a server that cannot be reached.
    EXPECT_EQ(first(nobody).kind, net::ClientEvent::Kind::CLOSED);
}

TEST(Secure, CodesAndTokensAreWellFormedAndDifferent) {
    const std::string code = net::secure::newCode();
    EXPECT_TRUE(net::codeFits(code));
    const std::string a = net::secure::newToken(code);
    const std::string b = net::secure::newToken(code);
    EXPECT_TRUE(net::tokenFits(a));
    EXPECT_NE(a, b);
    EXPECT_TRUE(net::secure::sameSecret(a, a));
    EXPECT_FALSE(net::secure::sameSecret(a, b));
    EXPECT_FALSE(net::secure::sameSecret(a, a.substr(1)));
    // Every value below a bound comes, and none past it.
    std::array<int, 7> seen{};
    for (int i = 0; i < 700; ++i)
        ++seen.at(net::secure::below(7));
    for (int n : seen)
        EXPECT_GT(n, 50);
}

} // namespace
