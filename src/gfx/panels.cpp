// The black background, the bevelled panels and the hotkey labels of the form.
#include "gfx/panels.h"

#include "gfx/palette.h"

void clearFormArea(Screen& screen) {
    screen.fillRect(0, 0, screenWidth - 1, screenHeight - 1, colour::black);
}

void drawPanel(Screen& screen, int topRow, int bottomRow, int leftCol, int rightCol,
               int lightColor, int faceColor, int darkColor, int ditherColor) {
    const int left = (leftCol - 1) * cellWidth;
    const int top = (topRow - 1) * cellHeight;
    const int right = rightCol * cellWidth - 1;
    const int bottom = bottomRow * cellHeight - 1;

    screen.fillRect(left, top, right, bottom, faceColor);
    // Outermost ring first; in each ring the dark side is drawn after the
    // light one, so the bottom-left and top-right corners come out dark.
    for (int i = 0; i < 5; ++i) {
        screen.drawLine(left + i, top + i, left + i, bottom - i, lightColor);
        screen.drawLine(right - i, top + i, left + i, top + i, lightColor);
        screen.drawLine(left + i, bottom - i, right - i, bottom - i, darkColor);
        screen.drawLine(right - i, bottom - i, right - i, top + i, darkColor);
        screen.drawLine(left + i, bottom - i, right - i, bottom - i, ditherColor, 0x5555);
        screen.drawLine(right - i, bottom - i, right - i, top + i, ditherColor, 0x5555);
    }
}

void drawHotkeyLabel(Screen& screen, int row, int col, std::string_view text, int hotkeyColor,
                     int textColor, int hotkeyPos) {
    screen.moveCursor(row, col);
    screen.setTextColor(textColor);
    screen.writeText(text);

    screen.setTextColor(hotkeyColor);
    if (hotkeyPos >= 1 && hotkeyPos <= static_cast<int>(text.size())) {
        screen.moveCursor(row, col + hotkeyPos - 1);
        screen.writeText(text.substr(hotkeyPos - 1, 1));
    }
    screen.moveCursor(row, col + static_cast<int>(text.size()));
}
