// PNG files in the tests: read one back as RGB, and compare a screen with a
// reference picture pixel for pixel, leaving a diff picture when they differ.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gfx/screen.h"

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows top first, 3 bytes a pixel

    Rgb at(int x, int y) const {
        const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

// Throws std::runtime_error when the file cannot be read as a PNG.
RgbImage readPng(const std::filesystem::path& file);

// The screen as the PNG writer shows it, in the screen's palette.
RgbImage screenImage(const Screen& screen);

// Success when `screen` matches `reference` in every pixel. Otherwise the
// failure names the number of differing pixels and the first of them, and
// "<name>_err.png" is written to `diffDir` (the working directory, beside the
// test executable, by default): matching pixels dimmed, differing ones red.
testing::AssertionResult matchesPng(const Screen& screen, const std::filesystem::path& reference,
                                    const std::string& name,
                                    const std::filesystem::path& diffDir = ".");
