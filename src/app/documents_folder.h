// Where the reports go when the program is started from the desktop menu,
// which starts it in a folder the user never chose: "Ascensores" in the
// user's documents folder, or in the home folder where there is none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The documents folder that the text of a user-dirs.dirs file names
// (XDG_DOCUMENTS_DIR="$HOME/Documentos" or an absolute path), with $HOME
// replaced by `home`; nothing when the file names none. A documents folder
// that is the home folder itself counts as none.
std::optional<std::string> documentsInUserDirs(std::string_view text, const std::string& home);

// "Ascensores" in the documents folder of the user running the program, as
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config by default) or else
// $XDG_DOCUMENTS_DIR names it, else in the home folder. Empty when not even
// the home folder can be told. The folder is not made here: the first report
// saved makes it.
std::string menuReportsFolder();

inline constexpr const char* menuReportsName = "Ascensores";
