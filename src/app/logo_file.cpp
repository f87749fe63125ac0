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

std::optional<std::filesystem::path> findLogo(const std::string& folder, bool useInstalled) {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto present = [&ec](const fs::path& p) { return fs::is_regular_file(p, ec); };

    const fs::path here = folder.empty() ? fs::path(logoFileName) : fs::path(folder) / logoFileName;
    if (present(here)) return here;
    if (!useInstalled) return std::nullopt;

    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::nullopt;
    const fs::path exeDir = exe.parent_path();
    for (const fs::path& candidate :
         {exeDir / logoFileName, exeDir / ASCENSORES_DATA_FROM_BIN / logoFileName}) {
        if (present(candidate)) return candidate.lexically_normal();
    }
    return std::nullopt;
}

Logo loadLogo(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ActionFault("cannot open the logo file " + file.string());
    return readLogo(in);
}
