// The steps of the lift system and the speed, on the record alone: the form's
// "S" and "V" keys and the alternatives sheet take the same steps.
#pragma once

#include "model/project_record.h"

// One step of `step` along the cycle first..last. A value outside the cycle
// (which no key produces) starts it over, so a choice never stays out of
// range.
float nextInCycle(float value, int first, int last, int step = 1);

// How many speeds a lift system offers: 1, 2, or 4 for the variable one.
int speedCount(float liftSystem);

// The next lift system (1, 2, 3, then 1), with the derived texts, the speed
// list and the nominal speed that follow from it.
void stepLiftSystem(ProjectRecord& record);

// The next speed of the current system's list, then the derived texts.
void stepSpeed(ProjectRecord& record);
