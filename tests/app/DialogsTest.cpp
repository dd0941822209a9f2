/*
 * Qt Test cases for the program's message boxes and one-button dialogs, the about box, the wait
 * panel, window placement and the phrase window's cursor. Most cases register a handler with
 * onNextModal before the call that shows a dialog, because that call does not return until the
 * dialog closes. The handler reads the dialog and then answers or closes it, and the test compares
 * what was read once the call returns. Layout checks measure each label's wrapped text against its
 * room. Soft breaks, which are zero-width spaces, are removed before the shown text is compared
 * with the text that was given.
 */
#include "ModalDriver.h"
#include "TestApp.h"
#include "TestPlatform.h"
#include "TextContrast.h"
#include "browser/SentenceWindow.h"
#include "controls/AboutDialog.h"
#include "controls/OKDialog.h"
#include "controls/OneButtonDialog.h"
#include "controls/QtMessages.h"
#include "controls/WaitMessagesWindow.h"
#include "controls/WindowPlacement.h"
#include "foundation/MakerSite.h"
#include "foundation/VersionInfo.h"

#include <QApplication>
#include <QDialog>
#include <QEnterEvent>
#include <QScreen>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {
// Returns the first push button below dialog whose text equals caption exactly, or nullptr when
// none does.
QPushButton* buttonCaptioned(QWidget* dialog, const QString& caption)
{
    for (auto* button : dialog->findChildren<QPushButton*>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

// A file's or a program's name, which has no spaces to break it at.
QString longName()
{
    return QStringLiteral("Kopfnoten_Klasse_7b_Schuljahr_2024_2025_erstes_Halbjahr_nach_der_"
                          "Zeugniskonferenz_vom_24_Januar_mit_Nachtrag.qxkopfnoten");
}

// Sorted, so the comparison does not depend on the order in which QMessageBox lays its buttons
// out, which differs from one platform to another.
QStringList buttonCaptions(QMessageBox* box)
{
    QStringList captions;
    for (QAbstractButton* button : box->buttons())
        captions.append(button->text());
    captions.sort();
    return captions;
}
}

class DialogsTest : public QObject {
    Q_OBJECT

private slots:
    void alertAnswers_data();
    void alertAnswers();
    void alertWithParentIsASheet();
    void okDialogs_data();
    void okDialogs();
    void linkButtonOpensProductPageAndStays();
    void linkWithoutBrowserSaysSo();
    void okDialogTextGrowsWithWindow();
    void longNameBreaksAtEveryWidth_data();
    void longNameBreaksAtEveryWidth();
    void messagesShowTheirWholeText_data();
    void messagesShowTheirWholeText();
    void alertsShowLongNamesWhole_data();
    void alertsShowLongNamesWhole();
    void aboutBoxVersionLine();
    void aboutBoxLinkBar();
    void aboutBoxReadableOnDarkDesktop_data();
    void aboutBoxReadableOnDarkDesktop();
    void waitPanelIsOneHiddenWindow();
    void placementInsideTheArea_data();
    void placementInsideTheArea();
    void windowsOpenInsideTheScreen_data();
    void windowsOpenInsideTheScreen();
    void phraseWindowShowsTheArrowOnEntering();
};

// The expected answers are 1 for the action button, 0 for the alternate and -1 for cancel. When
// the first row has only "OK", Escape still yields 1. Two buttons without a cancel ignore Escape
// and the close box, so in that row only the final "Beenden" step ends the box.
void DialogsTest::alertAnswers_data()
{
    QTest::addColumn<QStringList>("texts"); // action, alternate, cancel
    QTest::addColumn<QStringList>("steps"); // a button's caption, "<Escape>" or "<Close>"
    QTest::addColumn<int>("answer");

    const QStringList okOnly{"OK", "", ""};
    const QStringList quitOrGoOn{"Beenden", "Weiter", ""};
    const QStringList saveChanges{"Sichern", "Nicht sichern", "Abbrechen"};
    const QStringList actionAndCancel{"Sichern", "", "Abbrechen"};
    QTest::newRow("action alone") << okOnly << QStringList{"OK"} << 1;
    QTest::newRow("action alone, Escape") << okOnly << QStringList{"<Escape>"} << 1;
    QTest::newRow("two buttons, action") << quitOrGoOn << QStringList{"Beenden"} << 1;
    QTest::newRow("two buttons, alternate") << quitOrGoOn << QStringList{"Weiter"} << 0;
    QTest::newRow("two buttons cannot be dismissed")
        << quitOrGoOn << QStringList{"<Escape>", "<Close>", "Beenden"} << 1;
    QTest::newRow("three buttons, action") << saveChanges << QStringList{"Sichern"} << 1;
    QTest::newRow("three buttons, alternate") << saveChanges << QStringList{"Nicht sichern"} << 0;
    QTest::newRow("three buttons, cancel") << saveChanges << QStringList{"Abbrechen"} << -1;
    QTest::newRow("three buttons, Escape cancels") << saveChanges << QStringList{"<Escape>"} << -1;
    QTest::newRow("three buttons, close box cancels") << saveChanges << QStringList{"<Close>"} << -1;
    QTest::newRow("action and cancel, cancel") << actionAndCancel << QStringList{"Abbrechen"} << -1;
    QTest::newRow("action and cancel, Escape") << actionAndCancel << QStringList{"<Escape>"} << -1;
    QTest::newRow("action and cancel, action") << actionAndCancel << QStringList{"Sichern"} << 1;
}

// The handler records icon, buttons and texts before acting, because the steps may close and
// delete the box.
void DialogsTest::alertAnswers()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, steps);
    QFETCH(int, answer);

    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList shownButtons;
    QString shownText;
    QString shownExplanation;
    onNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        icon = box->icon();
        shownButtons = buttonCaptions(box);
        shownText = box->text();
        shownExplanation = box->informativeText();
        for (const QString& step : steps) {
            if (step == u"<Escape>")
                QTest::keyClick(box, Qt::Key_Escape);
            else if (step == u"<Close>")
                box->close();
            else
                buttonCaptioned(box, step)->click();
        }
        // A box still open after the steps would block the test: end it with a wrong answer.
        if (box->isVisible())
            box->done(QDialog::Rejected);
    });
    TestWebOpener web;
    QtMessages messages(&web);
    const int given = messages.showMessage(QStringLiteral("Änderungen sichern?"), QStringLiteral("Erklärung"),
                                           texts[0], texts[1], texts[2], nullptr);
    QCOMPARE(given, answer);
    QCOMPARE(icon, QMessageBox::Warning);
    // Empty captions mean no button: {"Sichern", "", "Abbrechen"} should show exactly
    // {"Abbrechen", "Sichern"}.
    QStringList expectedButtons = texts;
    expectedButtons.removeAll(QString());
    expectedButtons.sort();
    QCOMPARE(shownButtons, expectedButtons);
    QCOMPARE(shownText, QStringLiteral("Änderungen sichern?"));
    QCOMPARE(shownExplanation, QStringLiteral("Erklärung"));
}

// The parent must be shown and exposed first, so that a message given a parent can open as a
// window-modal sheet over it.
void DialogsTest::alertWithParentIsASheet()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Qt::WindowModality withParent = Qt::NonModal;
    QWidget* parentShown = nullptr;
    QString title;
    onNextModal([&](QWidget* modal) {
        withParent = modal->windowModality();
        parentShown = modal->parentWidget();
        title = modal->windowTitle();
        buttonCaptioned(modal, QStringLiteral("OK"))->click();
    });
    TestWebOpener web;
    QtMessages messages(&web);
    QCOMPARE(messages.showMessage(QStringLiteral("FEHLER"), QString(), QStringLiteral("OK"), QString(), QString(),
                                  &window),
             1);
    QCOMPARE(withParent, Qt::WindowModal);
    QCOMPARE(parentShown, &window);
    // Titled by the program, never by its executable's name.
    QCOMPARE(title, QStringLiteral("Kobalund"));

    // Without a parent the same call opens an application-modal box instead.
    Qt::WindowModality withoutParent = Qt::NonModal;
    onNextModal([&](QWidget* modal) {
        withoutParent = modal->windowModality();
        buttonCaptioned(modal, QStringLiteral("OK"))->click();
    });
    messages.showMessage(QStringLiteral("FEHLER"), QString(), QStringLiteral("OK"), QString(), QString(), nullptr);
    QCOMPARE(withoutParent, Qt::ApplicationModal);
}

// A plain dialog is 393 x 138 and a sheet 408 x 165; an empty caption gives the button the text
// "OK".
void DialogsTest::okDialogs_data()
{
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("buttonText");
    QTest::addColumn<QSize>("size");
    QTest::newRow("dialog, no caption") << false << QString() << QStringLiteral("OK") << QSize(393, 138);
    QTest::newRow("dialog, Weiter") << false << QStringLiteral("Weiter") << QStringLiteral("Weiter") << QSize(393, 138);
    QTest::newRow("sheet, no caption") << true << QString() << QStringLiteral("OK") << QSize(408, 165);
    QTest::newRow("sheet, Weiter") << true << QStringLiteral("Weiter") << QStringLiteral("Weiter") << QSize(408, 165);
}

// Return pressed in the handler must close the dialog, or showOK would never return and the
// comparisons below would not run.
void DialogsTest::okDialogs()
{
    QFETCH(bool, sheet);
    QFETCH(QString, caption);
    QFETCH(QString, buttonText);
    QFETCH(QSize, size);

    QString className;
    QString title;
    QString header;
    QString text;
    QString okText;
    QSize shownSize;
    QPointer<QWidget> dialog;
    onNextModal([&](QWidget* modal) {
        dialog = modal;
        className = modal->objectName();
        title = modal->windowTitle();
        header = modal->findChild<QLabel*>(QStringLiteral("HeaderText"))->text();
        text = modal->findChild<QLabel*>(QStringLiteral("SubText"))->text();
        okText = modal->findChild<QPushButton*>(QStringLiteral("OKButton"))->text();
        shownSize = modal->size();
        // Return presses the OK button.
        QTest::keyClick(modal, Qt::Key_Return);
    });
    TestWebOpener web;
    QtMessages messages(&web);
    messages.showOK(QStringLiteral("Nummer ungültig!"), QString(), caption, sheet);

    QCOMPARE(className, sheet ? QStringLiteral("OKSheetDialog") : QStringLiteral("OKDialog"));
    QCOMPARE(title, QStringLiteral("Kobalund"));
    QCOMPARE(header, QStringLiteral("Nummer ungültig!"));
    QCOMPARE(text, QString());
    QCOMPARE(okText, buttonText);
    QCOMPARE(shownSize, size);
    // Each call makes its own dialog and lets it go when it closes.
    QVERIFY(!dialog);
}

// Two clicks must give two openings of the product page, with the message still visible after
// both.
void DialogsTest::linkButtonOpensProductPageAndStays()
{
    bool stillOpen = false;
    onNextModal([&](QWidget* modal) {
        auto* link = modal->findChild<QPushButton*>(QStringLiteral("BevelButton1"));
        QCOMPARE(link->text(), u' ' + MakerSite::address());
        link->click();
        link->click();
        stillOpen = modal->isVisible();
        modal->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    TestWebOpener web;
    QtMessages messages(&web);
    messages.showOK(QStringLiteral("Bitte Zielanwendung öffnen"), QStringLiteral("Text"), QString(), false);
    QVERIFY(stillOpen);
    QCOMPARE(web.opened, (QList<QUrl>{MakerSite::productPage(), MakerSite::productPage()}));
    QCOMPARE(MakerSite::productPage().path(), QStringLiteral("/p/kobalund/"));
}

// The inner handler is registered before the link is clicked, because the report opened by the
// click blocks until it is answered; it closes the report, and only then is the outer OK button
// clicked.
void DialogsTest::linkWithoutBrowserSaysSo()
{
    QString reportHeader;
    onNextModal([&](QWidget* modal) {
        // The link's report is a message of its own, over this one.
        onNextModal([&](QWidget* report) {
            reportHeader = report->findChild<QLabel*>(QStringLiteral("HeaderText"))->text();
            report->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
        });
        modal->findChild<QPushButton*>(QStringLiteral("BevelButton1"))->click();
        modal->findChild<QPushButton*>(QStringLiteral("OKButton"))->click();
    });
    TestWebOpener web;
    // With the browser failing to start, the page is still requested once, and the link then
    // reports the failure.
    web.browserStarts = false;
    QtMessages messages(&web);
    messages.showOK(QStringLiteral("Bitte Zielanwendung öffnen"), QStringLiteral("Text"), QString(), true);
    QCOMPARE(web.opened, QList<QUrl>{MakerSite::productPage()});
    QCOMPARE(reportHeader, QStringLiteral("Webseite nicht geöffnet"));
}

// The window grows by 100 x 50 over the designed 393 x 138. Header, text and OK button keep a
// shared right edge of 478, 15 pixels from the new width, and the text grows to 409 x 105.
// qWait(0) lets the resize be laid out before the geometries are read.
void DialogsTest::okDialogTextGrowsWithWindow()
{
    OKDialog dialog(nullptr);
    dialog.show();
    dialog.resize(493, 188);
    QTest::qWait(0);
    QCOMPARE(dialog.SubText()->geometry(), QRect(69, 36, 409, 105));
    QCOMPARE(dialog.HeaderText()->geometry(), QRect(69, 13, 409, 18));
    QCOMPARE(dialog.OKButton()->geometry(), QRect(351, 153, 127, 22));
    QCOMPARE(dialog.BevelButton1()->geometry(), QRect(20, 103, 211, 22));
}

// One width narrower than the designed 393, the designed width itself and one far wider, so the
// name must break in some rows and fit whole in others.
void DialogsTest::longNameBreaksAtEveryWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("narrower") << 250;
    QTest::newRow("as designed") << 393;
    QTest::newRow("much wider") << 1100;
}

// The lines break a long name anew wherever the teacher resizes the message to, and only
// where it does not fit a line.
void DialogsTest::longNameBreaksAtEveryWidth()
{
    QFETCH(int, width);
    const QString file = longName();
    const QString text = QStringLiteral("Die Datei „%1“ ließ sich nicht lesen.").arg(file);
    OKDialog dialog(nullptr);
    dialog.InitOKDialog(QStringLiteral("Schüler nicht geöffnet"), text, QString());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.resize(width, 400);
    QTest::qWait(0);

    // boundingRect with a 10000-pixel height gives the room the wrapped text needs at the label's
    // width; both needed sides must fit inside the contents rectangle.
    const QLabel* label = dialog.SubText();
    const QRect room = label->contentsRect();
    const QRect needed =
        label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, label->text());
    QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
             qPrintable(QStringLiteral("needs %1x%2, has %3x%4")
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(room.width())
                            .arg(room.height())));
    QString shown = label->text();
    shown.remove(QChar(0x200B));
    QCOMPARE(shown, text);
    // The label's text must equal the given text exactly when the quoted name fits one line. Soft
    // breaks are therefore added only when the name is too long.
    const bool fitsALine = label->fontMetrics().horizontalAdvance(u'„' + file + u'“') <= room.width();
    QCOMPARE(label->text() == text, fitsALine);
}

// The header and text must be shown whole. Every row keeps the designed width as the exact width
// and the designed height as the lowest allowed height, so long texts must make the window taller,
// never wider.
void DialogsTest::messagesShowTheirWholeText_data()
{
    QTest::addColumn<bool>("sheet");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("minimumSize");

    const QString duWarning = QStringLiteral(
        "Sie haben die Verwendung der Formulierungen in \"Du\"-Form gewählt. Bitte beachten Sie, dass diese nur bei "
        "den Formulierungen der Kategorie \"Normalform\" zur Verfügung stehen!");
    const QString longText = duWarning + u' ' + duWarning;
    const QString longHeader = QStringLiteral("Die Formulierungshilfen-Datenbank konnte nicht geöffnet werden");
    QTest::newRow("sheet, Du-form warning") << true << "ACHTUNG!" << duWarning << QSize(408, 165);
    QTest::newRow("sheet, long header and text") << true << longHeader << longText << QSize(408, 165);
    QTest::newRow("dialog, long text") << false << "ACHTUNG!" << longText << QSize(393, 138);
    QTest::newRow("dialog, long header") << false << longHeader << "Kurz." << QSize(393, 138);
    const QString notTaken = QStringLiteral("Die Zielanwendung „%1“ hat den Text nicht übernommen.").arg(longName());
    QTest::newRow("dialog, long name") << false << "Text nicht übernommen" << notTaken << QSize(393, 138);
    QTest::newRow("sheet, long name") << true << "Text nicht übernommen" << notTaken << QSize(408, 165);
    QTest::newRow("dialog, long name in the header") << false << longName() << "Kurz." << QSize(393, 138);
}

// Faults are collected in the handler and checked after showOK returns. This lists every problem
// at once, and the handler always reaches the OK click that lets showOK return.
void DialogsTest::messagesShowTheirWholeText()
{
    QFETCH(bool, sheet);
    QFETCH(QString, header);
    QFETCH(QString, text);
    QFETCH(QSize, minimumSize);

    QStringList faults;
    onNextModal([&](QWidget* modal) {
        const auto* dialog = qobject_cast<OneButtonDialog*>(modal);
        const QRect inside = dialog->rect();
        for (const QLabel* label : {dialog->HeaderText(), dialog->SubText()}) {
            const QRect room = label->contentsRect();
            const QRect needed =
                label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, label->text());
            if (needed.height() > room.height() || needed.width() > room.width())
                faults.append(label->objectName() + QStringLiteral(" cut off"));
            // Lines may break a word too long for them, but keep every character of it.
            QString shown = label->text();
            shown.remove(QChar(0x200B));
            if (shown != (label == dialog->HeaderText() ? header : text))
                faults.append(label->objectName() + QStringLiteral(" shows \"%1\"").arg(shown));
            if (!inside.contains(label->geometry()))
                faults.append(label->objectName() + QStringLiteral(" outside the window"));
        }
        if (dialog->HeaderText()->geometry().intersects(dialog->SubText()->geometry()))
            faults.append(QStringLiteral("header over text"));
        // Both buttons must sit wholly below the text's bottom edge and inside the window.
        for (const QPushButton* button : {dialog->OKButton(), dialog->BevelButton1()}) {
            if (button->geometry().top() <= dialog->SubText()->geometry().bottom())
                faults.append(button->objectName() + QStringLiteral(" over the text"));
            if (!inside.contains(button->geometry()))
                faults.append(button->objectName() + QStringLiteral(" outside the window"));
        }
        if (dialog->width() != minimumSize.width() || dialog->height() < minimumSize.height())
            faults.append(QStringLiteral("size %1x%2").arg(dialog->width()).arg(dialog->height()));
        dialog->OKButton()->click();
    });
    TestWebOpener web;
    QtMessages messages(&web);
    messages.showOK(header, text, QString(), sheet);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
}

// The name appears in the main text, in the explanation, or alone in a plain box with no
// explanation.
void DialogsTest::alertsShowLongNamesWhole_data()
{
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("explanation");

    const QString file = longName();
    const QString notRead = QStringLiteral("Die Datei „%1“ ließ sich nicht lesen.").arg(file);
    QTest::newRow("alert, name in the explanation") << false << "FEHLER" << notRead;
    QTest::newRow("alert, name in the message") << false << notRead << "Bitte prüfen Sie die Datei.";
    QTest::newRow("plain box") << true << notRead << QString();
    QTest::newRow("plain box, name alone") << true << file << QString();
}

void DialogsTest::alertsShowLongNamesWhole()
{
    QFETCH(bool, plain);
    QFETCH(QString, message);
    QFETCH(QString, explanation);

    // The two labels are looked up by the object names QMessageBox gives them; an empty text or a
    // missing label is skipped, since a plain box has no explanation.
    QStringList faults;
    onNextModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        const QList<std::pair<QString, QString>> texts{{QStringLiteral("qt_msgbox_label"), message},
                                                       {QStringLiteral("qt_msgbox_informativelabel"), explanation}};
        for (const auto& [name, text] : texts) {
            const auto* label = box->findChild<QLabel*>(name);
            if (text.isEmpty() || !label)
                continue;
            const QRect room = label->contentsRect();
            const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 10000),
                                                                   Qt::TextWordWrap, label->text());
            if (needed.width() > room.width() || needed.height() > room.height())
                faults.append(QStringLiteral("%1 needs %2x%3, has %4x%5")
                                  .arg(name)
                                  .arg(needed.width())
                                  .arg(needed.height())
                                  .arg(room.width())
                                  .arg(room.height()));
            if (!box->rect().contains(label->geometry()))
                faults.append(name + QStringLiteral(" outside the box"));
            QString shown = label->text();
            shown.remove(QChar(0x200B));
            if (shown != text)
                faults.append(name + QStringLiteral(" shows \"%1\"").arg(shown));
        }
        // Besides fitting its labels, the whole frame of the box must lie inside the screen's
        // available area.
        if (!box->screen()->availableGeometry().contains(WindowPlacement::frameOf(*box)))
            faults.append(QStringLiteral("box outside the screen"));
        box->done(QDialog::Accepted);
    });
    TestWebOpener web;
    QtMessages messages(&web);
    if (plain)
        messages.showPlain(message);
    else
        messages.showMessage(message, explanation, QStringLiteral("OK"), QString(), QString(), nullptr);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral(", "))));
}

// A build number of 45 on version 2.1 must read "2.1 Build 45". A second instance() call, even
// without a version, returns the same box.
void DialogsTest::aboutBoxVersionLine()
{
    VersionInfo version(QStringLiteral("2.1"), QStringLiteral("2"), QStringLiteral("1"), QString(),
                        QStringLiteral("2.1"));
    version.pNonReleaseVersion = 45;
    QPointer<AboutDialog> box = AboutDialog::instance(&version, nullptr);
    QVERIFY(!box->isVisible());
    QCOMPARE(box->VersionInfoText()->text(), QStringLiteral("2.1 Build 45"));
    QCOMPARE(AboutDialog::instance(nullptr, nullptr), box.data());

    // OK closes and deletes the box; the next request makes a new one.
    box->show();
    QTest::keyClick(box, Qt::Key_Return);
    // The box is deleted later, so posted deferred deletes are delivered here to make the guarded
    // pointer null before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!box);
    AboutDialog* withoutVersion = AboutDialog::instance(nullptr, nullptr);
    QCOMPARE(withoutVersion->VersionInfoText()->text(), QStringLiteral("-"));
    delete withoutVersion;

    // A default VersionInfo stands for the running program and shows its version string with build
    // 0.
    const VersionInfo running;
    AboutDialog* current = AboutDialog::instance(&running, nullptr);
    QCOMPARE(current->VersionInfoText()->text(), QStringLiteral(APP_VERSION_STRING " Build 0"));
    delete current;
}

// Entering the link makes its font bold and leaving makes it plain again. A click opens the
// product page once and leaves the box open.
void DialogsTest::aboutBoxLinkBar()
{
    TestWebOpener web;
    AboutDialog* box = AboutDialog::instance(nullptr, &web);
    box->show();
    QPushButton* link = box->BevelButton1();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(link, &enter);
    QVERIFY(link->font().bold());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    QVERIFY(!link->font().bold());

    link->click();
    QVERIFY(box->isVisible());
    QCOMPARE(web.opened, QList<QUrl>{MakerSite::productPage()});
    delete box;
}

void DialogsTest::aboutBoxReadableOnDarkDesktop_data()
{
    QTest::addColumn<QString>("label");
    QTest::newRow("authorship line") << "StaticText2";
    QTest::newRow("version line") << "VersionInfoText";
}

// The box is white whatever the desktop's colours, so its lines must not take them.
void DialogsTest::aboutBoxReadableOnDarkDesktop()
{
    QFETCH(QString, label);
    const DarkDesktop dark;
    const VersionInfo running;
    const std::unique_ptr<AboutDialog> box(AboutDialog::instance(&running, nullptr));
    const QLabel* line = box->findChild<QLabel*>(label);
    QVERIFY(line);
    // The lettering picture reaches into the authorship line, the OK button too: only the
    // line's text is measured.
    box->findChild<QLabel*>(QStringLiteral("Canvas1"))->hide();
    // Only the rectangle the line's text takes up is measured, using the label's own alignment and
    // wrapping.
    const QRect text = QFontMetrics(line->font()).boundingRect(
        line->geometry(), int(line->alignment()) | Qt::TextWordWrap, line->text());
    const double contrast = textContrast(box->grab().toImage(), text);
    // 4.5:1 is the WCAG minimum contrast for normal-sized text.
    QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("contrast %1:1").arg(contrast, 0, 'f', 2)));
}

// The panel is created hidden and, after a show and a hide, is still the single instance with the
// text last set on it.
void DialogsTest::waitPanelIsOneHiddenWindow()
{
    WaitMessagesWindow* panel = WaitMessagesWindow::instance();
    QVERIFY(!panel->isVisible());
    QCOMPARE(panel->MessageText()->text(), QStringLiteral("Bitte warten..."));
    QCOMPARE(panel->windowTitle(), QStringLiteral("Bitte warten"));
    // A maximum of 0, with a minimum of 0 too, makes a QProgressBar run as a busy indicator with
    // no percentage.
    QCOMPARE(panel->ProgressWheel1()->maximum(), 0);
    panel->MessageText()->setText(QStringLiteral("Die Liste wird aufgebaut..."));
    panel->show();
    panel->hide();
    QCOMPARE(WaitMessagesWindow::instance(), panel);
    QCOMPARE(panel->MessageText()->text(), QStringLiteral("Die Liste wird aufgebaut..."));
}

// The area is QRect(0, 40, 1600, 960). A frame 607 wide at x 1200 would end at 1807, so it moves
// to 1600 - 607 = 993. A frame 423 high at y 617 would end at 1040, so it moves up by 40 to 577. A
// frame taller or wider than the area is pinned to the top edge at 40 or the left edge at 0.
void DialogsTest::placementInsideTheArea_data()
{
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QPoint>("placed");
    // The area is 1600 x 1000 below a 40-point panel.
    QTest::newRow("inside stays") << QRect(100, 200, 600, 400) << QPoint(100, 200);
    QTest::newRow("over the bottom: moved up") << QRect(2, 617, 607, 423) << QPoint(2, 617 - 40);
    QTest::newRow("over the right edge: moved left") << QRect(1200, 100, 607, 423) << QPoint(993, 100);
    QTest::newRow("above the panel: moved down") << QRect(10, 0, 600, 400) << QPoint(10, 40);
    QTest::newRow("taller than the area: top edge") << QRect(0, 300, 600, 1200) << QPoint(0, 40);
    QTest::newRow("left of the area: moved right") << QRect(-120, 200, 600, 400) << QPoint(0, 200);
    QTest::newRow("wider than the area: left edge") << QRect(300, 100, 1800, 400) << QPoint(0, 100);
}

void DialogsTest::placementInsideTheArea()
{
    QFETCH(QRect, frame);
    QFETCH(QPoint, placed);
    QCOMPARE(WindowPlacement::insideArea(frame, QRect(0, 40, 1600, 1000 - 40)), placed);
}

void DialogsTest::windowsOpenInsideTheScreen_data()
{
    QTest::addColumn<bool>("dialog");
    QTest::newRow("window") << false;
    QTest::newRow("dialog") << true;
}

// After install, a window that opens 100 pixels from the bottom-right corner and is half the area
// high must be moved, not shrunk, to fit. QTRY_VERIFY retries, since the frame may only be known
// after the window is shown.
void DialogsTest::windowsOpenInsideTheScreen()
{
    QFETCH(bool, dialog);
    WindowPlacement::install();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    std::unique_ptr<QWidget> window(dialog ? new QDialog : new QWidget);
    window->resize(300, area.height() / 2);
    window->move(area.right() - 100, area.bottom() - 100);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QTRY_VERIFY(area.contains(WindowPlacement::frameOf(*window)));
    QCOMPARE(window->size(), QSize(300, area.height() / 2));

    // Once open, the window goes where it is put.
    window->move(area.right() - 100, area.top());
    // The short wait gives any correction a chance to run; the moved position must still hold
    // afterwards.
    QTest::qWait(20);
    QCOMPARE(window->pos(), QPoint(area.right() - 100, area.top()));
}

// A database is created first so that the phrase window can be built; entering the window must
// replace the wait cursor with the arrow.
void DialogsTest::phraseWindowShowsTheArrowOnEntering()
{
    TestApp app;
    QVERIFY(app.createDatabase());
    const std::unique_ptr<SentenceWindow> window(SentenceWindow::instance());
    window->setCursor(Qt::WaitCursor);
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), window->mapToGlobal(QPointF(10, 10)));
    QApplication::sendEvent(window.get(), &enter);
    QCOMPARE(window->cursor().shape(), Qt::ArrowCursor);
}

// Runs all cases of this class and returns the result of QTest::qExec, which is nonzero when any
// case failed.
int runDialogsTests(int argc, char** argv)
{
    DialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "DialogsTest.moc"
