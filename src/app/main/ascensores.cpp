// The program in its window. Without a display to open the window on it
// cannot run at all, and says so as for any other start-up fault. It takes
// --help and --version, which need no display, or one report file, which
// it opens (as the file manager starts it on a double click).
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <string_view>
#include <string>

#include "app/program.h"
#include "app/version.h"
#include "entry/session.h"
#include "host/sdl/sdl_host.h"
#include "model/fault.h"

namespace {

constexpr const char* usage = "uso: ascensores [ARCHIVO.elv] [--help | --version]\n";

constexpr const char* help =
    "\n"
    "Dimensionado de los ascensores de un edificio: un formulario a pantalla\n"
    "completa que se maneja con el teclado, el cálculo del tráfico y un informe\n"
    "de cada cálculo que se añade al archivo de la clave del proyecto\n"
    "(PRUEBA1.elv) en la carpeta actual. Sin argumentos abre la ventana.\n"
    "\n"
    "  ARCHIVO.elv  abre el \u00faltimo informe legible del archivo; los informes\n"
    "               se graban entonces en su carpeta\n"
    "  --help     muestra esta ayuda y termina\n"
    "  --version  muestra la versión y termina\n"
    "\n"
    "Las teclas y los archivos: man ascensores\n";

// Status 0 only when the text really reached standard output (not a full
// disk or a closed pipe).
int printed() { return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1; }

// A report file to open: its reports go on into the same file, so its
// folder is the reports folder (named in full; "" when it is the current one).
ProgramOptions reportFileOptions(std::string_view file) {
    ProgramOptions options;
    options.reportFile = std::string(file);
    const std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (!folder.empty()) {
        std::error_code error;
        const std::filesystem::path full = std::filesystem::absolute(folder, error);
        options.folder = (error ? folder : full).lexically_normal().string();
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    ProgramOptions options;
    if (argc > 1) {
        const std::string_view arg = argv[1];
        if (argc == 2 && arg == "--version") {
            std::printf("ascensores %s\n", programVersion);
            return printed();
        }
        if (argc == 2 && arg == "--help") {
            std::printf("%s%s", usage, help);
            return printed();
        }
        // A name that is not an option is the report file ("./-x.elv" for
        // one whose name starts with "-").
        const bool file = !arg.empty() && arg[0] != '-';
        if (argc == 2 && file) {
            options = reportFileOptions(arg);
        } else {
            const bool standsAlone = file || arg == "--version" || arg == "--help";
            const char* bad = standsAlone ? argv[2] : argv[1];
            std::fprintf(stderr, "ascensores: argumento no admitido \"%s\"\n%s", bad, usage);
            return 2;
        }
    }

    // A report written past the file size limit must fail like any other
    // write (EFBIG, then the fault message on the form), not end the program.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string why;
    std::unique_ptr<SdlHost> host = SdlHost::open(&why);
    if (!host) {
        printFault(why.c_str());
        return 1;
    }
    Session session(*host);
    const int status = runProgram(session, options);
    // Ended by SIGINT or SIGTERM as by Escape, with the status a shell
    // gives a program that signal ended.
    if (status == 0 && SdlHost::endingSignal() != 0) return 128 + SdlHost::endingSignal();
    return status;
}
