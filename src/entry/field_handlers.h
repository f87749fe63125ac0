// The actions behind the form's hotkeys: typed fields edited in place, choice
// fields stepped, the credits toggle, the population estimators and the
// basement rules.
#pragma once

#include "entry/session.h"
#include "model/form_fields.h"

// Writes `text` from `cell` of the text grid in colour 1.
void writeValue(Session& session, TextCell cell, const Bytes& text);
// Rewrites the two reference values that a building use sets.
void writeReferenceValues(Session& session);

void editProjectName(Session& session);
void editAddress(Session& session);
void editArchitect(Session& session);
void editDate(Session& session);
void editFileKey(Session& session);
void editPopulation(Session& session);
void editServedPercentRef(Session& session);
void editWaitTimeRef(Session& session);
void editStopsAbove(Session& session);
void editTravel(Session& session);
void editExpressTravel(Session& session);
void editBasementStops(Session& session);
void editBasementPopulation(Session& session);
void editBasementTravel(Session& session);
void editLiftCount(Session& session);

void cycleBuildingUse(Session& session);
void cycleLiftSystem(Session& session);
void cycleSpeed(Session& session);
void cycleControlMode(Session& session);
void cycleCapacity(Session& session);
void cycleDoorType(Session& session);
void cycleDoorWidth(Session& session);
void toggleCredits(Session& session);
// The credits line as the credits key shows it.
void drawCredits(Session& session);
