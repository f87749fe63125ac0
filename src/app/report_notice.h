// The line the form shows under the fault message after "Grabar": where the
// report went, or why it could not be saved, in Spanish and in the stroke
// font's letters (no accents).
#pragma once

#include <string>

#include "entry/session.h"
#include "model/cp437.h"

// "Informe 2 grabado en PRUEBA1.elv": the report numbered `number`, in the
// file named `fileName` (UTF-8), in the folder `folder` when one is given
// ("... en /home/ana/Documentos/Ascensores/PRUEBA1.elv"; a path too long for
// the line loses its first folders to "..."); with ", habia un diario
// ajeno" after it when the save found a journal that belonged to no save of
// the file.
Bytes reportSavedText(int number, const std::string& fileName, const std::string& folder = "",
                      bool foreignJournal = false);

// "No se pudo grabar PRUEBA1.elv: permiso denegado", for the system error
// number `errorCode` (0 when there is none) on the file `fileName` (UTF-8;
// empty when the project key names no file).
// `reason`, when given, is said instead of the error number's reason.
Bytes reportFaultText(const std::string& fileName, int errorCode, const std::string& reason = "");

// "Abierto el informe 3 de PRUEBA1.elv", with " (las cifras difieren del
// informe)" when its figures did not come out the same.
Bytes reportOpenedText(int position, const std::string& fileName, bool figuresDiffer);

// Shows `text` in `color` on the line under the fault message, in the
// credits' place, until the next key.
void showReportLine(Session& session, const Bytes& text, int color);
