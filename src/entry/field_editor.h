// The one line editor of the form: overwrite mode in a run of text cells,
// ended by Enter or Escape.
#pragma once

#include "entry/session.h"

// The characters a field takes, by code page 437 code, both ends included;
// the blank is always taken too.
struct CharRange {
    int low, high;
    bool holds(int code) const { return code >= low && code <= high; }
};

inline constexpr CharRange letterChars{65, 165};   // from "A": letters, accented ones too
inline constexpr CharRange dateChars{45, 57};      // digits, "-", "." and "/"
inline constexpr CharRange decimalChars{46, 57};   // digits, "." and "/"
inline constexpr CharRange digitChars{48, 57};

// Where a field sits on the text grid: its first cell and how many it has.
struct FieldPlace {
    int row, col, length;
};

// What an edit left: the text without trailing blanks (after Escape the old
// text, which may be longer than the field), and whether Escape ended it.
struct Edit {
    Bytes text;
    bool escaped = false;
};

Edit editField(Session& session, const Bytes& text, CharRange accepted, FieldPlace place);
