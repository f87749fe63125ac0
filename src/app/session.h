// One run of the program: the project record, the screen it is drawn on and
// the host that shows it, plus the working variables the field handlers share.
#pragma once

#include "gfx/screen.h"
#include "host/host.h"
#include "model/project_record.h"

struct Session {
    explicit Session(Host& h) : host(h), record(startRecord(h.today())) {}

    Host& host;
    ProjectRecord record;
    Screen screen;

    // Shared by the field handlers: the text being edited and the key that
    // ended the last edit (13 Enter or 27 Escape).
    Bytes editBuffer;
    Bytes editExitKey;

    // The fault message of a failed action is on the notes panel; the next key
    // erases it.
    bool faultShown = false;
};
