#include "support/paths.h"

#include <fstream>
#include <iterator>
#include <random>

std::filesystem::path sourceDir() { return ASC_SOURCE_DIR; }
std::filesystem::path binaryDir() { return ASC_BINARY_DIR; }

std::filesystem::path freshTempDir(const std::string& tag) {
    std::random_device seed;
    auto dir = std::filesystem::temp_directory_path() /
               ("ascensores-" + tag + "-" + std::to_string(seed()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::string readFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
