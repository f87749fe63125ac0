// The simulation screen of F4: the calculation's figures and the simulated
// ones side by side, the histogram of waiting times and a verdict, in the
// look of the alternatives sheet.
#pragma once

#include "calc/simulation.h"
#include "gfx/screen.h"
#include "gfx/screen_style.h"
#include "model/project_record.h"

// Draws the whole screen over whatever was there. `calculated` is the
// record the simulation was made from (runCalculation has run on it).
void drawSimulationScreen(Screen& screen, const ProjectRecord& calculated,
                          const SimulationResult& result);

// Where the screen puts things, for those who look at it.
inline constexpr int simulationFirstRow = 8;  // text row of the round trip
// The settings' line: the traffic from column 3, the demand and the seeds
// from these columns on.
inline constexpr int simulationSettingsRow = 3;
inline constexpr int simulationDemandCol = 22;
inline constexpr int simulationSeedsCol = 61;
inline constexpr int simulationCalcCol = 38;  // the calculation's column
inline constexpr int simulationSimCol = 51;   // the simulation's column
// The histogram: its frame in pixels and the width of its bars.
inline constexpr int histogramLeft = 64;
inline constexpr int histogramRight = 600;
inline constexpr int histogramTop = 292;
inline constexpr int histogramBottom = 346;
// Bars of waits within the reference waiting time, beyond it, and without one.
inline constexpr int withinReferenceColor = colour::lightGreen;
inline constexpr int beyondReferenceColor = colour::lightRed;
inline constexpr int noWaitReferenceColor = colour::white;
// The dashed lines at the reference waiting time and at the calculation's,
// and the lines of the percentiles.
inline constexpr int referenceLineColor = role::ink;
inline constexpr int calculatedLineColor = role::value;
inline constexpr int p50Color = colour::green;
inline constexpr int p90Color = colour::magenta;
inline constexpr int p95Color = colour::red;

// The number of 10-second bars the histogram shows for a result: enough for
// the longest wait and both lines, at least 6 and at most 30 (the last one
// holds every longer wait).
int histogramBars(const ProjectRecord& calculated, const SimulationResult& result);
// The x of a waiting time on the histogram.
int histogramX(double seconds, int bars);
