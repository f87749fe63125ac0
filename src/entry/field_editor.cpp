// The one line editor of the form. It edits a fixed run of text cells in
// overwrite mode and knows nothing about what the text means.
#include "entry/field_editor.h"

#include <algorithm>

namespace {

// The working text in editColor, then the cursor cell in cursorColor; a blank
// under the cursor is shown as "_" so the user sees where the cursor is.
void showField(Screen& screen, const Bytes& working, int row, int col, int cursorPos,
               int editColor, int cursorColor) {
    screen.moveCursor(row, col);
    screen.setTextColor(editColor);
    screen.writeText(working);
    char under = working[cursorPos - 1];
    screen.moveCursor(row, col + cursorPos - 1);
    screen.setTextColor(cursorColor);
    screen.writeText(Bytes(1, under == ' ' ? '_' : under));
}

}  // namespace

void fieldEditor(Session& session, Bytes& text, Bytes& exitKey, int lowCode, int highCode,
                 int row, int col, int length, int editColor, int cursorColor, int restColor) {
    // A field always has at least one cell, so the cursor has somewhere to be.
    length = std::max(length, 1);
    const Bytes oldText = text;
    Bytes working = (text + Bytes(length, ' ')).substr(0, length);
    int cursorPos = 1;
    Screen& screen = session.screen;

    Key key;
    for (;;) {
        showField(screen, working, row, col, cursorPos, editColor, cursorColor);
        key = session.host.nextKey(screen);
        if (key.size() >= 2) {
            switch (key[1]) {
                case scanRight:
                    if (cursorPos < length) ++cursorPos;
                    break;
                case scanLeft:
                    if (cursorPos > 1) --cursorPos;
                    break;
                case scanDelete:
                    working.erase(cursorPos - 1, 1);
                    working += ' ';
                    break;
                default:
                    break;
            }
            continue;
        }
        if (key.empty()) continue;
        const int code = static_cast<unsigned char>(key[0]);
        if (code == backspaceKey) {
            if (cursorPos > 1) {
                --cursorPos;
                working[cursorPos - 1] = ' ';
            }
        } else if ((code >= lowCode && code <= highCode) || code == ' ') {
            working[cursorPos - 1] = key[0];
            if (cursorPos < length) ++cursorPos;
        }
        if (key[0] == enterKey || key[0] == escapeKey) break;
    }

    // Escape brings back the old text exactly, even one longer than the field.
    Bytes shown = key[0] == escapeKey ? oldText : working;
    if (static_cast<int>(shown.size()) < length) shown += Bytes(length - shown.size(), ' ');
    screen.moveCursor(row, col);
    screen.setTextColor(restColor);
    screen.writeText(shown);

    text = key[0] == escapeKey ? oldText : working;
    text.erase(text.find_last_not_of(' ') + 1);
    exitKey = key;
}
