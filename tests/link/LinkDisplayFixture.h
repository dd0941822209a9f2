#pragma once

#include "TargetEditor.h"
#include "TestPlatform.h"
#include "foundation/PreferencesClass.h"
#include "link/ProcessScriptRunner.h"
#include "link/TargetLink.h"
#include "platform/QtClipboard.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QLineEdit>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

// What the end-to-end tests of the target link share, on a real X display (xvfb-run and
// run-on-display.sh): the link with the real clipboard and scripts, the test's own
// clients of the display, and the teacher's moves between this program and others.

// The real scripts, telling which of them have answered: a test waits for a step of a
// transfer to be done, as the teacher sees it done, before her next move.
class AnsweringScripts : public ScriptRunner {
public:
    QString run(const QString& name, const QStringList& arguments, const QByteArray& input = {}) override;
    std::unique_ptr<RunningScript> start(const QString& name, const QStringList& arguments,
                                         std::function<void(const QString&)> whenDone) override;
    // How many runs of the script <name>.sh have started, and how many have answered.
    int started(const QString& name) const { return m_started.value(name); }
    int answered(const QString& name) const { return m_answered.value(name); }

private:
    ProcessScriptRunner m_real;
    QHash<QString, int> m_started;
    QHash<QString, int> m_answered;
};

// The target link with the real clipboard and the real scripts; the rest are doubles.
struct RealLink {
    Platform realSides()
    {
        Platform platform = test.platform();
        platform.clipboard = &clipboard;
        platform.scripts = &scripts;
        return platform;
    }

    TestPlatform test;
    QtClipboard clipboard;
    AnsweringScripts scripts;
    PreferencesClass prefs;
    TargetLink link{realSides(), prefs, [] { return false; }};
};

// The link locked to a program, as after the teacher chose it.
void lockTo(RealLink& real, const QString& program, const QString& creator = {}, const QString& connection = {});

// What another program gets when it asks the clipboard for the target (the format).
// This program owns the clipboard and answers from its event loop, which runs meanwhile.
QString clipboardAs(const QString& target);

// A client of the display of the test's own (paste_window, clipboard_manager) that
// tells what happened to it, a line at a time.
class LineClient {
public:
    LineClient(const QString& program, const QStringList& arguments);
    ~LineClient();

    // The next line it prints, empty when none came in time. The event loop runs
    // meanwhile, so that this program serves the clipboard.
    QString nextLine(QDeadlineTimer deadline);
    // The bytes of its next line "WORD HEX", or what it printed instead.
    QString nextText(const QString& word, QDeadlineTimer deadline);
    // The same of a line it printed before now, without waiting: for what must have
    // happened before this program heard back from it.
    QString textByNow(const QString& word);

private:
    QProcess m_process;
};

// A window of another program of the test's own: it takes the paste, ignores it, never
// takes the focus, chooses the paste's format as it saw the clipboard last, has a
// dialog in front, or forges requests (paste_window tells).
class PasteWindow : public LineClient {
public:
    PasteWindow(const QString& windowClass, const QString& mode);

    bool isShown();
    QString window() const { return m_window; }
    // The text of its next paste, or what it printed instead.
    QString pastedText(QDeadlineTimer deadline) { return nextText(QStringLiteral("text"), deadline); }

private:
    QString m_window;
};

// Another program's copy on the clipboard (clipboard_owner): its text under the formats
// named, or no answer at all.
class ForeignCopy : public LineClient {
public:
    ForeignCopy(const QString& mode, const QString& text, const QStringList& formats);
    bool owns() { return nextLine(QDeadlineTimer(5000)) == QLatin1String("ready"); }
};

// Four lines, one of them empty, with a tab and two spaces: what a word processor that
// took it as rich text would change.
extern const QString kFourLines;
extern const QString kOnClipboard;
// Where something else has been copied since.
extern const QString kOffClipboard;
// What a copy out of a word processor offers: a format it would paste in place of text.
extern const QStringList kRichFormats;
extern const QString kTakenHeader;

QString unfetchedMessage(const QString& target);
QString takenMessage(const QString& target);
// The transfer sent no keys, as the teacher worked on meanwhile in this program or
// another program came to the front; texts: those on the clipboard, in order.
QString movedOnMessage(const QString& target, int texts = 1);
QString elsewhereMessage(const QString& target, int texts = 1);

// Whether the keyboard holds no modifier: the paste keys release what they press.
bool noModifierHeld();

// The teacher hands the text over; the target gets the paste keys and then the text,
// and the program reports nothing.
void pasteArrives(RealLink& real, PasteWindow& target, const QString& text);

// The teacher types at her own pace (xdotool type, with its delay between keys) into the
// window that has the focus, while the program goes on.
class Typist {
public:
    Typist(const QString& text, int delayMs);
    bool isTyping() const { return m_xdotool.state() != QProcess::NotRunning; }
    // Whether she has typed it all by the deadline; the event loop runs meanwhile.
    bool done(QDeadlineTimer deadline);

private:
    QProcess m_xdotool;
};

// What a window of the test's own (paste_window) printed as typed into it until it
// stayed quiet for half a second: the letters, a space for the space bar.
QString typedInto(LineClient& window);

// Runs a script the program ships to its end, as the program would; its output.
QString shippedScript(TargetEditor& tools, const QString& name, const QStringList& arguments);

// The window the window manager has made the active one.
QString activeWindow(TargetEditor& tools);

// The transfer notice this program shows now, if any.
QWidget* openNoticeWindow();

// This program's window beside a real text editor, and the teacher going between them.
class TeacherAtTheDisplay : public QObject {
protected:
    // Starts the editor and shows this program's window.
    void setUpDisplay();
    // The teacher clicks "Übernehmen" in this program's window: it is the active one.
    void activateOwnWindow();
    // The teacher types into this program's window, once it is the active one.
    void typeIntoOwnWindow(const QString& text);
    // The teacher goes over to a window of another program, or clicks into its page.
    void activateOtherWindow(const QString& window);
    void clickInto(const QString& window);
    // The teacher clicks into this program's field, which activates its window.
    void clickIntoOwnWindow();
    // The teacher clicks on the title bar of this program's window, which activates it and
    // leaves the text cursor in its field.
    void clickOnOwnTitleBar();
    // The teacher works in the target's window and then goes over to this program.
    void leaveForOwnWindow(const QString& target);

    QLineEdit m_ownWindow;
    TargetEditor m_editor;
};
