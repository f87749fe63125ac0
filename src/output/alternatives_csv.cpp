#include "output/alternatives_csv.h"

#include <cstdio>

#include "calc/alternatives.h"
#include "calc/choice_steps.h"

namespace {

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", double(value));
    return text;
}

void line(std::string& out, const ProjectRecord& setUp, float imposed) {
    const auto result = calculated(setUp);
    const float lifts = imposed > 0 ? imposed : result ? result->liftsNeeded : 0;
    out += number(setUp.liftSystem) + "," + number(setUp.nominalSpeed) + "," +
           number(setUp.capacity) + "," + number(lifts) + "," + (imposed > 0 ? "1" : "0");
    if (result) {
        out += "," + number(result->cycleTime) + "," + number(result->interval) + "," +
               number(result->waitTime) + "," + number(result->servedPercent) + "," +
               (meetsWaitRef(*result) ? "1" : "0") + "," + (meetsServedRef(*result) ? "1" : "0");
    } else {
        out += ",,,,,,";
    }
    out += "\n";
}

}  // namespace

std::string alternativesCsv(const ProjectRecord& record) {
    std::string out = std::string(alternativesCsvHeader) + "\n";
    for (int system = 1; system <= 3; ++system) {
        for (int speed = 1; speed <= speedCount(float(system)); ++speed) {
            for (int capacity : alternativeCapacities) {
                for (int imposed = 0; imposed <= csvImposedLifts; ++imposed) {
                    line(out, configured(record, system, speed, float(capacity), float(imposed)),
                         float(imposed));
                }
            }
        }
    }
    return out;
}
