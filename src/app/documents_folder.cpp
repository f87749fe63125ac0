#include "app/documents_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "output/regular_file.h"

namespace fs = std::filesystem;

namespace {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// A value as the file writes it: in double quotes, with \" \\ \$ \` escaped.
std::optional<std::string> unquoted(std::string_view value) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::nullopt;
    value = value.substr(1, value.size() - 2);
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) ++i;
        out += value[i];
    }
    return out;
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return home;
    const passwd* user = getpwuid(getuid());
    return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
}

// The user's folders file, or nothing where there is none to read: a
// missing or odd file leaves the home folder's default.
std::string fileText(const fs::path& path) {
    try {
        return readRegularFile(path, std::uintmax_t{1} << 20, LinkRule::follow);
    } catch (const FileReadFault&) {
        return {};
    }
}

bool sameFolder(const std::string& a, const std::string& b) {
    return fs::path(a).lexically_normal() == fs::path(b).lexically_normal() ||
           fs::path(a + "/").lexically_normal() == fs::path(b + "/").lexically_normal();
}

}  // namespace

std::optional<std::string> documentsInUserDirs(std::string_view text, const std::string& home) {
    std::optional<std::string> found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        constexpr std::string_view name = "XDG_DOCUMENTS_DIR=";
        if (line.substr(0, name.size()) != name) continue;
        const auto value = unquoted(line.substr(name.size()));
        if (!value) continue;
        std::string folder;
        if (value->rfind("$HOME", 0) == 0 && (value->size() == 5 || (*value)[5] == '/')) {
            folder = home + value->substr(5);
        } else if (!value->empty() && value->front() == '/') {
            folder = *value;
        } else {
            continue;
        }
        // The last line that names it counts, as where the shell reads it.
        found = folder;
    }
    if (found && sameFolder(*found, home)) return std::nullopt;
    return found;
}

std::string menuReportsFolder() {
    const std::string home = homeFolder();
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const fs::path config = configHome != nullptr && configHome[0] == '/'
                                ? fs::path(configHome)
                                : fs::path(home) / ".config";
    std::optional<std::string> documents =
        home.empty() && (configHome == nullptr || configHome[0] != '/')
            ? std::nullopt
            : documentsInUserDirs(fileText(config / "user-dirs.dirs"), home);
    if (!documents) {
        const char* named = std::getenv("XDG_DOCUMENTS_DIR");
        if (named != nullptr && named[0] == '/' && !sameFolder(named, home)) documents = named;
    }
    const std::string base = documents ? *documents : home;
    if (base.empty()) return "";
    return (fs::path(base) / menuReportsName).lexically_normal().string();
}
