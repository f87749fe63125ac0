// The stroke interpreter: relative and absolute moves with their end points,
// blank moves, scale, rotation and colour, the pen kept between runs, and
// command strings that must be passed over without harm.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <map>
#include <utility>

#include "gfx/screen.h"
#include "support/pixel_probe.h"

namespace {

using PixelMap = std::map<std::pair<int, int>, int>;

PixelMap drawn(const char* commands) {
    Screen screen;
    screen.runStrokes(commands);
    return pixelsNot(screen, 0);
}

TEST(StrokeInterpreter, MovesDrawLinesWithBothEndPoints) {
    struct Case {
        const char* commands;
        PixelMap pixels;
    };
    const Case cases[] = {
        {"BM10,10C3R2D2",
         {{{10, 10}, 3}, {{11, 10}, 3}, {{12, 10}, 3}, {{12, 11}, 3}, {{12, 12}, 3}}},
        // Blanks before numbers are skipped, also around the comma of M.
        {"BM 20, 20 C 5 BR 3 E2", {{{23, 20}, 5}, {{24, 19}, 5}, {{25, 18}, 5}}},
        {"BM30,30C6L1G1H1", {{{30, 30}, 6}, {{29, 30}, 6}, {{28, 31}, 6}, {{27, 30}, 6}}},
        {"BM40,40C2F2U1", {{{40, 40}, 2}, {{41, 41}, 2}, {{42, 42}, 2}, {{42, 41}, 2}}},
        // A missing count is one unit.
        {"BM10,10C1U", {{{10, 10}, 1}, {{10, 9}, 1}}},
        // "BB" is one blank move.
        {"BM5,5C2BBR1D1", {{{6, 5}, 2}, {{6, 6}, 2}}},
        // M without B draws from the pen to the absolute point, unscaled.
        {"BM1,1C4S8M4,1", {{{1, 1}, 4}, {{2, 1}, 4}, {{3, 1}, 4}, {{4, 1}, 4}}},
        // S8: one unit is two pixels.
        {"S8BM10,10C9R2",
         {{{10, 10}, 9}, {{11, 10}, 9}, {{12, 10}, 9}, {{13, 10}, 9}, {{14, 10}, 9}}},
        // Letters outside the command set are passed over with their numbers.
        {"BM10,10C1XQ9R1", {{{10, 10}, 1}, {{11, 10}, 1}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(drawn(c.commands), c.pixels) << c.commands;
}

TEST(StrokeInterpreter, PenColourScaleAndAngleCarryOverBetweenRuns) {
    Screen screen;
    screen.runStrokes("S8TA0BM30,30C6");
    screen.runStrokes("R1");
    screen.runStrokes("BD1");
    screen.runStrokes("R1");
    const PixelMap expected{{{30, 30}, 6}, {{31, 30}, 6}, {{32, 30}, 6},
                            {{32, 32}, 6}, {{33, 32}, 6}, {{34, 32}, 6}};
    EXPECT_EQ(pixelsNot(screen, 0), expected);
    EXPECT_EQ(screen.pen().x, 34);
    EXPECT_EQ(screen.pen().y, 32);
    EXPECT_EQ(screen.pen().color, 6);
    EXPECT_EQ(screen.pen().scale, 8);
}

TEST(StrokeInterpreter, RotationTurnsRelativeMovesOnly) {
    // TA 90 turns a move to the right into one straight up; -90 straight down.
    EXPECT_EQ(drawn("TA90BM50,50C1R2"), (PixelMap{{{50, 50}, 1}, {{50, 49}, 1}, {{50, 48}, 1}}));
    EXPECT_EQ(drawn("TA-90BM50,50C1R2"), (PixelMap{{{50, 50}, 1}, {{50, 51}, 1}, {{50, 52}, 1}}));
    EXPECT_EQ(drawn("TA 180BM50,50C1R1"), (PixelMap{{{50, 50}, 1}, {{49, 50}, 1}}));
    // M is absolute whatever the angle.
    EXPECT_EQ(drawn("TA90BM50,50C1M52,50"),
              (PixelMap{{{50, 50}, 1}, {{51, 50}, 1}, {{52, 50}, 1}}));
}

TEST(StrokeInterpreter, WildCommandStringsStayOnTheScreenAndEndQuickly) {
    const char* wild[] = {
        "R999999999999999999999",
        "S999999999R999999999D999999999",
        "BM-99999999,99999999C1M99999999,-99999999",
        "BM320,240C1TA33E2000000000",
        "M12,",
        "M,5R",
        "TA",
        "BBBBBBBB",
        "C-3R1",
        "S-4R5",
        "M1.5.5,2..7D2",
        "\xFF\x80\t\n,;",
    };
    const auto start = std::chrono::steady_clock::now();
    for (const char* commands : wild) {
        Screen screen;
        screen.runStrokes("BM320,240");
        screen.runStrokes(commands);
        screen.runStrokes(commands);
        EXPECT_TRUE(std::isfinite(screen.pen().x) && std::isfinite(screen.pen().y)) << commands;
        EXPECT_GE(screen.pen().color, 0) << commands;
        EXPECT_LE(screen.pen().color, 15) << commands;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(StrokeInterpreter, LinesLeavingTheScreenAreClipped) {
    Screen screen;
    screen.runStrokes("BM630,5C3R20");
    EXPECT_EQ(screen.pixel(639, 5), 3);
    EXPECT_EQ(screen.pixel(630, 5), 3);
    EXPECT_EQ(screen.pen().x, 650);
    // A line from far off crossing the screen is drawn where it crosses.
    screen.runStrokes("BM-50000,100C4M50000,100");
    EXPECT_EQ(screen.pixel(0, 100), 4);
    EXPECT_EQ(screen.pixel(639, 100), 4);
    EXPECT_EQ(screen.pixel(320, 101), 0);
}

}  // namespace
