#include "calc/alternatives.h"

#include "calc/choice_texts.h"
#include "calc/traffic.h"
#include "model/fault.h"

ProjectRecord configured(const ProjectRecord& record, int liftSystem, int speedIdx, float capacity,
                         float imposedLifts) {
    ProjectRecord r = record;
    r.liftSystem = static_cast<float>(liftSystem);
    r.speedIdx = static_cast<float>(speedIdx);
    // The speed list, the nominal speed and the texts follow from the system.
    updateChoiceTexts(r);
    r.capacity = capacity;
    r.liftCountRequested = imposedLifts;
    return r;
}

std::optional<ProjectRecord> calculated(ProjectRecord record) {
    try {
        runCalculation(record);
    } catch (const ActionFault&) {
        return std::nullopt;
    }
    return record;
}

bool meetsWaitRef(const ProjectRecord& r) { return r.waitTime <= r.waitTimeRef; }
bool meetsServedRef(const ProjectRecord& r) { return r.servedPercent >= r.servedPercentRef; }
bool hasReferences(const ProjectRecord& r) { return r.waitTimeRef > 0 && r.servedPercentRef > 0; }

AlternativeTable alternativeTable(const ProjectRecord& record, int firstLifts) {
    AlternativeTable table;
    table.firstLifts = firstLifts;
    const int system = choiceIndex(record.liftSystem);
    const int speed = choiceIndex(record.speedIdx);
    for (std::size_t row = 0; row < alternativeCapacities.size(); ++row) {
        const auto capacity = static_cast<float>(alternativeCapacities[row]);
        table.computed[row] = calculated(configured(record, system, speed, capacity, 0));
        for (int col = 0; col < alternativeColumns; ++col) {
            const auto lifts = static_cast<float>(firstLifts + col);
            table.cells[row][col] = calculated(configured(record, system, speed, capacity, lifts));
        }
    }
    return table;
}
