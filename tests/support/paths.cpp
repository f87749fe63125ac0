#include "support/paths.h"

#include <fstream>
#include <iterator>
#include <random>

std::filesystem::path sourceDir() { return ASC_SOURCE_DIR; }
std::filesystem::path binaryDir() { return ASC_BINARY_DIR; }

namespace {

std::filesystem::path freshDirIn(const std::filesystem::path& parent, const std::string& tag) {
    std::random_device seed;
    auto dir = parent / ("ascensores-" + tag + "-" + std::to_string(seed()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

std::filesystem::path freshTempDir(const std::string& tag) {
    return freshDirIn(std::filesystem::temp_directory_path(), tag);
}

std::filesystem::path freshMemoryDir(const std::string& tag) {
    std::error_code error;
    const std::filesystem::path shm = "/dev/shm";
    if (!std::filesystem::is_directory(shm, error)) return freshTempDir(tag);
    return freshDirIn(shm, tag);
}

std::string readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
