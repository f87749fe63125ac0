#include "support/scratch_folder.h"

#include "support/paths.h"

ScratchFolder::ScratchFolder(const std::string& tag, bool withLogo, bool inMemory)
    : previous_(std::filesystem::current_path()),
      path_(inMemory ? freshMemoryDir(tag) : freshTempDir(tag)) {
    if (withLogo)
        std::filesystem::copy_file(sourceDir() / "data" / "kelto.ltg", path_ / "kelto.ltg");
    std::filesystem::current_path(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}
