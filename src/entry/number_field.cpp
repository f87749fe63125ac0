#include "entry/number_field.h"

#include "entry/field_editor.h"
#include "gfx/notes.h"
#include "gfx/vector_text.h"
#include "model/number_format.h"

namespace {

constexpr int editColor = 9;
constexpr int cursorColor = 11;
constexpr int restColor = 1;
constexpr int digitsLow = 48;
constexpr int digitsHigh = 57;

}  // namespace

bool endedWithEscape(const Session& session) { return session.editExitKey == "\x1b"; }

bool editNumberField(Session& session, float& value, int lowCode, int highCode, int row, int col,
                     int length) {
    session.editBuffer = numberText(value);
    fieldEditor(session, session.editBuffer, session.editExitKey, lowCode, highCode, row, col,
                length, editColor, cursorColor, restColor);
    if (endedWithEscape(session)) return false;
    value = textValue(session.editBuffer);
    return true;
}

void askEstimatorInput(Session& session, const char* prompt, float& input, int length) {
    drawVectorText(session.screen, notesPanel::promptText.x, notesPanel::promptText.y, prompt,
                   colour::yellow, -1, 1, 0);
    session.editBuffer = numberText(input);
    fieldEditor(session, session.editBuffer, session.editExitKey, digitsLow, digitsHigh,
                notesPanel::inputRow, notesPanel::inputCol, length, editColor, cursorColor, restColor);
    input = textValue(session.editBuffer);
}
