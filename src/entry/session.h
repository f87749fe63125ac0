// One run of the program: the project record, the screen it is drawn on and
// the host that shows it.
#pragma once

#include "gfx/screen.h"
#include "host/host.h"
#include "model/project_record.h"

struct Session {
    explicit Session(Host& h) : host(h), record(startRecord(h.today())) {}

    Host& host;
    ProjectRecord record;
    Screen screen;

    // The fault message of a failed action is on the notes panel; the next key
    // erases it.
    bool faultShown = false;
};
