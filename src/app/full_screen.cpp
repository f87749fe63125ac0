// The loop shared by every screen over the form.
#include "app/full_screen.h"

void runFullScreen(Session& session, FullScreen& screen) {
    const Screen form = session.screen;
    for (;;) {
        screen.draw(session.screen);
        const Key key = session.host.nextKey(session.screen);
        if (screen.takeKey(session, key) == ScreenStep::done) break;
    }
    session.screen = form;
}
