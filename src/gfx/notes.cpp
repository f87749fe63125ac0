// The recommendation lines of the notes panel, wiped and redrawn whole each
// time so a shorter note leaves nothing of a longer one behind.
#include "gfx/notes.h"

#include "gfx/vector_text.h"

void drawNotes(Screen& screen, const ProjectRecord& record) {
    constexpr int panelFace = 2;
    constexpr float noteColor = 11;
    screen.fillRect(320, 413, 630, 444, panelFace);
    drawVectorText(screen, 325, 414, record.noteControl1, noteColor, -1, 1, 0);
    drawVectorText(screen, 325, 424, record.noteControl2, noteColor, -1, 1, 0);
    drawVectorText(screen, 325, 434, record.noteSpeed, noteColor, -1, 1, 0);
}
