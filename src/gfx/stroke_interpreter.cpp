// The turtle-graphics stroke interpreter behind the stroke font: relative and
// absolute pen moves, blank moves, scale, rotation and colour. The pen keeps
// its state from one run to the next.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <optional>

#include "gfx/screen.h"

namespace {

// Pen coordinates and numbers are held within these bounds, so no command
// string can make them infinite or overflow an int.
constexpr double maxNumber = 1e9;
// Lines whose end points lie within this distance of the screen are drawn
// as they are; longer ones are first cut down to the screen.
constexpr double directLimit = 8192;

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool done() const { return pos_ >= text_.size(); }
    char peek() const { return done() ? '\0' : upper(text_[pos_]); }
    char take() { return done() ? '\0' : upper(text_[pos_++]); }

    void skipBlanks() {
        while (!done() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }

    // An optional decimal number, blanks before it skipped; a sign and a
    // fractional part are accepted. Nothing when no digit follows.
    std::optional<double> number() {
        skipBlanks();
        std::size_t start = pos_;
        double sign = 1;
        if (!done() && (text_[pos_] == '-' || text_[pos_] == '+')) {
            if (text_[pos_] == '-') sign = -1;
            ++pos_;
        }
        double value = 0;
        bool anyDigit = false;
        while (!done() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            value = std::min(value * 10 + (text_[pos_] - '0'), maxNumber);
            anyDigit = true;
            ++pos_;
        }
        if (!done() && text_[pos_] == '.') {
            ++pos_;
            double unit = 0.1;
            while (!done() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
                value += (text_[pos_] - '0') * unit;
                unit /= 10;
                anyDigit = true;
                ++pos_;
            }
        }
        if (!anyDigit) {
            pos_ = start;
            return std::nullopt;
        }
        return sign * value;
    }

private:
    static char upper(char c) {
        return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

double bounded(double v) { return std::clamp(v, -maxNumber, maxNumber); }

int nearestPixel(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// Cuts the segment down to a margin around the screen (Liang-Barsky); false
// when none of it is near the screen.
bool clipToScreen(double& x1, double& y1, double& x2, double& y2) {
    const double left = -2, top = -2, right = screenWidth + 1, bottom = screenHeight + 1;
    double t0 = 0, t1 = 1;
    double dx = x2 - x1, dy = y2 - y1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        double t = q[i] / p[i];
        if (p[i] < 0) {
            t0 = std::max(t0, t);
        } else {
            t1 = std::min(t1, t);
        }
        if (t0 > t1) return false;
    }
    double nx1 = x1 + t0 * dx, ny1 = y1 + t0 * dy;
    double nx2 = x1 + t1 * dx, ny2 = y1 + t1 * dy;
    x1 = nx1;
    y1 = ny1;
    x2 = nx2;
    y2 = ny2;
    return true;
}

void strokeLine(Screen& screen, double x1, double y1, double x2, double y2, int color) {
    auto near = [](double v, int size) { return v > -directLimit && v < size + directLimit; };
    bool direct = near(x1, screenWidth) && near(x2, screenWidth) && near(y1, screenHeight) &&
                  near(y2, screenHeight);
    if (!direct && !clipToScreen(x1, y1, x2, y2)) return;
    screen.drawLine(nearestPixel(x1), nearestPixel(y1), nearestPixel(x2), nearestPixel(y2), color);
}

// Unit step of a relative move command; nothing for other letters.
std::optional<std::pair<int, int>> moveDirection(char command) {
    switch (command) {
        case 'U': return std::pair{0, -1};
        case 'D': return std::pair{0, 1};
        case 'L': return std::pair{-1, 0};
        case 'R': return std::pair{1, 0};
        case 'E': return std::pair{1, -1};
        case 'F': return std::pair{1, 1};
        case 'G': return std::pair{-1, 1};
        case 'H': return std::pair{-1, -1};
        default: return std::nullopt;
    }
}

}  // namespace

void Screen::runStrokes(std::string_view commands) {
    Reader in(commands);
    bool blank = false;  // a "B" waits for its move
    while (!in.done()) {
        char command = in.take();
        if (command == 'B') {
            blank = true;
            continue;
        }
        bool draw = !blank;
        blank = false;

        if (auto step = moveDirection(command)) {
            double count = in.number().value_or(1);
            double unit = pen_.scale / 4;
            double dx = step->first * count * unit;
            double dy = step->second * count * unit;
            if (pen_.angle != 0) {
                // Positive angles turn anticlockwise as seen on the screen.
                double a = pen_.angle * std::numbers::pi / 180;
                double c = std::cos(a), s = std::sin(a);
                double rx = dx * c + dy * s;
                double ry = dy * c - dx * s;
                dx = rx;
                dy = ry;
            }
            double nx = bounded(pen_.x + dx), ny = bounded(pen_.y + dy);
            if (draw) strokeLine(*this, pen_.x, pen_.y, nx, ny, pen_.color);
            pen_.x = nx;
            pen_.y = ny;
        } else if (command == 'M') {
            auto x = in.number();
            in.skipBlanks();
            if (!x || in.peek() != ',') continue;
            in.take();
            auto y = in.number();
            if (!y) continue;
            double nx = bounded(*x), ny = bounded(*y);
            if (draw) strokeLine(*this, pen_.x, pen_.y, nx, ny, pen_.color);
            pen_.x = nx;
            pen_.y = ny;
        } else if (command == 'S') {
            if (auto n = in.number()) pen_.scale = std::max(*n, 0.0);
        } else if (command == 'T') {
            if (in.peek() != 'A') continue;
            in.take();
            if (auto n = in.number()) pen_.angle = std::fmod(*n, 360.0);
        } else if (command == 'C') {
            if (auto n = in.number()) pen_.color = static_cast<int>(std::floor(*n)) & 15;
        } else {
            // Anything else is passed over together with its number.
            in.number();
        }
    }
}
