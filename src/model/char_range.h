// The characters a typed field takes.
#pragma once

// A run of code page 437 codes, both ends included; the blank is always
// taken too.
struct CharRange {
    int low, high;
    constexpr bool holds(int code) const { return code >= low && code <= high; }
};

inline constexpr CharRange letterChars{65, 165};   // from "A": letters, accented ones too
inline constexpr CharRange dateChars{45, 57};      // digits, "-", "." and "/"
inline constexpr CharRange decimalChars{46, 57};   // digits, "." and "/"
inline constexpr CharRange digitChars{48, 57};
inline constexpr CharRange noChars{1, 0};          // fields that are not typed
