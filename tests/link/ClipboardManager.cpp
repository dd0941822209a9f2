// A desktop's clipboard manager of the test's own: it holds CLIPBOARD_MANAGER and, when
// a quitting program asks it to keep the clipboard (SAVE_TARGETS), fetches the text as
// UTF8_STRING from the clipboard's owner. Prints "ready" once it holds the selection,
// then "saved HEX" with the bytes it kept (hexadecimal) or "nothing". With the argument
// "silent" it never tells the quitting program that it kept the text; with "copies" it
// fetches every text as it comes to the clipboard instead, and never answers the
// quitting program at all, as some managers do; with "reowns" it also takes the clipboard
// over with each text it copied, serving it as UTF8_STRING itself. With "forges" the
// quitting program first gets an answer of the kind any client could send, stamped with
// no time, and the manager fetches the text only once the program has read that answer.
// With "fills TEXT" it keeps what it is asked to keep, TEXT being what it kept before,
// and fills an empty clipboard at once with the text it kept last, serving it as
// UTF8_STRING itself; it prints "filled HEX" each time. With "grabs" it grabs the server
// when asked, prints "grabbed" and holds it, as though another client held it just as the
// program quits. Ends when its standard input closes, after the events the server has
// sent it so far, with "asked N": how often it was asked to keep the clipboard.
#include "XProperty.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 1;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom manager = XInternAtom(display, "CLIPBOARD_MANAGER", False);
    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom targets = XInternAtom(display, "TARGETS", False);
    const Atom saveTargets = XInternAtom(display, "SAVE_TARGETS", False);
    const Atom kept = XInternAtom(display, "CLIPBOARD_MANAGER_KEPT", False);
    XSetSelectionOwner(display, manager, window, CurrentTime);
    if (XGetSelectionOwner(display, manager) != window)
        return 1;
    int fixesEvents = 0;
    int fixesErrors = 0;
    const bool copies = mode == "copies" || mode == "reowns";
    const bool fills = mode == "fills";
    if (copies || fills) {
        if (!XFixesQueryExtension(display, &fixesEvents, &fixesErrors))
            return 1;
        // An owner that lets go, and one that ends, leave the clipboard empty alike.
        XFixesSelectSelectionInput(display, window, clipboard,
                                   XFixesSetSelectionOwnerNotifyMask
                                       | (fills ? XFixesSelectionWindowDestroyNotifyMask
                                                      | XFixesSelectionClientCloseNotifyMask
                                                : 0));
    }
    std::printf("ready\n");
    std::fflush(stdout);

    XSelectionRequestEvent saving{};
    bool copying = false;
    std::string copy = fills && argc > 2 ? argv[2] : "";
    int askedToSave = 0;
    const auto handle = [&](XEvent& event) {
        if (event.type == SelectionRequest && event.xselectionrequest.selection == manager) {
            if (event.xselectionrequest.target == saveTargets)
                ++askedToSave;
            if (copies)
                return;
            saving = event.xselectionrequest;
            if (mode == "grabs") {
                XGrabServer(display);
                XSync(display, False);
                std::printf("grabbed\n");
                std::fflush(stdout);
            } else if (mode == "forges") {
                // The program's clipboard owner reads events in order: once it has
                // answered for its formats, it has read the forged answer too.
                sendSelectionNotify(display, saving, saving.property, CurrentTime);
                XConvertSelection(display, clipboard, targets, kept, window, saving.time);
            } else {
                XConvertSelection(display, clipboard, utf8, kept, window, saving.time);
            }
            XFlush(display);
        } else if ((copies || fills) && event.type == fixesEvents + XFixesSelectionNotify) {
            const Window owner = reinterpret_cast<XFixesSelectionNotifyEvent*>(&event)->owner;
            if (copies && owner != None && owner != window) {
                copying = true;
                XConvertSelection(display, clipboard, utf8, kept, window, CurrentTime);
            } else if (fills && owner == None) {
                XSetSelectionOwner(display, clipboard, window, CurrentTime);
                std::printf("filled ");
                for (const char byte : copy)
                    std::printf("%02x", static_cast<unsigned char>(byte));
                std::printf("\n");
                std::fflush(stdout);
                XFlush(display);
            }
        } else if (event.type == SelectionRequest && event.xselectionrequest.selection == clipboard) {
            // What it took over, served as the owner it made itself.
            const XSelectionRequestEvent& request = event.xselectionrequest;
            const bool served = request.target == utf8;
            if (served)
                XChangeProperty(display, request.requestor, request.property, utf8, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(copy.data()), int(copy.size()));
            sendSelectionNotify(display, request, served ? request.property : None, request.time);
        } else if (event.type == SelectionNotify && event.xselection.target == targets
                   && saving.requestor != None) {
            XDeleteProperty(display, window, kept);
            XConvertSelection(display, clipboard, utf8, kept, window, saving.time);
            XFlush(display);
        } else if (event.type == SelectionNotify && (saving.requestor != None || copying)) {
            TakenProperty saved;
            if (event.xselection.property != None)
                saved = takeProperty(display, window, kept);
            if (saved.data)
                printBytes("saved", saved);
            else
                std::printf("nothing\n");
            std::fflush(stdout);
            copying = false;
            if ((mode == "reowns" || fills) && saved.data)
                copy.assign(reinterpret_cast<const char*>(saved.data.get()), saved.count);
            if (mode == "reowns" && saved.data) {
                XSetSelectionOwner(display, clipboard, window, CurrentTime);
                XFlush(display);
            }
            if (mode == "silent" || copies) {
                saving.requestor = None;
                return;
            }
            // The quitting program learns that it may go.
            sendSelectionNotify(display, saving, saved.data ? saving.property : None, saving.time);
            saving.requestor = None;
        }
    };
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            handle(event);
        }
        if (!awaitEvents(display))
            break;
    }
    // What the server sent before the test let it go still counts.
    XSync(display, False);
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        handle(event);
    }
    std::printf("asked %d\n", askedToSave);
    std::fflush(stdout);
    XCloseDisplay(display);
    return 0;
}
