#include "calc/choice_steps.h"

#include <algorithm>

#include "calc/choice_texts.h"

namespace {

// One step of a cycle first..last; a value outside it starts it over.
float nextInCycle(float value, int first, int last) {
    int next = choiceIndex(value) + 1;
    if (next > last || next < first) next = first;
    return static_cast<float>(next);
}

}  // namespace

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
