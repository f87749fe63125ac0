// The black background, the bevelled panels and the hotkey labels of the form.
#include "gfx/panels.h"

#include <cmath>

namespace {

// Arguments arrive as floats; the screen works in whole pixels, cells and
// palette indices, taken to the nearest whole number.
int whole(float v) {
    double r = std::nearbyint(double(v));
    if (!(r > -1e6)) return -1000000;
    if (!(r < 1e6)) return 1000000;
    return static_cast<int>(r);
}

}  // namespace

void clearFormArea(Screen& screen) { screen.fillRect(0, 0, screenWidth - 1, screenHeight - 1, 7); }

void drawPanel(Screen& screen, float topRow, float bottomRow, float leftCol, float rightCol,
               float lightColor, float faceColor, float darkColor, float ditherColor) {
    const int left = (whole(leftCol) - 1) * cellWidth;
    const int top = (whole(topRow) - 1) * cellHeight;
    const int right = whole(rightCol) * cellWidth - 1;
    const int bottom = whole(bottomRow) * cellHeight - 1;
    const int light = whole(lightColor), dark = whole(darkColor), dither = whole(ditherColor);

    screen.fillRect(left, top, right, bottom, whole(faceColor));
    // Outermost ring first; in each ring the dark side is drawn after the
    // light one, so the bottom-left and top-right corners come out dark.
    for (int i = 0; i < 5; ++i) {
        screen.drawLine(left + i, top + i, left + i, bottom - i, light);
        screen.drawLine(right - i, top + i, left + i, top + i, light);
        screen.drawLine(left + i, bottom - i, right - i, bottom - i, dark);
        screen.drawLine(right - i, bottom - i, right - i, top + i, dark);
        screen.drawLine(left + i, bottom - i, right - i, bottom - i, dither, 0x5555);
        screen.drawLine(right - i, bottom - i, right - i, top + i, dither, 0x5555);
    }
}

void drawHotkeyLabel(Screen& screen, float row, float col, std::string_view text,
                     float hotkeyColor, float textColor, float hotkeyPos) {
    const int r = whole(row), c = whole(col), pos = whole(hotkeyPos);
    screen.moveCursor(r, c);
    screen.setTextColor(whole(textColor));
    screen.writeText(text);

    screen.setTextColor(whole(hotkeyColor));
    if (pos >= 1 && pos <= static_cast<int>(text.size())) {
        screen.moveCursor(r, c + pos - 1);
        screen.writeText(text.substr(pos - 1, 1));
    }
    screen.moveCursor(r, c + static_cast<int>(text.size()));
}
