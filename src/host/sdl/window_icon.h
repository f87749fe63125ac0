// The window's icon: the program's own picture at 64x64, made at build time
// from data/ascensores.svg like the icons of the desktop menu.
#pragma once

#include <cstdint>
#include <vector>

// The icon's pixels as 0xAARRGGBB, rows top first, `side` pixels square;
// false (and nothing) when the built-in picture cannot be read.
bool windowIcon(std::vector<std::uint32_t>& pixels, int& side);
