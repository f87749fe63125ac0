#include "host/sdl/window_icon.h"

#include <png.h>

#include <cstddef>

extern const unsigned char windowIconPng[];
extern const std::size_t windowIconPngSize;

bool windowIcon(std::vector<std::uint32_t>& pixels, int& side) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, windowIconPng, windowIconPngSize)) return false;
    if (image.width != image.height) {
        png_image_free(&image);
        return false;
    }
    // B, G, R, A in memory: one 0xAARRGGBB value a pixel on a little-endian
    // machine, and written so on any other by the byte order below.
    image.format = PNG_FORMAT_BGRA;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    side = static_cast<int>(image.width);
    pixels.resize(bytes.size() / 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const png_byte* p = &bytes[i * 4];
        pixels[i] = std::uint32_t{p[3]} << 24 | std::uint32_t{p[2]} << 16 |
                    std::uint32_t{p[1]} << 8 | std::uint32_t{p[0]};
    }
    return true;
}
