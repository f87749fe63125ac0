// A fault inside one action (the calculation, the report, the logo): the
// caller decides whether it ends the program or only the action.
#pragma once

#include <stdexcept>
#include <string>

struct ActionFault : std::runtime_error {
    explicit ActionFault(const std::string& what) : std::runtime_error(what) {}
};

// The one message the user sees for any fault.
inline constexpr const char* faultMessage =
    "Se ha producido un error. Intente el proceso verificando los datos.";

// The end of a run that cannot go on, told as every program here tells it:
// the reason as one line on standard error, the fault message on standard
// output (flushed, for the exits that skip the usual clean-up).
void printFault(const char* why);
