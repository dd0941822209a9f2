// Asks a selection's owner for several formats at once (MULTIPLE): multiple_request
// [-selection NAME] [-times N] [-flip yes] [-xt yes] [-forge WINDOW -owner none|self]
// [-target NAME] [-inflight N] [-ping yes] TARGET PROPERTY [TARGET PROPERTY ...], an odd
// count leaving the last atom unpaired; CLIPBOARD, once, unless told otherwise. With
// -flip, another connection writes the list again and again meanwhile, whole and without
// its last atom by turns, as a program out to harm the owner would. With -xt, the list's
// type is the name of its property rather than ATOM_PAIR, as Xt writes it. For each
// request prints "refused" where the owner refused it as a whole, else "pairs" with the
// list the owner wrote back (names, "None" for a refused pair), then for each pair that
// was answered "PROPERTY HEX" with the bytes written to it; "no answer" ends it. -times 0
// asks again and again, 32 requests on their way at any time unless -inflight tells
// another count, until the standard input closes, as a faulty tool fetching the selection
// may, and then prints only "answered N refused M silent S", S the requests the owner
// left unanswered for 5 s; with -target it asks for that format rather than MULTIPLE.
// With -ping yes it asks for the selection's list of formats meanwhile, a new question as
// soon as the last is answered, and prints "ping MS" every second and once more before
// its last line, MS the longest an answer took so far. -forge sends the request as an
// event of its own making to the window rather than asking the server, with an owner
// field naming a window that does not exist or its own, prints "forged", and keeps its
// window and the list, answering nothing, until the standard input closes.
#include "XProperty.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

enum class Answer { Refused, Answered, Silent };

// Writes the list onto the window, typed as ATOM_PAIR or, as Xt does, with the list's name.
void writeList(Display* display, Window window, Atom list, const std::vector<Atom>& atoms, int count, bool xt)
{
    XChangeProperty(display, window, list, xt ? list : XInternAtom(display, "ATOM_PAIR", False), 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(atoms.data()), count);
}

void printAnswer(Display* display, Window window, Atom list)
{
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
}

void request(Display* display, Window window, Atom selection, Atom target, Atom property)
{
    XConvertSelection(display, selection, target, property, window, CurrentTime);
    XFlush(display);
}

// Asks the selection's owner for its list of formats (TARGETS) again and again, one
// request at a time, on a window of its own: an owner that answers it itself, on the
// thread that also takes the teacher's keys and clicks, keeps them waiting as long.
class Pinger {
public:
    Pinger(Display* display, Atom selection)
        : m_display(display)
        , m_window(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0))
        , m_selection(selection)
        , m_targets(XInternAtom(display, "TARGETS", False))
        , m_property(XInternAtom(display, "PING", False))
    {
    }

    // Asks unless the last question is still out.
    void ping()
    {
        if (m_out)
            return;
        request(m_display, m_window, m_selection, m_targets, m_property);
        m_sentAt = Clock::now();
        m_out = true;
    }
    // Whether the event is the answer to the question.
    bool takes(const XEvent& event)
    {
        if (event.type != SelectionNotify || event.xselection.requestor != m_window)
            return false;
        m_worst = std::max(m_worst, Clock::now() - m_sentAt);
        m_out = false;
        return true;
    }
    // Prints the longest an answer took so far, one still out counting as far as it has
    // come; unless told to now, once a second.
    void report(bool now = false)
    {
        if (!now && Clock::now() - m_reportedAt < std::chrono::seconds(1))
            return;
        m_reportedAt = Clock::now();
        const Clock::duration worst = m_out ? std::max(m_worst, m_reportedAt - m_sentAt) : m_worst;
        std::printf("ping %lld\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(worst).count()));
        std::fflush(stdout);
    }

private:
    using Clock = std::chrono::steady_clock;
    Display* m_display;
    Window m_window;
    Atom m_selection;
    Atom m_targets;
    Atom m_property;
    bool m_out = false;
    Clock::time_point m_sentAt;
    Clock::time_point m_reportedAt = Clock::now();
    Clock::duration m_worst{};
};

// The owner's next answer, waited for at most 5 s; meanwhile the pinger, if any, pings.
Answer nextAnswer(Display* display, Pinger* pinger = nullptr)
{
    pollfd source{ConnectionNumber(display), POLLIN, 0};
    const auto givenUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < givenUpAt) {
        if (pinger) {
            pinger->ping();
            pinger->report();
        }
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (pinger && pinger->takes(event))
                continue;
            if (event.type == SelectionNotify)
                return event.xselection.property == None ? Answer::Refused : Answer::Answered;
        }
        poll(&source, 1, 5);
    }
    return Answer::Silent;
}

Answer ask(Display* display, Window window, Atom selection, Atom list, const std::vector<Atom>& atoms, bool xt)
{
    writeList(display, window, list, atoms, int(atoms.size()), xt);
    request(display, window, selection, XInternAtom(display, "MULTIPLE", False), list);
    const Answer answer = nextAnswer(display);
    switch (answer) {
    case Answer::Refused:
        std::printf("refused\n");
        break;
    case Answer::Answered:
        printAnswer(display, window, list);
        break;
    case Answer::Silent:
        std::printf("no answer\n");
        break;
    }
    return answer;
}

// Sends the window a request of its own making, as if the server had made it for the
// client's own window.
void forge(Display* display, Window window, Window target, Atom selection, Atom list, const std::vector<Atom>& atoms,
           bool xt, bool ownerIsSelf)
{
    writeList(display, window, list, atoms, int(atoms.size()), xt);
    XEvent request{};
    request.xselectionrequest.type = SelectionRequest;
    request.xselectionrequest.owner = ownerIsSelf ? window : Window(0x3ffff0);
    request.xselectionrequest.requestor = window;
    request.xselectionrequest.selection = selection;
    request.xselectionrequest.target = XInternAtom(display, "MULTIPLE", False);
    request.xselectionrequest.property = list;
    request.xselectionrequest.time = CurrentTime;
    XSendEvent(display, target, False, NoEventMask, &request);
    XSync(display, False);
    std::printf("forged\n");
    std::fflush(stdout);
    while (awaitEvents(display)) {
        while (XPending(display)) {
            XEvent ignored;
            XNextEvent(display, &ignored);
        }
    }
}

// Whether the test still holds the standard input open.
bool inputOpen()
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    if (poll(&input, 1, 0) <= 0)
        return true;
    char buffer[64];
    return read(STDIN_FILENO, buffer, sizeof buffer) > 0;
}

// Asks again and again, a new request for each answer, until the standard input closes;
// the list is written once and answered the same every time.
void flood(Display* display, Window window, Atom selection, Atom target, Atom list, const std::vector<Atom>& atoms,
           bool xt, int inFlight, Pinger* pinger)
{
    writeList(display, window, list, atoms, int(atoms.size()), xt);
    for (int i = 0; i < inFlight; ++i)
        request(display, window, selection, target, list);
    long answered = 0;
    long refused = 0;
    int onTheirWay = inFlight;
    for (bool asking = true; onTheirWay > 0;) {
        const Answer answer = nextAnswer(display, pinger);
        if (answer == Answer::Silent)
            break;
        --onTheirWay;
        ++(answer == Answer::Answered ? answered : refused);
        asking = asking && inputOpen();
        if (asking) {
            request(display, window, selection, target, list);
            ++onTheirWay;
        }
    }
    if (pinger)
        pinger->report(true);
    std::printf("answered %ld refused %ld silent %d\n", answered, refused, onTheirWay);
}

// Writes the list on the window by turns whole and cut by one atom, until the asking
// process ends.
[[noreturn]] void flip(Window window, Atom list, const std::vector<Atom>& atoms, bool xt, pid_t asking)
{
    Display* display = XOpenDisplay(nullptr);
    const int whole = int(atoms.size());
    for (bool cut = false; display && getppid() == asking; cut = !cut) {
        writeList(display, window, list, atoms, cut ? whole - 1 : whole, xt);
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
    Atom target = XInternAtom(display, "MULTIPLE", False);
    int times = 1;
    int inFlight = 32;
    bool pinging = false;
    bool flipping = false;
    bool xt = false;
    Window forgeTo = None;
    bool ownerIsSelf = false;
    int first = 1;
    for (; first + 1 < argc && argv[first][0] == '-'; first += 2) {
        const char* value = argv[first + 1];
        if (std::strcmp(argv[first], "-selection") == 0)
            selection = XInternAtom(display, value, False);
        else if (std::strcmp(argv[first], "-times") == 0)
            times = std::atoi(value);
        else if (std::strcmp(argv[first], "-flip") == 0)
            flipping = std::strcmp(value, "yes") == 0;
        else if (std::strcmp(argv[first], "-xt") == 0)
            xt = std::strcmp(value, "yes") == 0;
        else if (std::strcmp(argv[first], "-forge") == 0)
            forgeTo = Window(std::strtoul(value, nullptr, 0));
        else if (std::strcmp(argv[first], "-owner") == 0)
            ownerIsSelf = std::strcmp(value, "self") == 0;
        else if (std::strcmp(argv[first], "-target") == 0)
            target = XInternAtom(display, value, False);
        else if (std::strcmp(argv[first], "-inflight") == 0)
            inFlight = std::atoi(value);
        else if (std::strcmp(argv[first], "-ping") == 0)
            pinging = std::strcmp(value, "yes") == 0;
    }
    std::vector<Atom> atoms;
    for (int i = first; i < argc; ++i)
        atoms.push_back(XInternAtom(display, argv[i], False));
    const Atom list = XInternAtom(display, "MULTIPLE_REQUEST_LIST", False);
    if (forgeTo != None) {
        forge(display, window, forgeTo, selection, list, atoms, xt, ownerIsSelf);
    } else if (times == 0) {
        std::optional<Pinger> pinger;
        if (pinging)
            pinger.emplace(display, selection);
        flood(display, window, selection, target, list, atoms, xt, inFlight, pinger ? &*pinger : nullptr);
    } else {
        pid_t flipper = 0;
        if (flipping) {
            XSync(display, False);
            const pid_t asking = getpid();
            flipper = fork();
            if (flipper == 0)
                flip(window, list, atoms, xt, asking);
        }
        for (int i = 0; i < times && ask(display, window, selection, list, atoms, xt) != Answer::Silent; ++i) {
        }
        if (flipper > 0) {
            kill(flipper, SIGKILL);
            waitpid(flipper, nullptr, 0);
        }
    }
    // Flushed before the display closes: a sanitizer's report at exit must not cut it off.
    std::fflush(stdout);
    XCloseDisplay(display);
    return 0;
}
