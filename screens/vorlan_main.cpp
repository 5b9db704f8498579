#include "screens/vorlan.h"

int main() {
    return vorlan::run();
}
