// SPDX-License-Identifier: GPL-3.0-or-later
// A rules file of the include check's fixture: it includes SDL itself.
#include "game/records.h"
#include <SDL2/SDL.h>
