#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// A real text editor as the target application, on the X display that run-on-display.sh
// prepared: mousepad with one empty document, in a home of its own, and the X tools
// that drive it the way the teacher would.
class TargetEditor {
public:
    // windowClass: the class its windows carry, which names it as the target.
    explicit TargetEditor(const QString& windowClass = QStringLiteral("Mousepad"));
    ~TargetEditor();
    TargetEditor(const TargetEditor&) = delete;
    TargetEditor& operator=(const TargetEditor&) = delete;

    // Starts the editor and waits for its window; false with the reason when it cannot.
    bool start(QString* error);
    // The editor's home, which also holds its configuration folders.
    QString home() const { return m_home.path(); }
    QString window() const { return m_window; }
    // The program name by which the target link knows the editor (its window class).
    QString programName() const { return m_windowClass; }

    // Runs a tool to its end, at most until the deadline; its output, trimmed.
    QString tool(const QString& program, const QStringList& arguments, QDeadlineTimer deadline);
    void xdotool(const QStringList& arguments) { tool(QStringLiteral("xdotool"), arguments, QDeadlineTimer(10000)); }
    // Brings the editor to the front, as a click into its window would.
    void activate();
    void minimise();
    // Whether its window is mapped and shown on the screen.
    bool isViewable();
    // Ends the editor, as the teacher closing it would.
    void close();
    // Empties the document, so that the next text is all it holds.
    void clear();
    // Saves the document until it holds the expected text or the deadline passes, and
    // returns what was saved last. Call it once a transfer is seen through: its save
    // keys, sent while the transfer sends the paste keys, would mix with them on the one
    // keyboard (a letter typed where the other's Control came up, a Control left held).
    QString saveUntil(const QString& expected, QDeadlineTimer deadline);

private:
    QString m_windowClass;
    QTemporaryDir m_home;
    QProcessEnvironment m_environment;
    std::unique_ptr<QProcess> m_editor;
    QString m_document;
    QString m_window;
};
