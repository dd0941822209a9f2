#include "TestPlatform.h"

#include <QPrinter>

void TestMessages::showOK(const QString& header, const QString& text, const QString& caption, bool sheet)
{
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
    return answers.isEmpty() ? 1 : answers.dequeue();
}

void TestMessages::showPlain(const QString& text)
{
    shown.append({QStringLiteral("plain"), QString(), text, {}});
    if (onShow)
        onShow(shown.last());
}

QString TestFileDialogs::getOpenFileName(const OpenFileRequest& request)
{
    openRequests.append(request);
    openFilters.append(request.filter);
    return openAnswers.isEmpty() ? QString() : openAnswers.dequeue();
}

QString TestFileDialogs::getSaveFileName(const QString&, const QString& proposedPath, const QString&)
{
    proposedPaths.append(proposedPath);
    return saveAnswers.isEmpty() ? QString() : saveAnswers.dequeue();
}

QString RecordingScriptRunner::run(const QString& name, const QStringList& arguments)
{
    calls.append({name, arguments});
    return results.value(name);
}

bool TestHttpClient::get(const QUrl& url, int timeoutMs, QByteArray* body)
{
    requested.append(url);
    lastTimeoutMs = timeoutMs;
    if (succeed && body)
        *body = answer;
    return succeed;
}

std::unique_ptr<QPrinter> TestPrinter::createPrinter()
{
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
