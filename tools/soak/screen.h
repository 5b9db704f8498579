// SPDX-License-Identifier: GPL-3.0-or-later
// What the soak player reads from the shown frame, as a person reads the table, through the
// shared screen reader: which screen is up at a glance of a few pixels, the contract box, the
// numbers and the texts at the places the screens write them.
#pragma once

#include "tools/scripted/contract.h"
#include "tools/scripted/reader.h"
#include "tools/scripted/screens.h"

namespace soak {

using scripted::BLACK;
using scripted::Contract;
using scripted::describe;
using scripted::GREEN;
using scripted::isGreen;
using scripted::isRed;
using scripted::readContract;
using scripted::Screen;
using scripted::SHEET;
using scripted::textShown;
using scripted::tricksShown;

} // namespace soak
