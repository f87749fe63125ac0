// The 8x16 glyphs of the text grid, one per code page 437 byte. The table is
// made at build time from a console font and compiled in.
#pragma once

#include <cstdint>

// 16 rows, top first; bit 7 of each row is the leftmost pixel.
const std::uint8_t* textGlyph(unsigned char byte);
