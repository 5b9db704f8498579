/*
 * Works out what the game is showing from the pixels of the headless backend's shown frame alone.
 * One part tells the screens apart by sampling a few fixed points. The rest renders the text it
 * expects, or loads a card picture, and compares that pixel by pixel with the frame at a fixed
 * place; readContract combines many such comparisons into one Contract. Rendered texts and ace
 * pictures stay in static caches, while the frame is fetched again for each comparison, so a
 * reading made of several steps needs the frame to stay the same throughout.
 */
#include "tools/soak/screen.h"

#include "platform/headless.h"
#include "platform/platform.h"
#include "wimdows/Wimdows.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace soak {
namespace {

namespace hl = platform::headless;

constexpr std::uint32_t RULES_GREEN = 0x008000;
constexpr std::uint32_t SHEET_GREY = 0xC0C0C0;
constexpr std::uint32_t DIALOG_GREY = 0xDCDCDC;
constexpr std::uint32_t BLUE = Wimdows::BID_BLUE; // a Wimdows colour, as the text is drawn
constexpr std::uint32_t BLACK = 0;

// Indexed by game::modesEN, so the order must follow that enum. The padding blanks count, because
// they are rendered and compared too. Entry 2, for VRAGEN, is all blanks.
const char* const modeTexts[] = {
    "         WACHT", "           PAS", "              ", "       MISERIE",
    "  ABONDANCE:  ", " GROTE MISERIE", "ABOND 12:  ",    "      TROEL:  ",
    " BLOTE MISERIE", "       SOLO:  ", "      SOLOSLIM",
};
const char* const playerLines[] = {"Player1:  ", "Player2:  ", "Player3:  ", "Player4:  "};
const char* const seatNames[] = {"YOU   ", "FINRO ", "DESCAN", "HOLMAR"};
// The position here becomes the game::colorEN value in readContract: clubs, diamonds, spades,
// hearts.
const char* const acePictures[] = {"Ac.bmp", "Ad.bmp", "As.bmp", "Ah.bmp"};

// A block of pixels stored row by row; width includes the margin to the right of the text.
struct Rendered {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> pixels;
};

// Text is rendered once per text, colour and background and kept.
const Rendered& render(const std::string& text, std::uint32_t color, std::uint32_t bg,
                       std::uint32_t margin) {
    // Callers hold references into this map, which stay valid because std::map does not move its
    // entries when others are added.
    static std::map<std::string, Rendered> cache;
    const std::string key = text + '\0' + std::to_string(color) + '\0' + std::to_string(bg) + '\0' +
                            std::to_string(margin);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    Rendered r;
    std::uint32_t w = 0;
    platform::measureText(1, text.c_str(), w, r.height);
    r.width = w + margin;
    r.pixels.assign(std::size_t{r.width} * r.height, bg);
    // Only the text colour goes through toPixel; bg is already a frame pixel value, as the fill
    // above uses it directly.
    platform::drawText(r.pixels.data(), r.width, r.height, 1, hl::toPixel(color), 0, 0,
                       text.c_str());
    return cache.emplace(key, std::move(r)).first->second;
}

// Compares columns skip up to min(w, upTo) of a block with the frame at x, y. Columns beyond upTo
// may be covered by something else or lie outside the frame, since the clipping comes before the
// bounds check.
bool same(std::int32_t x, std::int32_t y, std::uint32_t w, std::uint32_t h,
          const std::vector<std::uint32_t>& pixels, std::uint32_t skip = 0,
          std::uint32_t upTo = 0xFFFF) {
    const platform::Image& frame = hl::shownFrame();
    // Clipping narrows the comparison but not the stored rows, so the full width is kept for
    // stepping through pixels.
    const std::uint32_t stride = w;
    w = std::min(w, upTo);
    if (x < 0 || y < 0 || x + w > frame.width || y + h > frame.height) return false;
    for (std::uint32_t py = 0; py < h; ++py) {
        const std::uint32_t* row = frame.pixels.data() +
                                   (std::size_t{py} + static_cast<std::uint32_t>(y)) * frame.width +
                                   static_cast<std::uint32_t>(x);
        for (std::uint32_t px = skip; px < w; ++px)
            if (row[px] != pixels[std::size_t{py} * stride + px]) return false;
    }
    return true;
}

// The trump ace of the contract box, compared with the picture file itself.
int aceShown() {
    static std::vector<platform::Image> aces;
    if (aces.empty())
        for (const char* file : acePictures) {
            // A picture that fails to load still takes its place in the list, so the later aces
            // keep their suit numbers; the width test below then passes over it.
            platform::Image im;
            if (!platform::loadBmp(file, 50, 70, im)) im = {};
            aces.push_back(im);
        }
    for (int s = 0; s < 4; ++s)
        if (aces[s].width == 50 && same(585, 15, 50, 70, aces[s].pixels)) return s;
    return -1;
}

bool showsSuit(game::modesEN m) {
    return m == game::VRAGEN || m == game::ABONDANCE || m == game::ABONDANCE12 || m == game::SOLO ||
           m == game::TROEL;
}

} // namespace

bool isGreen(std::int32_t x, std::int32_t y) {
    return hl::shownPixel(x, y) == GREEN;
}
bool isRed(std::int32_t x, std::int32_t y) {
    return hl::shownPixel(x, y) == RED;
}

// The order of the tests matters: the name dialog and the sheet are recognised before the corner
// has to be green, and Message is what remains when no other test has matched.
Screen readScreen() {
    const std::uint32_t corner = hl::shownPixel(5, 5);
    if (corner == RULES_GREEN) return Screen::Rules;
    // Low in the dialog: the menu's play and rules buttons may still be drawn over its top
    // corners by a press that reached the menu's handler while the dialog opened.
    if (hl::shownPixel(300, 370) == DIALOG_GREY && hl::shownPixel(199, 370) == 0)
        return Screen::Name;
    if (hl::shownPixel(105, 130) == SHEET_GREY && hl::shownPixel(99, 300) == 0)
        return Screen::Sheet;
    if (corner != GREEN) return Screen::Other;
    // The top edge of the human's hand zone: cards are drawn from one row below it.
    if (isRed(300, 549)) return isGreen(60, 30) ? Screen::Table : Screen::Tricks;
    if (!isGreen(135, 420) && !isGreen(405, 420)) return Screen::Menu;
    return Screen::Message;
}

const char* screenName(Screen s) {
    static const char* const names[] = {"other",  "menu",  "name",  "table",
                                        "tricks", "sheet", "rules", "message"};
    return names[static_cast<int>(s)];
}

// The margin makes blank background to the right of the text part of the match. limit is a frame x
// where something else begins: with x 470 and limit 585 only the first 115 columns count. It must
// lie right of x + skip, because with no column left to compare the answer is true.
bool textShown(const std::string& text, std::int32_t x, std::int32_t y, std::uint32_t color,
               std::uint32_t bg, std::uint32_t margin, std::uint32_t skip, std::int32_t limit) {
    const Rendered& r = render(text, color, bg, margin);
    const auto upTo = static_cast<std::uint32_t>(std::max(0, limit - x));
    return same(x, y, r.width, r.height, r.pixels, skip, upTo);
}

const char* modeText(game::modesEN m) {
    return modeTexts[m];
}

// Fills c only when the whole box could be read; on failure c keeps its old value and why gets the
// reason.
bool readContract(Contract& c, std::string& why) {
    Contract got;
    bool found = false;
    for (int m = 0; m <= game::SOLOSLIM && !found; ++m) {
        // The blank text of an ask would also match an empty box, so it is recognised by its
        // tricks label instead, once no other mode has matched.
        if (m == game::VRAGEN) continue;
        if (textShown(modeTexts[m], 470, 51, BLUE, GREEN, 10, 1, 585)) {
            got.mode = static_cast<game::modesEN>(m);
            found = true;
        }
    }
    // An ask shows only blanks for its mode, and its number of tricks below.
    if (!found && textShown("#Slagen:  ", 470, 71, BLUE, GREEN, 0, 1)) {
        got.mode = game::VRAGEN;
        found = true;
    }
    if (!found) {
        why = "the contract box shows no mode";
        return false;
    }
    for (std::uint32_t j = 0; j < 4; ++j) {
        const std::int32_t y = 91 + 20 * static_cast<std::int32_t>(j);
        std::uint32_t seat = 4;
        for (std::uint32_t s = 0; s < 4 && seat == 4; ++s)
            if (textShown(playerLines[j], 470, y, BLUE, GREEN, 0, 1) &&
                textShown(seatNames[s], 550, y, BLUE))
                seat = s;
        // Players fill the lines from the top, so the first line without a name ends the list; 4
        // means no seat.
        if (seat == 4) break;
        got.player[j] = seat;
    }
    if (got.player[0] == 4) {
        why = "the contract box names no player";
        return false;
    }
    // The box shows the tricks to make for an ask or a troel; the other contracts need a fixed
    // number: nine for abondance, twelve for abondance twelve, all thirteen for the solos.
    got.special = got.mode == game::ABONDANCE                            ? 9
                  : got.mode == game::ABONDANCE12                        ? 12
                  : got.mode == game::SOLO || got.mode == game::SOLOSLIM ? 13
                                                                         : 0;
    if (got.mode == game::VRAGEN || got.mode == game::TROEL) {
        // Here -1 means not found yet, as 0 is itself a number that can be read.
        got.special = -1;
        for (std::int32_t n = 0; n <= 13 && got.special < 0; ++n)
            if (textShown(std::to_string(n), 550, 71, BLUE)) got.special = n;
        if (got.special < 0) {
            why = "the contract box shows no number of tricks";
            return false;
        }
    }
    if (showsSuit(got.mode)) {
        const int ace = aceShown();
        if (ace < 0) {
            why = "the contract box shows no trump ace";
            return false;
        }
        got.kind = static_cast<game::colorEN>(ace);
        got.kindShown = true;
    }
    c = got;
    return true;
}

// Gives, for example, "ABONDANCE clubs players 0 special 9"; unused player entries, which hold 4,
// are left out.
std::string describe(const Contract& c) {
    static const char* const suits[] = {"clubs", "diamonds", "spades", "hearts"};
    static const char* const modes[] = {"WACHT",     "PAS",       "VRAGEN",      "MISERIE",
                                        "ABONDANCE", "GRMISERIE", "ABONDANCE12", "TROEL",
                                        "BLMISERIE", "SOLO",      "SOLOSLIM"};
    std::string s = modes[c.mode];
    if (c.kindShown) s += std::string(" ") + suits[c.kind];
    s += " players";
    for (std::uint32_t p : c.player)
        if (p < 4) s += " " + std::to_string(p);
    s += " special " + std::to_string(c.special);
    return s;
}

bool tricksShown(std::uint32_t seat, std::int32_t count) {
    static const std::int32_t at[4][2] = {{348, 530}, {83, 474}, {348, 104}, {603, 474}};
    const std::string text = std::to_string(count);
    const Rendered& r = render(text, BLACK, GREEN, 6);
    // The score sheet, from x = 99 on, covers the end of the left seat's count.
    const std::uint32_t upTo = seat == 1 ? static_cast<std::uint32_t>(99 - at[1][0]) : r.width;
    return same(at[seat][0], at[seat][1], r.width, r.height, r.pixels, 0, upTo);
}

} // namespace soak
