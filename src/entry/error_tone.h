// The tone that refuses a key: 60 Hz for 7 ticks of 1/18.2 s.
#pragma once

#include "entry/session.h"

inline void errorTone(Session& session) { session.host.tone(60, 7); }
