// Whole runs of the program for the shell's tests: a scratch folder holding
// the logo as the current directory, a headless host fed from a key script
// that keeps the screen as it was at every key, and readers for the results.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/program.h"
#include "gfx/vector_text.h"
#include "host/headless/headless_host.h"
#include "host/key_script.h"
#include "support/paths.h"

inline const std::string fixedDate = "12-22-2026";

// A fresh folder as the current directory for the life of the object.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& tag, bool withLogo = true)
        : previous_(std::filesystem::current_path()), path_(freshTempDir(tag)) {
        if (withLogo)
            std::filesystem::copy_file(sourceDir() / "data" / "kelto.ltg", path_ / "kelto.ltg");
        std::filesystem::current_path(path_);
    }
    ~ScratchFolder() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// The screen, the tone count and the record each time the program waited
// for a key; a key for which `faultAt` says yes throws instead, as an
// unforeseen failure inside an action would.
class WatchingHost : public HeadlessHost {
public:
    explicit WatchingHost(std::vector<Key> keys) : HeadlessHost(std::move(keys), fixedDate) {}

    Key nextKey(const Screen& screen) override {
        shots.push_back(screen);
        tonesAtShot.push_back(tones());
        Key key = HeadlessHost::nextKey(screen);
        if (faultAt && faultAt(key)) throw std::runtime_error("injected failure");
        return key;
    }

    std::vector<Screen> shots;
    std::vector<int> tonesAtShot;
    std::function<bool(const Key&)> faultAt;
};

inline std::vector<Key> scriptKeys(const std::string& script) {
    KeyScript parsed = parseKeyScript(script);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.keys;
}

// One run from start-up until the script runs out (or Escape, or a fault).
struct ProgramRun {
    explicit ProgramRun(const std::string& script, ProgramOptions options = {},
                        std::function<bool(const Key&)> faultAt = {})
        : host(scriptKeys(script)), session(host) {
        host.faultAt = std::move(faultAt);
        status = runProgram(session, options);
    }
    const ProjectRecord& record() const { return session.record; }
    const Screen& screen() const { return session.screen; }

    WatchingHost host;
    Session session;
    int status = -1;
};

// The cells of one row as bytes.
inline std::string rowCells(const Screen& screen, int row, int col, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += static_cast<char>(screen.charAt(row, col + i));
    return out;
}

// Number of pixels in the rectangle (corners included) that differ.
inline int differingPixels(const Screen& a, const Screen& b, int x1 = 0, int y1 = 0,
                           int x2 = screenWidth - 1, int y2 = screenHeight - 1) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// The report file's lines, CR LF taken off; a line without its CR LF fails.
inline std::vector<std::string> reportLines(const std::filesystem::path& file) {
    std::string bytes = readFileBytes(file);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "report ends without CR LF";
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}
