#include "model/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Magnitude m > 0 as 7 significant digits without trailing zeros, in fixed
// notation while that stays readable, otherwise as d.dddE+XX.
std::string magnitudeText(double m) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6e", m);
    std::string mantissa;
    mantissa += buf[0];
    mantissa.append(buf + 2, 6);
    int exponent = std::atoi(buf + 9);
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

    if (exponent >= 7 || exponent < -7) {
        std::string out(1, mantissa[0]);
        if (mantissa.size() > 1) out += "." + mantissa.substr(1);
        char exp[8];
        std::snprintf(exp, sizeof exp, "E%+03d", exponent);
        return out + exp;
    }
    int intDigits = exponent + 1;
    int n = static_cast<int>(mantissa.size());
    if (intDigits <= 0) return "." + std::string(-intDigits, '0') + mantissa;
    if (intDigits >= n) return mantissa + std::string(intDigits - n, '0');
    return mantissa.substr(0, intDigits) + "." + mantissa.substr(intDigits);
}

}  // namespace

Bytes numberText(float x) {
    double value = x;
    if (value == 0) return " 0";
    if (std::isnan(value)) return " NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : " Inf";
    return (value < 0 ? "-" : " ") + magnitudeText(std::fabs(value));
}

Bytes printedNumber(float x) { return numberText(x) + " "; }

Bytes patternText(float x, std::string_view pattern) {
    int width = static_cast<int>(pattern.size());
    int decimals = 0;
    auto point = pattern.find('.');
    if (point != std::string_view::npos) decimals = width - static_cast<int>(point) - 1;
    // A value halfway between two shown values rounds away from zero (6.125
    // shows as 6.13); printf alone would round it to the even digit.
    double value = x;
    const double scale = std::pow(10.0, decimals);
    if (std::fabs(value * scale) < 0x1p52) value = std::round(value * scale) / scale;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f", width, decimals, value);
    Bytes text = buf;
    if (static_cast<int>(text.size()) > width) return "%" + text;
    return text;
}

float textValue(std::string_view s) {
    std::string number;
    bool seenPoint = false;
    for (char c : s) {
        if (c == ' ') continue;
        if (c >= '0' && c <= '9') {
            number += c;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
            number += c;
        } else {
            break;
        }
    }
    bool anyDigit = number.find_first_of("0123456789") != std::string::npos;
    if (!anyDigit) return 0;
    return static_cast<float>(std::strtod(number.c_str(), nullptr));
}

Bytes trimLeft(std::string_view s) {
    auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return Bytes(s.substr(first));
}

float roundTo2(float x) {
    double scaled = static_cast<double>(x) * 100.0 + 0.5;
    return static_cast<float>(std::floor(scaled) / 100.0);
}
