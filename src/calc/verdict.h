// How a calculation measures up to the building's references: the waiting
// time at most the reference, the share served in 5 minutes at least the
// reference. The form says it after each calculation and the alternatives
// sheet colours its cells by it, so both judge alike.
#pragma once

#include "model/project_record.h"

enum class Verdict {
    meetsBoth,
    meetsWaitOnly,
    meetsServedOnly,
    meetsNone,
    noReferences,  // a reference is 0: nothing to measure against
};

// On a calculated record.
Verdict verdictOf(const ProjectRecord& result);

// What the form says, in Spanish and code page 437, with the figures as the
// results panel shows them: "Cumple la espera y el % servido", "Cumple la
// espera; el % servido (12.09) no llega al 13.5", "No cumple: espera 31.55 s
// (ref. 30), servido 12.09 % (ref. 13.5)" ...
Bytes verdictText(const ProjectRecord& result);
