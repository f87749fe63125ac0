// The program's own 5x7 stroke font, drawn through the stroke interpreter with
// a drop shadow; every heading, prompt, note and result uses it.
#pragma once

#include <string_view>

#include "gfx/screen.h"

// A negative shadowColor means colour 7. Nothing is drawn when x or y,
// truncated, is 0 or less.
void drawVectorText(Screen& screen, float x, float y, std::string_view text, float color,
                    float shadowColor, float size, float angle);
