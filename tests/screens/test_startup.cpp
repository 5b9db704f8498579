#include "screens/startup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vorlan::Request;

struct Case {
    std::vector<std::string> args;
    Request request;
    std::string wrong; // the argument named in the complaint
};

Request read(std::vector<std::string> args, std::string& wrong) {
    args.insert(args.begin(), "vorlan");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return vorlan::readArguments(static_cast<int>(args.size()), argv.data(), wrong);
}

TEST(Startup, CommandLineAsksForTheGameHelpVersionOrIsWrong) {
    const Case cases[] = {
        {{}, Request::Play, ""},
        {{"--"}, Request::Play, ""},
        {{"--help"}, Request::Help, ""},
        {{"-h"}, Request::Help, ""},
        {{"--version"}, Request::Version, ""},
        {{"-v"}, Request::Version, ""},
        {{"--vers"}, Request::Version, ""}, // a long option may be shortened while unique
        {{"-v", "-h"}, Request::Help, ""},  // help wins, whatever the order
        {{"--help", "--version"}, Request::Help, ""},
        {{"--bogus"}, Request::Wrong, "--bogus"},
        {{"-x"}, Request::Wrong, "-x"},
        {{"-hx"}, Request::Wrong, "-x"},
        {{"--help", "-xh"}, Request::Wrong, "-x"},
        {{"--help=yes"}, Request::Wrong, "--help=yes"},
        {{"save.txt"}, Request::Wrong, "save.txt"},
        {{"-h", "extra"}, Request::Wrong, "extra"},
        {{"-"}, Request::Wrong, "-"},
    };
    for (const Case& c : cases) {
        std::string wrong;
        const std::string shown = c.args.empty() ? "(none)" : c.args.front();
        EXPECT_EQ(read(c.args, wrong), c.request) << shown;
        EXPECT_EQ(wrong, c.wrong) << shown;
    }
}

} // namespace
