#include "support/scratch_folder.h"

#include "support/paths.h"

ScratchFolder::ScratchFolder(const std::string& tag, bool withLogo, bool inMemory)
    : path_(inMemory ? freshMemoryDir(tag) : freshTempDir(tag)) {
    if (withLogo)
        std::filesystem::copy_file(sourceDir() / "data" / "kelto.ltg", path_ / "kelto.ltg");
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

CurrentFolder::CurrentFolder(const std::filesystem::path& dir)
    : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
}

CurrentFolder::~CurrentFolder() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}
