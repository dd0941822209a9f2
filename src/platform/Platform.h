#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class PrinterSeam;
class QWidget;

// What a transfer's notice says. putBack: the caption of the button that puts the text
// back on the clipboard; empty where it offers none.
struct TransferNoticeContent {
    QString header;
    QString text;
    QString putBack;
};

// A transfer's notice while it is open; dropping it closes the notice unanswered.
class OpenTransferNotice {
public:
    virtual ~OpenTransferNotice() = default;
    virtual void change(const TransferNoticeContent& content) = 0;
};

// The program's edges to the desktop. Each has a Qt implementation (QtPlatform)
// and a test double (tests/support), so every window and rule runs headless.

class MessageSeam {
public:
    virtual ~MessageSeam() = default;
    // The one-button message; sheet selects the sheet-framed variant.
    virtual void showOK(const QString& header, const QString& text, const QString& caption, bool sheet) = 0;
    // The three-button alert: 1 action, 0 alternate, -1 cancel.
    virtual int showMessage(const QString& message, const QString& explanation, const QString& action,
                            const QString& alternate, const QString& cancel, QWidget* parent) = 0;
    // A plain message box, for database errors and "Runtime ERROR" reports.
    virtual void showPlain(const QString& text) = 0;
    // The message of a transfer, which never takes a key the teacher meant for something
    // else: it comes up without the focus and stays until she answers it. putBack runs
    // on its button; answered runs from the event loop once she has closed it, and may
    // drop the notice.
    virtual std::unique_ptr<OpenTransferNotice> showTransferNotice(const TransferNoticeContent& content,
                                                                   std::function<void()> putBack,
                                                                   std::function<void()> answered) = 0;
};

// What an open-file dialog shows: an empty title leaves the desktop's own ("Öffnen"),
// an empty prompt shows none. filter is a Qt name filter ("Name (*.ext)", several
// joined by ";;"). The dialog never starts in the working directory, so startFolder is
// always given.
struct OpenFileRequest {
    QString title;
    QString prompt;
    QString startFolder;
    QString filter;
};

class FileDialogSeam {
public:
    virtual ~FileDialogSeam() = default;
    // Empty result: the user cancelled.
    virtual QString getOpenFileName(const OpenFileRequest& request) = 0;
    virtual QString getSaveFileName(const QString& caption, const QString& proposedPath, const QString& filter) = 0;
};

// A program as the desktop's menu shows it: its desktop entry's name and icon (a theme
// icon's name or a picture file), and the entry file.
struct ProgramEntry {
    QString name;
    QString icon;
    QString path;
};

class ProgramChoiceSeam {
public:
    static constexpr int kOtherFile = -2;

    virtual ~ProgramChoiceSeam() = default;
    // Lets the user pick one of the programs, in the order given: its index, kOtherFile
    // when the user asked to choose any other file instead, -1 when cancelled.
    virtual int choose(const QString& title, const QString& prompt, const QList<ProgramEntry>& programs) = 0;
};

// What one program asked of the text set last on the clipboard.
struct ClipboardRequests {
    int formats = 0; // the list of its formats
    int fetches = 0; // the text itself
};

class ClipboardSeam {
public:
    virtual ~ClipboardSeam() = default;
    // Hands the text to other programs. It stays on the clipboard until releaseText():
    // a copy made inside the program meanwhile takes the clipboard only then, so that a
    // paste under way always gets this text.
    virtual void setText(const QString& text) = 0;
    // The paste under way has its text (pasted), or has ended without it: a copy made in
    // the program meanwhile takes the clipboard now, and whatever is copied from now on
    // stands. A text not pasted waits for the teacher to paste it by hand.
    virtual void releaseText(bool pasted) = 0;
    // Whether the text set last is on the clipboard now, where the clipboard can tell;
    // false once anything else has been copied.
    virtual bool offersText() const = 0;
    // Whether the text set last is on the clipboard for other programs: not where the
    // display did not let it on in time, when it was set or taken back.
    virtual bool holdsText() const = 0;
    virtual QString text() const = 0;
    // What the program owning the window (any of its connections to the display) asked
    // of this text since it was set or taken back from another program; nothing where
    // the clipboard cannot tell (off X11).
    virtual std::optional<ClipboardRequests> requestsBy(quint32 window) const = 0;
    // Until when a program may still choose the format of a paste from the list of
    // formats it read before the text was set: the clipboard's owner then offered more
    // than plain text, and a word processor keeping that list would ask for a rich
    // format the text lacks. Expired where no such list can be about; nothing while the
    // owner before has yet to tell, a moment at most.
    virtual std::optional<QDeadlineTimer> formerFormatsDeadline() const = 0;
    // Whether another program has taken the clipboard from the text; never where the
    // clipboard cannot tell.
    virtual bool takenByAnother() const = 0;
    // Takes the clipboard back for the text from the program that took it. What programs
    // asked is counted anew, and that program's list of formats may be about as well.
    virtual void takeBackFromAnother() = 0;
    // As the program ends: whether the text of a transfer that ended without its paste
    // would end with it. That text is still on the clipboard, no other program has
    // fetched it since (her paste would have), and the desktop's clipboard manager,
    // asked now where one runs, did not take it. Never where the clipboard cannot tell.
    virtual bool unpastedTextWouldBeLost() = 0;
};

// A script started without waiting for it. Dropping it ends the script together with
// the tools it started, and its result never arrives.
class RunningScript {
public:
    virtual ~RunningScript() = default;
};

class ScriptRunner {
public:
    virtual ~ScriptRunner() = default;
    // Runs the script file <name>.sh of the resources folder with these arguments and
    // input on its standard input, and waits for it; its standard output less one final
    // line end. Missing, failing or timed out: empty.
    virtual QString run(const QString& name, const QStringList& arguments, const QByteArray& input = {}) = 0;
    // Starts the script and returns at once; whenDone gets what run would have returned,
    // later from the event loop, unless the handle is dropped first. whenDone must not
    // drop the handle itself.
    virtual std::unique_ptr<RunningScript> start(const QString& name, const QStringList& arguments,
                                                 std::function<void(const QString&)> whenDone) = 0;
};

class WebOpener {
public:
    virtual ~WebOpener() = default;
    // Shows the page in the user's browser; false when no browser could be started.
    virtual bool openUrl(const QUrl& url) = 0;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // A blocking GET that lets events through while it waits. Returns the content that
    // arrived, whatever the HTTP status, and stops reading after maxBytes. It gives up
    // once idleTimeoutMs pass without any data, keeping what came until then; empty
    // when nothing came.
    virtual QByteArray get(const QUrl& url, int idleTimeoutMs, qsizetype maxBytes) = 0;
};

// Borrowed pointers to the seams in use; the owner keeps them alive.
struct Platform {
    MessageSeam* messages = nullptr;
    FileDialogSeam* files = nullptr;
    ClipboardSeam* clipboard = nullptr;
    ScriptRunner* scripts = nullptr;
    WebOpener* web = nullptr;
    HttpClient* http = nullptr;
    PrinterSeam* printer = nullptr; // platform/PrinterSeam.h
    ProgramChoiceSeam* programs = nullptr;
};
