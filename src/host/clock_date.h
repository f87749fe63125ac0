// Today's date from the system clock, as the backends give it to the program.
#pragma once

#include <string>

// mm-dd-yyyy in local time.
std::string clockDate();
