// The 16-colour palette: the table of both sets, and the colours of the set
// the program works in, named by what they show.
#pragma once

#include <array>
#include <cstdint>

// Packed colours, red + 256*green + 65536*blue with 6-bit components.
// Entries 0..15 are the first set, 16..31 the second (colours 0 and 7 swapped);
// start-up applies the second set.
inline constexpr std::array<std::uint32_t, 32> paletteTable{
    0,       2752512, 10752,   2763264, 42,      2752554, 5418,    2763306,
    1381653, 4068883, 1720080, 4144896, 1578047, 4133951, 1326911, 4144959,
    2763306, 2752512, 10752,   2763264, 42,      2752554, 5418,    0,
    1381653, 4068883, 1720080, 4144896, 1578047, 4133951, 1326911, 4144959,
};

using PaletteSet = std::array<std::uint32_t, 16>;

// One set of the table: 0 the first, 1 the second.
constexpr PaletteSet paletteSet(int set) {
    PaletteSet colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = paletteTable[16 * set + i];
    return colours;
}

// Palette indices in the second set, the one the form is drawn in.
namespace colour {
inline constexpr int grey = 0;
inline constexpr int blue = 1;
inline constexpr int green = 2;
inline constexpr int cyan = 3;
inline constexpr int red = 4;
inline constexpr int magenta = 5;
inline constexpr int brown = 6;
inline constexpr int black = 7;
inline constexpr int darkGrey = 8;
inline constexpr int lightBlue = 9;
inline constexpr int lightGreen = 10;
inline constexpr int lightCyan = 11;
inline constexpr int lightRed = 12;
inline constexpr int lightMagenta = 13;
inline constexpr int yellow = 14;
inline constexpr int white = 15;

// The text grid paints the rest of every cell it writes in index 0, whatever
// the set.
inline constexpr int textBackground = 0;
}  // namespace colour
