#include "game/trick.h"
