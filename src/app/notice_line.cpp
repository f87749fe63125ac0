#include "app/notice_line.h"

#include "entry/field_handlers.h"
#include "gfx/notes.h"
#include "gfx/palette.h"
#include "gfx/screen_text.h"

void showNoticeLine(Session& session, const std::vector<NoticePart>& parts) {
    wipeNotesArea(session.screen, notesPanel::noticeLine);
    int x = notesPanel::noticeLineText.x;
    for (const NoticePart& part : parts) {
        drawGlyphText(session.screen, x, notesPanel::noticeLineText.y, part.text, part.color,
                      colour::black);
        x += static_cast<int>(part.text.size()) * cellWidth;
    }
    session.reportLineShown = true;
}

void showNoticeLine(Session& session, const Bytes& text, int color) {
    showNoticeLine(session, std::vector<NoticePart>{{text, color}});
}

void eraseNoticeLine(Session& session) {
    if (!session.reportLineShown) return;
    if (!session.pendingVerdict.empty()) {
        showNoticeLine(session, session.pendingVerdict, session.pendingVerdictColor);
        session.pendingVerdict.clear();
        return;
    }
    wipeNotesArea(session.screen, notesPanel::noticeLine);
    if (session.record.creditsShown == 1) drawCredits(session);
    session.reportLineShown = false;
}
