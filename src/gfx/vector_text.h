// The program's own 5x7 stroke font, drawn through the stroke interpreter with
// a drop shadow; every heading, prompt, note and result uses it.
#pragma once

#include <string_view>

#include "gfx/palette.h"
#include "gfx/screen.h"

// The text from (x, y), each character with its shadow one pixel down and
// right; `size` 1 is one pixel per unit, `angle` turns it in degrees. A
// negative shadowColor means black too. Nothing is drawn when x or y is 0
// or less.
void drawVectorText(Screen& screen, int x, int y, std::string_view text, int color,
                    int shadowColor = colour::black, int size = 1, int angle = 0);
