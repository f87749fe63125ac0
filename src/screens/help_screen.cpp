// One grey panel in the form's style: keys in blue, what they do in dark grey.
#include "screens/help_screen.h"

#include "gfx/panels.h"
#include "gfx/screen_style.h"
#include "gfx/screen_text.h"
#include "gfx/vector_text.h"
#include "model/cp437.h"

namespace {

struct KeyLine {
    const char* key;
    const char* what;
};

// The form's fields, in the order the form shows them.
constexpr KeyLine dataKeys[] = {
    {"O", "Obra: nombre del proyecto"},
    {"D", "Direcci\xA2n"},
    {"A", "Arquitecto"},
    {"F", "Fecha"},
    {"L", "Clave: nombre del informe"},
    {"U", "Uso del edificio"},
    {"B", "Poblaci\xA2n (0: estimarla)"},
    {"%", "%Pobl. servida en 5' (uso 7)"},
    {"T", "T.espera de referencia (uso 7)"},
    {"N", "N\xA7 de paradas sobre el acceso"},
    {"R", "Recorrido"},
    {"E", "Recorrido expr\x82s"},
    {".", "Plantas de s\xA2tano"},
    {":", "Poblaci\xA2n de los s\xA2tanos"},
    {"-", "Recorrido planta-\xA3ltimo s\xA2tano"},
};

constexpr KeyLine liftKeys[] = {
    {"S", "Sistema de ascensor"},
    {"V", "Velocidad nominal"},
    {"M", "Maniobra"},
    {"C", "Capacidad de la cabina"},
    {"P", "Puertas"},
    {"H", "Hueco de puerta"},
    {"\xA7", "N\xA7 de ascensores (0: calcularlo)"},
    {"?", "Autores"},
    {"Intro", "Calcular"},
    {"G", "Calcular y grabar el informe"},
    {"F1", "Esta ayuda"},
    {"F2", "Alternativas: comparar ascensores"},
    {"F11", "Pantalla completa (o Alt+Intro)"},
    {"Esc", "Salir del programa"},
};

template <std::size_t N>
void keyColumn(Screen& screen, int firstRow, int col, int keyWidth, const KeyLine (&lines)[N]) {
    int row = firstRow;
    for (const KeyLine& line : lines) {
        std::string key = line.key;
        key.resize(static_cast<std::size_t>(keyWidth), ' ');
        writeAt(screen, row, col, key, role::value);
        writeAt(screen, row, col + keyWidth, line.what, role::label);
        ++row;
    }
}

}  // namespace

void drawHelpScreen(Screen& screen, const ProjectRecord& record, const std::string& folder) {
    // A screen of its own: no pixel and no text cell of the form shows through.
    screen.clear();
    clearFormArea(screen);
    drawPanel(screen, 1, 30, 1, 80, greyPanel);
    drawVectorText(screen, 28, 14, "AYUDA: LAS TECLAS DEL FORMULARIO", role::heading);
    keyColumn(screen, 3, 3, 5, dataKeys);
    keyColumn(screen, 3, 40, 6, liftKeys);

    drawVectorText(screen, 28, 300, "DENTRO DE UN CAMPO:", role::heading);
    writeAt(screen, 21, 3, "Lo escrito sustituye lo que hay;  \x1B \x1A  mueven el cursor;",
            role::label);
    writeAt(screen, 22, 3, "Retroceso borra a la izquierda, Supr bajo el cursor;", role::label);
    writeAt(screen, 23, 3, "Intro acepta el valor, Esc deja el que hab\xA1" "a.", role::label);

    drawVectorText(screen, 28, 380, "INFORMES:", role::heading);
    // A folder name the code page cannot show is named by its place alone.
    std::string place = "la carpeta actual";
    if (!folder.empty()) {
        const auto shown = utf8ToCp437(folder);
        place = shown && shown->size() <= 68 ? *shown : "la carpeta elegida al empezar";
    }
    writeAt(screen, 26, 3,
            "Cada G a\xA4" "ade el c\xA0lculo al fichero de la Clave: " + record.fileKey + ".elv,",
            role::label);
    writeAt(screen, 27, 3, "en " + place, role::label);

    writeAt(screen, 29, 3, "Cualquier tecla vuelve al formulario.", role::ink);
}
