// Shared by the robustness tests: a scratch folder as the current directory,
// a headless host that lets a test look at the session each time the program
// waits for a key, and a finder of infinities and NaNs in text.
#pragma once

#include <cctype>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "entry/session.h"
#include "host/headless/headless_host.h"
#include "host/key_script.h"
#include "support/paths.h"

namespace robust {

// A fresh folder, holding the logo unless told otherwise, as the current
// directory for the life of the object.
class Scratch {
public:
    explicit Scratch(const std::string& tag, bool withLogo = true)
        : previous_(std::filesystem::current_path()), path_(freshTempDir(tag)) {
        if (withLogo)
            std::filesystem::copy_file(sourceDir() / "data" / "kelto.ltg", path_ / "kelto.ltg");
        std::filesystem::current_path(path_);
    }
    ~Scratch() {
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// Keys from a list; before each key is handed out, `look` sees the session
// as the user would at that moment.
class LookingHost : public HeadlessHost {
public:
    explicit LookingHost(std::vector<Key> keys) : HeadlessHost(std::move(keys), "12-22-2026") {}

    Key nextKey(const Screen& screen) override {
        if (look && session) look(*session);
        return HeadlessHost::nextKey(screen);
    }

    const Session* session = nullptr;
    std::function<void(const Session&)> look;
};

inline std::vector<Key> scriptKeys(const std::string& script) {
    KeyScript parsed = parseKeyScript(script);
    if (!parsed.ok()) throw std::invalid_argument("key script: " + parsed.error);
    return parsed.keys;
}

// A word of `text` that is an infinity or a NaN as printf or the number
// texts write them ("inf", "-Inf", "nan", "NaN", "infinity"); empty when
// there is none. Words are runs of letters, so "influencia" is no match.
inline std::string nonFiniteWord(std::string_view text) {
    std::string word;
    auto isMatch = [](std::string w) {
        for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return w == "inf" || w == "nan" || w == "infinity";
    };
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool letter = i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]));
        if (letter) {
            word += text[i];
            continue;
        }
        if (isMatch(word)) return word;
        word.clear();
    }
    return {};
}

}  // namespace robust
