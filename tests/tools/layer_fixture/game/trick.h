// SPDX-License-Identifier: GPL-3.0-or-later
// A header of the driver level that includes the window layer.
#include "wimdows/Wimdows.h"
