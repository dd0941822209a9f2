// A window of another program that receives the paste keys, the way a word processor
// would: paste-window CLASS MODE.
//   takes        on Ctrl+V it asks the clipboard for UTF8_STRING, stamped with a time
//                from before the paste (its start), as some word processors stamp a
//                paste with an earlier click into their page
//   deaf         it receives Ctrl+V and asks nothing, as a word processor whose dialog
//                takes the keys
//   unfocusable  it never accepts the focus, so it never becomes the active window
//   yields-once  like "takes", but once it has lost the focus it never accepts it again
//   remembers    like a word processor that watches the clipboard but learns of a new
//                owner only a while later (200 ms): it asks the owner for its formats
//                then, and on Ctrl+V asks for HTML where the formats it saw last
//                offered it, else for UTF8_STRING
//   dialog       a modal dialog with a field stands in front of it, as a word
//                processor's dialog would; its keys are printed as "dialog keys"
//   toolkit-dialog  the same, with a class of its own, as some toolkits name dialogs
//   forges       on Ctrl+V it sends the clipboard's owner requests of its own making,
//                naming the root window and a window that does not exist, and prints
//                "forged"
//   caches       like a word processor's plain X11 look: a click into its page makes it
//                read the list of formats 0.5 s later, even where the teacher has left
//                it meanwhile, and it keeps the list for 2 s, whoever owns the clipboard
//                meanwhile (the word processor keeps it while fewer than 2 whole seconds
//                by time() have passed, 1 to 2 s); it reads it at no other time, neither
//                in the background nor when it is merely activated. On Ctrl+V it asks
//                for its favourite rich format, HTML, where that list offered it, else
//                for UTF8_STRING, reading the list anew first once it has expired; it
//                prints "list" once it has read the list for the first time
//   asks-html    on Ctrl+V it asks for HTML without reading the list of formats, and
//                for UTF8_STRING where HTML is refused
//   fetches-apart  like "takes", but it fetches on a second connection to the display,
//                opened before the one of its window
//   disturbs     like "takes", but first it sends the clipboard's owner a
//                SelectionClear and a stop message of its own making
//   restamps     like "takes", but first it gives the property the clipboard's owner
//                learns the server's time by another type, as any client may
//   fetches-late like "takes", but it asks 0.5 s after the keys, as a busy word
//                processor may
//   fetches-anew like "fetches-late", but it asks on a connection to the display opened
//                then, which may get the ids of a client that ended meanwhile
//   fetches-after-saving  like "fetches-late", but it asks 3 s after the keys, as a word
//                processor busy saving its document
// Prints its id once it is mapped, "keys" at each Ctrl+V, then "text HEX" with the
// bytes it got (hexadecimal, so that any line ends survive) or "refused". Like a word
// processor, it pastes on Ctrl+V alone: with Shift, Alt, AltGr or Super held as well
// (its "paste special" and other shortcuts) it prints "other keys STATE", STATE the
// modifiers as X names them (shift control mod1 mod4 mod5), and pastes nothing. Any
// other key typed into it is printed as "typed KEYSYM". Ends when its standard input
// closes.
#include "XProperty.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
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

bool listsHtml(Display* display, Window window, Atom property)
{
    const TakenProperty formats = takeProperty(display, window, property, XA_ATOM);
    const Atom html = XInternAtom(display, "text/html", False);
    const auto* atoms = reinterpret_cast<const Atom*>(formats.data.get());
    for (unsigned long i = 0; i < formats.count; ++i) {
        if (atoms[i] == html)
            return true;
    }
    return false;
}

// A modal dialog of the window with a field of its own, mapped in front of it; of the
// window's class unless it has one of its own.
Window openDialog(Display* display, Window owner, bool classOfItsOwn)
{
    const Window dialog = XCreateSimpleWindow(display, DefaultRootWindow(display), 50, 50, 300, 100, 0, 0,
                                              WhitePixel(display, DefaultScreen(display)));
    XSetTransientForHint(display, dialog, owner);
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, dialog, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
    const Atom modal = XInternAtom(display, "_NET_WM_STATE_MODAL", False);
    XChangeProperty(display, dialog, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&modal), 1);
    std::string name = "Dialog";
    XClassHint hint{name.data(), name.data()};
    if (!classOfItsOwn)
        XGetClassHint(display, owner, &hint);
    XSetClassHint(display, dialog, &hint);
    XSelectInput(display, dialog, KeyPressMask | StructureNotifyMask);
    XMapWindow(display, dialog);
    XEvent event;
    do
        XWindowEvent(display, dialog, StructureNotifyMask, &event);
    while (event.type != MapNotify);
    return dialog;
}

// Requests of its own making, sent to the clipboard's owner as if the server had made
// them: for the root window, and for a window that does not exist.
void forgeRequests(Display* display, Atom clipboard, Atom utf8)
{
    const Window owner = XGetSelectionOwner(display, clipboard);
    for (const Window requestor : {DefaultRootWindow(display), Window(0x3ffff0)}) {
        XEvent request{};
        request.xselectionrequest.type = SelectionRequest;
        request.xselectionrequest.owner = owner;
        request.xselectionrequest.requestor = requestor;
        request.xselectionrequest.selection = clipboard;
        request.xselectionrequest.target = utf8;
        request.xselectionrequest.property = XInternAtom(display, "PASTE_WINDOW_FORGED", False);
        request.xselectionrequest.time = CurrentTime;
        XSendEvent(display, owner, False, NoEventMask, &request);
    }
    XSync(display, False);
}

// A SelectionClear and a message of the kind that stops the owner's thread, sent to the
// clipboard's owner by a client that is neither the server nor the owner.
void disturbOwner(Display* display, Atom clipboard)
{
    const Window owner = XGetSelectionOwner(display, clipboard);
    XEvent clear{};
    clear.xselectionclear.type = SelectionClear;
    clear.xselectionclear.window = owner;
    clear.xselectionclear.selection = clipboard;
    clear.xselectionclear.time = CurrentTime;
    XSendEvent(display, owner, False, NoEventMask, &clear);
    XEvent stop{};
    stop.xclient.type = ClientMessage;
    stop.xclient.window = owner;
    stop.xclient.message_type = XInternAtom(display, "_ZARAZAVUR_STOP", False);
    stop.xclient.format = 32;
    XSendEvent(display, owner, False, NoEventMask, &stop);
    XSync(display, False);
}

// Gives the property the clipboard's owner learns the server's time by (its stamp) a
// type and format of another client's choice.
void restampOwner(Display* display, Atom clipboard)
{
    const Window owner = XGetSelectionOwner(display, clipboard);
    const long value = 0;
    XChangeProperty(display, owner, XInternAtom(display, "_ZARAZAVUR_STAMP", False), XA_INTEGER, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&value), 1);
    XSync(display, False);
}

// Asks for the clipboard on a connection and a window of their own, as some word
// processors fetch it; the answer arrives there within 5 s or never.
void fetchApart(Display* display, Window window, Atom clipboard, Atom target, Atom property)
{
    XConvertSelection(display, clipboard, target, property, window, CurrentTime);
    XFlush(display);
    pollfd source{ConnectionNumber(display), POLLIN, 0};
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != SelectionNotify)
                continue;
            if (event.xselection.property == None)
                std::printf("refused\n");
            else
                printBytes("text", takeProperty(display, window, event.xselection.property));
            return;
        }
        poll(&source, 1, 50);
    }
}

}

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const std::string mode = argv[2];
    // Opened first, so that it has the resource ids of a client that came before.
    Display* apart = mode == "fetches-apart" ? XOpenDisplay(nullptr) : nullptr;
    const Window apartWindow =
        apart ? XCreateSimpleWindow(apart, DefaultRootWindow(apart), 0, 0, 1, 1, 0, 0, 0) : None;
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
    XSelectInput(display, window,
                 KeyPressMask | ButtonPressMask | PropertyChangeMask | StructureNotifyMask | FocusChangeMask);
    const Time startTime = serverTime(display, window);
    XMapWindow(display, window);
    XEvent event;
    do
        XWindowEvent(display, window, StructureNotifyMask, &event);
    while (event.type != MapNotify);
    const Window dialog = mode == "dialog" || mode == "toolkit-dialog"
        ? openDialog(display, window, mode == "toolkit-dialog")
        : None;
    std::printf("0x%lx\n", window);
    std::fflush(stdout);

    const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
    const Atom targets = XInternAtom(display, "TARGETS", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    const Atom html = XInternAtom(display, "text/html", False);
    const Atom pasted = XInternAtom(display, "PASTE_WINDOW_TEXT", False);
    const Atom formats = XInternAtom(display, "PASTE_WINDOW_FORMATS", False);
    int fixesEvents = 0;
    int fixesErrors = 0;
    if (mode == "remembers" && XFixesQueryExtension(display, &fixesEvents, &fixesErrors))
        XFixesSelectSelectionInput(display, window, clipboard, XFixesSetSelectionOwnerNotifyMask);
    using Clock = std::chrono::steady_clock;
    // remembers and caches: when it reads the list next; fetches-late: when it fetches.
    Clock::time_point learnAt = Clock::time_point::max();
    Clock::time_point fetchAt = Clock::time_point::max();
    bool sawHtml = false;
    // caches: when it read the list last, and whether a paste waits for the list.
    Clock::time_point listReadAt{};
    bool pasteAfterList = false;
    const auto pasteByList = [&] {
        XConvertSelection(display, clipboard, sawHtml ? html : utf8, pasted, window, CurrentTime);
    };
    const auto listFresh = [&] {
        return listReadAt != Clock::time_point{} && Clock::now() - listReadAt < std::chrono::seconds(2);
    };
    for (;;) {
        while (XPending(display)) {
            XNextEvent(display, &event);
            // Caps Lock and Num Lock change no shortcut.
            const bool pressed = event.type == KeyPress;
            const unsigned held =
                pressed ? event.xkey.state & (ShiftMask | ControlMask | Mod1Mask | Mod4Mask | Mod5Mask) : 0;
            const KeySym key = pressed ? XLookupKeysym(&event.xkey, 0) : NoSymbol;
            const bool paste = key == XK_v && held == ControlMask;
            if (key == XK_v && (held & ControlMask) && !paste) {
                std::printf("other keys%s control%s%s%s\n", held & ShiftMask ? " shift" : "",
                            held & Mod1Mask ? " mod1" : "", held & Mod4Mask ? " mod4" : "",
                            held & Mod5Mask ? " mod5" : "");
            } else if (key != NoSymbol && !paste && !IsModifierKey(key)) {
                std::printf("typed %s\n", XKeysymToString(key));
            } else if (paste) {
                std::printf(event.xkey.window == dialog ? "dialog keys\n" : "keys\n");
                if (mode == "takes" || mode == "yields-once")
                    XConvertSelection(display, clipboard, utf8, pasted, window, startTime);
                else if (mode == "fetches-late" || mode == "fetches-anew")
                    fetchAt = Clock::now() + std::chrono::milliseconds(500);
                else if (mode == "fetches-after-saving")
                    fetchAt = Clock::now() + std::chrono::milliseconds(3000);
                else if (mode == "restamps") {
                    restampOwner(display, clipboard);
                    XConvertSelection(display, clipboard, utf8, pasted, window, startTime);
                }
                else if (mode == "remembers")
                    pasteByList();
                else if (mode == "forges") {
                    forgeRequests(display, clipboard, utf8);
                    std::printf("forged\n");
                } else if (mode == "caches") {
                    if (listFresh()) {
                        pasteByList();
                    } else {
                        pasteAfterList = true;
                        XConvertSelection(display, clipboard, targets, formats, window, CurrentTime);
                    }
                } else if (mode == "asks-html") {
                    XConvertSelection(display, clipboard, html, pasted, window, CurrentTime);
                } else if (mode == "fetches-apart") {
                    fetchApart(apart, apartWindow, clipboard, utf8, pasted);
                } else if (mode == "disturbs") {
                    disturbOwner(display, clipboard);
                    XConvertSelection(display, clipboard, utf8, pasted, window, CurrentTime);
                }
            } else if (event.type == FocusOut && mode == "yields-once") {
                wmHints.input = False;
                XSetWMHints(display, window, &wmHints);
            } else if (event.type == ButtonPress && mode == "caches") {
                learnAt = Clock::now() + std::chrono::milliseconds(500);
            } else if (event.type == fixesEvents + XFixesSelectionNotify) {
                learnAt = Clock::now() + std::chrono::milliseconds(200);
            } else if (event.type == SelectionNotify && event.xselection.target == targets) {
                sawHtml = event.xselection.property != None && listsHtml(display, window, formats);
                if (mode == "caches" && listReadAt == Clock::time_point{})
                    std::printf("list\n");
                listReadAt = Clock::now();
                if (pasteAfterList)
                    pasteByList();
                pasteAfterList = false;
            } else if (event.type == SelectionNotify && event.xselection.target == html && mode == "asks-html"
                       && event.xselection.property == None) {
                XConvertSelection(display, clipboard, utf8, pasted, window, CurrentTime);
            } else if (event.type == SelectionNotify) {
                if (event.xselection.property == None)
                    std::printf("refused\n");
                else
                    printBytes("text", takeProperty(display, window, event.xselection.property));
            }
            std::fflush(stdout);
        }
        const Clock::time_point next = std::min(learnAt, fetchAt);
        int timeout = -1;
        if (next != Clock::time_point::max()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()).count();
            if (left <= 0) {
                if (next == learnAt) {
                    XConvertSelection(display, clipboard, targets, formats, window, CurrentTime);
                    learnAt = Clock::time_point::max();
                } else if (mode == "fetches-anew") {
                    Display* anew = XOpenDisplay(nullptr);
                    fetchApart(anew, XCreateSimpleWindow(anew, DefaultRootWindow(anew), 0, 0, 1, 1, 0, 0, 0),
                               clipboard, utf8, pasted);
                    XCloseDisplay(anew);
                    std::fflush(stdout);
                    fetchAt = Clock::time_point::max();
                } else {
                    XConvertSelection(display, clipboard, utf8, pasted, window, CurrentTime);
                    fetchAt = Clock::time_point::max();
                }
                XFlush(display);
                continue;
            }
            timeout = int(left);
        }
        if (!awaitEvents(display, timeout))
            break;
    }
    XCloseDisplay(display);
    if (apart)
        XCloseDisplay(apart);
    return 0;
}
