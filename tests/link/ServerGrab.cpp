// Another client that holds the X server grabbed, so that it answers no other client, as a
// window manager does for a moment and a faulty program for longer: server_grab. Prints
// "grabbed" once it holds the server, and lets go when its standard input closes.
#include <X11/Xlib.h>

#include <unistd.h>

#include <cstdio>

int main()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    XGrabServer(display);
    XSync(display, False);
    std::printf("grabbed\n");
    std::fflush(stdout);
    char buffer[64];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    XUngrabServer(display);
    XCloseDisplay(display);
    return 0;
}
