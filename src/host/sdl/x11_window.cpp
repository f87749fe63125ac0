#include "host/sdl/x11_window.h"

#include <SDL_syswm.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/cp437.h"
#include "model/fault.h"

#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

volatile std::sig_atomic_t ignoreErrors = 0;
Display* faultDisplay = nullptr;  // the display whose faults end the program

bool x11Info(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
           info.subsystem == SDL_SYSWM_X11;
}

// The window named by the hint on `owner`, or None.
Window checkWindow(Display* display, Window owner, Atom hint) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    Window found = None;
    if (XGetWindowProperty(display, owner, hint, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &left, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1) {
        found = *reinterpret_cast<Window*>(data);
    }
    if (data) XFree(data);
    return found;
}

[[noreturn]] void endWithDisplayFault(const char* why) {
    printFault(why);
    std::_Exit(1);
}

int onProtocolError(Display* display, XErrorEvent* error) {
    if (ignoreErrors) return 0;  // the rest of SDL's work on a window that is no more
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    char why[240];
    std::snprintf(why, sizeof why, "the display refused a request: %s", text);
    endWithDisplayFault(why);
}

int onConnectionLost(Display*) { endWithDisplayFault("lost the connection to the display"); }

}  // namespace

bool windowManagerRunning(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11Info(window, info)) return true;
    Display* display = info.info.x11.display;
    const Atom hint = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const Window root = DefaultRootWindow(display);
    const Window child = checkWindow(display, root, hint);
    if (child == None) return false;
    // A window manager that died leaves the root's hint behind; its own
    // window, naming itself, is gone with it. Reading a missing window's
    // property is an error, caught here rather than ending the program.
    XSync(display, False);
    auto* previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const bool alive = checkWindow(display, child, hint) == child;
    XSync(display, False);
    XSetErrorHandler(previous);
    return alive;
}

void setLegacyTitle(SDL_Window* window, const std::string& utf8) {
    SDL_SysWMinfo info;
    if (!x11Info(window, info)) return;
    std::string latin1;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        auto ch = decodeUtf8(utf8, pos);
        // The title's dash has no Latin-1 byte; a hyphen stands for it.
        if (ch && *ch == 0x2014) ch = U'-';
        latin1 += ch && *ch < 0x100 ? static_cast<char>(*ch) : '?';
    }
    Display* display = info.info.x11.display;
    XChangeProperty(display, info.info.x11.window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin1.data()),
                    static_cast<int>(latin1.size()));
    XChangeProperty(display, info.info.x11.window, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()),
                    static_cast<int>(utf8.size()));
    XFlush(info.info.x11.display);
}

void endOnDisplayFaults() {
    XSetErrorHandler(onProtocolError);
    XSetIOErrorHandler(onConnectionLost);
}

void watchWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11Info(window, info)) return;
    faultDisplay = info.info.x11.display;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void leavingDisplay() {
    ignoreErrors = 1;
    if (faultDisplay) XSync(faultDisplay, False);
}

bool windowDestroyed(const SDL_Event& event, SDL_Window* window) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    SDL_SysWMinfo info;
    if (!x11Info(window, info)) return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type != DestroyNotify || x.xdestroywindow.window != info.info.x11.window) return false;
    ignoreErrors = 1;
    return true;
}

bool keyLeftOf1Released(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    // TLDE, the key left of "1", has the X key code 49 with both the evdev
    // and the older xfree86 key codes.
    return x.type == KeyRelease && x.xkey.keycode == 49;
}

#else

bool keyLeftOf1Released(const SDL_Event&) { return false; }
bool windowManagerRunning(SDL_Window*) { return true; }
void setLegacyTitle(SDL_Window*, const std::string&) {}
void endOnDisplayFaults() {}
void watchWindow(SDL_Window*) {}
void leavingDisplay() {}
bool windowDestroyed(const SDL_Event&, SDL_Window*) { return false; }

#endif
