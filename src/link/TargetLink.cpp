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

// How long the teacher has not typed before the notice of a transfer opens: coming up
// under her hands, it would be gone from her mind before she read it.
constexpr qint64 kQuietMs = 1500;
// How often an open notice looks at the clipboard and for a late paste.
constexpr int kNoticeWatchMs = 200;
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
    m_noticeWatch.setInterval(kNoticeWatchMs);
    QObject::connect(&m_noticeWatch, &QTimer::timeout, &m_noticeWatch, [this] { keepNoticeCurrent(); });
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
    // While a notice stands, the text waits for her answer, which brings the target
    // forward for it: in front now, the target would hide the notice.
    if (!m_transfer && !m_ended && !m_targetComingForward)
        transferNext(false);
    else if (!m_ended)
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
            transferEnded(name, TargetRules::TransferResult::MovedOn, {}, std::nullopt);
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
                const std::optional<PasteTransfer::SentKeys> sentKeys = m_transfer->sentKeys();
                m_transfer.release()->deleteLater();
                transferEnded(name, outcome, running,
                              outcome == TargetRules::TransferResult::Unfetched ? sentKeys : std::nullopt);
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
                               const QString& running, std::optional<PasteTransfer::SentKeys> sentKeys)
{
    if (outcome == TargetRules::TransferResult::Pasted) {
        m_platform.clipboard->releaseText(true);
        transferNext(true);
        return;
    }
    // The texts handed over behind it would each bring the target forward, or take the
    // clipboard from the text its notice speaks of. Joined in order, they paste as the
    // transfers would have; a copy she made meanwhile stands.
    QString joined = m_currentText;
    int texts = 1;
    for (; !m_waitingTexts.isEmpty(); ++texts)
        joined += m_waitingTexts.dequeue();
    if (texts > 1 && m_platform.clipboard->offersText()) {
        m_platform.clipboard->setText(joined);
        // What the target fetched is counted anew.
        if (sentKeys)
            sentKeys->fetchesBefore = 0;
    }
    m_platform.clipboard->releaseText(false);
    m_ended = EndedTransfer{targetName, outcome, running, joined, texts, sentKeys};
    tellWhenBack();
}

void TargetLink::tellWhenBack()
{
    // A paste that came late needs no word.
    if (lateFetchSeen()) {
        m_ended.reset();
        transferNext(true);
        return;
    }
    // Coming up over the window she works in, or while she types, the notice would go
    // unread: it waits until she is in this program and has stopped typing a moment. A
    // quit shows it at once.
    const bool wouldGoUnread = QGuiApplication::applicationState() != Qt::ApplicationActive
        || m_movedOnWatch.typedWithin(kQuietMs);
    if (wouldGoUnread && !m_whenDone) {
        m_reportWait.start();
        return;
    }
    showNotice();
}

TargetRules::TransferMessage TargetLink::endedMessage() const
{
    if (m_ended->arrived)
        return TargetRules::lateArrivalMessage(m_ended->targetName, m_ended->texts);
    const auto session =
        inWaylandSession() ? TargetRules::waylandSession(m_ended->running) : TargetRules::Session::X11;
    return *TargetRules::transferMessage(m_ended->outcome, m_ended->targetName, session, m_ended->texts,
                                         m_noticeSaysOnClipboard);
}

void TargetLink::showNotice()
{
    m_noticeSaysOnClipboard = m_platform.clipboard->offersText();
    const TargetRules::TransferMessage message = endedMessage();
    m_noticeWatch.start();
    m_notice = m_platform.messages->showTransferNotice({message.header, message.text, message.putBack},
                                                       [this] { putTextBack(); }, [this] { noticeAnswered(); });
}

bool TargetLink::lateFetchSeen() const
{
    // Once anything else is on the clipboard, what the target pastes may be that.
    if (!m_ended->sentKeys || !m_platform.clipboard->offersText())
        return false;
    const std::optional<ClipboardRequests> asked = m_platform.clipboard->requestsBy(m_ended->sentKeys->window);
    return asked && asked->fetches > m_ended->sentKeys->fetchesBefore;
}

void TargetLink::keepNoticeCurrent()
{
    if (!m_notice || m_ended->arrived)
        return;
    if (lateFetchSeen())
        m_ended->arrived = true;
    else if (m_platform.clipboard->offersText() == m_noticeSaysOnClipboard)
        return;
    m_noticeSaysOnClipboard = m_platform.clipboard->offersText();
    const TargetRules::TransferMessage message = endedMessage();
    m_notice->change({message.header, message.text, message.putBack});
}

void TargetLink::putTextBack()
{
    m_platform.clipboard->setText(m_ended->text);
    m_platform.clipboard->releaseText(false);
    // A paste from now on is hers.
    m_ended->sentKeys.reset();
    keepNoticeCurrent();
}

void TargetLink::noticeAnswered()
{
    m_noticeWatch.stop();
    m_notice.reset();
    m_ended.reset();
    // The texts still waiting were asked for while the notice stood: her answer lets
    // them go as her request would have.
    transferNext(false);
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
