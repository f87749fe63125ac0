// The browser's keyboard translation: which keydown events (event.key,
// event.code and the modifiers) become which of the program's keys, which
// are left to the browser, and which toggle full screen.
#include <gtest/gtest.h>

#include "host/web/web_keys.h"

namespace {

using K = KeyPress::Kind;

struct WebKeyCase {
    const char* name;
    const char* key;
    const char* code;
    BrowserModifiers modifiers;
    K kind;
    Key expected;
};

constexpr BrowserModifiers none{};
constexpr BrowserModifiers alt{true, false, false};
constexpr BrowserModifiers ctrl{false, true, false};
constexpr BrowserModifiers altGr{true, true, false};
constexpr BrowserModifiers meta{false, false, true};

const WebKeyCase cases[] = {
    // Control and movement keys as the PC keyboard gives them.
    {"Enter", "Enter", "Enter", none, K::key, "\r"},
    {"keypad Enter", "Enter", "NumpadEnter", none, K::key, "\r"},
    {"Escape", "Escape", "Escape", none, K::key, "\x1B"},
    {"Backspace", "Backspace", "Backspace", none, K::key, "\b"},
    {"Tab", "Tab", "Tab", none, K::key, "\t"},
    {"ArrowLeft", "ArrowLeft", "ArrowLeft", none, K::key, extendedKey('K')},
    {"ArrowRight", "ArrowRight", "ArrowRight", none, K::key, extendedKey('M')},
    {"ArrowUp", "ArrowUp", "ArrowUp", none, K::key, extendedKey('H')},
    {"ArrowDown", "ArrowDown", "ArrowDown", none, K::key, extendedKey('P')},
    {"Delete", "Delete", "Delete", none, K::key, extendedKey('S')},
    {"Home", "Home", "Home", none, K::key, extendedKey('G')},
    {"End", "End", "End", none, K::key, extendedKey('O')},
    {"Insert", "Insert", "Insert", none, K::key, extendedKey('R')},
    {"PageUp", "PageUp", "PageUp", none, K::key, extendedKey('I')},
    {"PageDown", "PageDown", "PageDown", none, K::key, extendedKey('Q')},
    {"keypad 4 without NumLock", "ArrowLeft", "Numpad4", none, K::key, extendedKey('K')},
    {"F1", "F1", "F1", none, K::key, extendedKey('\x3B')},
    {"F2", "F2", "F2", none, K::key, extendedKey('\x3C')},
    {"F10", "F10", "F10", none, K::key, extendedKey('\x44')},
    {"F12", "F12", "F12", none, K::key, extendedKey('\x86')},
    // Typed characters through the code page 437 table.
    {"letter", "g", "KeyG", none, K::key, "g"},
    {"capital", "G", "KeyG", none, K::key, "G"},
    {"keypad digit with NumLock", "7", "Numpad7", none, K::key, "7"},
    {"slash", "/", "Slash", none, K::key, "/"},
    {"apostrophe", "'", "Quote", none, K::key, "'"},
    {"space", " ", "Space", none, K::key, " "},
    {"N with tilde", "\xC3\x91", "Semicolon", none, K::key, "\xA5"},
    {"n with tilde", "\xC3\xB1", "Semicolon", none, K::key, "\xA4"},
    {"a acute from a dead key", "\xC3\xA1", "KeyA", none, K::key, "\xA0"},
    {"ordinal on its own key", "\xC2\xBA", "IntlBackslash", none, K::key, "\xA7"},
    {"AltGr character", "@", "Digit2", altGr, K::key, "@"},
    // The key left of 1: its scan code, then what the layout typed on it.
    {"left of 1, Spanish", "\xC2\xBA", "Backquote", none, K::key, Key("\0\x29\xA7", 3)},
    {"left of 1, Spanish shifted", "\xC2\xAA", "Backquote", none, K::key, Key("\0\x29\xA6", 3)},
    {"left of 1, US", "`", "Backquote", none, K::key, Key("\0\x29`", 3)},
    {"left of 1, dead key", "Dead", "Backquote", none, K::key, Key("\0\x29", 2)},
    // Full screen.
    {"F11", "F11", "F11", none, K::toggleFullscreen, ""},
    {"Alt+Enter", "Enter", "Enter", alt, K::toggleFullscreen, ""},
    // Left to the browser and the system.
    {"dead key", "Dead", "BracketLeft", none, K::none, ""},
    {"Shift alone", "Shift", "ShiftLeft", none, K::none, ""},
    {"Ctrl+R", "r", "KeyR", ctrl, K::none, ""},
    {"Ctrl+Tab", "Tab", "Tab", ctrl, K::none, ""},
    {"Meta+Q", "q", "KeyQ", meta, K::none, ""},
    {"character outside code page 437", "\xE2\x82\xAC", "KeyE", altGr, K::none, ""},
    {"emoji", "\xF0\x9F\x98\x80", "", none, K::none, ""},
    {"unknown named key", "AudioVolumeUp", "AudioVolumeUp", none, K::none, ""},
    {"F13", "F13", "F13", none, K::none, ""},
    {"F0", "F0", "", none, K::none, ""},
    {"F01", "F01", "", none, K::none, ""},
    {"broken UTF-8", "\xC3", "", none, K::none, ""},
    {"control character", "\x7F", "", none, K::none, ""},
};

class WebKeys : public testing::TestWithParam<WebKeyCase> {};

TEST_P(WebKeys, Translates) {
    const WebKeyCase& c = GetParam();
    const KeyPress press = translateBrowserKey(c.key, c.code, c.modifiers);
    EXPECT_EQ(press.kind, c.kind);
    EXPECT_EQ(press.key, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Presses, WebKeys, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<WebKeyCase>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace
