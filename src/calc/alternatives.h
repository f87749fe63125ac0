// Other lift configurations for the same building: the record with another
// lift system, speed, car capacity or number of lifts, run through the one
// traffic calculation. The alternatives sheet and its CSV both read these.
#pragma once

#include <array>
#include <optional>

#include "model/project_record.h"

// The car capacities the form's "C" key steps through, in persons.
inline constexpr std::array<int, 6> alternativeCapacities{4, 6, 8, 10, 12, 14};
inline constexpr int maxAlternativeLifts = 99;
// The sheet shows this many numbers of lifts at a time.
inline constexpr int alternativeColumns = 8;

// `record` as the form leaves it once the user has set this lift system,
// speed (index into the system's list), capacity and imposed number of lifts
// (0: the calculation chooses); its other inputs stay as they are.
ProjectRecord configured(const ProjectRecord& record, int liftSystem, int speedIdx, float capacity,
                         float imposedLifts);

// The record after runCalculation; nothing when the data give no answer.
std::optional<ProjectRecord> calculated(ProjectRecord record);
// A configured record calculated with another capacity and imposed number
// of lifts: what configured() and calculated() give, without setting up the
// derived texts again for every configuration.
std::optional<ProjectRecord> calculatedWith(const ProjectRecord& configuredRecord, float capacity,
                                            float imposedLifts);

// The building's references, on a calculated record: the waiting time at
// most the reference, the share served in 5 minutes at least the reference.
bool meetsWaitRef(const ProjectRecord& result);
bool meetsServedRef(const ProjectRecord& result);
// Both references set, so that meeting them means something.
bool hasReferences(const ProjectRecord& record);

// The sheet's numbers for one lift system and speed (those of `record`):
// every capacity against `alternativeColumns` numbers of lifts from
// `firstLifts` on, and the number the calculation itself gives for each
// capacity.
struct AlternativeTable {
    int firstLifts = 1;
    std::array<std::array<std::optional<ProjectRecord>, alternativeColumns>,
               alternativeCapacities.size()>
        cells;
    std::array<std::optional<ProjectRecord>, alternativeCapacities.size()> computed;
};

AlternativeTable alternativeTable(const ProjectRecord& record, int firstLifts);
