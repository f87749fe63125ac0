// The key table: every function of the program behind one key.
#pragma once

#include "entry/session.h"

// Runs the action bound to `key` (or sounds the error tone). Returns false
// for Escape, which ends the program. A fault inside the calculation or the
// report leaves the form as it was and shows the fault message instead.
bool dispatchKey(Session& session, const Key& key);
