// What SDL leaves undone on an X display: whether a window manager runs
// (without one, full screen is the window's own move and resize), the title
// in the legacy WM_NAME property, and an orderly end when the window is
// destroyed by another program or the connection to the server is lost.
// On any other video driver these do nothing.
#pragma once

#include <SDL.h>

#include <string>

// Whether a window manager that follows the freedesktop.org hints looks
// after the window's screen; true where the display is not X.
bool windowManagerRunning(SDL_Window* window);

// WM_NAME in ISO 8859-1, which is what its STRING type means (SDL puts UTF-8
// bytes there): a dash becomes "-", other characters outside it "?". The
// whole title goes into _NET_WM_NAME, in UTF-8, which window managers show.
void setLegacyTitle(SDL_Window* window, const std::string& utf8);

// From now on an X protocol error or a lost connection ends the program with
// the fault message and status 1, after one line on standard error, instead
// of the X library's dump. Called before SDL starts: SDL hands the errors it
// does not expect on to the handler it found, and puts that one back when it
// closes its connections (errors of requests still under way then, such as
// the wake-up messages it sends its own window, are ignored).
void endOnDisplayFaults();

// Watches `window` for being destroyed by another program (windowDestroyed).
void watchWindow(SDL_Window* window);

// Called when the program leaves the display on its own, before and after it
// destroys the window: requests still under way for a window going away
// may fail, and must neither end the program nor print anything.
void leavingDisplay();

// Whether the X event carried by `event` says that `window` was destroyed.
// Errors that follow from using the destroyed window are ignored from then on.
bool windowDestroyed(const SDL_Event& event, SDL_Window* window);

// Whether the X event carried by `event` is the release of the key left of
// "1". Where that key is a dead key the input method takes its press, and
// the release is all that shows of it.
bool keyLeftOf1Released(const SDL_Event& event);
