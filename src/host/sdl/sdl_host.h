// The host with a real window: the screen shown scaled by a whole factor,
// keys from the keyboard, tones through the sound card.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/clock_date.h"
#include "host/host.h"

class SdlHost : public Host {
public:
    // Opens the window, or gives nothing when there is no display to show it
    // on (`why` then says what failed). A window nobody can see counts as a
    // failure unless SDL_VIDEODRIVER asked for such a driver.
    static std::unique_ptr<SdlHost> open(std::string* why = nullptr);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    Key nextKey(const Screen& screen) override;
    void tone(int hz, int ticks) override;
    std::string today() override { return clockDate(); }
    void leaveGraphics() override;

private:
    SdlHost() = default;
    bool create(std::string& why);
    void startAudio();
    bool screenChanged(const Screen& screen) const;
    void takeScreen(const Screen& screen);
    void uploadTexture();
    void present();
    void handle(const SDL_Event& event);
    bool textFollows();
    void toggleFullscreen();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SDL_AudioDeviceID audio_ = 0;
    int audioRate_ = 0;
    bool audioTried_ = false;
    bool shown_ = false;

    // What the window shows now, to present only when the screen changed.
    std::vector<std::uint8_t> shownPixels_;
    std::array<std::uint32_t, 16> shownPalette_{};
    std::array<std::uint32_t, 16> shownRgb_{};  // 0xRRGGBB of each palette entry
    bool havePicture_ = false;

    std::deque<Key> pending_;
};
