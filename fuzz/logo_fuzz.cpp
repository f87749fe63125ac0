// The logo reader on any file: either the picture is drawn or the read ends
// in an ActionFault; nothing else may happen, and a drawn picture never
// touches a pixel outside its rectangle.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_check.h"
#include "gfx/logo.h"
#include "model/fault.h"

namespace {

const std::filesystem::path& logoPath() {
    static const std::filesystem::path path = std::filesystem::temp_directory_path() /
        ("ascensores-logo-fuzz-" + std::to_string(::getpid()) + ".ltg");
    return path;
}

// Marks the screen so that every pixel the reader sets can be seen.
const Screen& markedScreen() {
    static const Screen marked = [] {
        Screen s;
        s.fillRect(0, 0, screenWidth - 1, screenHeight - 1, 5);
        return s;
    }();
    return marked;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(logoPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        fuzzRequire(static_cast<bool>(out), "cannot write the logo file");
    }
    Screen screen = markedScreen();
    try {
        drawLogo(screen, logoPath(), 560, 9);
    } catch (const ActionFault&) {
        return 0;
    }
    // Drawn: the picture lies right of x 560 and below y 9; colour 5 marks
    // what it left alone.
    const std::uint8_t* pixels = screen.pixels();
    for (int y = 0; y < screenHeight; ++y) {
        const std::uint8_t* line = pixels + y * screenWidth;
        const int untouchedUpTo = y <= 9 ? screenWidth - 1 : 560;
        fuzzRequire(std::all_of(line, line + untouchedUpTo + 1, [](std::uint8_t c) { return c == 5; }),
                    "logo pixel above or left of its origin");
    }
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::atexit([] { std::remove(logoPath().c_str()); });
    return 0;
}
