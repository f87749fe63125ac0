// Where a program started from the menu keeps its reports: the documents
// folder that user-dirs.dirs names, read as the shell would read the file.
#include "app/documents_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/scratch_folder.h"

namespace {

TEST(DocumentsFolder, UserDirsLines) {
    const std::string home = "/home/ana";
    const struct {
        const char* text;
        std::optional<std::string> folder;
    } cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Escritorio\"\nXDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n",
         "/home/ana/Documentos"},
        {"# comment\n  XDG_DOCUMENTS_DIR=\"/srv/docs\"\r\n", "/srv/docs"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/Mis \\\"docs\\\"\"\n", "/home/ana/Mis \"docs\""},
        // The last line counts.
        {"XDG_DOCUMENTS_DIR=\"$HOME/A\"\nXDG_DOCUMENTS_DIR=\"$HOME/B\"", "/home/ana/B"},
        // Turned off (the home folder itself), unquoted, relative or absent.
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=$HOME/Documentos\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"Documentos\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"$HOMEX/Documentos\"\n", std::nullopt},
        {"#XDG_DOCUMENTS_DIR=\"$HOME/Documentos\"\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(documentsInUserDirs(c.text, home), c.folder) << c.text;
    }
}

// Sets an environment variable for one test and puts it back after.
class Variable {
public:
    Variable(const char* name, const std::string* value) : name_(name) {
        const char* old = std::getenv(name);
        if (old) old_ = old;
        had_ = old != nullptr;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~Variable() {
        if (had_) setenv(name_, old_.c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(DocumentsFolder, FromTheUsersFilesOrHome) {
    ScratchFolder scratch("documents-folder", false);
    const std::string home = (scratch / "home").string();
    const std::string config = (scratch / "config").string();
    std::filesystem::create_directories(config);
    std::filesystem::create_directories(home + "/.config");
    const Variable homeVar("HOME", &home);
    const Variable documentsVar("XDG_DOCUMENTS_DIR", nullptr);
    {
        // No file at all: the home folder.
        const Variable configVar("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(menuReportsFolder(), home + "/Ascensores");
        // The file under ~/.config by default.
        std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n";
        EXPECT_EQ(menuReportsFolder(), home + "/Docs/Ascensores");
    }
    {
        // $XDG_CONFIG_HOME names where the file is; this one names none.
        const Variable configVar("XDG_CONFIG_HOME", &config);
        std::ofstream(config + "/user-dirs.dirs") << "XDG_MUSIC_DIR=\"$HOME/Musica\"\n";
        EXPECT_EQ(menuReportsFolder(), home + "/Ascensores");
        const std::string named = "/srv/documentos";
        const Variable documents("XDG_DOCUMENTS_DIR", &named);
        EXPECT_EQ(menuReportsFolder(), "/srv/documentos/Ascensores");
        std::ofstream(config + "/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"/datos/informes\"\n";
        EXPECT_EQ(menuReportsFolder(), "/datos/informes/Ascensores");
    }
    // Nothing is made until a report is saved.
    EXPECT_FALSE(std::filesystem::exists(home + "/Ascensores"));
    EXPECT_FALSE(std::filesystem::exists(home + "/Docs"));
}

}  // namespace
