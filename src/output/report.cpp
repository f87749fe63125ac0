// The report of one calculation, composed in memory as code page 437 lines
// ended by CR LF, and the name of the file it goes to. Saving it is in
// report_save.cpp.
#include "output/report.h"

#include <string>

#include "model/cp437.h"
#include "model/fault.h"
#include "model/number_format.h"

namespace {

const Bytes ruleLine(76, '-');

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
constexpr const char* carDoorLineTelescopic =
    "                                      Autom\xA0ticas Telesc\xA2picas en Cabina.";
constexpr const char* carDoorLineCentral =
    "                                      Autom\xA0ticas Centrales en Cabina.";

// The text a choice indexes (1-based, by its nearest whole number); nothing
// when the value is outside the table.
template <std::size_t N>
Bytes choiceText(const char* const (&texts)[N], float choice) {
    int i = choiceIndex(choice);
    if (i < 1 || i > static_cast<int>(N)) return {};
    return texts[i - 1];
}

class Lines {
public:
    void add(const Bytes& line) { text_ += line + "\r\n"; }
    const Bytes& text() const { return text_; }

private:
    Bytes text_;
};

// A value as the report prints it, and the same rounded to two decimals.
Bytes num(float x) { return printedNumber(x); }
Bytes rounded(float x) { return printedNumber(roundTo2(x)); }

void header(Lines& out, const ProjectRecord& r) {
    out.add(ruleLine);
    out.add("---------------  DIMENSIONADO DE LA INSTALACION DE ASCENSORES --------------");
    out.add(ruleLine);
    out.add(Bytes(19, ' ') + "Talvero" + Bytes(50, ' '));
    out.add(Bytes(14, ' ') + "Brunoska / Tevalind" + Bytes(43, ' '));
    out.add(Bytes(29, ' ') + "Orrimek" + Bytes(40, ' '));
    out.add(ruleLine);
    out.add("");
    out.add("     Obra:        " + r.projectName);
    out.add("     Direcci\xA2n:   " + r.address);
    out.add("     Fecha:       " + r.date);
    out.add("     Arquitecto:  " + r.architect);
    out.add("");
    out.add(ruleLine);
    out.add("                        DATOS GENERALES DEL EDIFICIO                        ");
    out.add(ruleLine);
    out.add("");
}

void buildingData(Lines& out, const ProjectRecord& r) {
    out.add("DATOS EDIFICIO:");
    out.add("      Uso edificio: " + choiceText(useTexts, r.buildingUse));
    out.add("      Poblaci\xA2n de C\xA0lculo:                           " + num(r.population));
    out.add("      % de referencia de poblaci\xA2n servida en 5 min:  " + num(r.servedPercentRef));
    out.add("      Tiempo probable de espera, de referencia:       " + num(r.waitTimeRef));
    out.add("      N\xA7 de Paradas sobre la de Acceso:               " + num(r.stopsAbove));
    out.add("      Recorrido (excluidos s\xA2tanos y zona expr\x82s):    " + num(r.travel) +
            " metros.");
    out.add("      Recorrido Expr\x82s:                               " + num(r.expressTravel) +
            " metros.");
    out.add("");
}

void basementData(Lines& out, const ProjectRecord& r) {
    out.add("DATOS SOTANOS:");
    out.add("      N\xA7 de Paradas de S\xA2tanos:      " + num(r.basementStops));
    out.add("      Poblaci\xA2n Usuaria de S\xA2tanos:  " + num(r.basementPopulation));
    out.add("      Recorrido a S\xA2tanos:           " + num(r.basementTravel) + " metros.");
    // A population of 0 never reaches the report; if it did, there is no
    // share to compare and the note is left out.
    if (r.population != 0 && double(r.basementPopulation) / r.population < double(0.249f)) {
        out.add("      (No se ha tenido en cuenta la influencia de los S\xA2tanos)");
    }
    out.add("");
}

void liftData(Lines& out, const ProjectRecord& r) {
    out.add("DATOS ASCENSOR:");
    out.add("      Sistema de Ascensores:         " + choiceText(systemTexts, r.liftSystem));
    out.add("      Velocidad Nominal:             " + num(r.nominalSpeed) + " m/seg.");
    out.add("      Maniobra:                      " + choiceText(controlTexts, r.controlMode));
    out.add("      Capacidad:                     " + num(r.capacity) + " Personas");
    out.add("      Tipo de Puertas:               " + choiceText(firstDoorTexts, r.doorOpenRow));
    if (r.doorOpenRow == 1) {
        if (r.doorCloseRow == 2) {
            out.add(carDoorLineTelescopic);
        } else if (r.doorCloseRow == 3) {
            out.add(carDoorLineCentral);
        } else {
            out.add("");
        }
    }
    out.add("      Dimensiones de Puertas:        " + choiceText(widthTexts, r.doorWidthIdx));
    out.add("");
}

void results(Lines& out, const ProjectRecord& r) {
    out.add(ruleLine);
    out.add("                            RESULTADOS   (C\xA0lculo " + num(r.calcNumber) + ") ");
    out.add(ruleLine);
    out.add("");
    out.add("      N\xA7 de ascensores:                   " + num(r.liftsNeeded));
    // printedNumber's blank, then " / ".
    out.add("      Tiempo apertura/cierre puertas:     " + doorTimesText(r, "  / ") + " seg.");
    out.add("      Tiempo de carga del pasaje:         " + num(r.loadingTime) + " seg.");
    out.add("      Tiempo de aceleraci\xA2n-deceleraci\xA2n: " + num(r.accelTime) + " seg.");
    out.add("      Tiempo de duraci\xA2n del ciclo:       " + rounded(r.cycleTime) + " seg.");
    out.add("      Tiempo probable espera en planta:   " + rounded(r.waitTime) + " seg.");
    out.add("      Tiempo de referencia:               " + num(r.waitTimeRef) + " seg");
    out.add("      % de poblaci\xA2n servida en 5 min.:   " + rounded(r.servedPercent));
    out.add("      % de referencia:                    " + num(r.servedPercentRef));
    out.add("      N\xA7 Paradas Probables:               " + rounded(r.probableStops));
    out.add("      Velocidad te\xA2rica m\xA0xima:           " + rounded(r.maxSpeed) + " m/seg.");
    for (int i = 0; i < 5; ++i) out.add("");
}

}  // namespace

Bytes composeReport(const ProjectRecord& record) {
    Lines out;
    header(out, record);
    buildingData(out, record);
    basementData(out, record);
    liftData(out, record);
    results(out, record);
    return out.text();
}

std::filesystem::path reportFileName(const Bytes& fileKey) {
    if (fileKey.empty()) throw ReportFault("report file: empty project key", "", 0);
    std::string stem = cp437ToUtf8(fileKey);
    // Only "/" and NUL cannot stand in a Linux file name. A key naming this
    // folder or its parent is refused too, although the ".elv" ending would
    // keep it a plain name: such a key is surely not a project's.
    if (stem.find_first_of(std::string("/\0", 2)) != std::string::npos || stem == "." ||
        stem == "..") {
        throw ReportFault("report file: the project key is not a file name", stem + ".elv", 0);
    }
    return stem + ".elv";
}
