#include "app/version.h"

// The build passes the project version, kept in one place: CMakeLists.txt.
const char* const programVersion = ASCENSORES_VERSION;
