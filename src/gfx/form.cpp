// The working screen as it appears at start-up. Later actions rewrite single
// values at the columns fixed here, so the positions must not move.
#include "gfx/form.h"

#include "gfx/logo.h"
#include "gfx/panels.h"
#include "gfx/screen_style.h"
#include "gfx/screen_text.h"
#include "gfx/vector_text.h"
#include "model/number_format.h"

namespace {

// A label, its value right after it, then the end of the line.
void labelled(Screen& screen, int row, int col, const char* label, int hotkeyPos,
              const Bytes& value) {
    drawHotkeyLabel(screen, row, col, label, role::hotkey, role::label, hotkeyPos);
    screen.setTextColor(role::value);
    screen.writeText(value, true);
}

void labelled(Screen& screen, int row, int col, const char* label, int hotkeyPos, float value) {
    labelled(screen, row, col, label, hotkeyPos, printedNumber(value));
}

void projectSection(Screen& screen, const ProjectRecord& r) {
    drawVectorText(screen, 28, 14, "DATOS GENERALES DE LA OBRA:", role::heading);
    labelled(screen, 3, 3, "Obra      :", 1, r.projectName);
    labelled(screen, 4, 3, "Direcci\xA2n :", 1, r.address);
    labelled(screen, 5, 3, "Arquitecto:", 1, r.architect);
    labelled(screen, 3, 34, "Fecha:", 1, r.date);
    labelled(screen, 4, 34, "Clave:", 2, r.fileKey);
    // "Grabar" names the report command and has no value.
    drawHotkeyLabel(screen, 5, 34, "Grabar", role::hotkey, role::label, 1);
}

void buildingSection(Screen& screen, const ProjectRecord& r) {
    drawVectorText(screen, 28, 109, "DATOS EDIFICACION:", role::heading);
    labelled(screen, 9, 3, "Uso edific: ", 1, r.buildingUseText);
    labelled(screen, 10, 3, "Poblaci\xA2n :", 3, r.population);
    labelled(screen, 10, 20, "%Pobl. 5':", 1, r.servedPercentRef);
    labelled(screen, 10, 37, "T.espera:", 1, r.waitTimeRef);
    labelled(screen, 11, 3, "N\xA7paradas^:", 1, r.stopsAbove);
    labelled(screen, 11, 20, "Recorrido:", 1, r.travel);
    labelled(screen, 11, 37, "Expr\x82s  :", 1, r.expressTravel);
}

void basementSection(Screen& screen, const ProjectRecord& r) {
    drawVectorText(screen, 28, 192, "DATOS SOTANOS:", role::heading);
    labelled(screen, 14, 3, "Plantas s.:", 10, r.basementStops);
    labelled(screen, 15, 3, "Poblaci\xA2n :", 11, r.basementPopulation);
    labelled(screen, 14, 20, "Rec. planta-\xA3ltimo s\xA2tano:", 12, r.basementTravel);
}

void liftSection(Screen& screen, const ProjectRecord& r) {
    drawVectorText(screen, 28, 271, "DATOS ASCENSOR:", role::heading);
    labelled(screen, 19, 3, "Sistema :", 1, r.liftSystemText);
    labelled(screen, 19, 37, "Velocidad:", 1, r.nominalSpeed);
    labelled(screen, 20, 3, "Maniobra:", 1, r.controlModeText);
    labelled(screen, 20, 37, "Capacidad:", 1, r.capacity);
    labelled(screen, 21, 3, "Puertas :", 1, r.doorTypeText1);
    // The door arrangement's second line sits under the first, unlabelled.
    screen.moveCursor(22, 12);
    screen.setTextColor(role::value);
    screen.writeText(r.doorTypeText2, true);
    labelled(screen, 21, 37, "Hueco Pta:", 1, r.doorWidthText);
    labelled(screen, 22, 37, "N\xA7" "ascens.:", 2, r.liftCountRequested);
}

void notesPanel(Screen& screen) {
    drawPanel(screen, 26, 30, 1, 80, greenPanel);
    drawVectorText(screen, 28, 414, "NOTAS / RECOMENDACIONES:", role::greenHeading);
}

void resultsPanel(Screen& screen) {
    drawPanel(screen, 1, 24, 55, 80, bluePanel);
    drawVectorText(screen, 450, 25, "Dimensionado de", role::heading);
    drawVectorText(screen, 452, 40, "la instalacion", role::heading);
    drawVectorText(screen, 454, 55, "de ascensores", role::heading);
    drawVectorText(screen, 451, 109, "RESULTADOS:", role::resultsHeading);

    struct ResultLabel {
        int y;
        const char* text;
        int color;
    };
    // Headline results in cyan, the figures behind them in light blue.
    static constexpr ResultLabel labels[] = {
        {155, "N.DE ASCENSORES  :", role::headlineLabel},
        {170, "T.PROBALE ESPERA :", role::headlineLabel},
        {185, "% POB.SERVIDA 5M.:", role::headlineLabel},
        {215, "T.DE REFERENCIA  :", role::detailLabel},
        {230, "% DE REFERENCIA  :", role::detailLabel},
        {245, "T.DURACION CICLO :", role::detailLabel},
        {260, "T.AP/CIER.PUERTAS:", role::detailLabel},
        {275, "T.DE CARGA PASAJE:", role::detailLabel},
        {290, "T.ACELER/DECELERA:", role::detailLabel},
        {305, "PARADAS PROBABLES:", role::detailLabel},
        {320, "VEL.TEORICA MAX. :", role::detailLabel},
    };
    for (const ResultLabel& label : labels)
        drawVectorText(screen, 451, label.y, label.text, label.color);
    drawVectorText(screen, 545, 365, "KPX/ZQWB/YHL", role::detailLabel);
}

}  // namespace

void drawForm(Screen& screen, const ProjectRecord& record, const Logo& logo) {
    drawPanel(screen, 1, 24, 1, 51, greyPanel);
    projectSection(screen, record);
    buildingSection(screen, record);
    basementSection(screen, record);
    liftSection(screen, record);
    notesPanel(screen);
    resultsPanel(screen);
    drawLogo(screen, logo, 560, 9);
}
