// Another program that takes the clipboard, as a copy in it would: clipboard_owner MODE
// TEXT FORMAT...
//   serves  it lists TARGETS and the formats named, and serves TEXT under each of them
//   mute    it never answers a request, as a program that hangs
// Prints "ready" once it owns the clipboard. Ends when its standard input closes.
#include "XProperty.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const std::string mode = argv[1];
    const std::string text = argv[2];
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom targets = XInternAtom(display, "TARGETS", False);
    std::vector<Atom> offered{targets};
    for (int i = 3; i < argc; ++i)
        offered.push_back(XInternAtom(display, argv[i], False));
    XSetSelectionOwner(display, clipboard, window, CurrentTime);
    if (XGetSelectionOwner(display, clipboard) != window)
        return 1;
    std::printf("ready\n");
    std::fflush(stdout);

    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != SelectionRequest || mode == "mute")
                continue;
            const XSelectionRequestEvent& request = event.xselectionrequest;
            const Atom property = request.property == None ? request.target : request.property;
            bool served = true;
            if (request.target == targets)
                XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(offered.data()), int(offered.size()));
            else if (std::find(offered.begin(), offered.end(), request.target) != offered.end())
                XChangeProperty(display, request.requestor, property, request.target, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
            else
                served = false;
            sendSelectionNotify(display, request, served ? property : None, request.time);
        }
        if (!awaitEvents(display))
            break;
    }
    XCloseDisplay(display);
    return 0;
}
