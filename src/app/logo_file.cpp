#include "app/logo_file.h"

#include <system_error>

#include "model/fault.h"
#include "output/regular_file.h"

// ASCENSORES_DATA_FROM_BIN: the installed data folder relative to the folder
// of the installed programs, from the build's install layout (normally
// "../share/ascensores"), so that a prefix chosen only when installing works.
#ifndef ASCENSORES_DATA_FROM_BIN
#error "the build names the installed data folder in ASCENSORES_DATA_FROM_BIN"
#endif

namespace {

// The logo is a few kilobytes; anything this large is not one.
constexpr std::uintmax_t maxLogoBytes = 1 << 20;

// The folder of the running program, or nothing when it cannot be told.
std::optional<std::filesystem::path> programFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::nullopt;
    return exe.parent_path();
}

std::filesystem::path installedDataFolder(const std::filesystem::path& programDir) {
    return (programDir / ASCENSORES_DATA_FROM_BIN).lexically_normal();
}

}  // namespace

std::optional<std::filesystem::path> findLogo(const std::string& folder, bool useInstalled) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Any entry under the name counts, so that a logo which is a FIFO, a
    // device or too large ends start-up with that reason instead of another
    // copy being taken in silence.
    auto present = [&ec](const fs::path& p) { return fs::exists(fs::symlink_status(p, ec)); };

    const fs::path here = folder.empty() ? fs::path(logoFileName) : fs::path(folder) / logoFileName;
    if (present(here)) return here;
    if (!useInstalled) return std::nullopt;

    const auto exeDir = programFolder();
    if (!exeDir) return std::nullopt;
    for (const fs::path& candidate :
         {*exeDir / logoFileName, installedDataFolder(*exeDir) / logoFileName}) {
        if (present(candidate)) return candidate.lexically_normal();
    }
    return std::nullopt;
}

std::string missingLogoReason(const std::string& folder, bool useInstalled) {
    std::string reason = std::string("logo ") + logoFileName + " not found " +
                         (folder.empty() ? std::string("here") : "in " + folder);
    const auto exeDir = useInstalled ? programFolder() : std::nullopt;
    if (exeDir) reason += ", beside the program or in " + installedDataFolder(*exeDir).string();
    return reason;
}

Logo loadLogo(const std::filesystem::path& file) {
    return readLogo(readRegularFile(file, maxLogoBytes, LinkRule::follow, "the logo file "));
}
