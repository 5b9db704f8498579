// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/startup.h"

int main(int argc, char** argv) {
    return vorlan::start(argc, argv);
}
