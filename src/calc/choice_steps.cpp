#include "calc/choice_steps.h"

#include <algorithm>

#include "calc/choice_texts.h"

float nextInCycle(float value, int first, int last, int step) {
    int next = choiceIndex(value) + step;
    if (next > last || next < first) next = first;
    return static_cast<float>(next);
}

int speedCount(float liftSystem) {
    const int system = std::clamp(choiceIndex(liftSystem), 1, 3);
    return system == 3 ? 4 : system;
}

void stepLiftSystem(ProjectRecord& r) {
    r.liftSystem = nextInCycle(r.liftSystem, 1, 3);
    updateChoiceTexts(r);
}

void stepSpeed(ProjectRecord& r) {
    r.speedIdx = nextInCycle(r.speedIdx, 1, speedCount(r.liftSystem));
    r.nominalSpeed = r.speedChoices[choiceIndex(r.speedIdx) - 1];
    updateChoiceTexts(r);
}
