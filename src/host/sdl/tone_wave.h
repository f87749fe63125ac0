// The samples of the error tone: a square wave of a whole number of clock
// ticks (18.2 to the second), as the speaker of the original machines gave it.
#pragma once

#include <cstdint>
#include <vector>

inline constexpr double ticksPerSecond = 18.2;

// Mono 16-bit samples at `sampleRate`, starting on the high half-wave.
std::vector<std::int16_t> squareWave(int hz, int ticks, int sampleRate, std::int16_t amplitude);
