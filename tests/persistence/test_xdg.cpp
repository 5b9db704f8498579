// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own folders by the XDG rule: an absolute variable, else below the home, which is
// HOME when absolute and otherwise the account's home; nothing when no absolute folder is left.
#include "persistence/xdg.h"
#include "tests/persistence/workdir.h"

#include <gtest/gtest.h>

namespace {

using xdg::Kind;

TEST(XdgFolder, AbsoluteValuesDecideAndRelativeOnesAreIgnored) {
    struct Case {
        Kind kind;
        const char* variable;
        const char* home;
        const char* account;
        const char* folder;
    };
    const Case cases[] = {
        {Kind::Data, "/x/data", "/home/p", "/home/a", "/x/data/vorlan"},
        {Kind::Config, "/x/conf", "/home/p", "/home/a", "/x/conf/vorlan"},
        {Kind::Data, nullptr, "/home/p", "/home/a", "/home/p/.local/share/vorlan"},
        {Kind::Config, "", "/home/p", "/home/a", "/home/p/.config/vorlan"},
        {Kind::Data, "relative/data", "/home/p", "/home/a", "/home/p/.local/share/vorlan"},
        {Kind::Config, "conf", "/home/p", nullptr, "/home/p/.config/vorlan"},
        {Kind::Data, "/x/data", nullptr, nullptr, "/x/data/vorlan"},
        // HOME unset, empty or relative: the account's home.
        {Kind::Data, nullptr, nullptr, "/home/a", "/home/a/.local/share/vorlan"},
        {Kind::Config, nullptr, "", "/home/a", "/home/a/.config/vorlan"},
        {Kind::Data, "data", "me", "/home/a", "/home/a/.local/share/vorlan"},
        // No absolute folder anywhere: none at all, never one below the working folder.
        {Kind::Data, nullptr, nullptr, nullptr, ""},
        {Kind::Config, "conf", "", "", ""},
        {Kind::Data, nullptr, "me", "relative", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xdg::gameFolder(c.kind, c.variable, c.home, c.account), c.folder)
            << (c.variable ? c.variable : "(unset)") << " " << (c.home ? c.home : "(unset)") << " "
            << (c.account ? c.account : "(none)");
    }
}

TEST(XdgFolder, WithoutAUsableHomeTheAccountsHomeIsTaken) {
    const std::string account = xdg::accountHome();
    if (account.empty() || account[0] != '/') GTEST_SKIP() << "this user has no absolute home";
    vorlan_test::EnvValue data("XDG_DATA_HOME", nullptr);
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home"}) {
        vorlan_test::EnvValue unusable("HOME", home);
        EXPECT_EQ(xdg::gameFolder(Kind::Data), account + "/.local/share/vorlan");
    }
}

} // namespace
