// SPDX-License-Identifier: GPL-3.0-or-later
// What the game keeps of playing together: it reads back as written, and a damaged or foreign
// line costs only itself.
#include "netplay/store.h"

#include <gtest/gtest.h>

namespace {

TEST(Store, KeptComesBackAsWritten) {
    netplay::Kept k;
    k.server = "192.168.1.5:7400";
    k.name = "Zoë";
    k.token = "ABCDEF-" + std::string(43, 'x');
    k.known["192.168.1.5:7400"] = "AB:CD";
    k.known["tafel.example.org"] = "EF:01";
    const netplay::Kept back = netplay::parseKept(netplay::formatKept(k));
    EXPECT_EQ(back.server, k.server);
    EXPECT_EQ(back.name, k.name);
    EXPECT_EQ(back.token, k.token);
    EXPECT_EQ(back.known, k.known);
}

TEST(Store, BadLinesArePassedOver) {
    const netplay::Kept k = netplay::parseKept("server a b\r\n"
                                               "naam \x01x\n"
                                               "token short\n"
                                               "bekend host\n"
                                               "bekend host:99999 AB\n"
                                               "something else\n"
                                               "naam Anna\r\n"
                                               "bekend host:7337 AB:CD\n");
    EXPECT_EQ(k.server, "");
    EXPECT_EQ(k.name, "Anna");
    EXPECT_EQ(k.token, "");
    ASSERT_EQ(k.known.size(), 1u);
    EXPECT_EQ(k.known.at("host:7337"), "AB:CD");
}

} // namespace
