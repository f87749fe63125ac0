// A fresh empty folder for a test that writes files, removed with everything
// in it when the test is done.
#pragma once

#include <filesystem>
#include <string>

class ScratchFolder {
public:
    // Named after `tag` under the system's temporary folder (in memory when
    // `inMemory` and the system has such a folder); it holds a copy of the
    // logo unless `withLogo` is false. It is the current directory for the
    // life of the object.
    explicit ScratchFolder(const std::string& tag, bool withLogo = true, bool inMemory = false);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
