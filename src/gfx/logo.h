// The logo picture: read from its text form, plotted pixel by pixel.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "gfx/screen.h"

struct Logo {
    int width = 0;
    int height = 0;
    // Palette indices, row by row from the bottom row up, each left to right.
    std::vector<std::uint8_t> colors;
};

// "width,height", then one character per pixel, bottom row first, each
// character's code minus 64 a colour. Throws ActionFault when the header is
// not two sane numbers or the body is shorter than width x height.
// Bytes after the picture are not read.
Logo readLogo(std::string_view bytes);

// The picture with its bottom-left pixel at (originX + 1, originY + height);
// what falls off the screen is clipped.
void drawLogo(Screen& screen, const Logo& logo, int originX, int originY);
