// Text grid writers shared by the form and its screens.
#include "gfx/screen_text.h"

#include <algorithm>

#include "gfx/palette.h"
#include "gfx/text_font.h"

void writeAt(Screen& screen, int row, int col, std::string_view text, int color) {
    screen.moveCursor(row, col);
    screen.setTextColor(color);
    screen.writeText(text);
}

void drawHotkeyLabel(Screen& screen, int row, int col, std::string_view text, int hotkeyColor,
                     int textColor, int hotkeyPos) {
    writeAt(screen, row, col, text, textColor);
    screen.setTextColor(hotkeyColor);
    if (hotkeyPos >= 1 && hotkeyPos <= static_cast<int>(text.size())) {
        screen.moveCursor(row, col + hotkeyPos - 1);
        screen.writeText(text.substr(hotkeyPos - 1, 1));
    }
    screen.moveCursor(row, col + static_cast<int>(text.size()));
}

void writeOnGround(Screen& screen, int row, int col, std::string_view text, int color, int ground) {
    writeAt(screen, row, col, text, color);
    const int left = (col - 1) * cellWidth;
    const int top = (row - 1) * cellHeight;
    const int right = std::min(left + static_cast<int>(text.size()) * cellWidth, screenWidth) - 1;
    for (int y = top + 1; y < top + cellHeight - 1; ++y)
        for (int x = left; x <= right; ++x)
            if (screen.pixel(x, y) == colour::textBackground) screen.setPixel(x, y, ground);
}

namespace {

void drawGlyphs(Screen& screen, int x, int y, std::string_view text, int color) {
    for (char c : text) {
        const std::uint8_t* glyph = textGlyph(static_cast<unsigned char>(c));
        for (int row = 0; row < cellHeight; ++row)
            for (int col = 0; col < cellWidth; ++col)
                if ((glyph[row] >> (7 - col)) & 1) screen.setPixel(x + col, y + row, color);
        x += cellWidth;
    }
}

}  // namespace

void drawGlyphText(Screen& screen, int x, int y, std::string_view text, int color,
                   int shadowColor) {
    drawGlyphs(screen, x + 1, y + 1, text, shadowColor);
    drawGlyphs(screen, x, y, text, color);
}

Bytes rightAligned(const Bytes& text, std::size_t width) {
    return text.size() >= width ? text : Bytes(width - text.size(), ' ') + text;
}
