/*
 * Works out each sample from its index alone, so rounding does not build up along the tone.
 */
#include "host/sdl/tone_wave.h"

#include <cmath>

std::vector<std::int16_t> squareWave(int hz, int ticks, int sampleRate, std::int16_t amplitude) {
    if (hz <= 0 || ticks <= 0 || sampleRate <= 0) return {};
    const auto samples = static_cast<std::size_t>(std::lround(sampleRate * ticks / ticksPerSecond));
    std::vector<std::int16_t> wave(samples);
    // At 1000 Hz and 8000 samples a second, samples 0 to 3 are high and 4 to 7 low.
    for (std::size_t i = 0; i < samples; ++i) {
        // Which half-period sample i falls in: even halves high, odd low.
        const bool high = (i * 2 * static_cast<std::size_t>(hz) / sampleRate) % 2 == 0;
        wave[i] = high ? amplitude : static_cast<std::int16_t>(-amplitude);
    }
    return wave;
}
