// The value column of the results panel: cleared, then every figure of the
// last calculation drawn from x 573, right of its label.
#include "output/results_panel.h"

#include "gfx/screen_style.h"
#include "gfx/vector_text.h"
#include "model/number_format.h"

namespace {

constexpr int valueX = 573;
constexpr int panelFace = bluePanel.face;
constexpr int headlineColor = role::headlineValue;  // lifts, waiting time, share served
constexpr int detailColor = role::detailValue;

void value(Screen& screen, int y, const Bytes& text, int color) {
    drawVectorText(screen, valueX, y, text, color);
}

}  // namespace

void showResults(Screen& screen, const ProjectRecord& r) {
    const Bytes doorTimes = doorTimesText(r, "/");

    // Bottom edge: the last row's shadow, y 320 + 7.
    screen.fillRect(580, 154, 633, 327, panelFace);

    value(screen, 155, numberText(r.liftsNeeded), headlineColor);
    value(screen, 170, numberText(roundTo2(r.waitTime)), headlineColor);
    value(screen, 185, numberText(roundTo2(r.servedPercent)), headlineColor);
    value(screen, 215, numberText(r.waitTimeRef), detailColor);
    value(screen, 230, numberText(r.servedPercentRef), detailColor);
    value(screen, 245, numberText(roundTo2(r.cycleTime)), detailColor);
    value(screen, 260, doorTimes, detailColor);
    value(screen, 275, numberText(r.loadingTime), detailColor);
    value(screen, 290, numberText(r.accelTime), detailColor);
    value(screen, 305, numberText(roundTo2(r.probableStops)), detailColor);
    value(screen, 320, numberText(roundTo2(r.maxSpeed)), detailColor);
}
