// Asks the clipboard's owner for several formats at once (MULTIPLE): multiple_request
// TARGET PROPERTY [TARGET PROPERTY ...], an odd count leaving the last atom unpaired.
// Prints "refused" where the owner refused the request as a whole, else "pairs" with the
// list the owner wrote back (names, "None" for a refused pair), then for each pair that
// was answered "PROPERTY HEX" with the bytes written to it.
#include "XProperty.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <cstdio>
#include <vector>

namespace {

// Prints the owner's answer to the request for the list on the window.
void printAnswer(Display* display, Window window, Atom list)
{
    pollfd source{ConnectionNumber(display), POLLIN, 0};
    for (int waited = 0; waited < 100; ++waited) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != SelectionNotify)
                continue;
            if (event.xselection.property == None) {
                std::printf("refused\n");
                return;
            }
            const TakenProperty answered = takeProperty(display, window, list);
            const auto* pairs = reinterpret_cast<const Atom*>(answered.data.get());
            std::printf("pairs");
            for (unsigned long i = 0; i < answered.count; ++i) {
                char* name = pairs[i] == None ? nullptr : XGetAtomName(display, pairs[i]);
                std::printf(" %s", name ? name : "None");
                XFree(name);
            }
            std::printf("\n");
            for (unsigned long i = 1; i < answered.count; i += 2) {
                if (pairs[i] == None)
                    continue;
                char* name = XGetAtomName(display, pairs[i]);
                printBytes(name, takeProperty(display, window, pairs[i]));
                XFree(name);
            }
            return;
        }
        poll(&source, 1, 50);
    }
    std::printf("no answer\n");
}

}

int main(int argc, char** argv)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom list = XInternAtom(display, "MULTIPLE_REQUEST_LIST", False);
    std::vector<Atom> atoms;
    for (int i = 1; i < argc; ++i)
        atoms.push_back(XInternAtom(display, argv[i], False));
    XChangeProperty(display, window, list, XInternAtom(display, "ATOM_PAIR", False), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()), int(atoms.size()));
    XConvertSelection(display, clipboard, XInternAtom(display, "MULTIPLE", False), list, window, CurrentTime);
    XFlush(display);
    printAnswer(display, window, list);
    // Flushed before the display closes: a sanitizer's report at exit must not cut it off.
    std::fflush(stdout);
    XCloseDisplay(display);
    return 0;
}
