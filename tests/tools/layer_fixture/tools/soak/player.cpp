// A tool that reaches into the window layer.
#include "wimdows/internal.h"
