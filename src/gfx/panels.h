// The form's building blocks: the black background, bevelled panels aligned
// to the text grid, and field labels with their hotkey picked out.
#pragma once

#include <string_view>

#include "gfx/screen.h"

void clearFormArea(Screen& screen);
void drawPanel(Screen& screen, float topRow, float bottomRow, float leftCol, float rightCol,
               float lightColor, float faceColor, float darkColor, float ditherColor);
// Leaves the text cursor right after the label, in hotkeyColor.
void drawHotkeyLabel(Screen& screen, float row, float col, std::string_view text,
                     float hotkeyColor, float textColor, float hotkeyPos);
