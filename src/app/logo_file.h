// Where start-up finds the logo file and how it reads it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "gfx/logo.h"

inline constexpr const char* logoFileName = "kelto.ltg";

// The logo file: in `folder` ("" the current folder) first; then, when
// `useInstalled`, beside the executable (as in the build tree) or in the
// data folder installed with it. The first name present is the logo, of
// whatever kind it turns out to be.
std::optional<std::filesystem::path> findLogo(const std::string& folder, bool useInstalled);

// Why findLogo found nothing, naming the places it looked in ("logo
// kelto.ltg not found here, beside the program or in /usr/share/ascensores").
std::string missingLogoReason(const std::string& folder, bool useInstalled);

// Throws ActionFault when the file cannot be opened, is not a regular file,
// is larger than 1 MiB or is damaged; never waits on a FIFO or a device.
Logo loadLogo(const std::filesystem::path& file);
