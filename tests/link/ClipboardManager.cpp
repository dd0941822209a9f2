// A desktop's clipboard manager of the test's own: it holds CLIPBOARD_MANAGER and, when
// a quitting program asks it to keep the clipboard (SAVE_TARGETS), fetches the text as
// UTF8_STRING from the clipboard's owner. Prints "ready" once it holds the selection,
// then "saved HEX" with the bytes it kept (hexadecimal) or "nothing". With the argument
// "silent" it never tells the quitting program that it kept the text; with "copies" it
// fetches every text as it comes to the clipboard instead, and never answers the
// quitting program at all, as some managers do; with "reowns" it also takes the clipboard
// over with each text it copied, serving it as UTF8_STRING itself. With "forges" the
// quitting program first gets an answer of the kind any client could send, stamped with
// no time, and the manager fetches the text only 0.5 s later. With "grabs" it grabs the
// server when asked, prints "grabbed" and holds it, as though another client held it just
// as the program quits. Ends when its standard input closes.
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
    const Atom kept = XInternAtom(display, "CLIPBOARD_MANAGER_KEPT", False);
    XSetSelectionOwner(display, manager, window, CurrentTime);
    if (XGetSelectionOwner(display, manager) != window)
        return 1;
    int fixesEvents = 0;
    int fixesErrors = 0;
    const bool copies = mode == "copies" || mode == "reowns";
    if (copies) {
        if (!XFixesQueryExtension(display, &fixesEvents, &fixesErrors))
            return 1;
        XFixesSelectSelectionInput(display, window, clipboard, XFixesSetSelectionOwnerNotifyMask);
    }
    std::printf("ready\n");
    std::fflush(stdout);

    XSelectionRequestEvent saving{};
    bool copying = false;
    std::string copy;
    bool fetchLate = false;
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == SelectionRequest && event.xselectionrequest.selection == manager && !copies) {
                saving = event.xselectionrequest;
                if (mode == "grabs") {
                    XGrabServer(display);
                    XSync(display, False);
                    std::printf("grabbed\n");
                    std::fflush(stdout);
                } else if (mode == "forges") {
                    sendSelectionNotify(display, saving, saving.property, CurrentTime);
                    fetchLate = true;
                } else {
                    XConvertSelection(display, clipboard, utf8, kept, window, saving.time);
                }
            } else if (copies && event.type == fixesEvents + XFixesSelectionNotify
                       && reinterpret_cast<XFixesSelectionNotifyEvent*>(&event)->owner != None
                       && reinterpret_cast<XFixesSelectionNotifyEvent*>(&event)->owner != window) {
                copying = true;
                XConvertSelection(display, clipboard, utf8, kept, window, CurrentTime);
            } else if (event.type == SelectionRequest && event.xselectionrequest.selection == clipboard) {
                // What it took over, served as the owner it made itself.
                const XSelectionRequestEvent& request = event.xselectionrequest;
                const bool served = request.target == utf8;
                if (served)
                    XChangeProperty(display, request.requestor, request.property, utf8, 8, PropModeReplace,
                                    reinterpret_cast<const unsigned char*>(copy.data()), int(copy.size()));
                sendSelectionNotify(display, request, served ? request.property : None, request.time);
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
                if (mode == "reowns" && saved.data) {
                    copy.assign(reinterpret_cast<const char*>(saved.data.get()), saved.count);
                    XSetSelectionOwner(display, clipboard, window, CurrentTime);
                    XFlush(display);
                }
                if (mode == "silent" || copies) {
                    saving.requestor = None;
                    continue;
                }
                // The quitting program learns that it may go.
                sendSelectionNotify(display, saving, saved.data ? saving.property : None, saving.time);
                saving.requestor = None;
            }
        }
        if (fetchLate) {
            fetchLate = false;
            if (!awaitEvents(display, 500))
                break;
            XConvertSelection(display, clipboard, utf8, kept, window, saving.time);
            XFlush(display);
            continue;
        }
        if (!awaitEvents(display))
            break;
    }
    XCloseDisplay(display);
    return 0;
}
