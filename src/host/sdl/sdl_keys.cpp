#include "host/sdl/sdl_keys.h"

#include <optional>

#include "model/cp437.h"

namespace {

// Byte 0 followed by the keyboard's scan code.
Key extended(unsigned char scan) { return Key{'\0', static_cast<char>(scan)}; }

// The keypad's movement keys, for presses that type no digit.
std::optional<Key> keypadMovement(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_KP_8: return extended('H');
        case SDL_SCANCODE_KP_2: return extended('P');
        case SDL_SCANCODE_KP_4: return extended('K');
        case SDL_SCANCODE_KP_6: return extended('M');
        case SDL_SCANCODE_KP_7: return extended('G');
        case SDL_SCANCODE_KP_1: return extended('O');
        case SDL_SCANCODE_KP_9: return extended('I');
        case SDL_SCANCODE_KP_3: return extended('Q');
        case SDL_SCANCODE_KP_0: return extended('R');
        case SDL_SCANCODE_KP_PERIOD: return extended('S');
        default: return std::nullopt;
    }
}

std::optional<Key> mainKey(SDL_Keycode sym) {
    switch (sym) {
        case SDLK_RETURN:
        case SDLK_RETURN2: return Key(1, '\r');
        case SDLK_ESCAPE: return Key(1, '\x1B');
        case SDLK_BACKSPACE: return Key(1, '\b');
        case SDLK_TAB: return Key(1, '\t');
        case SDLK_LEFT: return extended('K');
        case SDLK_RIGHT: return extended('M');
        case SDLK_UP: return extended('H');
        case SDLK_DOWN: return extended('P');
        case SDLK_DELETE: return extended('S');
        case SDLK_HOME: return extended('G');
        case SDLK_END: return extended('O');
        case SDLK_INSERT: return extended('R');
        case SDLK_PAGEUP: return extended('I');
        case SDLK_PAGEDOWN: return extended('Q');
        case SDLK_F12: return extended(0x86);
        default: break;
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F10) {
        return extended(static_cast<unsigned char>(';' + (sym - SDLK_F1)));
    }
    return std::nullopt;
}

}  // namespace

bool keypadDigitKey(SDL_Scancode scancode) {
    return (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0) ||
           scancode == SDL_SCANCODE_KP_PERIOD;
}

KeyPress translateKeyPress(SDL_Keycode sym, SDL_Scancode scancode, Uint16 mod, bool typesText) {
    const bool enter = sym == SDLK_RETURN || sym == SDLK_RETURN2 ||
                       scancode == SDL_SCANCODE_KP_ENTER;
    if (sym == SDLK_F11 || (enter && (mod & KMOD_ALT))) {
        return {KeyPress::Kind::toggleFullscreen, {}};
    }
    if (scancode == SDL_SCANCODE_KP_ENTER) return {KeyPress::Kind::key, Key(1, '\r')};
    if (keypadDigitKey(scancode)) {
        // The NumLock state SDL reports can lag behind the keyboard's; the
        // text that comes with the press is what counts.
        if (typesText) return {};
        if (auto key = keypadMovement(scancode)) return {KeyPress::Kind::key, *key};
        return {};  // the keypad's 5 moves nothing
    }
    if (auto key = mainKey(sym)) return {KeyPress::Kind::key, *key};
    return {};
}

std::vector<Key> keysFromText(std::string_view utf8) {
    std::vector<Key> keys;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::optional<char32_t> ch = decodeUtf8(utf8, pos);
        if (!ch || *ch < 0x20 || *ch == 0x7F) continue;
        if (auto byte = unicodeToCp437(*ch)) keys.emplace_back(1, static_cast<char>(*byte));
    }
    return keys;
}
