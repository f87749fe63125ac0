// How SDL's keyboard events become the program's keys. Printable characters
// come only from text input (so dead keys, AltGr and compose work), control
// and movement keys only from key presses, so no key arrives twice.
#pragma once

#include <SDL.h>

#include <string_view>
#include <vector>

#include "model/keys.h"

// The meaning of one key press: a control or movement key, the fullscreen
// toggle (Alt+Enter, F11), or nothing when the press types a character
// (that comes as text) or has no key of its own. `typesText` tells whether a
// text event came with the press: the keypad's digit keys move the cursor
// only when they type nothing (NumLock off, or Shift with NumLock on).
KeyPress translateKeyPress(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod, bool typesText);

// Whether a key press may type a digit or point instead of being a key of
// its own, so that the caller has to look for the text that follows it.
bool keypadDigitKey(SDL_Scancode scancode);

// The keys of one text input event, in order: each character as its code
// page 437 byte. Characters code page 437 lacks, control characters and
// broken UTF-8 are dropped.
std::vector<Key> keysFromText(std::string_view utf8);
