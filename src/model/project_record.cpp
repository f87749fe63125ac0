#include "model/project_record.h"

#include "model/fault.h"
#include "model/number_format.h"

ProjectRecord startRecord(const Bytes& today) {
    ProjectRecord record;
    record.date = today;
    return record;
}

float doorTime(float row, float widthIdx) {
    int r = choiceIndex(row);
    int c = choiceIndex(widthIdx);
    if (r < 1 || r > 3 || c < 1 || c > 6) throw ActionFault("door time index out of range");
    return doorTimeTable[r - 1][c - 1];
}

float widthFactor(float widthIdx) {
    int c = choiceIndex(widthIdx);
    if (c < 1 || c > 6) throw ActionFault("door width index out of range");
    return widthLoadFactor[c - 1];
}

Bytes doorTimesText(const ProjectRecord& r, std::string_view separator) {
    return numberText(doorTime(r.doorOpenRow, r.doorWidthIdx)) + Bytes(separator) +
           trimLeft(numberText(doorTime(r.doorCloseRow, r.doorWidthIdx)));
}
