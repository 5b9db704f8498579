#include "tools/soak/screen.h"

namespace soak {

using namespace scripted;

Screen readScreen() {
    const std::uint32_t corner = pixel(5, 5);
    if (corner == RULES_GREEN) return Screen::Rules;
    // Low in the dialog: the menu's play and rules buttons may still be drawn over its top
    // corners by a press that reached the menu's handler while the dialog opened.
    if (pixel(300, 370) == DIALOG && pixel(199, 370) == 0) return Screen::Name;
    if (pixel(105, 130) == SHEET && pixel(99, 300) == 0) return Screen::Sheet;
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

} // namespace soak
