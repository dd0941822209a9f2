// Asks a selection's owner for several formats at once (MULTIPLE): multiple_request
// [-selection NAME] [-times N] [-flip yes] TARGET PROPERTY [TARGET PROPERTY ...], an odd
// count leaving the last atom unpaired; CLIPBOARD, once, unless told otherwise. With
// -flip, another connection writes the list again and again meanwhile, whole and without
// its last atom by turns, as a program out to harm the owner would. For each request prints
// "refused" where the owner refused it as a whole, else "pairs" with the list the owner
// wrote back (names, "None" for a refused pair), then for each pair that was answered
// "PROPERTY HEX" with the bytes written to it; "no answer" ends it.
#include "XProperty.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

bool ask(Display* display, Window window, Atom selection, Atom list, const std::vector<Atom>& atoms)
{
    XChangeProperty(display, window, list, XInternAtom(display, "ATOM_PAIR", False), 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()), int(atoms.size()));
    XConvertSelection(display, selection, XInternAtom(display, "MULTIPLE", False), list, window, CurrentTime);
    XFlush(display);

    pollfd source{ConnectionNumber(display), POLLIN, 0};
    for (int waited = 0; waited < 100; ++waited) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != SelectionNotify)
                continue;
            if (event.xselection.property == None) {
                std::printf("refused\n");
                return true;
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
            return true;
        }
        poll(&source, 1, 50);
    }
    std::printf("no answer\n");
    return false;
}

// Writes the list on the window by turns whole and cut by one atom, until the asking
// process ends.
[[noreturn]] void flip(Window window, Atom list, const std::vector<Atom>& atoms, pid_t asking)
{
    Display* display = XOpenDisplay(nullptr);
    const Atom pair = display ? XInternAtom(display, "ATOM_PAIR", False) : None;
    const int whole = int(atoms.size());
    for (bool cut = false; display && getppid() == asking; cut = !cut) {
        XChangeProperty(display, window, list, pair, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(atoms.data()), cut ? whole - 1 : whole);
        XFlush(display);
    }
    _exit(0);
}

}

int main(int argc, char** argv)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    Atom selection = XInternAtom(display, "CLIPBOARD", False);
    int times = 1;
    bool flipping = false;
    int first = 1;
    for (; first + 1 < argc && argv[first][0] == '-'; first += 2) {
        if (std::strcmp(argv[first], "-selection") == 0)
            selection = XInternAtom(display, argv[first + 1], False);
        else if (std::strcmp(argv[first], "-times") == 0)
            times = std::atoi(argv[first + 1]);
        else if (std::strcmp(argv[first], "-flip") == 0)
            flipping = std::strcmp(argv[first + 1], "yes") == 0;
    }
    std::vector<Atom> atoms;
    for (int i = first; i < argc; ++i)
        atoms.push_back(XInternAtom(display, argv[i], False));
    const Atom list = XInternAtom(display, "MULTIPLE_REQUEST_LIST", False);
    pid_t flipper = 0;
    if (flipping) {
        XSync(display, False);
        const pid_t asking = getpid();
        flipper = fork();
        if (flipper == 0)
            flip(window, list, atoms, asking);
    }
    for (int i = 0; i < times; ++i) {
        if (!ask(display, window, selection, list, atoms))
            break;
    }
    if (flipper > 0) {
        kill(flipper, SIGKILL);
        waitpid(flipper, nullptr, 0);
    }
    // Flushed before the display closes: a sanitizer's report at exit must not cut it off.
    std::fflush(stdout);
    XCloseDisplay(display);
    return 0;
}
