// The help takes one key, whatever it is, and is done.
#include "app/help_keys.h"

#include "app/full_screen.h"
#include "screens/help_screen.h"

namespace {

class HelpScreen : public FullScreen {
public:
    explicit HelpScreen(const Session& session) : record_(session.record), folder_(session.folder) {}
    void draw(Screen& screen) const override { drawHelpScreen(screen, record_, folder_); }
    ScreenStep takeKey(Session&, const Key&) override { return ScreenStep::done; }

private:
    const ProjectRecord& record_;
    const std::string& folder_;
};

}  // namespace

void showHelp(Session& session) {
    HelpScreen help(session);
    runFullScreen(session, help);
}
