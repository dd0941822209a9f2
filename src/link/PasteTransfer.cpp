#include "link/PasteTransfer.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>

using TargetRules::TransferResult;

namespace {
// A transfer that takes longer than this shows the busy pointer.
constexpr int kBusyDelayMs = 150;
// How long after its keys went a paste that reaches this program's own window is taken
// for them: X delivers them at once, the event loop takes them in its next turns.
constexpr int kOwnKeysLateMs = 500;
}

PasteTransfer::PasteTransfer(const Platform& platform, const QString& script, const QString& targetName,
                             bool waitedBehindAnother, bool askWhetherRunning,
                             std::optional<QDeadlineTimer> programActivated, TeacherKeys& teacher,
                             std::function<bool()> targetComingForward)
    : m_scripts(*platform.scripts)
    , m_clipboard(*platform.clipboard)
    , m_targetName(targetName)
    , m_askWhetherRunning(askWhetherRunning)
    , m_teacher(teacher)
    , m_targetComingForward(std::move(targetComingForward))
    , m_leftTargetLists(programActivated ? *programActivated + kLeftTargetListsMs
                                         : QDeadlineTimer(QDeadlineTimer::Forever))
{
    m_formatsCheck.setInterval(10);
    connect(&m_formatsCheck, &QTimer::timeout, this, &PasteTransfer::checkFormatsAsked);
    m_fetchCheck.setInterval(20);
    connect(&m_fetchCheck, &QTimer::timeout, this, &PasteTransfer::checkFetched);
    m_busyDelay.setSingleShot(true);
    m_busyDelay.setInterval(kBusyDelayMs);
    connect(&m_busyDelay, &QTimer::timeout, this, [this] { showBusy(true); });
    // The keys would paste whatever else is on the clipboard. Told from the event loop,
    // once the caller listens.
    if (!m_clipboard.holdsText()) {
        QMetaObject::invokeMethod(this, [this] { finish(TransferResult::Unplaced); }, Qt::QueuedConnection);
        return;
    }
    m_busyDelay.start();
    // A text that waited behind another had the target brought forward as she asked for
    // it; she may have gone over to another window since, which then stays in front.
    QStringList arguments{targetName};
    if (waitedBehindAnother)
        arguments.append(QStringLiteral("--in-front"));
    m_windowScript =
        m_scripts.start(script, arguments, [this](const QString& answer) { windowReady(answer); });
}

PasteTransfer::~PasteTransfer()
{
    // Her keys from now on are hers again, the paste keys' script ended with the transfer.
    if (m_keysUnderWay)
        m_teacher.ownKeysEnded();
    showBusy(false);
}

void PasteTransfer::showBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    // The windows stay usable meanwhile, hence the pointer with an arrow.
    if (busy)
        QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

void PasteTransfer::windowReady(const QString& answer)
{
    const TargetRules::ScriptAnswer read = TargetRules::readScriptAnswer(answer);
    if (read.result != TransferResult::Active) {
        finish(read.result == TransferResult::Sent ? TransferResult::Failed : read.result);
        return;
    }
    m_window = read.window;
    m_formatsCheck.start();
    checkFormatsAsked();
}

void PasteTransfer::checkFormatsAsked()
{
    // Taking the text back, after a copy in the program or in another program, may have
    // failed.
    if (!m_clipboard.holdsText()) {
        finish(TransferResult::Unplaced);
        return;
    }
    // The keys are to paste this text: another program's copy made meanwhile gives way,
    // but not again and again to one that takes over every text.
    if (m_clipboard.takenByAnother() && m_takenBack < kMaxTakeBacks) {
        ++m_takenBack;
        m_clipboard.takeBackFromAnother();
        return;
    }
    // A word processor that kept the list of a rich owner before would ask for a format
    // this text lacks: the keys wait until it has read this text's list, or until it
    // can have kept that list no longer, counted from the take or from when the teacher
    // left it. Most programs read the list only when they paste; after a plain owner
    // the keys go at once.
    const std::optional<ClipboardRequests> asked = m_clipboard.requestsBy(m_window);
    const std::optional<QDeadlineTimer> formerFormats = m_clipboard.formerFormatsDeadline();
    const bool due = !asked || asked->formats > 0 || m_leftTargetLists.hasExpired()
        || (formerFormats && formerFormats->hasExpired());
    if (due && !m_targetComingForward())
        sendKeys();
}

void PasteTransfer::sendKeys()
{
    m_formatsCheck.stop();
    // Asked only now: another "Übernehmen" after her typing brings her back to the
    // transfers.
    if (m_teacher.movedOn()) {
        finish(TransferResult::MovedOn);
        return;
    }
    m_requestsBeforeKeys = m_clipboard.requestsBy(m_window);
    // The script sends no keys where another window has come to the front meanwhile, be
    // it one of this program's: she may be typing there.
    m_teacher.ownKeysStarted();
    m_keysUnderWay = true;
    QCoreApplication::instance()->installEventFilter(this);
    m_keysScript = m_scripts.start(QStringLiteral("sendPasteKeys"),
                                   {QStringLiteral("0x%1").arg(m_window, 0, 16), m_targetName},
                                   [this](const QString& sent) { keysSent(sent); });
}

void PasteTransfer::keysSent(const QString& answer)
{
    m_keysUnderWay = false;
    m_teacher.ownKeysEnded();
    const TransferResult result = TargetRules::readScriptAnswer(answer).result;
    if (result == TransferResult::Inactive) {
        finish(TransferResult::Elsewhere);
        return;
    }
    if (result != TransferResult::Sent) {
        finish(result == TransferResult::Active ? TransferResult::Failed : result);
        return;
    }
    if (m_keysCameHere) {
        finish(TransferResult::Elsewhere);
        return;
    }
    if (!m_requestsBeforeKeys) {
        finish(TransferResult::Pasted);
        return;
    }
    m_sinceKeys.start();
    m_fetchCheck.start();
    checkFetched();
}

std::optional<PasteTransfer::SentKeys> PasteTransfer::sentKeys() const
{
    if (!m_requestsBeforeKeys || !m_sinceKeys.isValid())
        return std::nullopt;
    return SentKeys{m_window, m_requestsBeforeKeys->fetches};
}

void PasteTransfer::checkFetched()
{
    // Only the target's own fetch counts: a clipboard keeper fetches every new text, on
    // a schedule of its own. Once another program has taken the clipboard over, what
    // the target pastes may be that program's.
    const std::optional<ClipboardRequests> asked = m_clipboard.requestsBy(m_window);
    if (!asked || asked->fetches > m_requestsBeforeKeys->fetches)
        finish(TransferResult::Pasted);
    else if (m_clipboard.takenByAnother())
        finish(TransferResult::Taken);
    else if (m_sinceKeys.hasExpired(kFetchWaitMs))
        finish(TransferResult::Unfetched);
}

bool PasteTransfer::eventFilter(QObject* watched, QEvent* event)
{
    // Her click brought a window of this program to the front between the script's last
    // look and its keys, and the paste would put the text into the field she clicked.
    // The keys are taken as the transfer's: the text stays on the clipboard, and she is
    // told that another window stood in front.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)
        || (m_sinceKeys.isValid() && m_sinceKeys.hasExpired(kOwnKeysLateMs)))
        return QObject::eventFilter(watched, event);
    // Accepted, the override keeps the menu's "Einsetzen" from taking the keys instead.
    event->accept();
    if (!m_keysCameHere) {
        m_keysCameHere = true;
        if (m_sinceKeys.isValid())
            finish(TransferResult::Elsewhere);
    }
    return true;
}

void PasteTransfer::finish(TransferResult outcome)
{
    QCoreApplication::instance()->removeEventFilter(this);
    m_formatsCheck.stop();
    m_fetchCheck.stop();
    m_busyDelay.stop();
    showBusy(false);
    if (outcome == TransferResult::Pasted || !m_askWhetherRunning) {
        emit finished(outcome, {});
        return;
    }
    m_runningScript = m_scripts.start(QStringLiteral("isRunning"), {m_targetName},
                                      [this, outcome](const QString& running) { emit finished(outcome, running); });
}
