// The line the form shows under the fault message after "Grabar": where the
// report went, or why it could not be saved, in Spanish and in the stroke
// font's letters (no accents).
#pragma once

#include <string>

#include "model/cp437.h"

// "Informe 2 grabado en PRUEBA1.elv": the report numbered `number`, in the
// file named `fileName` (UTF-8); with ", habia un diario ajeno" after it
// when the save found a journal that belonged to no save of the file.
Bytes reportSavedText(int number, const std::string& fileName, bool foreignJournal = false);

// "No se pudo grabar PRUEBA1.elv: permiso denegado", for the system error
// number `errorCode` (0 when there is none) on the file `fileName` (UTF-8;
// empty when the project key names no file).
Bytes reportFaultText(const std::string& fileName, int errorCode);
