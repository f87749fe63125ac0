// The form's building blocks: the black background, bevelled panels aligned
// to the text grid, and field labels with their hotkey picked out.
#pragma once

#include <string_view>

#include "gfx/screen.h"

void clearFormArea(Screen& screen);
// A panel over whole text rows and columns (1-based, both included): its face,
// and a bevel five pixels deep, light on the top and left, dark on the bottom
// and right with every other pixel of those in ditherColor.
void drawPanel(Screen& screen, int topRow, int bottomRow, int leftCol, int rightCol,
               int lightColor, int faceColor, int darkColor, int ditherColor);
// The label at (row, col) in textColor with its character at hotkeyPos
// (1-based; none when outside the label) in hotkeyColor. Leaves the text
// cursor right after the label, in hotkeyColor.
void drawHotkeyLabel(Screen& screen, int row, int col, std::string_view text, int hotkeyColor,
                     int textColor, int hotkeyPos);
