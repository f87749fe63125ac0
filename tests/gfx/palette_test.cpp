// The palette table: the second set, the one the form is drawn in, and the
// first, which differs from it only in colours 0 and 7.
#include "gfx/palette.h"

#include <gtest/gtest.h>

namespace {

TEST(Palette, SetsDifferOnlyInColoursZeroAndSeven) {
    // Second set (applied at start-up) as red, green, blue levels 0..63.
    const int levels[16][3] = {
        {42, 42, 42}, {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
        {42, 21, 0},  {0, 0, 0},    {21, 21, 21}, {19, 22, 62}, {16, 63, 26}, {0, 63, 63},
        {63, 20, 24}, {63, 20, 63}, {63, 63, 20}, {63, 63, 63},
    };
    for (int colour = 0; colour < 16; ++colour) {
        const int* c = levels[colour];
        std::uint32_t packed = static_cast<std::uint32_t>(c[0] + 256 * c[1] + 65536 * c[2]);
        EXPECT_EQ(paletteTable[16 + colour], packed) << colour;
        int first = colour == 0 ? 7 : colour == 7 ? 0 : colour;
        EXPECT_EQ(paletteTable[first], packed) << colour;
    }
}

TEST(Palette, NamedColoursShowWhatTheySay) {
    const PaletteSet working = paletteSet(1);
    EXPECT_EQ(working[colour::black], 0u);
    EXPECT_EQ(working[colour::white], 63u + 256 * 63 + 65536 * 63);
    EXPECT_EQ(working[colour::blue], 65536u * 42);
    EXPECT_EQ(working[colour::green], 256u * 42);
    EXPECT_EQ(working[colour::red], 42u);
    EXPECT_EQ(working[colour::yellow], 63u + 256 * 63 + 65536 * 20);
    EXPECT_EQ(working[colour::grey], 42u + 256 * 42 + 65536 * 42);
    EXPECT_EQ(working[colour::darkGrey], 21u + 256 * 21 + 65536 * 21);
}

}  // namespace
