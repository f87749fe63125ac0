// The program in its window. Without a display to open the window on it
// cannot run at all, and says so as for any other start-up fault.
#include <cstdio>

#include "app/program.h"
#include "entry/session.h"
#include "host/sdl/sdl_host.h"
#include "model/fault.h"

int main() {
    std::unique_ptr<SdlHost> host = SdlHost::open();
    if (!host) {
        std::printf("%s\n", faultMessage);
        return 1;
    }
    Session session(*host);
    return runProgram(session);
}
