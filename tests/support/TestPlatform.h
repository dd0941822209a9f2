#pragma once

#include "platform/Platform.h"
#include "platform/PrinterSeam.h"

#include <QHash>
#include <QList>
#include <QQueue>

#include <functional>
#include <memory>
#include <limits>

// Test doubles for the platform seams: dialogs answer from queues prepared by the
// test, everything shown or run is recorded.

struct ShownMessage {
    QString kind; // "ok", "sheet", "message" or "plain"
    QString header;
    QString text;
    QStringList buttons;
};

class TestMessages;

// A transfer notice as the double shows it: recorded in shown as a one-button message,
// its button as the caption; a change rewrites that record.
class TestTransferNotice : public OpenTransferNotice {
public:
    TestTransferNotice(TestMessages& messages, qsizetype index, std::function<void()> putBack,
                       std::function<void()> answered);
    ~TestTransferNotice() override;
    TestTransferNotice(const TestTransferNotice&) = delete;
    TestTransferNotice& operator=(const TestTransferNotice&) = delete;

    void change(const TransferNoticeContent& content) override;
    // The teacher's click on the button, and her answer, which arrives from the event loop.
    void pressPutBack() { m_putBack(); }
    void answer();
    const ShownMessage& record() const;

private:
    TestMessages& m_messages;
    qsizetype m_index;
    std::function<void()> m_putBack;
    std::function<void()> m_answered;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

class TestMessages : public MessageSeam {
public:
    void showOK(const QString& header, const QString& text, const QString& caption, bool sheet) override;
    int showMessage(const QString& message, const QString& explanation, const QString& action,
                    const QString& alternate, const QString& cancel, QWidget* parent) override;
    void showPlain(const QString& text) override;
    // Answered once onShow has returned, unless the test holds the notices.
    std::unique_ptr<OpenTransferNotice> showTransferNotice(const TransferNoticeContent& content,
                                                           std::function<void()> putBack,
                                                           std::function<void()> answered) override;

    QQueue<int> answers; // for showMessage; 1 when empty
    QList<ShownMessage> shown;
    // Runs as each message is shown, while its caller waits for it.
    std::function<void(const ShownMessage&)> onShow;
    // Transfer notices stay open until the test answers them.
    bool holdNotices = false;
    // Where set, transfer notices are recorded and then shown there, for the teacher at
    // the display to answer.
    MessageSeam* showsNoticesOn = nullptr;
    // The transfer notices open now, in the order shown.
    QList<TestTransferNotice*> openNotices;
};

class TestFileDialogs : public FileDialogSeam {
public:
    QString getOpenFileName(const OpenFileRequest& request) override;
    QString getSaveFileName(const QString& caption, const QString& proposedPath, const QString& filter) override;

    QQueue<QString> openAnswers; // empty queue: cancelled
    QQueue<QString> saveAnswers;
    QList<OpenFileRequest> openRequests;
    QStringList openFilters; // the filter of each open request
    QStringList proposedPaths;
};

// Unless a test queues an answer, the user asks for any other file, and the file
// dialog double answers: a target chosen by file stays the way tests choose one.
class TestProgramChoice : public ProgramChoiceSeam {
public:
    int choose(const QString& title, const QString&, const QList<ProgramEntry>& programs) override
    {
        titles.append(title);
        offered = programs;
        return answers.isEmpty() ? kOtherFile : answers.dequeue();
    }

    QQueue<int> answers;
    QStringList titles;
    QList<ProgramEntry> offered; // at the last choice
};

class TestClipboard : public ClipboardSeam {
public:
    void setText(const QString& text) override
    {
        m_text = text;
        held = true;
        onClipboard = takeAnswered();
    }
    void releaseText(bool) override { held = false; }
    bool offersText() const override { return onClipboard && !taken; }
    bool holdsText() const override { return onClipboard; }
    QString text() const override { return m_text; }
    std::optional<ClipboardRequests> requestsBy(quint32 window) const override
    {
        askedFor.append(window);
        return requests;
    }
    std::optional<QDeadlineTimer> formerFormatsDeadline() const override { return formerFormats; }
    bool takenByAnother() const override { return taken; }
    // As the clipboard's owner does: the requests are counted anew.
    void takeBackFromAnother() override
    {
        taken = false;
        ++takenBack;
        onClipboard = takeAnswered();
        if (requests)
            requests = ClipboardRequests{};
    }
    bool unpastedTextWouldBeLost() override { return textWouldBeLost; }

    // As set by the test; nothing: the clipboard cannot tell, as off X11.
    std::optional<ClipboardRequests> requests;
    // As after a plain text, unless the test sets a deadline or nothing (the owner
    // before has yet to tell).
    std::optional<QDeadlineTimer> formerFormats = QDeadlineTimer(0);
    // Whether another program holds the clipboard, and how often it was taken back.
    bool taken = false;
    int takenBack = 0;
    // The windows whose requests were asked for.
    mutable QList<quint32> askedFor;
    bool held = false;
    // How many more takes of the clipboard (setting a text, taking it back) the display
    // answers in time; none, as once it answers no more.
    int takesAnswered = std::numeric_limits<int>::max();
    bool onClipboard = false;
    // Whether a text that did not arrive would end with the program.
    bool textWouldBeLost = false;

private:
    bool takeAnswered()
    {
        if (takesAnswered == 0)
            return false;
        --takesAnswered;
        return true;
    }

    QString m_text;
};

struct ScriptCall {
    QString name;
    QStringList arguments;
    QByteArray input;
};

// Scripts started without waiting run until the test finishes them, so it can hold
// them as long as a hanging script would.
// The transfer scripts answer as when the target's window came to the front and the
// paste keys went to it, unless the test sets another answer.
class RecordingScriptRunner : public ScriptRunner {
public:
    RecordingScriptRunner();
    QString run(const QString& name, const QStringList& arguments, const QByteArray& input = {}) override;
    std::unique_ptr<RunningScript> start(const QString& name, const QStringList& arguments,
                                         std::function<void(const QString&)> whenDone) override;
    // Answers every started script not yet dropped from results, in the order started.
    void finishStarted();

    QHash<QString, QString> results; // by script name; missing: empty result
    QList<ScriptCall> calls;
    // Runs as each script starts, before it can answer.
    std::function<void(const QString& name)> onStart;

private:
    class Started;
    QList<Started*> m_started;
};

class TestWebOpener : public WebOpener {
public:
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return browserStarts;
    }
    QList<QUrl> opened;
    bool browserStarts = true;
};

class TestHttpClient : public HttpClient {
public:
    QByteArray get(const QUrl& url, int idleTimeoutMs, qsizetype maxBytes) override;

    QByteArray answer; // empty: nothing arrived
    QList<QUrl> requested;
    int lastTimeoutMs = 0;
    qsizetype lastMaxBytes = 0;
};

// Prints to a PDF file in a folder of the test's choosing; the dialogs answer as set.
class TestPrinter : public PrinterSeam {
public:
    std::unique_ptr<QPrinter> createPrinter() override;
    bool pageSetup(QPrinter& printer, QWidget* parent) override;
    bool printDialog(QPrinter& printer, QWidget* parent) override;

    bool printerAvailable = true;
    bool acceptPageSetup = true;
    bool acceptPrintDialog = true;
    QString pdfPath; // where the printed pages go; set by the test
    // Runs while the page set-up dialog would be open: sees and may change the settings.
    std::function<void(QPrinter&)> onPageSetup;
    int pageSetups = 0;
    int printDialogs = 0;
};

// All doubles together, with a Platform pointing at them.
struct TestPlatform {
    TestMessages messages;
    TestFileDialogs files;
    TestClipboard clipboard;
    RecordingScriptRunner scripts;
    TestWebOpener web;
    TestHttpClient http;
    TestPrinter printer;
    TestProgramChoice programs;

    Platform platform() { return {&messages, &files, &clipboard, &scripts, &web, &http, &printer, &programs}; }
};
