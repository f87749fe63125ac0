// The keys of the help screen and of the alternatives sheet. Both draw over
// the form and put back the screen they found, so the form never needs to be
// drawn again.
#include "app/sheet_keys.h"

#include "calc/alternatives.h"
#include "calc/choice_steps.h"
#include "entry/error_tone.h"
#include "entry/field_handlers.h"
#include "gfx/help_screen.h"
#include "model/form_fields.h"
#include "model/keys.h"
#include "model/number_format.h"
#include "output/alternatives_sheet.h"

namespace {

// The form's own keys, one after the other, until the record holds the
// sheet's choice: the same steps, texts and writes as a user pressing them.
void adoptConfiguration(Session& session, const ProjectRecord& choice, int lifts) {
    ProjectRecord& r = session.record;
    for (int i = 0; i < 3 && r.liftSystem != choice.liftSystem; ++i) cycleLiftSystem(session);
    for (int i = 0; i < 4 && r.speedIdx != choice.speedIdx; ++i) cycleSpeed(session);
    for (int i = 0; i < 6 && r.capacity != choice.capacity; ++i) cycleCapacity(session);
    // As typing the number's text into the lift-count field and Enter leaves it.
    r.liftCountRequested = static_cast<float>(lifts);
    const Bytes typed = numberText(r.liftCountRequested);
    writeValue(session, fieldLayout(FormField::liftCount).editCell(),
               typed.size() < 3 ? typed + Bytes(3 - typed.size(), ' ') : typed);
}

}  // namespace

void showHelp(Session& session) {
    const Screen form = session.screen;
    drawHelpScreen(session.screen, session.record, session.folder);
    session.host.nextKey(session.screen);
    session.screen = form;
}

bool runAlternativesSheet(Session& session) {
    const Screen form = session.screen;
    ProjectRecord sheet = session.record;
    SheetSelection selection = openingSelection(sheet);
    AlternativeTable table = alternativeTable(sheet, selection.firstLifts);

    for (;;) {
        drawAlternativesSheet(session.screen, sheet, table, selection);
        const Key key = session.host.nextKey(session.screen);
        const int first = selection.firstLifts;
        bool moved = true;
        if (key == extendedKey(scanRight)) {
            moved = selection.move(0, 1);
        } else if (key == extendedKey(scanLeft)) {
            moved = selection.move(0, -1);
        } else if (key == extendedKey(scanDown)) {
            moved = selection.move(1, 0);
        } else if (key == extendedKey(scanUp)) {
            moved = selection.move(-1, 0);
        } else if (key.size() == 1 && lowerCase(key[0]) == fieldLayout(FormField::nominalSpeed).key) {
            stepSpeed(sheet);
            table = alternativeTable(sheet, selection.firstLifts);
        } else if (key.size() == 1 && lowerCase(key[0]) == fieldLayout(FormField::liftSystem).key) {
            stepLiftSystem(sheet);
            table = alternativeTable(sheet, selection.firstLifts);
        } else if (key == Key(1, escapeKey)) {
            session.screen = form;
            return false;
        } else if (key == Key(1, enterKey)) {
            session.screen = form;
            ProjectRecord choice = sheet;
            choice.capacity = static_cast<float>(alternativeCapacities[selection.capacityRow]);
            adoptConfiguration(session, choice, selection.lifts);
            return true;
        } else {
            moved = false;
        }
        if (!moved) errorTone(session);
        if (selection.firstLifts != first) table = alternativeTable(sheet, selection.firstLifts);
    }
}
