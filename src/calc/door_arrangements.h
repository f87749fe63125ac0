// The four door arrangements a lift can have, in the order the door key steps
// through them.
#pragma once

#include "model/project_record.h"

struct DoorArrangement {
    // Rows of the door time table for opening and for closing. Only the
    // semi-automatic landing doors close by a row of their own (3).
    int openRow;
    int closeRow;
    // The two lines the form shows, 24 characters each.
    const char* line1;
    const char* line2;
};

inline constexpr DoorArrangement doorArrangements[] = {
    {2, 2, "Autom\xA0ticas Laterales   ", "                        "},
    {3, 2, "Autom\xA0ticas Centrales   ", "                        "},
    {1, 2, "Semiaut. en Pasillo y   ", "Aut. Telesc\xA2p. en Cabina"},
    {1, 3, "Semiaut. en Pasillo y   ", "Aut. Centrales en Cabina"},
};

// The arrangement the record's door rows name, or null when they name none.
const DoorArrangement* currentDoorArrangement(const ProjectRecord& record);

// The one after the current arrangement, or the first when there is none.
const DoorArrangement& nextDoorArrangement(const ProjectRecord& record);
