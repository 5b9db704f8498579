// SPDX-License-Identifier: GPL-3.0-or-later
// A rules file that reaches a window header through a header of the driver level.
#include "game/scoring.h"
