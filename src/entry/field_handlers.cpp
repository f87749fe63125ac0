// The handlers of the typed text and number fields, the choice fields and the
// credits line. Each changes its field, keeps the derived texts in step and
// rewrites on the form only what it changed.
#include "entry/field_handlers.h"

#include <utility>

#include "calc/choice_steps.h"
#include "calc/choice_texts.h"
#include "calc/door_arrangements.h"
#include "entry/error_tone.h"
#include "entry/field_editor.h"
#include "entry/number_field.h"
#include "gfx/notes.h"
#include "gfx/screen_style.h"
#include "gfx/screen_text.h"
#include "gfx/vector_text.h"
#include "model/number_format.h"

namespace {

constexpr int otherUses = 7;

void editTextField(Session& session, Bytes& field, CharRange accepted, FieldPlace place) {
    Edit edit = editField(session, field, accepted, place);
    if (!edit.escaped) field = std::move(edit.text);
}

// One step of a cycle first..last. A value outside the cycle (which no
// handler produces) starts it over, so a choice can never stay out of range.
float nextInCycle(float value, int first, int last, int step = 1) {
    int next = choiceIndex(value) + step;
    if (next > last || next < first) next = first;
    return static_cast<float>(next);
}

void refreshNotes(Session& session) {
    updateChoiceTexts(session.record);
    drawNotes(session.screen, session.record);
}

}  // namespace

void writeValue(Session& session, int row, int col, const Bytes& text) {
    writeAt(session.screen, row, col, text, role::value);
}

// --- text fields --------------------------------------------------------

void editProjectName(Session& session) {
    editTextField(session, session.record.projectName, letterChars, {3, 14, 19});
}

void editAddress(Session& session) {
    editTextField(session, session.record.address, letterChars, {4, 14, 19});
}

void editArchitect(Session& session) {
    editTextField(session, session.record.architect, letterChars, {5, 14, 19});
}

void editDate(Session& session) {
    editTextField(session, session.record.date, dateChars, {3, 40, 10});
}

void editFileKey(Session& session) {
    editTextField(session, session.record.fileKey, letterChars, {4, 40, 8});
}

// --- number fields ------------------------------------------------------
// The editor starts one column right of where the form writes the value, so
// the leading blank of the number text covers the form's first cell.

void editServedPercentRef(Session& session) {
    if (session.record.buildingUse < otherUses) {
        errorTone(session);
        return;
    }
    editNumberField(session, session.record.servedPercentRef, decimalChars, {10, 31, 5});
}

void editWaitTimeRef(Session& session) {
    if (session.record.buildingUse < otherUses) {
        errorTone(session);
        return;
    }
    editNumberField(session, session.record.waitTimeRef, decimalChars, {10, 47, 3});
}

void editStopsAbove(Session& session) {
    ProjectRecord& r = session.record;
    editNumberField(session, r.stopsAbove, digitChars, {11, 15, 4});
    // A building has at least one stop above the access floor.
    if (r.stopsAbove == 0) r.stopsAbove = 1;
    writeValue(session, 11, 14, printedNumber(r.stopsAbove));
    refreshNotes(session);
}

void editTravel(Session& session) {
    editNumberField(session, session.record.travel, decimalChars, {11, 31, 5});
    refreshNotes(session);
}

void editExpressTravel(Session& session) {
    editNumberField(session, session.record.expressTravel, decimalChars, {11, 47, 3});
}

void editLiftCount(Session& session) {
    // The only number field written from the form's own column.
    editNumberField(session, session.record.liftCountRequested, digitChars, {22, 47, 3});
}

// --- choice fields ------------------------------------------------------

void cycleBuildingUse(Session& session) {
    ProjectRecord& r = session.record;
    r.buildingUse = nextInCycle(r.buildingUse, 1, 7);
    updateChoiceTexts(r);
    writeValue(session, 9, 15, r.buildingUseText);
    writeValue(session, 10, 31, patternText(r.servedPercentRef, "##.##"));
    writeValue(session, 10, 46, printedNumber(r.waitTimeRef));
    drawNotes(session.screen, r);
}

void cycleLiftSystem(Session& session) {
    ProjectRecord& r = session.record;
    stepLiftSystem(r);
    drawNotes(session.screen, r);
    writeValue(session, 19, 12, r.liftSystemText);
    writeValue(session, 19, 47, patternText(r.nominalSpeed, "#.##"));
}

void cycleControlMode(Session& session) {
    ProjectRecord& r = session.record;
    r.controlMode = nextInCycle(r.controlMode, 1, 3);
    updateChoiceTexts(r);
    writeValue(session, 20, 12, r.controlModeText);
}

void cycleDoorType(Session& session) {
    ProjectRecord& r = session.record;
    const DoorArrangement& next = nextDoorArrangement(r);
    r.doorOpenRow = static_cast<float>(next.openRow);
    r.doorCloseRow = static_cast<float>(next.closeRow);
    updateChoiceTexts(r);
    writeValue(session, 21, 12, r.doorTypeText1);
    writeValue(session, 22, 12, r.doorTypeText2);
}

void cycleSpeed(Session& session) {
    ProjectRecord& r = session.record;
    stepSpeed(r);
    writeValue(session, 19, 47, patternText(r.nominalSpeed, "#.##"));
    drawNotes(session.screen, r);
}

void cycleCapacity(Session& session) {
    ProjectRecord& r = session.record;
    r.capacity = nextInCycle(r.capacity, 4, 14, 2);
    writeValue(session, 20, 47, printedNumber(r.capacity));
}

void cycleDoorWidth(Session& session) {
    ProjectRecord& r = session.record;
    r.doorWidthIdx = nextInCycle(r.doorWidthIdx, 1, 6);
    updateChoiceTexts(r);
    writeValue(session, 21, 47, r.doorWidthText);
}

void drawCredits(Session& session) {
    drawVectorText(session.screen, notesPanel::creditsText.x, notesPanel::creditsText.y,
                   "autores: brunoska / tevalind  graficos: orrimek", colour::lightGreen,
                   colour::darkGrey, 1, 0);
}

void toggleCredits(Session& session) {
    ProjectRecord& r = session.record;
    r.creditsShown = nextInCycle(r.creditsShown, 0, 1);
    if (r.creditsShown == 1) {
        drawCredits(session);
    } else {
        wipeNotesArea(session.screen, notesPanel::creditsLine);
    }
}
