// The working screen as it appears at start-up. Later actions rewrite single
// values at the columns fixed here, so the positions must not move.
#include "gfx/form.h"

#include "gfx/logo.h"
#include "gfx/panels.h"
#include "gfx/results_rows.h"
#include "gfx/screen_style.h"
#include "gfx/screen_text.h"
#include "gfx/vector_text.h"
#include "model/form_fields.h"
#include "model/number_format.h"

namespace {

// The value of a field as the form first shows it.
Bytes shownValue(const ProjectRecord& r, FormField field) {
    switch (field) {
        case FormField::projectName: return r.projectName;
        case FormField::address: return r.address;
        case FormField::architect: return r.architect;
        case FormField::date: return r.date;
        case FormField::fileKey: return r.fileKey;
        case FormField::report: return {};
        case FormField::buildingUse: return r.buildingUseText;
        case FormField::population: return printedNumber(r.population);
        case FormField::servedPercentRef: return printedNumber(r.servedPercentRef);
        case FormField::waitTimeRef: return printedNumber(r.waitTimeRef);
        case FormField::stopsAbove: return printedNumber(r.stopsAbove);
        case FormField::travel: return printedNumber(r.travel);
        case FormField::expressTravel: return printedNumber(r.expressTravel);
        case FormField::basementStops: return printedNumber(r.basementStops);
        case FormField::basementPopulation: return printedNumber(r.basementPopulation);
        case FormField::basementTravel: return printedNumber(r.basementTravel);
        case FormField::liftSystem: return r.liftSystemText;
        case FormField::nominalSpeed: return printedNumber(r.nominalSpeed);
        case FormField::controlMode: return r.controlModeText;
        case FormField::capacity: return printedNumber(r.capacity);
        case FormField::doorType: return r.doorTypeText1;
        case FormField::doorWidth: return r.doorWidthText;
        case FormField::liftCount: return printedNumber(r.liftCountRequested);
    }
    return {};
}

// A label, its value right after it, then the end of the line. "Grabar"
// names the report command and has no value.
void drawField(Screen& screen, const FieldLayout& field, const ProjectRecord& r) {
    drawHotkeyLabel(screen, field.row, field.col, field.label, role::hotkey, role::label,
                    field.hotkeyPos);
    if (field.kind == FieldKind::command) return;
    screen.setTextColor(role::value);
    screen.writeText(shownValue(r, field.field), true);
    if (field.field == FormField::doorType) {
        // The door arrangement's second line sits under the first, unlabelled.
        const TextCell second = field.valueLine(1);
        screen.moveCursor(second.row, second.col);
        screen.setTextColor(role::value);
        screen.writeText(r.doorTypeText2, true);
    }
}

struct SectionHeading {
    FormSection section;
    int y;
    const char* text;
};

constexpr SectionHeading sectionHeadings[] = {
    {FormSection::project, 14, "DATOS GENERALES DE LA OBRA:"},
    {FormSection::building, 109, "DATOS EDIFICACION:"},
    {FormSection::basement, 192, "DATOS SOTANOS:"},
    {FormSection::lift, 271, "DATOS ASCENSOR:"},
};

// Each section's heading, then its fields in the table's order.
void dataSections(Screen& screen, const ProjectRecord& r) {
    for (const SectionHeading& heading : sectionHeadings) {
        drawVectorText(screen, 28, heading.y, heading.text, role::heading);
        for (const FieldLayout& field : formFields()) {
            if (field.section == heading.section) drawField(screen, field, r);
        }
    }
}

void drawNotesFrame(Screen& screen) {
    const PanelCells& p = notesPanelCells;
    drawPanel(screen, p.topRow, p.bottomRow, p.leftCol, p.rightCol, greenPanel);
    drawVectorText(screen, 28, 414, "NOTAS / RECOMENDACIONES:", role::greenHeading);
}

// The results panel without figures: its headings and the row labels.
void drawResultsFrame(Screen& screen) {
    const PanelCells& p = resultsPanelCells;
    drawPanel(screen, p.topRow, p.bottomRow, p.leftCol, p.rightCol, bluePanel);
    drawVectorText(screen, 450, 25, "Dimensionado de", role::heading);
    drawVectorText(screen, 452, 40, "la instalacion", role::heading);
    drawVectorText(screen, 454, 55, "de ascensores", role::heading);
    drawVectorText(screen, 451, 109, "RESULTADOS:", role::resultsHeading);

    for (const ResultRow& row : resultRows)
        drawVectorText(screen, 451, row.y, row.label,
                       row.headline ? role::headlineLabel : role::detailLabel);
    drawVectorText(screen, 545, 365, "KPX/ZQWB/YHL", role::detailLabel);
}

}  // namespace

void drawForm(Screen& screen, const ProjectRecord& record, const Logo& logo) {
    const PanelCells& p = dataPanelCells;
    drawPanel(screen, p.topRow, p.bottomRow, p.leftCol, p.rightCol, greyPanel);
    dataSections(screen, record);
    drawNotesFrame(screen);
    drawResultsFrame(screen);
    drawLogo(screen, logo, 560, 9);
}
