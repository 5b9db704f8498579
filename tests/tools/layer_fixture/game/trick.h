// A header of the driver level that includes the window layer.
#include "wimdows/Wimdows.h"
