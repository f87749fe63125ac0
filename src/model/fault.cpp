#include "model/fault.h"

#include <cstdio>

void printFault(const char* why) {
    std::fprintf(stderr, "ascensores: %s\n", why);
    std::printf("%s\n", faultMessage);
    std::fflush(stdout);
}
