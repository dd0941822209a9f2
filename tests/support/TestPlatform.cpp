/*
 * Recording doubles for the platform seams: each call appends what was asked to a public list, and
 * the answers come from queues or flags the test set beforehand. A transfer notice registers in
 * TestMessages::openNotices until it is answered or destroyed, and delivers its answer through a
 * queued call. Started scripts wait in a private list until finishStarted answers them.
 */
#include "TestPlatform.h"

#include <QCoreApplication>
#include <QPrinter>

void TestMessages::showOK(const QString& header, const QString& text, const QString& caption, bool sheet)
{
    // sheet selects the kind of record, and the caption becomes the single button.
    shown.append({sheet ? QStringLiteral("sheet") : QStringLiteral("ok"), header, text, {caption}});
    if (onShow)
        onShow(shown.last());
}

int TestMessages::showMessage(const QString& message, const QString& explanation, const QString& action,
                              const QString& alternate, const QString& cancel, QWidget*)
{
    shown.append({QStringLiteral("message"), message, explanation, {action, alternate, cancel}});
    if (onShow)
        onShow(shown.last());
    // When the queue is empty, the answer is 1.
    return answers.isEmpty() ? 1 : answers.dequeue();
}

void TestMessages::showPlain(const QString& text)
{
    shown.append({QStringLiteral("plain"), QString(), text, {}});
    if (onShow)
        onShow(shown.last());
}

std::unique_ptr<OpenTransferNotice> TestMessages::showTransferNotice(const TransferNoticeContent& content,
                                                                     std::function<void()> putBack,
                                                                     std::function<void()> answered)
{
    // Recorded first, so that the record exists even when the notice is shown on another seam.
    shown.append({QStringLiteral("ok"), content.header, content.text, {content.putBack}});
    if (showsNoticesOn) {
        if (onShow)
            onShow(shown.last());
        // Forwarded: the returned notice belongs to the other seam, and holdNotices plays no part.
        return showsNoticesOn->showTransferNotice(content, std::move(putBack), std::move(answered));
    }
    auto notice =
        std::make_unique<TestTransferNotice>(*this, shown.size() - 1, std::move(putBack), std::move(answered));
    if (onShow)
        onShow(shown.last());
    // answer() only queues the callback, so answered runs from the event loop after the caller
    // holds the notice.
    if (!holdNotices)
        notice->answer();
    return notice;
}

TestTransferNotice::TestTransferNotice(TestMessages& messages, qsizetype index, std::function<void()> putBack,
                                       std::function<void()> answered)
    : m_messages(messages)
    , m_index(index)
    , m_putBack(std::move(putBack))
    , m_answered(std::move(answered))
{
    m_messages.openNotices.append(this);
}

TestTransferNotice::~TestTransferNotice()
{
    *m_alive = false;
    m_messages.openNotices.removeOne(this);
}

void TestTransferNotice::change(const TransferNoticeContent& content)
{
    m_messages.shown[m_index] = {QStringLiteral("ok"), content.header, content.text, {content.putBack}};
}

void TestTransferNotice::answer()
{
    // The notice leaves openNotices at once; the removal in the destructor then finds nothing and
    // does nothing.
    m_messages.openNotices.removeOne(this);
    QMetaObject::invokeMethod(
        qApp,
        [alive = m_alive, answered = m_answered] {
            if (*alive)
                answered();
        },
        Qt::QueuedConnection);
}

const ShownMessage& TestTransferNotice::record() const
{
    return m_messages.shown.at(m_index);
}

QString TestFileDialogs::getOpenFileName(const OpenFileRequest& request)
{
    openRequests.append(request);
    openFilters.append(request.filter);
    // An empty queue gives an empty string, as a cancelled dialog would.
    return openAnswers.isEmpty() ? QString() : openAnswers.dequeue();
}

QString TestFileDialogs::getSaveFileName(const QString&, const QString& proposedPath, const QString&)
{
    proposedPaths.append(proposedPath);
    return saveAnswers.isEmpty() ? QString() : saveAnswers.dequeue();
}

RecordingScriptRunner::RecordingScriptRunner()
{
    // Default answers for the window-selection scripts; tests overwrite entries in results as
    // needed.
    for (const char* script :
         {"setSelectionWithPaste", "setSelectionWithPasteMSWD", "setSelectionMSWD", "setSelectionRT65"})
        results.insert(QLatin1String(script), QStringLiteral("active 0x3a00007"));
    results.insert(QStringLiteral("sendPasteKeys"), QStringLiteral("sent"));
}

QString RecordingScriptRunner::run(const QString& name, const QStringList& arguments, const QByteArray& input)
{
    calls.append({name, arguments, input});
    // A name missing from results gives an empty QString.
    return results.value(name);
}

class RecordingScriptRunner::Started : public RunningScript {
public:
    Started(QList<Started*>* started, QString name, std::function<void(const QString&)> whenDone)
        : name(std::move(name))
        , whenDone(std::move(whenDone))
        , m_started(started)
    {
        // Registers with the runner's list and unregisters in its destructor, so a dropped script
        // is never answered.
        m_started->append(this);
    }
    ~Started() override { m_started->removeOne(this); }

    const QString name;
    const std::function<void(const QString&)> whenDone;

private:
    QList<Started*>* m_started;
};

std::unique_ptr<RunningScript> RecordingScriptRunner::start(const QString& name, const QStringList& arguments,
                                                            std::function<void(const QString&)> whenDone)
{
    calls.append({name, arguments, {}});
    // The runner keeps only a raw pointer; the caller owns the script.
    auto started = std::make_unique<Started>(&m_started, name, std::move(whenDone));
    if (onStart)
        onStart(name);
    return started;
}

void RecordingScriptRunner::finishStarted()
{
    // An answer may start new scripts or drop others.
    while (!m_started.isEmpty()) {
        // Taken off the list before whenDone runs, so a callback that drops scripts or starts new
        // ones leaves the list consistent; scripts started by a callback are answered in this same
        // loop.
        Started* script = m_started.takeFirst();
        script->whenDone(results.value(script->name));
    }
}

QByteArray TestHttpClient::get(const QUrl& url, int idleTimeoutMs, qsizetype maxBytes)
{
    requested.append(url);
    lastTimeoutMs = idleTimeoutMs;
    lastMaxBytes = maxBytes;
    // The answer is cut to maxBytes, like a download that stops at the limit.
    return answer.left(maxBytes);
}

std::unique_ptr<QPrinter> TestPrinter::createPrinter()
{
    // A null printer stands for no printer being available.
    if (!printerAvailable)
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfPath);
    return printer;
}

bool TestPrinter::pageSetup(QPrinter& printer, QWidget*)
{
    ++pageSetups;
    if (onPageSetup)
        onPageSetup(printer);
    return acceptPageSetup;
}

bool TestPrinter::printDialog(QPrinter&, QWidget*)
{
    ++printDialogs;
    return acceptPrintDialog;
}
