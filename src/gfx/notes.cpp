// The recommendation lines of the notes panel, wiped and redrawn whole each
// time so a shorter note leaves nothing of a longer one behind.
#include "gfx/notes.h"

#include "gfx/screen_style.h"
#include "gfx/vector_text.h"

void wipeNotesArea(Screen& screen, const Rect& area) { screen.fillRect(area, notesPanel::face); }

void drawNotes(Screen& screen, const ProjectRecord& record) {
    using namespace notesPanel;
    wipeNotesArea(screen, recommendationArea);
    const Bytes* lines[] = {&record.noteControl1, &record.noteControl2, &record.noteSpeed};
    int y = recommendationText.y;
    for (const Bytes* line : lines) {
        drawVectorText(screen, recommendationText.x, y, *line, role::note);
        y += lineStep;
    }
}
