// The two screens over the form: the help of F1 and the alternatives sheet
// of F2, each with its own keys until it returns to the form.
#pragma once

#include "entry/session.h"

// Shows the help until any key, then the form exactly as it was.
void showHelp(Session& session);

// Runs the alternatives sheet on a copy of the record. Escape returns with
// the record and the screen as they were and gives false. Enter puts the
// selected lift system, speed, capacity and number of lifts into the form
// through the form's own handlers, as if typed, and gives true: the caller
// then calculates as on Enter.
bool runAlternativesSheet(Session& session);
