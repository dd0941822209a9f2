#pragma once

// What the test's own X clients share: a property taken off one of their windows, and
// its bytes printed.
#include <X11/Xlib.h>

#include <cstdio>
#include <memory>

struct TakenProperty {
    std::unique_ptr<unsigned char, int (*)(void*)> data{nullptr, XFree};
    // Its items: bytes, or for 32-bit items the longs Xlib hands them in.
    unsigned long count = 0;
};

// Reads the property of the window, up to 64 MiB, and deletes it.
inline TakenProperty takeProperty(Display* display, Window window, Atom property, Atom type = AnyPropertyType)
{
    TakenProperty taken;
    Atom actualType = None;
    int format = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, property, 0, 16L * 1024 * 1024, True, type, &actualType, &format,
                       &taken.count, &left, &data);
    taken.data.reset(data);
    return taken;
}

// Prints "WORD HEX" with the property's bytes: hexadecimal, so that any line end survives.
inline void printBytes(const char* word, const TakenProperty& property)
{
    std::printf("%s ", word);
    for (unsigned long i = 0; i < property.count; ++i)
        std::printf("%02x", property.data.get()[i]);
    std::printf("\n");
}
