// A window of the class given as the first argument: helper-window CLASS [MODE VALUE].
// Without a mode, a helper window such as GTK makes during a drag: 1x1, off the screen
// at -100,-100, override-redirect. With one, a window the window manager manages:
//   transient-for none|root  its WM_TRANSIENT_FOR names None or the root window, as
//                            ICCCM has a dialog of a whole window group do
//   typed NAME               its window type is the atom NAME, whatever bytes it holds
// Prints its id once it is mapped and keeps it until its standard input closes.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <string>

namespace {

Window dragHelper(Display* display)
{
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    return XCreateWindow(display, DefaultRootWindow(display), -100, -100, 1, 1, 0, CopyFromParent, InputOutput,
                         CopyFromParent, CWOverrideRedirect, &attributes);
}

Window managedWindow(Display* display, const std::string& mode, const std::string& value)
{
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 300, 200, 0, 0,
                                              WhitePixel(display, DefaultScreen(display)));
    if (mode == "transient-for")
        XSetTransientForHint(display, window, value == "root" ? DefaultRootWindow(display) : None);
    if (mode == "typed") {
        const Atom type = XInternAtom(display, value.c_str(), False);
        XChangeProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
    }
    return window;
}

}

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4)
        return 2;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const Window window = argc == 2 ? dragHelper(display) : managedWindow(display, argv[2], argv[3]);
    // The instance and class names with their zero bytes, set as bytes: Xlib's class hint
    // silently leaves out a class of 64 KiB or more, which another program may set all the same.
    std::string names = argv[1];
    names = names + '\0' + names + '\0';
    XChangeProperty(display, window, XA_WM_CLASS, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(names.data()), int(names.size()));
    XSelectInput(display, window, StructureNotifyMask);
    XMapRaised(display, window);
    XEvent event;
    do
        XWindowEvent(display, window, StructureNotifyMask, &event);
    while (event.type != MapNotify);
    std::printf("0x%lx\n", window);
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    XCloseDisplay(display);
    return 0;
}
