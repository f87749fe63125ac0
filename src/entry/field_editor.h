// The one line editor of the form: overwrite mode in a run of text cells,
// ended by Enter or Escape.
#pragma once

#include "app/session.h"

// On return exitKey is "\r" or "\x1b"; text holds the edit (or the old text
// after Escape) without trailing blanks.
void fieldEditor(Session& session, Bytes& text, Bytes& exitKey, int lowCode, int highCode,
                 int row, int col, int length, int editColor, int cursorColor, int restColor);
