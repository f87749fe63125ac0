#include "app/logo_file.h"

#include <fstream>
#include <system_error>

#include "model/fault.h"

// ASCENSORES_DATA_FROM_BIN: the installed data folder relative to the folder
// of the installed programs, from the build's install layout (normally
// "../share/ascensores"), so that a prefix chosen only when installing works.
#ifndef ASCENSORES_DATA_FROM_BIN
#error "the build names the installed data folder in ASCENSORES_DATA_FROM_BIN"
#endif

namespace {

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
    auto present = [&ec](const fs::path& p) { return fs::is_regular_file(p, ec); };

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
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ActionFault("cannot open the logo file " + file.string());
    return readLogo(in);
}
