#include "link/TargetLink.h"

#include "controls/Pictures.h"
#include "foundation/DialogFolders.h"
#include "foundation/FileTypes.h"
#include "foundation/PreferencesClass.h"
#include "link/DesktopEntry.h"
#include "link/FrontProgramLookup.h"
#include "link/InstalledPrograms.h"
#include "link/OwnProgram.h"
#include "link/PasteTransfer.h"
#include "link/ReportProgramChannel.h"
#include "link/TargetRules.h"
#include "link/TargetView.h"
#include "platform/AppPaths.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QProcess>
#include <QSignalBlocker>
#include <QWidget>

#include <utility>

namespace {
const QString kReportCreator = QLatin1String(TargetRules::kReportProgramCreator);

// A desktop entry stands for the program it starts; any other file for itself.
QString chosenProgramName(const QString& path)
{
    const QFileInfo file(path);
    if (file.suffix() == QLatin1String("desktop")) {
        const QString program = DesktopEntry::read(path).programName();
        if (!program.isEmpty())
            return program;
    }
    return file.fileName();
}

bool inWaylandSession()
{
    return qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// How long the teacher has not typed before the message of a transfer she worked on
// through opens: it takes the keys, and she would lose those she typed into it.
constexpr qint64 kQuietMs = 1500;

bool workedOn(TargetRules::TransferResult outcome)
{
    return outcome == TargetRules::TransferResult::MovedOn || outcome == TargetRules::TransferResult::Elsewhere
        || outcome == TargetRules::TransferResult::Held;
}
}

TargetLink::TargetLink(const Platform& platform, PreferencesClass& prefs, std::function<bool()> appIsStartingUp)
    : m_platform(platform)
    , m_prefs(prefs)
    , m_appIsStartingUp(std::move(appIsStartingUp))
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        m_activationWatch =
            QObject::connect(app, &QGuiApplication::applicationStateChanged, [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    m_programActivated = QDeadlineTimer::current();
            });
    m_reportWait.setSingleShot(true);
    m_reportWait.setInterval(100);
    QObject::connect(&m_reportWait, &QTimer::timeout, &m_reportWait, [this] { tellWhenBack(); });
}

TargetLink::~TargetLink()
{
    QObject::disconnect(m_activationWatch);
    // A transfer dropped while its paste keys go tells the watch so, which must still be
    // there.
    m_transfer.reset();
}

TargetView* TargetLink::phraseWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("SentenceWindow"))
            return dynamic_cast<TargetView*>(widget);
    }
    return nullptr;
}

QList<TargetView*> TargetLink::headGradeWindows()
{
    QList<TargetView*> views;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("SentenceWindow"))
            continue;
        if (auto* view = dynamic_cast<TargetView*>(widget))
            views.append(view);
    }
    return views;
}

void TargetLink::Event_Deactivate()
{
    if (m_prefs.GetLinkLocked())
        return;
    if (m_appIsStartingUp && m_appIsStartingUp())
        return;
    setTargetProcessName();
}

void TargetLink::setTargetProcessName()
{
    if (TargetView* phrases = phraseWindow())
        phrases->ShowBusyGettingTargetName();
    // The window stays usable while the scripts look; a lookup still running belongs to
    // an older focus change, so it is dropped together with its scripts.
    m_frontLookup = std::make_unique<FrontProgramLookup>(
        *m_platform.scripts, [this](const QString& creator, const QString& name) { takeFrontProgram(creator, name); });
}

void TargetLink::takeFrontProgram(const QString& creator, const QString& name)
{
    // A target chosen or locked while the scripts looked stays.
    const auto target = TargetRules::trackedTarget(creator, name);
    if (target && !m_prefs.GetLinkLocked()) {
        m_prefs.SetTargetProcessCreator(target->creator);
        m_prefs.SetTargetProcessname(target->name);
    }

    if (TargetView* phrases = phraseWindow())
        phrases->ShowTargetProcessName();
    for (TargetView* view : headGradeWindows())
        view->ShowTargetProcessName();
}

bool TargetLink::SelectTargetApp()
{
    const QString title = QStringLiteral("Zielanwendung wählen...");
    const QString prompt = QStringLiteral("Bitte wählen Sie das Programm aus, mit welchem Sie die Zeugnisse schreiben:");
    const QList<ProgramEntry> programs = InstalledPrograms::list();
    const int chosen = m_platform.programs->choose(title, prompt, programs);
    QString path;
    if (chosen == ProgramChoiceSeam::kOtherFile)
        path = m_platform.files->getOpenFileName(
            {title, prompt, DialogFolders::applications(),
             FileTypes::nameFilter(QStringLiteral("application/binary")) + QStringLiteral(";;Alle Dateien (*)")});
    else if (chosen >= 0 && chosen < programs.size())
        path = programs[chosen].path;
    if (path.isEmpty())
        return false;
    if (OwnProgram::isFile(path)) {
        m_platform.messages->showOK(
            QStringLiteral("Zielanwendung nicht möglich"),
            QStringLiteral("Dieses Programm kann Texte nicht an sich selbst übergeben. Bitte wählen Sie das "
                           "Programm aus, mit welchem Sie die Zeugnisse schreiben."),
            QString(), false);
        return false;
    }

    const QString name = chosenProgramName(path);
    m_prefs.SetTargetProcessCreator(m_platform.scripts->run(QStringLiteral("getCreatorToProcName"), {name}));
    m_prefs.SetTargetProcessname(name);
    m_prefs.SetLinkLocked(true);
    if (TargetView* phrases = phraseWindow()) {
        SetLinkLock(phrases->LockBevelButton(), true);
        phrases->ShowTargetProcessName();
    }
    return true;
}

void TargetLink::ToggleLinkLock()
{
    m_prefs.SetLinkLocked(!m_prefs.GetLinkLocked());
    const bool locked = m_prefs.GetLinkLocked();
    if (TargetView* phrases = phraseWindow())
        SetLinkLock(phrases->LockBevelButton(), locked);
    for (TargetView* view : headGradeWindows())
        SetLinkLock(view->LockBevelButton(), locked);
}

void TargetLink::SetLinkLock(QAbstractButton* button, bool locked)
{
    if (!button)
        return;
    button->setIcon(QIcon(locked ? Pictures::closeLock() : Pictures::openlock()));
    // The buttons of the other windows follow without firing their own toggle.
    const QSignalBlocker blocker(button);
    button->setChecked(locked);
    button->repaint();
}

int TargetLink::TransferSentence(const QString& text)
{
    if (m_prefs.GetTargetProcessName().isEmpty()) {
        m_platform.messages->showOK(QStringLiteral("Bitte Zielanwendung öffnen"),
                                    QStringLiteral("Bitte wählen Sie nun das Programm aus, mit welchem Sie Ihr "
                                                   "Zeugnisformular erstellen wollen bzw. erstellt haben."),
                                    QString(), false);
        SelectTargetApp();
    }

    // Asking for a transfer brings her back to the transfers, whatever she typed before.
    m_movedOnWatch.start();
    m_waitingTexts.enqueue(text);
    if (!m_transfer && !m_ended && !m_targetComingForward)
        transferNext(false);
    else
        bringTargetForward();
    return 0;
}

void TargetLink::bringTargetForward()
{
    // Now, as she asks, and never later when she may be at work elsewhere: the text's own
    // transfer only looks whether the target is still in front, and tells what it finds.
    const QString name = m_prefs.GetTargetProcessName();
    if (name.isEmpty())
        return;
    m_targetComingForward = true;
    m_forwardScript = m_platform.scripts->start(
        TargetRules::transferScript(m_prefs.GetTargetProcessCreator(), m_prefs.GetConnectionType()), {name},
        [this](const QString&) {
            m_targetComingForward = false;
            if (!m_transfer && !m_ended)
                transferNext(true);
        });
}

bool TargetLink::transferUnderWay() const
{
    return m_transfer || m_ended || !m_waitingTexts.isEmpty();
}

void TargetLink::whenTransfersDone(std::function<void()> done)
{
    if (!transferUnderWay()) {
        done();
        return;
    }
    m_whenDone = std::move(done);
}

void TargetLink::transferNext(bool afterAnother)
{
    if (m_targetComingForward)
        return;
    while (!m_transfer && !m_ended && !m_waitingTexts.isEmpty()) {
        // The text is on the clipboard before any script runs and stays there, so that
        // the teacher can paste it by hand whatever happens next.
        m_currentText = m_waitingTexts.dequeue();
        m_platform.clipboard->setText(m_currentText);
        const QString name = m_prefs.GetTargetProcessName();
        // Still no target: the text waits on the clipboard for the teacher to paste it.
        if (name.isEmpty()) {
            m_platform.clipboard->releaseText(false);
            continue;
        }
        // She went on working while the transfer before was under way: the keys of this
        // one would go in among hers.
        if (m_movedOnWatch.movedOn()) {
            transferEnded(name, TargetRules::TransferResult::MovedOn, {});
            return;
        }
        m_transfer = std::make_unique<PasteTransfer>(
            m_platform, TargetRules::transferScript(m_prefs.GetTargetProcessCreator(), m_prefs.GetConnectionType()),
            name, afterAnother, inWaylandSession(), m_programActivated, m_movedOnWatch,
            [this] { return m_targetComingForward; });
        // Queued, so that the transfer is never dropped while it answers.
        QObject::connect(
            m_transfer.get(), &PasteTransfer::finished, m_transfer.get(),
            [this, name](TargetRules::TransferResult outcome, const QString& running) {
                m_transfer.release()->deleteLater();
                transferEnded(name, outcome, running);
            },
            Qt::QueuedConnection);
    }
    if (transferUnderWay())
        return;
    m_movedOnWatch.stop();
    if (m_whenDone)
        std::exchange(m_whenDone, {})();
}

void TargetLink::transferEnded(const QString& targetName, TargetRules::TransferResult outcome,
                               const QString& running)
{
    int texts = 1;
    if (outcome == TargetRules::TransferResult::MovedOn || outcome == TargetRules::TransferResult::Elsewhere) {
        // The texts handed over before she went on working would each bring the target
        // forward in front of her. Joined in order, they paste as the transfers would
        // have.
        QString joined = m_currentText;
        for (; !m_waitingTexts.isEmpty(); ++texts)
            joined += m_waitingTexts.dequeue();
        if (texts > 1)
            m_platform.clipboard->setText(joined);
    }
    m_ended = EndedTransfer{targetName, outcome, running, texts};
    tellWhenBack();
}

void TargetLink::tellWhenBack()
{
    // The message would come up over the window she works in and take her keys: it waits
    // until she is in this program and has stopped typing a moment, or asks for another
    // transfer. A quit shows it at once.
    const bool wouldTakeHerKeys = QGuiApplication::applicationState() != Qt::ApplicationActive
        || m_movedOnWatch.typedWithin(kQuietMs);
    if (workedOn(m_ended->outcome) && wouldTakeHerKeys && m_waitingTexts.isEmpty() && !m_whenDone) {
        m_reportWait.start();
        return;
    }
    const EndedTransfer ended = *m_ended;
    reportTransfer(ended.targetName, ended.outcome, ended.running, ended.texts);
    m_platform.clipboard->releaseText(ended.outcome == TargetRules::TransferResult::Pasted);
    m_ended.reset();
    transferNext(true);
}

void TargetLink::reportTransfer(const QString& targetName, TargetRules::TransferResult outcome,
                                const QString& running, int texts)
{
    const auto session = inWaylandSession() ? TargetRules::waylandSession(running) : TargetRules::Session::X11;
    const std::optional<QString> failure = texts > 1
        ? TargetRules::notInsertedMessage(outcome, targetName, texts)
        : TargetRules::transferFailure(outcome, targetName, session);
    if (failure)
        m_platform.messages->showOK(outcome == TargetRules::TransferResult::Taken
                                        ? QStringLiteral("Text vielleicht nicht übernommen")
                                        : QStringLiteral("Text nicht übernommen"),
                                    *failure, QString(), false);
}

bool TargetLink::chooseTargetProcessNameAndCreator(QString& name, QString& creator)
{
    name = m_platform.scripts->run(QStringLiteral("ChooseApp"), {});
    if (name.isEmpty())
        return false;
    creator = m_platform.scripts->run(QStringLiteral("getCreatorToProcName"), {name});
    return TargetRules::isChoosableTarget(creator);
}

int TargetLink::SendSimpleAE(const QString& eventClass, const QString& eventID, const QString& targetCreator,
                             QString& reply)
{
    QString answer;
    if (!ReportProgramChannel::send(targetCreator, eventClass, eventID, QString(), &answer)) {
        reply.clear();
        return -1;
    }
    reply = answer;
    return 0;
}

int TargetLink::GetCategoriesFromQX4(QString& categories)
{
    for (int counter = 1;; ++counter) {
        QString reply;
        if (!ReportProgramChannel::send(kReportCreator, kReportCreator, QStringLiteral("GetS"),
                                        QString::number(counter), &reply)) {
            m_platform.messages->showPlain(QStringLiteral("The AppleEvent could not be sent."));
            break;
        }
        // The report program ends its list with an empty answer.
        if (reply.isEmpty())
            break;
        categories += QLatin1Char('\n') + reply;
    }
    m_platform.messages->showPlain(categories);
    return 0;
}

int TargetLink::GetCategoriesFromQX5(QString& categories)
{
    QString reply;
    const int result = SendSimpleAE(kReportCreator, QStringLiteral("GetS"), kReportCreator, reply);
    categories = reply;
    return result;
}

QString TargetLink::QX5_GetSentences2Category(const QString& category, int number)
{
    QString reply;
    if (!ReportProgramChannel::send(kReportCreator, kReportCreator, QStringLiteral("GetS"),
                                    category + QLatin1Char(',') + QString::number(number), &reply)) {
        ShowQXNotRunningDialog();
        return {};
    }
    return reply;
}

int TargetLink::QX5SwitchProgPart(int part)
{
    QString reply;
    if (!ReportProgramChannel::send(kReportCreator, kReportCreator, QStringLiteral("SwiL"), QString::number(part),
                                    &reply)) {
        ShowQXNotRunningDialog();
        return -1;
    }
    return reply.isEmpty() ? 0 : -2;
}

int TargetLink::QXGetProgPart(QString& part)
{
    QString reply;
    if (SendSimpleAE(kReportCreator, QStringLiteral("GtPt"), kReportCreator, reply) != 0)
        return -1;
    part = reply;
    return 0;
}

int TargetLink::LaunchQX()
{
    // The report program lies beside the application folder, as it lies beside the
    // application on the teacher's disk.
    const QString folder = QDir::cleanPath(AppPaths::applicationFolder() + QStringLiteral("/.."));
    const QString program = QDir(folder).filePath(QStringLiteral("Kobalund 11"));
    return QProcess::startDetached(program, {}, folder) ? 0 : -1;
}

void TargetLink::ShowQXNotRunningDialog()
{
    m_platform.messages->showOK(QStringLiteral("Kobalund nicht gefunden"),
                                QStringLiteral("Bitte starten Sie zuerst den Kobalund und danach den RA Zarazavur"),
                                QString(), false);
}
