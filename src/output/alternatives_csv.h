// Every lift configuration of the record as CSV lines, for scripts: each
// lift system, each of its speeds, each capacity, first with the number of
// lifts the calculation gives, then with 1 to 12 lifts imposed.
#pragma once

#include <string>

#include "model/project_record.h"

inline constexpr const char* alternativesCsvHeader =
    "lift_system,nominal_speed,capacity,lifts,imposed,cycle_time,interval,wait_time,"
    "served_percent,meets_wait,meets_served";
inline constexpr int csvImposedLifts = 12;

// The header and one line per configuration, each ended by "\n". Numbers are
// the stored floats with 9 significant digits; a configuration without an
// answer keeps its first five columns (lifts 0 when not imposed) and leaves
// the rest empty.
std::string alternativesCsv(const ProjectRecord& record);
