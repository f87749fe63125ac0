// One run of the program: the project record, the screen it is drawn on, the
// host that shows it and the logo read at start-up.
#pragma once

#include <string>
#include <utility>

#include "gfx/logo.h"
#include "gfx/screen.h"
#include "host/host.h"
#include "model/project_record.h"

struct Session;
void markInputsSaved(Session& session);  // entry/unsaved_inputs.h

struct Session {
    explicit Session(Host& h) : host(h), record(startRecord(h.today())) { markInputsSaved(*this); }

    Host& host;
    ProjectRecord record;
    // The inputs as the last report saved or opened left them (at first the
    // start values); see entry/unsaved_inputs.h.
    ProjectRecord savedInputs;
    Screen screen;
    // The logo as start-up read it, for drawing the form again whole.
    Logo logo;

    // The folder the reports are written to; "" is the current folder.
    std::string folder;
    // Whether the first report saved makes that folder (it may not be there
    // yet), and whether the save notice names it in full.
    bool makeFolder = false;
    bool nameFolder = false;

    // The fault message of a failed action is on the notes panel; the next key
    // erases it.
    bool faultShown = false;
    // So is the line under it that tells where a report went, or why not.
    bool reportLineShown = false;
    // The results panel shows the figures of the record (from the first
    // calculation on).
    bool resultsShown = false;

    // A key an edit ended on without using it (a press of the pointer
    // outside the field), for whatever asks for the next key; empty when
    // there is none.
    Key heldKey;
};

// The next key: the held one first, else the host's (which shows the
// screen as it is now).
inline Key nextKey(Session& session) {
    if (!session.heldKey.empty()) return std::exchange(session.heldKey, Key());
    return session.host.nextKey(session.screen);
}
