#pragma once

// What the test's own X clients share: a property taken off one of their windows, its
// bytes printed, the answer to a selection request, and the wait for their next events
// until the test lets them go.
#include <X11/Xlib.h>

#include <poll.h>
#include <unistd.h>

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

// Tells the requestor that the selection was written to the property, or refused (None);
// time: the request's own, unless a forgery names another.
inline void sendSelectionNotify(Display* display, const XSelectionRequestEvent& request, Atom property, Time time)
{
    XEvent notify{};
    notify.xselection.type = SelectionNotify;
    notify.xselection.requestor = request.requestor;
    notify.xselection.selection = request.selection;
    notify.xselection.target = request.target;
    notify.xselection.property = property;
    notify.xselection.time = time;
    XSendEvent(display, request.requestor, False, NoEventMask, &notify);
    XFlush(display);
}

// Waits for the display's next events, at most timeoutMs (-1: as long as it takes); false
// once the test has closed the client's standard input, which ends the client.
inline bool awaitEvents(Display* display, int timeoutMs = -1)
{
    pollfd sources[2] = {{ConnectionNumber(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    if (poll(sources, 2, timeoutMs) < 0)
        return false;
    char buffer[64];
    return !sources[1].revents || read(STDIN_FILENO, buffer, sizeof buffer) > 0;
}
