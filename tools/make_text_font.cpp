// Build-time tool: reads a gzip-compressed PSF1 console font with a Unicode
// table and writes the C++ table of 8x16 glyphs for the 256 code page 437
// bytes. A byte whose character the font lacks gets a solid cell.
//
//   make_text_font FONT.psf.gz OUT.cpp

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include "model/cp437.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_text_font FONT.psf.gz OUT.cpp\n");
        return 2;
    }
    gzFile in = gzopen(argv[1], "rb");
    if (!in) {
        std::fprintf(stderr, "make_text_font: cannot open %s\n", argv[1]);
        return 1;
    }
    std::vector<unsigned char> data;
    unsigned char buf[65536];
    int n;
    while ((n = gzread(in, buf, sizeof buf)) > 0) data.insert(data.end(), buf, buf + n);
    gzclose(in);

    if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04) {
        std::fprintf(stderr, "make_text_font: not a PSF1 font\n");
        return 1;
    }
    int mode = data[2];
    int height = data[3];
    int glyphCount = (mode & 1) ? 512 : 256;
    bool hasTable = (mode & 2) != 0;
    std::size_t glyphBytes = static_cast<std::size_t>(glyphCount) * height;
    if (height != 16 || !hasTable || data.size() < 4 + glyphBytes) {
        std::fprintf(stderr, "make_text_font: need an 8x16 PSF1 font with a Unicode table\n");
        return 1;
    }

    std::map<char32_t, int> glyphOf;
    std::size_t pos = 4 + glyphBytes;
    for (int glyph = 0; glyph < glyphCount && pos + 1 < data.size(); ++glyph) {
        bool inSequence = false;
        while (pos + 1 < data.size()) {
            unsigned value = data[pos] | (data[pos + 1] << 8);
            pos += 2;
            if (value == 0xFFFF) break;
            if (value == 0xFFFE) inSequence = true;
            if (!inSequence) glyphOf.emplace(value, glyph);
        }
    }

    std::FILE* out = std::fopen(argv[2], "w");
    if (!out) {
        std::fprintf(stderr, "make_text_font: cannot write %s\n", argv[2]);
        return 1;
    }
    std::fprintf(out, "// Generated from %s by make_text_font; do not edit.\n", argv[1]);
    std::fprintf(out, "#include \"gfx/text_font.h\"\n\nnamespace {\n");
    std::fprintf(out, "const std::uint8_t glyphs[256][16] = {\n");
    for (int byte = 0; byte < 256; ++byte) {
        char32_t ch = cp437ToUnicode(static_cast<unsigned char>(byte));
        auto found = glyphOf.find(ch);
        std::fprintf(out, "    {");
        for (int row = 0; row < 16; ++row) {
            unsigned bits = 0xFF;
            if (found != glyphOf.end()) bits = data[4 + found->second * 16 + row];
            std::fprintf(out, "0x%02X%s", bits, row < 15 ? "," : "");
        }
        std::fprintf(out, "},  // 0x%02X U+%04X%s\n", byte, static_cast<unsigned>(ch),
                     found == glyphOf.end() ? " (solid)" : "");
    }
    std::fprintf(out, "};\n}  // namespace\n\n");
    std::fprintf(out,
                 "const std::uint8_t* textGlyph(unsigned char byte) { return glyphs[byte]; }\n");
    std::fclose(out);
    return 0;
}
