// The loop every screen over the form runs in: the screen is drawn from its
// state before every key, takes each key in turn, and once done leaves the
// form exactly as it found it; a fault or the end of input leaves what it
// drew, for the key table and the replay tool to deal with.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/full_screen.h"
#include "gfx/screen_style.h"
#include "gfx/screen_text.h"
#include "support/pixel_probe.h"
#include "support/recording_host.h"

namespace {

// Counts the keys it is given in a text cell and a bar of pixels; "q" ends
// it, "!" fails as an action inside a screen might.
class CountingScreen : public FullScreen {
public:
    void draw(Screen& screen) const override {
        screen.clear();
        screen.fillRect(0, 100, 10 * count, 110, role::heading);
        writeAt(screen, 2, 5, std::to_string(count), role::value);
        ++draws;
    }
    ScreenStep takeKey(Session&, const Key& key) override {
        if (key == "!") throw std::runtime_error("no such configuration");
        ++count;
        return key == "q" ? ScreenStep::done : ScreenStep::stay;
    }

    int count = 0;
    mutable int draws = 0;
};

// Something of everything a screen might disturb: pixels, text cells in
// colour, the cursor left mid-row, the stroke pen moved and recoloured.
void drawSomeForm(Screen& screen) {
    screen.fillRect(20, 20, 300, 200, role::label);
    writeAt(screen, 7, 11, "Obra      : PRUEBA", role::hotkey);
    screen.runStrokes("BM100,300 C4 S8 TA90 R20");
    screen.moveCursor(12, 33);
}

struct ScreenRun {
    explicit ScreenRun(const char* script) : host(scriptKeys(script)), session(host) {
        drawSomeForm(session.screen);
        form = session.screen;
    }
    RecordingHost host;
    Session session;
    Screen form;
    CountingScreen view;
};

TEST(FullScreen, DrawsBeforeEveryKeyAndPutsTheFormBackWhenDone) {
    ScreenRun run("abq");
    runFullScreen(run.session, run.view);
    EXPECT_EQ(run.view.count, 3);
    EXPECT_EQ(run.view.draws, 3);  // not again after the last key
    ASSERT_EQ(run.host.shots.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Screen& shot = run.host.shots[static_cast<std::size_t>(i)];
        EXPECT_EQ(shot.charAt(2, 5), '0' + i);
        EXPECT_EQ(countColor(shot, 0, 100, screenWidth - 1, 110, role::heading), 11 * (10 * i + 1));
    }
    EXPECT_TRUE(sameScreen(run.session.screen, run.form));
}

TEST(FullScreen, AFaultOrTheEndOfInputLeavesTheScreenAsDrawn) {
    {
        ScreenRun run("ab!");
        EXPECT_THROW(runFullScreen(run.session, run.view), std::runtime_error);
        EXPECT_EQ(run.session.screen.charAt(2, 5), '2');
        EXPECT_FALSE(sameScreen(run.session.screen, run.form));
    }
    {
        ScreenRun run("ab");
        EXPECT_THROW(runFullScreen(run.session, run.view), EndOfInput);
        EXPECT_EQ(run.session.screen.charAt(2, 5), '2');
        EXPECT_EQ(run.session.screen.charAt(7, 11), 0);
    }
}

}  // namespace
