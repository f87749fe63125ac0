// Where the tests find the source tree's fixtures and the built programs, and
// a fresh scratch folder for tests that write files.
#pragma once

#include <filesystem>
#include <string>

std::filesystem::path sourceDir();
std::filesystem::path binaryDir();
// A new empty folder under the system's temporary folder, named after `tag`.
std::filesystem::path freshTempDir(const std::string& tag);
// The same in memory (/dev/shm) where the system has such a folder: for tests
// that save thousands of reports, each of which waits for the disk.
std::filesystem::path freshMemoryDir(const std::string& tag);
// The whole content of a file as bytes ("" when it does not exist).
std::string readFileBytes(const std::filesystem::path& path);
