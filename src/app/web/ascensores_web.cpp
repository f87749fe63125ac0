// The program in a browser page. Reports live in /reports, the page's
// persistent storage (mounted and loaded by the page before this starts);
// the logo is built into the program beside it. A run that ends waits for
// the page's "Empezar de nuevo" and starts afresh; the reports stay.
#include <unistd.h>

#include <cstdio>

#include "app/program.h"
#include "entry/session.h"
#include "host/web/web_host.h"
#include "model/fault.h"

int main() {
    WebHost host;
    host.openReports();
    if (chdir("/reports") != 0) {
        host.waitForRestart(faultMessage);
        return 1;
    }
    for (;;) {
        Session session(host);
        const int status = runProgram(session);
        host.waitForRestart(status == 0 ? nullptr : faultMessage);
    }
}
