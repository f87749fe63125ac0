// A fresh empty folder for a test that writes files, removed with everything
// in it when the test is done; and, for the few tests of what the program
// does with the current folder itself, a stay in another current folder.
#pragma once

#include <filesystem>
#include <string>

class ScratchFolder {
public:
    // Named after `tag` under the system's temporary folder (in memory when
    // `inMemory` and the system has such a folder); it holds a copy of the
    // logo unless `withLogo` is false.
    explicit ScratchFolder(const std::string& tag, bool withLogo = true, bool inMemory = false);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    operator const std::filesystem::path&() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

private:
    std::filesystem::path path_;
};

// `dir` is the current folder for the life of the object.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::filesystem::path& dir);
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::filesystem::path previous_;
};
