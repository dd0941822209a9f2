#include "TargetEditor.h"

#include <QDir>
#include <QFile>
#include <QTest>

TargetEditor::TargetEditor(const QString& windowClass)
    : m_windowClass(windowClass)
{
}

TargetEditor::~TargetEditor()
{
    if (m_editor) {
        m_editor->kill();
        m_editor->waitForFinished();
    }
}

bool TargetEditor::start(QString* error)
{
    // A home of its own, so the editor starts without remembered sessions or dialogs,
    // and no session bus, so it cannot hand its file to an editor running elsewhere.
    if (!m_home.isValid()) {
        *error = QStringLiteral("no temporary folder for the editor's home");
        return false;
    }
    m_environment = QProcessEnvironment::systemEnvironment();
    // A bus that is never there: with none named, GLib would start one for the display
    // (dbus-launch), which every editor on it would share.
    m_environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                         QStringLiteral("unix:path=") + m_home.filePath(QStringLiteral("no-bus")));
    m_environment.insert(QStringLiteral("HOME"), m_home.path());
    m_environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    m_environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString path = m_home.filePath(QLatin1String(folder));
        if (!QDir().mkpath(path)) {
            *error = QStringLiteral("cannot create ") + path;
            return false;
        }
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_environment.insert(QLatin1String(folder), path);
    }

    if (!tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")},
              QDeadlineTimer(5000))
             .contains(QStringLiteral("window id"))) {
        *error = QStringLiteral("needs a window manager: run through run-on-display.sh");
        return false;
    }

    m_document = m_home.filePath(QStringLiteral("Zeugnis.txt"));
    if (!QFile(m_document).open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("cannot create the document ") + m_document;
        return false;
    }
    m_editor = std::make_unique<QProcess>();
    m_editor->setProcessEnvironment(m_environment);
    m_editor->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_editor->setStandardOutputFile(QProcess::nullDevice());
    // The instance name too, so that the paste script, which looks at both, finds this
    // editor and not another one.
    m_editor->start(QStringLiteral("mousepad"),
                    {QStringLiteral("--class=") + m_windowClass, QStringLiteral("--name=") + m_windowClass,
                     m_document});
    if (!m_editor->waitForStarted()) {
        *error = QStringLiteral("mousepad is missing");
        return false;
    }
    m_window = tool(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                     QStringLiteral("--limit"), QStringLiteral("1"), QStringLiteral("--pid"),
                     QString::number(m_editor->processId())},
                    QDeadlineTimer(20000));
    if (m_window.isEmpty()) {
        *error = QStringLiteral("the editor's window did not appear");
        return false;
    }
    return true;
}

QString TargetEditor::tool(const QString& program, const QStringList& arguments, QDeadlineTimer deadline)
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.start(program, arguments);
    if (!process.waitForFinished(int(qMax<qint64>(deadline.remainingTime(), 1)))) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void TargetEditor::activate()
{
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), m_window});
}

void TargetEditor::minimise()
{
    // xdotool's --sync gives up after 3 s, which a busy window manager may need: the
    // window is waited for here until it has gone from the screen.
    xdotool({QStringLiteral("windowminimize"), m_window});
    const QDeadlineTimer deadline(10000);
    while (isViewable() && !deadline.hasExpired())
        QTest::qWait(20);
}

bool TargetEditor::isViewable()
{
    return tool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), m_window}, QDeadlineTimer(5000))
        .contains(QStringLiteral("Map State: IsViewable"));
}

void TargetEditor::close()
{
    if (!m_editor)
        return;
    m_editor->kill();
    m_editor->waitForFinished();
    m_editor.reset();
}

void TargetEditor::clear()
{
    xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), m_window, QStringLiteral("key"),
             QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+a"), QStringLiteral("Delete")});
}

QString TargetEditor::saveUntil(const QString& expected, QDeadlineTimer deadline)
{
    QFile file(m_document);
    QString saved;
    do {
        xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), m_window, QStringLiteral("key"),
                 QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+s")});
        // The editor writes the file a while after the keys; a paste that it has not
        // inserted yet is saved by a later round.
        const QDeadlineTimer written(qMin<qint64>(1000, deadline.remainingTime()));
        do {
            QTest::qWait(20);
            if (file.open(QIODevice::ReadOnly)) {
                saved = QString::fromUtf8(file.readAll());
                file.close();
            }
        } while (saved != expected && !written.hasExpired());
    } while (saved != expected && !deadline.hasExpired());
    return saved;
}
