// Start-up and the keyboard loop, shared by the window and the replay tool.
#pragma once

#include <string>

#include "entry/session.h"

struct ProgramOptions {
    // The folder of the reports and of the logo; "" is the current folder.
    std::string folder;
    bool useInstalledLogo = true;  // fall back to the logo installed with the program
};

// Draws the form and handles keys until Escape or the end of input (status
// 0). A start-up fault, or a host that fails to give a key, leaves the
// display, prints the fault message on standard output and gives status 1.
int runProgram(Session& session, const ProgramOptions& options = {});
