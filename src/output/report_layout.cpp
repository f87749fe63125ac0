// The report's lines in order. The texts are code page 437 bytes; every
// label, blank and full stop is part of the report's format, which other
// copies of the program read back.
#include "output/report_layout.h"

#include <iterator>

#include "model/number_format.h"

namespace {

using R = ProjectRecord;
using V = ReportValue;
using W = ReportLineWhen;

constexpr const char* useTexts[] = {
    "Viviendas de Renta Elevada o Apartamentos",
    "Viviendas de Renta Media o Veraniegas",
    "Oficinas de Propiedad Unica",
    "Oficinas de Propiedad M\xA3ltiple",
    "Hotel de Lujo",
    "Hotel Tipo Medio",
    "Uso no especificado",
};
constexpr const char* systemTexts[] = {
    " de 1 Velocidad.         ",
    " de 2 Velocidades.       ",
    " de Velocidad Variable.  ",
};
constexpr const char* controlTexts[] = {
    " Universal.",
    " Colectiva en bajada.",
    " Colectiva en subida y bajada.",
};
constexpr const char* widthTexts[] = {
    " d= 70 cm.", " d= 80 cm.", " d= 90 cm.", " d= 100 cm.", " d= 110 cm.", " d= 120 cm.",
};
constexpr const char* firstDoorTexts[] = {
    " Semiautomaticas en Pasillo y ",
    " Autom\xA0ticas Laterales. ",
    " Autom\xA0ticas Centrales. ",
};
// Closing rows 2 and 3 of manual landing doors: the car's own doors.
constexpr const char* carDoorTexts[] = {
    "                                      Autom\xA0ticas Telesc\xA2picas en Cabina.",
    "                                      Autom\xA0ticas Centrales en Cabina.",
};

constexpr ReportChoices useChoices{1, useTexts};
constexpr ReportChoices systemChoices{1, systemTexts};
constexpr ReportChoices controlChoices{1, controlTexts};
constexpr ReportChoices widthChoices{1, widthTexts};
constexpr ReportChoices firstDoorChoices{1, firstDoorTexts};
constexpr ReportChoices carDoorChoices{2, carDoorTexts};

constexpr std::string_view rule =
    "----------------------------------------------------------------------------";
constexpr std::string_view empty = "";

// The table's lines, each built from a blank line with only what differs.
constexpr ReportLine fixed(std::string_view text, W when = W::always) {
    ReportLine line{};
    line.label = text;
    line.when = when;
    return line;
}

constexpr ReportLine text(std::string_view label, Bytes R::*field, FormField formField) {
    ReportLine line = fixed(label);
    line.value = V::text;
    line.text = field;
    line.formField = formField;
    return line;
}

constexpr ReportLine choice(std::string_view label, float R::*field, const ReportChoices& choices,
                            W when = W::always) {
    ReportLine line = fixed(label, when);
    line.value = V::choice;
    line.number = field;
    line.choices = &choices;
    return line;
}

constexpr ReportLine input(std::string_view label, float R::*field, std::string_view suffix = "") {
    ReportLine line = fixed(label);
    line.value = V::number;
    line.number = field;
    line.suffix = suffix;
    return line;
}

constexpr ReportLine result(std::string_view label, float R::*field, std::string_view suffix = "",
                            V value = V::number) {
    ReportLine line = input(label, field, suffix);
    line.value = value;
    line.result = true;
    return line;
}

constexpr ReportLine resultFixed(std::string_view text) {
    ReportLine line = fixed(text);
    line.result = true;
    return line;
}

constexpr ReportLine doorTimesLine(std::string_view label, std::string_view suffix) {
    ReportLine line = resultFixed(label);
    line.value = V::doorTimes;
    line.suffix = suffix;
    return line;
}

const ReportLine layout[] = {
    fixed(rule),
    fixed("---------------  DIMENSIONADO DE LA INSTALACION DE ASCENSORES --------------"),
    fixed(rule),
    fixed("                   Talvero                                                  "),
    fixed("              Brunoska / Tevalind                                           "),
    fixed("                             Orrimek                                        "),
    fixed(rule),
    fixed(empty),
    text("     Obra:        ", &R::projectName, FormField::projectName),
    text("     Direcci\xA2n:   ", &R::address, FormField::address),
    text("     Fecha:       ", &R::date, FormField::date),
    text("     Arquitecto:  ", &R::architect, FormField::architect),
    fixed(empty),
    fixed(rule),
    fixed("                        DATOS GENERALES DEL EDIFICIO                        "),
    fixed(rule),
    fixed(empty),

    fixed("DATOS EDIFICIO:"),
    choice("      Uso edificio: ", &R::buildingUse, useChoices),
    input("      Poblaci\xA2n de C\xA0lculo:                           ", &R::population),
    input("      % de referencia de poblaci\xA2n servida en 5 min:  ", &R::servedPercentRef),
    input("      Tiempo probable de espera, de referencia:       ", &R::waitTimeRef),
    input("      N\xA7 de Paradas sobre la de Acceso:               ", &R::stopsAbove),
    input("      Recorrido (excluidos s\xA2tanos y zona expr\x82s):    ", &R::travel, " metros."),
    input("      Recorrido Expr\x82s:                               ", &R::expressTravel,
          " metros."),
    fixed(empty),

    fixed("DATOS SOTANOS:"),
    input("      N\xA7 de Paradas de S\xA2tanos:      ", &R::basementStops),
    input("      Poblaci\xA2n Usuaria de S\xA2tanos:  ", &R::basementPopulation),
    input("      Recorrido a S\xA2tanos:           ", &R::basementTravel, " metros."),
    fixed("      (No se ha tenido en cuenta la influencia de los S\xA2tanos)", W::basementsLeftOut),
    fixed(empty),

    fixed("DATOS ASCENSOR:"),
    choice("      Sistema de Ascensores:         ", &R::liftSystem, systemChoices),
    input("      Velocidad Nominal:             ", &R::nominalSpeed, " m/seg."),
    choice("      Maniobra:                      ", &R::controlMode, controlChoices),
    input("      Capacidad:                     ", &R::capacity, " Personas"),
    choice("      Tipo de Puertas:               ", &R::doorOpenRow, firstDoorChoices),
    choice("", &R::doorCloseRow, carDoorChoices, W::manualDoors),
    choice("      Dimensiones de Puertas:        ", &R::doorWidthIdx, widthChoices),
    fixed(empty),

    resultFixed(rule),
    result("                            RESULTADOS   (C\xA0lculo ", &R::calcNumber, ") "),
    resultFixed(rule),
    resultFixed(empty),
    result("      N\xA7 de ascensores:                   ", &R::liftsNeeded),
    doorTimesLine("      Tiempo apertura/cierre puertas:     ", " seg."),
    result("      Tiempo de carga del pasaje:         ", &R::loadingTime, " seg."),
    result("      Tiempo de aceleraci\xA2n-deceleraci\xA2n: ", &R::accelTime, " seg."),
    result("      Tiempo de duraci\xA2n del ciclo:       ", &R::cycleTime, " seg.", V::rounded),
    result("      Tiempo probable espera en planta:   ", &R::waitTime, " seg.", V::rounded),
    result("      Tiempo de referencia:               ", &R::waitTimeRef, " seg"),
    result("      % de poblaci\xA2n servida en 5 min.:   ", &R::servedPercent, "", V::rounded),
    result("      % de referencia:                    ", &R::servedPercentRef),
    result("      N\xA7 Paradas Probables:               ", &R::probableStops, "", V::rounded),
    result("      Velocidad te\xA2rica m\xA0xima:           ", &R::maxSpeed, " m/seg.", V::rounded),
    resultFixed(empty),
    resultFixed(empty),
    resultFixed(empty),
    resultFixed(empty),
    resultFixed(empty),
};

// The text a choice's value picks (by its nearest whole number); nothing
// when the value is outside the table.
Bytes choiceText(const ReportChoices& choices, float value) {
    const long i = choiceIndex(value) - choices.first;
    if (i < 0 || i >= static_cast<long>(choices.texts.size())) return {};
    return choices.texts[static_cast<std::size_t>(i)];
}

}  // namespace

std::span<const ReportLine> reportLayout() { return layout; }

bool basementsLeftOut(const ProjectRecord& r) {
    // A population of 0 never reaches a report; if it did, there is no share
    // to compare and the note is left out.
    return r.population != 0 && double(r.basementPopulation) / r.population < double(0.249f);
}

bool reportLineApplies(const ReportLine& line, const ProjectRecord& r) {
    switch (line.when) {
        case W::always: return true;
        case W::basementsLeftOut: return basementsLeftOut(r);
        case W::manualDoors: return r.doorOpenRow == 1;
    }
    return false;
}

Bytes reportValueText(const ReportLine& line, const ProjectRecord& r) {
    switch (line.value) {
        case V::none: return {};
        case V::text: return r.*line.text;
        case V::choice: return choiceText(*line.choices, r.*line.number);
        case V::number: return printedNumber(r.*line.number);
        case V::rounded: return printedNumber(roundTo2(r.*line.number));
        case V::doorTimes:
            // printedNumber's blank, then " / ".
            return doorTimesText(r, "  / ");
    }
    return {};
}
