#!/usr/bin/env python3
"""Prints "shown" when the pointer's cursor on the X display has any visible
pixel, "hidden" when every pixel is transparent (XFixes reads the cursor the
server shows at the pointer). With the argument "shape" it prints the
cursor's serial number instead, which is the same for the same cursor shape
and differs between shapes. Used by the window tests."""
import ctypes
import ctypes.util
import sys


class CursorImage(ctypes.Structure):
    _fields_ = [
        ("x", ctypes.c_short),
        ("y", ctypes.c_short),
        ("width", ctypes.c_ushort),
        ("height", ctypes.c_ushort),
        ("xhot", ctypes.c_ushort),
        ("yhot", ctypes.c_ushort),
        ("cursor_serial", ctypes.c_ulong),
        ("pixels", ctypes.POINTER(ctypes.c_ulong)),
        ("atom", ctypes.c_ulong),
        ("name", ctypes.c_char_p),
    ]


def main():
    xlib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    xfixes = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
    xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]

    display = xlib.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    image = xfixes.XFixesGetCursorImage(display)
    if not image:
        sys.exit("the display gives no cursor image")
    cursor = image.contents
    count = cursor.width * cursor.height
    # Each pixel is ARGB in the low 32 bits; alpha 0 is transparent.
    visible = any((cursor.pixels[i] >> 24) & 0xFF for i in range(count))
    if len(sys.argv) > 1 and sys.argv[1] == "shape":
        print(cursor.cursor_serial)
    else:
        print("shown" if visible else "hidden")
    xlib.XFree(image)
    xlib.XCloseDisplay(display)


if __name__ == "__main__":
    main()
