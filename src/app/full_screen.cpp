// The loop shared by every screen over the form.
#include "app/full_screen.h"

#include "app/form_clicks.h"

void runFullScreen(Session& session, FullScreen& screen) {
    const Screen form = session.screen;
    // The form's targets come back however the screen ends.
    struct Targets {
        Host& host;
        ~Targets() { host.pointerTargets(formPointerTargets()); }
    } targets{session.host};
    for (;;) {
        screen.draw(session.screen);
        session.host.pointerTargets(screen.pointerTargets());
        const Key key = nextKey(session);
        if (screen.takeKey(session, key) == ScreenStep::done) break;
    }
    session.screen = form;
}
