// SPDX-License-Identifier: GPL-3.0-or-later
// A number's decimal text, which the window layer draws and the table server's null window
// layer must answer alike.
#include "wimdows/Wimdows.h"

namespace Wimdows {

std::int32_t intlen(std::int32_t nr) {
    std::int32_t len = nr < 0 ? 2 : 1;
    for (std::int64_t mag = nr < 0 ? -std::int64_t{nr} : nr; mag > 9; mag /= 10)
        ++len;
    return len;
}

void Int2Char(char* chp, std::int32_t nr) {
    const std::int32_t len = intlen(nr);
    std::int64_t mag = nr;
    if (nr < 0) {
        chp[0] = '-';
        mag = -mag;
    }
    const std::int32_t first = nr < 0 ? 1 : 0;
    for (std::int32_t pos = len - 1; pos >= first; --pos) {
        chp[pos] = static_cast<char>('0' + mag % 10);
        mag /= 10;
    }
    chp[len] = '\0';
}

} // namespace Wimdows
