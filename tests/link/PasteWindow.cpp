// A window of another program that receives the paste keys, the way a word processor
// would: paste-window CLASS MODE.
//   takes        on Ctrl+V it asks the clipboard for UTF8_STRING, stamped with a time
//                from before the paste (its start), as some word processors stamp a
//                paste with an earlier click into their page
//   deaf         it receives Ctrl+V and asks nothing, as a word processor whose dialog
//                takes the keys
//   unfocusable  it never accepts the focus, so it never becomes the active window
// Prints its id once it is mapped, "keys" at each Ctrl+V, then "text HEX" with the
// bytes it got (hexadecimal, so that any line ends survive) or "refused". Ends when its
// standard input closes.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

Time serverTime(Display* display, Window window)
{
    // A property change is answered with an event that carries the server's time.
    const Atom stamp = XInternAtom(display, "PASTE_WINDOW_STAMP", False);
    XChangeProperty(display, window, stamp, XA_STRING, 8, PropModeAppend, nullptr, 0);
    XEvent event;
    XWindowEvent(display, window, PropertyChangeMask, &event);
    return event.xproperty.time;
}

void printFetched(Display* display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, property, 0, 64L * 1024 * 1024, True, AnyPropertyType, &type, &format,
                       &count, &left, &data);
    std::printf("text ");
    for (unsigned long i = 0; i < count; ++i)
        std::printf("%02x", data[i]);
    std::printf("\n");
    XFree(data);
}

}

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const std::string mode = argv[2];
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 400, 300, 0, 0,
                                              WhitePixel(display, DefaultScreen(display)));
    std::string name = argv[1];
    XClassHint hint{name.data(), name.data()};
    XSetClassHint(display, window, &hint);
    XWMHints wmHints{};
    wmHints.flags = InputHint;
    wmHints.input = mode == "unfocusable" ? False : True;
    XSetWMHints(display, window, &wmHints);
    XSelectInput(display, window, KeyPressMask | PropertyChangeMask | StructureNotifyMask);
    const Time startTime = serverTime(display, window);
    XMapWindow(display, window);
    XEvent event;
    do
        XWindowEvent(display, window, StructureNotifyMask, &event);
    while (event.type != MapNotify);
    std::printf("0x%lx\n", window);
    std::fflush(stdout);

    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom pasted = XInternAtom(display, "PASTE_WINDOW_TEXT", False);
    pollfd sources[2] = {{ConnectionNumber(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    for (;;) {
        while (XPending(display)) {
            XNextEvent(display, &event);
            if (event.type == KeyPress && (event.xkey.state & ControlMask)
                && XLookupKeysym(&event.xkey, 0) == XK_v) {
                std::printf("keys\n");
                if (mode == "takes")
                    XConvertSelection(display, clipboard, utf8, pasted, window, startTime);
            } else if (event.type == SelectionNotify) {
                if (event.xselection.property == None)
                    std::printf("refused\n");
                else
                    printFetched(display, window, event.xselection.property);
            }
            std::fflush(stdout);
        }
        if (poll(sources, 2, -1) < 0)
            break;
        if (sources[1].revents) {
            char buffer[64];
            if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                break;
        }
    }
    XCloseDisplay(display);
    return 0;
}
