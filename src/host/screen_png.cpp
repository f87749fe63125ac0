#include "host/screen_png.h"

#include <png.h>

#include <stdexcept>
#include <vector>

#include "model/cp437.h"

void writeScreenPng(const Screen& screen, const std::filesystem::path& file) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(screenWidth * screenHeight * 3);
    const std::uint8_t* indices = screen.pixels();
    for (int i = 0; i < screenWidth * screenHeight; ++i) {
        Rgb c = screen.rgb(indices[i]);
        rgb.insert(rgb.end(), {c.r, c.g, c.b});
    }

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = screenWidth;
    image.height = screenHeight;
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), 0, nullptr)) {
        std::string why = image.message;
        png_image_free(&image);
        throw std::runtime_error("cannot write " + file.string() + ": " + why);
    }
}

std::string screenTextDump(const Screen& screen) {
    std::string out;
    for (int row = 1; row <= textRows; ++row) {
        Bytes line;
        for (int col = 1; col <= textCols; ++col) {
            unsigned char c = screen.charAt(row, col);
            line += static_cast<char>(c == 0 ? ' ' : c);
        }
        out += cp437ToUtf8(line);
        out += '\n';
    }
    return out;
}
