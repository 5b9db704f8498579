// SPDX-License-Identifier: GPL-3.0-or-later
// A tool that reaches into the window layer.
#include "wimdows/internal.h"
