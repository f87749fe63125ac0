// The logo picture, read from its text file and plotted pixel by pixel.
#pragma once

#include <filesystem>
#include <optional>

#include "gfx/screen.h"

inline constexpr const char* logoFileName = "kelto.ltg";

// Throws ActionFault when the file is missing, its header is not two sane
// numbers, or its body is shorter than width x height.
void drawLogo(Screen& screen, const std::filesystem::path& fileName, float originX, float originY);

// Where the logo is read from: the current directory first, then (when
// `useInstalled`) the copy beside the executable or in ../share/ascensores/.
std::optional<std::filesystem::path> findLogo(bool useInstalled);
