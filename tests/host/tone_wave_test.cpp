// The error tone's samples: 60 Hz for 7 ticks of 1/18.2 s, a true square wave.
#include <gtest/gtest.h>

#include "host/sdl/tone_wave.h"

TEST(SquareWave, ErrorToneLastsSevenTicksAtSixtyHertz) {
    const std::vector<std::int16_t> wave = squareWave(60, 7, 44100, 6000);
    // 7 / 18.2 s = 0.3846 s at 44100 samples a second.
    ASSERT_EQ(wave.size(), 16962u);

    // Only the two levels, starting high; count the level changes.
    int changes = 0;
    std::size_t firstChange = 0;
    for (std::size_t i = 0; i < wave.size(); ++i) {
        ASSERT_TRUE(wave[i] == 6000 || wave[i] == -6000) << i;
        if (i > 0 && wave[i] != wave[i - 1]) {
            if (changes == 0) firstChange = i;
            ++changes;
        }
    }
    EXPECT_EQ(wave[0], 6000);
    // A half-period of 1/120 s is 367.5 samples.
    EXPECT_EQ(firstChange, 368u);
    // 0.3846 s of 60 Hz: 46 half-periods, hence 46 changes of level.
    EXPECT_EQ(changes, 46);
}

TEST(SquareWave, NothingForNoToneOrNoTime) {
    EXPECT_TRUE(squareWave(0, 7, 44100, 6000).empty());
    EXPECT_TRUE(squareWave(60, 0, 44100, 6000).empty());
    EXPECT_TRUE(squareWave(60, 7, 0, 6000).empty());
}
