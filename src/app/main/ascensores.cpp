// The program in its window. Without a display to open the window on it
// cannot run at all, and says so as for any other start-up fault. It takes
// no arguments besides --help and --version, which need no display.
#include <csignal>
#include <cstdio>
#include <string_view>
#include <string>

#include "app/program.h"
#include "app/version.h"
#include "entry/session.h"
#include "host/sdl/sdl_host.h"
#include "model/fault.h"

namespace {

constexpr const char* usage = "uso: ascensores [--help | --version]\n";

constexpr const char* help =
    "\n"
    "Dimensionado de los ascensores de un edificio: un formulario a pantalla\n"
    "completa que se maneja con el teclado, el cálculo del tráfico y un informe\n"
    "de cada cálculo que se añade al archivo de la clave del proyecto\n"
    "(PRUEBA1.elv) en la carpeta actual. Sin argumentos abre la ventana.\n"
    "\n"
    "  --help     muestra esta ayuda y termina\n"
    "  --version  muestra la versión y termina\n"
    "\n"
    "Las teclas y los archivos: man ascensores\n";

// Status 0 only when the text really reached standard output (not a full
// disk or a closed pipe).
int printed() { return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1; }

}  // namespace

int main(int argc, char** argv) {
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
        const char* bad = (arg == "--version" || arg == "--help") ? argv[2] : argv[1];
        std::fprintf(stderr, "ascensores: argumento no admitido \"%s\"\n%s", bad, usage);
        return 2;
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
    const int status = runProgram(session);
    // Ended by SIGINT or SIGTERM as by Escape, with the status a shell
    // gives a program that signal ended.
    if (status == 0 && SdlHost::endingSignal() != 0) return 128 + SdlHost::endingSignal();
    return status;
}
