#include "entry/number_field.h"

#include "gfx/notes.h"
#include "gfx/screen_style.h"
#include "gfx/vector_text.h"
#include "model/number_format.h"

std::optional<float> editNumber(Session& session, float value, CharRange accepted,
                                FieldPlace place) {
    const Edit edit = editField(session, numberText(value), accepted, place);
    if (edit.escaped) return std::nullopt;
    return textValue(edit.text);
}

bool editNumberField(Session& session, float& value, FormField field) {
    const FieldLayout& layout = fieldLayout(field);
    const std::optional<float> typed =
        editNumber(session, value, layout.accepted, layout.editPlace());
    if (typed) value = *typed;
    return typed.has_value();
}

void askEstimatorInput(Session& session, const char* prompt, float& input, int length) {
    drawVectorText(session.screen, notesPanel::promptText.x, notesPanel::promptText.y, prompt,
                   role::notice);
    const FieldPlace place{notesPanel::inputRow, notesPanel::inputCol, length};
    input = textValue(editField(session, numberText(input), digitChars, place).text);
}
