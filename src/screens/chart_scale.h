// The top of a chart's scale, shared by the screens that draw charts.
#pragma once

// A round number at least `value`: 1, 1.5, 2, 2.5, 3, 4, 5, 6 or 8 times a
// power of ten; 1 for nothing to show.
double roundScale(double value);
