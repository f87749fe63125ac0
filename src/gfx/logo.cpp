// The logo picture: a text file holding "width,height" and then one character
// per pixel, bottom row first, each character's code minus 64 a colour.
#include "gfx/logo.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "model/fault.h"

namespace {

// Larger pictures are taken for a damaged file rather than read.
constexpr long maxLogoSide = 4096;

class HeaderReader {
public:
    explicit HeaderReader(std::istream& in) : in_(in) {}

    int peek() { return in_.peek(); }
    void take() { in_.get(); }

    void skip(std::string_view chars) {
        while (peek() != EOF && chars.find(static_cast<char>(peek())) != std::string_view::npos)
            take();
    }

    // A whole number in decimal digits, at most maxLogoSide.
    long size(const char* what) {
        if (peek() == '-') throw ActionFault(std::string("logo ") + what + " is negative");
        if (peek() == '+') take();
        long value = 0;
        bool anyDigit = false;
        while (peek() >= '0' && peek() <= '9') {
            value = value * 10 + (peek() - '0');
            if (value > maxLogoSide)
                throw ActionFault(std::string("logo ") + what + " is too large");
            anyDigit = true;
            take();
        }
        if (!anyDigit) throw ActionFault(std::string("logo ") + what + " is not a number");
        return value;
    }

private:
    std::istream& in_;
};

// Picture value to palette index: black, the panel's light edge and its face
// take the places of 0, 15 and 7.
int logoColor(unsigned char code) {
    int value = (static_cast<int>(code) - 64) & 15;
    switch (value) {
        case 0: return 7;
        case 15: return 9;
        case 7: return 1;
        default: return value;
    }
}

// The origin of a pixel, to the nearest whole pixel; far-off origins are
// held where every pixel is clipped anyway.
long originPixel(float v) {
    double r = std::nearbyint(double(v));
    if (!(r > -1e7)) return -10000000;
    if (!(r < 1e7)) return 10000000;
    return static_cast<long>(r);
}

}  // namespace

void drawLogo(Screen& screen, const std::filesystem::path& fileName, float originX, float originY) {
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw ActionFault("cannot open the logo file " + fileName.string());

    HeaderReader header(in);
    header.skip(" \t\r\n");
    const long width = header.size("width");
    header.skip(" \t");
    if (header.peek() == ',') header.take();
    header.skip(" \t\r\n");
    const long height = header.size("height");
    header.skip(" \t");
    // The header ends with CR LF, a lone LF (or CR), or the end of the file.
    if (header.peek() == '\r') {
        header.take();
        if (header.peek() == '\n') header.take();
    } else if (header.peek() == '\n') {
        header.take();
    } else if (header.peek() != EOF) {
        throw ActionFault("logo header is not two whole numbers");
    }

    std::string body(static_cast<std::size_t>(width * height), '\0');
    in.read(body.data(), static_cast<std::streamsize>(body.size()));
    if (static_cast<std::size_t>(in.gcount()) != body.size())
        throw ActionFault("logo file is shorter than its picture");

    const long x0 = originPixel(originX), y0 = originPixel(originY);
    std::size_t next = 0;
    for (long r = height; r >= 1; --r) {
        for (long c = 1; c <= width; ++c) {
            int color = logoColor(static_cast<unsigned char>(body[next++]));
            long x = x0 + c, y = y0 + r;
            if (x >= 0 && x < screenWidth && y >= 0 && y < screenHeight)
                screen.setPixel(static_cast<int>(x), static_cast<int>(y), color);
        }
    }
}

std::optional<std::filesystem::path> findLogo(bool useInstalled) {
    namespace fs = std::filesystem;
    std::error_code ec;
    auto present = [&ec](const fs::path& p) { return fs::is_regular_file(p, ec); };

    if (present(logoFileName)) return fs::path(logoFileName);
    if (!useInstalled) return std::nullopt;

    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::nullopt;
    const fs::path exeDir = exe.parent_path();
    for (const fs::path& candidate :
         {exeDir / logoFileName, exeDir / ".." / "share" / "ascensores" / logoFileName}) {
        if (present(candidate)) return candidate.lexically_normal();
    }
    return std::nullopt;
}
