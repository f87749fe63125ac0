#include "model/project_record.h"

#include <stdexcept>

ProjectRecord startRecord(const Bytes& today) {
    ProjectRecord record;
    record.date = today;
    return record;
}

float doorTime(float row, float widthIdx) {
    int r = choiceIndex(row);
    int c = choiceIndex(widthIdx);
    if (r < 1 || r > 3 || c < 1 || c > 6) throw std::out_of_range("door time index");
    return doorTimeTable[r - 1][c - 1];
}

float widthFactor(float widthIdx) {
    int c = choiceIndex(widthIdx);
    if (c < 1 || c > 6) throw std::out_of_range("door width index");
    return widthLoadFactor[c - 1];
}
