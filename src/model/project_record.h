// The one project record of a run: every input, derived label, reference
// value and result of the lift sizing, with the constant tables beside it.
// Every number is a float, counts and choice indices too; texts are code
// page 437 byte strings.
#pragma once

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "model/cp437.h"

struct ProjectRecord {
    // Project data
    Bytes projectName = "Obra...";
    Bytes address = "C/....";
    Bytes architect = "A.B.C.";
    Bytes date;  // mm-dd-yyyy, from the clock at start-up
    Bytes fileKey = "PRUEBA1";

    // Building data
    float buildingUse = 2;
    float population = 55;
    float bedrooms = 0;
    float dwellings = 0;
    float floorArea = 0;
    float hotelRooms = 0;
    float servedPercentRef = 0;
    float waitTimeRef = 0;
    float stopsAbove = 5;
    float travel = 18;
    float expressTravel = 0;

    // Basement data
    float basementStops = 0;
    float basementPopulation = 0;
    float parkingSpaces = 0;
    float basementArea = 0;
    float basementTravel = 0;
    float basementTime = 0;

    // Lift data
    float liftSystem = 2;
    float speedIdx = 2;
    float nominalSpeed = 1;
    float controlMode = 2;
    float capacity = 6;
    float doorOpenRow = 2;
    float doorCloseRow = 2;
    float doorWidthIdx = 2;
    float liftCountRequested = 0;

    // Speeds selectable in the current lift system (entries 1..4 at [0..3])
    std::array<float, 4> speedChoices{0, 0, 0, 0};

    // Derived texts
    Bytes buildingUseText;
    Bytes controlModeText;
    Bytes liftSystemText;
    Bytes doorTypeText1;
    Bytes doorTypeText2;
    Bytes doorWidthText;
    Bytes noteControl1;
    Bytes noteControl2;
    Bytes noteSpeed;

    // Results of the last calculation
    float stopsUp = 0;
    float stopsDown = 0;
    float probableStops = 0;
    float travelPerStop = 0;
    float maxSpeed = 0;
    float accelTime = 0;
    float loadFactor = 0;
    float loadingTime = 0;
    float cycleTime = 0;
    float liftsByWait = 0;
    float liftsByCapacity = 0;
    float liftsNeeded = 0;
    float interval = 0;
    float waitTime = 0;
    float servedPercent = 0;

    // Counters and toggles
    float calcNumber = 1;
    float creditsShown = 0;

    // Field by field; lets a failed action be checked for leaving the record
    // exactly as it was.
    bool operator==(const ProjectRecord&) const = default;
};

// The record with its start values; `today` is the clock's date as mm-dd-yyyy.
ProjectRecord startRecord(const Bytes& today);

// A choice field as a table index: rounded to the nearest whole number.
inline int choiceIndex(float value) { return static_cast<int>(std::lround(value)); }

// Door times in seconds: row = door row 1..3, column = doorWidthIdx 1..6.
inline constexpr std::array<std::array<float, 6>, 3> doorTimeTable{{
    {3.0f, 3.0f, 3.0f, 4.0f, 4.0f, 5.0f},
    {4.0f, 4.5f, 5.0f, 5.5f, 6.0f, 6.5f},
    {3.0f, 3.3f, 3.5f, 3.75f, 4.0f, 4.5f},
}};

// Passenger transfer factor by doorWidthIdx 1..6.
inline constexpr std::array<float, 6> widthLoadFactor{1.3f, 1.2f, 1.1f, 1.0f, 0.9f, 0.8f};

// 1-based lookups into the tables above, indices taken from choice fields;
// an index outside its table throws ActionFault.
float doorTime(float row, float widthIdx);
// The opening and closing times of the record's doors as text: the first
// number as numberText writes it, `separator`, the second without its sign
// blank.
Bytes doorTimesText(const ProjectRecord& record, std::string_view separator);
float widthFactor(float widthIdx);
