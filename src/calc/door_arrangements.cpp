#include "calc/door_arrangements.h"

#include <iterator>

const DoorArrangement* currentDoorArrangement(const ProjectRecord& record) {
    for (const DoorArrangement& a : doorArrangements) {
        if (a.openRow == choiceIndex(record.doorOpenRow) &&
            a.closeRow == choiceIndex(record.doorCloseRow))
            return &a;
    }
    return nullptr;
}

const DoorArrangement& nextDoorArrangement(const ProjectRecord& record) {
    const DoorArrangement* current = currentDoorArrangement(record);
    if (!current || current + 1 == std::end(doorArrangements)) return doorArrangements[0];
    return current[1];
}
