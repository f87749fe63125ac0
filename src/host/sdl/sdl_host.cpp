#include "host/sdl/sdl_host.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/sdl/sdl_keys.h"
#include "host/sdl/tone_wave.h"
#include "model/cp437.h"

namespace {

constexpr const char* windowTitle = "Ascensores - Dimensionado de la instalaci\xA2n";
constexpr Sint16 toneAmplitude = 6000;

// A driver that shows nothing (evdev is the dummy one reading the console's
// keyboard); acceptable only when the user chose it.
bool invisibleDriver(const char* driver) {
    return SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0 ||
           SDL_strcasecmp(driver, "evdev") == 0;
}

bool driverRequested(const char* driver) {
    const char* wanted = SDL_getenv("SDL_VIDEODRIVER");
    return wanted != nullptr && SDL_strcasestr(wanted, driver) != nullptr;
}

// The largest whole factor at which the screen fits the usable desktop.
int windowScale() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
    int scale = std::min(usable.w / screenWidth, usable.h / screenHeight);
    return std::max(scale, 1);
}

}  // namespace

std::unique_ptr<SdlHost> SdlHost::open(std::string* why) {
    std::unique_ptr<SdlHost> host(new SdlHost);
    std::string reason;
    if (!host->create(reason)) {
        if (why) *why = reason;
        return nullptr;
    }
    return host;
}

bool SdlHost::create(std::string& why) {
    // The software renderer without framebuffer acceleration puts the first
    // frame up far sooner than the OpenGL one, and the picture is small.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Sound starts on its own later: a combined start fails where there is
    // no sound device.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        why = std::string("no display: ") + SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || (invisibleDriver(driver) && !driverRequested(driver))) {
        why = std::string("no display, only the video driver ") + (driver ? driver : "(none)");
        return false;
    }

    const int scale = windowScale();
    const std::string title = cp437ToUtf8(windowTitle);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               screenWidth * scale, screenHeight * scale,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE |
                                   SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        why = std::string("no window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, screenWidth, screenHeight);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (renderer_ == nullptr) {
        why = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    // Whole-factor scaling keeps every pixel square; the rest stays black.
    SDL_RenderSetLogicalSize(renderer_, screenWidth, screenHeight);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 screenWidth, screenHeight);
    if (texture_ == nullptr) {
        why = std::string("no texture: ") + SDL_GetError();
        return false;
    }
    SDL_StartTextInput();
    return true;
}

SdlHost::~SdlHost() {
    if (audio_ != 0) SDL_CloseAudioDevice(audio_);
    leaveGraphics();
    SDL_Quit();
}

void SdlHost::leaveGraphics() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    texture_ = nullptr;
    renderer_ = nullptr;
    window_ = nullptr;
}

void SdlHost::startAudio() {
    audioTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // run silently
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    SDL_AudioSpec have{};
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (audio_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    audioRate_ = have.freq;
    SDL_PauseAudioDevice(audio_, 0);
}

void SdlHost::tone(int hz, int ticks) {
    if (audio_ == 0) return;
    const std::vector<std::int16_t> wave = squareWave(hz, ticks, audioRate_, toneAmplitude);
    const auto bytes = static_cast<Uint32>(wave.size() * sizeof(std::int16_t));
    // Tones refused in quick succession (a held key) would pile up and go on
    // sounding long after; keep at most about one more queued.
    if (bytes == 0 || SDL_GetQueuedAudioSize(audio_) >= bytes) return;
    SDL_QueueAudio(audio_, wave.data(), bytes);
}

bool SdlHost::screenChanged(const Screen& screen) const {
    if (!havePicture_) return true;
    for (int i = 0; i < 16; ++i) {
        if (screen.paletteValue(i) != shownPalette_[i]) return true;
    }
    return std::memcmp(screen.pixels(), shownPixels_.data(), shownPixels_.size()) != 0;
}

void SdlHost::takeScreen(const Screen& screen) {
    shownPixels_.assign(screen.pixels(), screen.pixels() + screenWidth * screenHeight);
    for (int i = 0; i < 16; ++i) {
        shownPalette_[i] = screen.paletteValue(i);
        // The palette's colours, computed the same way the headless PNG does.
        const Rgb c = screen.rgb(i);
        shownRgb_[i] = (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | Uint32{c.b};
    }
    havePicture_ = true;
    uploadTexture();
}

void SdlHost::uploadTexture() {
    if (!texture_ || !havePicture_) return;
    void* data = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, nullptr, &data, &pitch) != 0) return;
    for (int y = 0; y < screenHeight; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(data) + y * pitch);
        const std::uint8_t* source = shownPixels_.data() + y * screenWidth;
        for (int x = 0; x < screenWidth; ++x) row[x] = shownRgb_[source[x] & 15];
    }
    SDL_UnlockTexture(texture_);
}

void SdlHost::present() {
    if (!renderer_ || !havePicture_) return;
    if (!shown_) {
        // The window appears with its first picture, never empty.
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
        shown_ = true;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void SdlHost::toggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    present();
}

// Whether the next event waiting is text input: a press that types comes as
// a key event directly followed by its text.
bool SdlHost::textFollows() {
    SDL_PumpEvents();
    SDL_Event next;
    return SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
           next.type == SDL_TEXTINPUT;
}

void SdlHost::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: throw EndOfInput{};
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: throw EndOfInput{};
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED: present(); break;
                default: break;
            }
            break;
        case SDL_RENDER_DEVICE_RESET:
            // The texture went with the old device: make it again.
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888,
                                         SDL_TEXTUREACCESS_STREAMING, screenWidth, screenHeight);
            uploadTexture();
            present();
            break;
        case SDL_RENDER_TARGETS_RESET: present(); break;
        case SDL_KEYDOWN: {
            const SDL_Keysym& k = event.key.keysym;
            KeyPress press = translateKeyPress(k.sym, k.scancode, k.mod,
                                               keypadDigitKey(k.scancode) && textFollows());
            if (press.kind == KeyPress::Kind::key) {
                pending_.push_back(press.key);
            } else if (press.kind == KeyPress::Kind::toggleFullscreen && !event.key.repeat) {
                toggleFullscreen();
            }
            break;
        }
        case SDL_TEXTINPUT:
            for (Key& key : keysFromText(event.text.text)) pending_.push_back(std::move(key));
            break;
        default: break;
    }
}

Key SdlHost::nextKey(const Screen& screen) {
    if (!window_) throw EndOfInput{};
    if (screenChanged(screen)) {
        takeScreen(screen);
        present();
    }
    if (!audioTried_) startAudio();  // after the first frame, so it never delays it
    while (pending_.empty()) {
        SDL_Event event;
        if (SDL_WaitEvent(&event) == 0) throw EndOfInput{};
        handle(event);
    }
    Key key = std::move(pending_.front());
    pending_.pop_front();
    return key;
}
