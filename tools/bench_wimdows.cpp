// SPDX-License-Identifier: GPL-3.0-or-later
// Timings of the window layer on the headless backend, drawing as the screens draw.
#include "platform/headless.h"
#include "wimdows/Wimdows.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A 24-bit BMP with a simple pattern, bottom-up rows padded to four bytes.
std::string writeBmp(const std::string& name, std::int32_t w, std::int32_t h) {
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    const std::int32_t rowBytes = (w * 3 + 3) / 4 * 4;
    const auto size = static_cast<std::uint32_t>(54 + rowBytes * h);
    std::string d(size, '\0');
    auto put = [&](std::size_t at, std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            d[at + static_cast<std::size_t>(i)] = static_cast<char>(v >> (8 * i));
    };
    d[0] = 'B', d[1] = 'M';
    put(2, size, 4), put(10, 54, 4), put(14, 40, 4);
    put(18, static_cast<std::uint32_t>(w), 4), put(22, static_cast<std::uint32_t>(h), 4);
    put(26, 1, 2), put(28, 24, 2);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x)
            put(static_cast<std::size_t>(54 + y * rowBytes + x * 3),
                static_cast<std::uint32_t>(x * 5 + y * 3 * 256), 3);
    std::ofstream(path, std::ios::binary) << d;
    return path;
}

const std::string& cardFile() {
    static const std::string path = writeBmp("vorlan_bench_card.bmp", 50, 70);
    return path;
}

// One card as the table draws it: load, draw, show, destroy.
void drawCard(std::int32_t x, std::int32_t y, const char* file, std::uint32_t w, std::uint32_t h) {
    const std::uint32_t bitmap = Wimdows::LoadBitmap(file, w, h);
    Wimdows::DrawBitmap(bitmap, x, y);
    Wimdows::UpdateWindow();
    Wimdows::DestroyBitmap(bitmap);
}

void BM_Card(benchmark::State& state) {
    for (auto _ : state)
        drawCard(180, 550, cardFile().c_str(), 50, 70);
}
BENCHMARK(BM_Card);

// A card picture stored at twice the size and shrunk on loading.
void BM_CardShrunk(benchmark::State& state) {
    static const std::string big = writeBmp("vorlan_bench_big.bmp", 100, 140);
    for (auto _ : state)
        drawCard(180, 550, big.c_str(), 50, 70);
}
BENCHMARK(BM_CardShrunk);

// The whole table: erase it, then the four hands of thirteen cards, each shown at once.
void fullTable() {
    Wimdows::Rectangle(0, 0, 650, 650, Wimdows::TABLE_GREEN, true);
    Wimdows::UpdateWindow();
    for (std::int32_t k = 0; k < 13; ++k) {
        drawCard(180 + 20 * k, 550, cardFile().c_str(), 50, 70);
        drawCard(180 + 20 * k, 30, cardFile().c_str(), 50, 70);
        drawCard(30, 180 + 20 * k, cardFile().c_str(), 70, 50);
        drawCard(550, 180 + 20 * k, cardFile().c_str(), 70, 50);
    }
}

void BM_FullTable(benchmark::State& state) {
    for (auto _ : state)
        fullTable();
}
BENCHMARK(BM_FullTable)->Unit(benchmark::kMicrosecond);

// For the length of a benchmark, the window at another device scale, with the card's picture in
// that scale's set (a patterned PNG, as the sets are PNG files).
class ScaledWindow {
  public:
    explicit ScaledWindow(std::int64_t scale) {
        const auto s = static_cast<std::uint32_t>(scale);
        if (s > 1) {
            const auto dir = std::filesystem::temp_directory_path() / (std::to_string(s) + "x");
            std::filesystem::create_directories(dir);
            platform::Image card{50 * s, 70 * s, {}};
            card.pixels.resize(std::size_t{card.width} * card.height);
            for (std::size_t i = 0; i < card.pixels.size(); ++i)
                card.pixels[i] = static_cast<std::uint32_t>(i * 2654435761u) & 0xFFFFFF;
            platform::headless::writePng(card, (dir / "vorlan_bench_card.png").string());
        }
        open(std::to_string(s).c_str());
    }
    ~ScaledWindow() { open("1"); }

  private:
    static void open(const char* scale) {
        ::setenv("VORLAN_SCALE", scale, 1);
        Wimdows::Window("Vorlan", 650, 650);
        Wimdows::SetBuffering(true);
    }
};

void BM_FullTableAtScale(benchmark::State& state) {
    const ScaledWindow window(state.range(0));
    for (auto _ : state)
        fullTable();
}
BENCHMARK(BM_FullTableAtScale)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

void BM_CardAtScale(benchmark::State& state) {
    const ScaledWindow window(state.range(0));
    for (auto _ : state)
        drawCard(180, 550, cardFile().c_str(), 50, 70);
}
BENCHMARK(BM_CardAtScale)->Arg(1)->Arg(2)->Arg(3);

// UpdateWindow after a change of the whole screen, and after a change of one text row.
void BM_UpdateWhole(benchmark::State& state) {
    for (auto _ : state) {
        Wimdows::Rectangle(0, 0, 650, 650, Wimdows::TABLE_GREEN, true);
        Wimdows::UpdateWindow();
    }
}
BENCHMARK(BM_UpdateWhole);

void BM_UpdateRow(benchmark::State& state) {
    for (auto _ : state) {
        Wimdows::Rectangle(294, 529, 365, 548, Wimdows::TABLE_GREEN, true);
        Wimdows::UpdateWindow();
    }
}
BENCHMARK(BM_UpdateRow);

// Two pixels in opposite corners: the drawn area is the whole buffer, so this is the cost of
// copying all of it; BM_TwoPixelsNear is the same drawing kept to a small area.
void BM_TwoPixelsApart(benchmark::State& state) {
    for (auto _ : state) {
        Wimdows::Rectangle(0, 0, 0, 0, Wimdows::TABLE_RED, true);
        Wimdows::Rectangle(649, 649, 649, 649, Wimdows::TABLE_RED, true);
        Wimdows::UpdateWindow();
    }
}
BENCHMARK(BM_TwoPixelsApart);

void BM_TwoPixelsNear(benchmark::State& state) {
    for (auto _ : state) {
        Wimdows::Rectangle(300, 300, 300, 300, Wimdows::TABLE_RED, true);
        Wimdows::Rectangle(310, 305, 310, 305, Wimdows::TABLE_RED, true);
        Wimdows::UpdateWindow();
    }
}
BENCHMARK(BM_TwoPixelsNear);

void BM_TextLine(benchmark::State& state) {
    Wimdows::SetFont(1, 0);
    for (auto _ : state) {
        Wimdows::Rectangle(294, 529, 365, 548, Wimdows::TABLE_GREEN, true);
        Wimdows::Text("Slagen: ", 295, 530);
        Wimdows::TextInt(12, 348, 530);
        Wimdows::UpdateWindow();
    }
}
BENCHMARK(BM_TextLine);

// The intro picture at the full client size.
void BM_FullScreenPicture(benchmark::State& state) {
    static const std::string intro = writeBmp("vorlan_bench_intro.bmp", 650, 650);
    for (auto _ : state)
        drawCard(0, 0, intro.c_str(), 650, 650);
}
BENCHMARK(BM_FullScreenPicture)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Wimdows::Window("Vorlan", 650, 650);
    Wimdows::SetBuffering(true);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Wimdows::KillWindow();
    return 0;
}
