#include "screens/startup.h"

int main(int argc, char** argv) {
    return vorlan::start(argc, argv);
}
