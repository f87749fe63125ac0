// The program's version, as both programs print it for --version.
#pragma once

extern const char* const programVersion;
