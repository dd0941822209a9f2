/*
 * Tests the update check: parsing of the version page, version ordering, the filter that decides
 * which download addresses may be opened, the dialog's wording for each outcome, and two runs
 * through the app against the fake HTTP, message and web layers of TestApp. Every test gets a
 * fresh TestApp whose running version is 11.0.0. Data-driven tests pair a _data function that
 * declares columns and rows with a test that fetches them by column name. The two app runs
 * register a callback with onNextModal before starting the check; the callback reads and closes
 * the dialog, and the values it captures are checked after the check returns.
 */
#include "ModalDriver.h"
#include "TestApp.h"
#include "app/App.h"
#include "controls/Menu.h"
#include "foundation/MakerSite.h"
#include "foundation/VersionInfo.h"
#include "platform/AppPaths.h"
#include "settings/INetSupport.h"
#include "settings/UpdateCheckDialog.h"

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// "" for a missing version.
std::optional<VersionInfo> version(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    return INetSupport::versionFromText(text);
}

// The pointer points into the optional, so it is valid only while that optional lives; at the
// SetContent call the temporaries from version() last until the end of the full expression, which
// covers the call.
const VersionInfo* orNull(const std::optional<VersionInfo>& v)
{
    return v ? &*v : nullptr;
}

// Feeds both the "whole page" parse row and the download run: latest 11.2.0 is above the running
// 11.0.0, and update-from 11.0.0 equals it, so the dialog offers the download.
const QByteArray kNewerVersionPage = "<html><head><title>Kobalund</title></head>\n<body>\n"
                                     "<p>Neu: <vqzlatest>11.2.0</vqzlatest></p>\n"
                                     "<url>https://www.vqz.example/dl/kobalund-11.2.0.tar.gz</url>\n"
                                     "<vqzupdatefrom>11.0.0</vqzupdatefrom>\n</body></html>\n";

} // namespace

class UpdateCheckTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void readVersionPage_data();
    void readVersionPage();
    void compareVersions_data();
    void compareVersions();
    void onlyWebAddressesAreOpened_data();
    void onlyWebAddressesAreOpened();
    void dialogWordsTheOutcome_data();
    void dialogWordsTheOutcome();
    void withoutConnectionTheDialogSaysSo();
    void newerVersionOffersTheDownload();

private:
    // Valid only between init and cleanup, while m_fixture holds an app.
    App& app() { return m_fixture->app(); }

    // Recreated in each init and released in each cleanup, so no app state carries from one test
    // to the next.
    std::unique_ptr<TestApp> m_fixture;
};

void UpdateCheckTest::init()
{
    m_fixture = std::make_unique<TestApp>();
    // The labels expected in the dialog tests ("11.0.0" as the user's version) come from this
    // running version.
    app().pVersionInfo = std::make_unique<VersionInfo>(QStringLiteral("11.0.0"), QStringLiteral("11"),
                                                       QStringLiteral("0"), QStringLiteral("0"),
                                                       QStringLiteral("11.0.0"));
}

void UpdateCheckTest::cleanup()
{
    // Deletes the dialog that instance() returns, before the fixture is released, so no dialog
    // carries into the next test; the download run relies on instance() then giving a new one.
    delete UpdateCheckDialog::instance();
    m_fixture.reset();
}

void UpdateCheckTest::readVersionPage_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QString>("latest"); // short text; null: no version
    QTest::addColumn<QList<int>>("numbers"); // major, minor, bugfix of latest
    QTest::addColumn<QString>("updateFrom");
    QTest::addColumn<QString>("url");

    // A null QString marks an absent value, unlike "", which is empty but not null; the test
    // compares has_value with !isNull, so "only blanks" ("   ") still yields a version of 0.0.0
    // while "empty value" (none) yields no version at all.
    const QString none;
    const QList<int> zeros{0, 0, 0};
    QTest::newRow("whole page") << kNewerVersionPage << "11.2.0" << QList<int>{11, 2, 0} << "11.0.0"
                                << "https://www.vqz.example/dl/kobalund-11.2.0.tar.gz";
    QTest::newRow("three parts") << QByteArray("<body><vqzlatest>11.2.1</vqzlatest>") << "11.2.1"
                                 << QList<int>{11, 2, 1} << none << "";
    QTest::newRow("two parts") << QByteArray("<body><vqzlatest>11.2</vqzlatest>") << "11.2" << QList<int>{11, 2, 0}
                               << none << "";
    QTest::newRow("one part") << QByteArray("<body><vqzlatest>12</vqzlatest>") << "12" << QList<int>{12, 0, 0}
                              << none << "";
    QTest::newRow("fourth part ignored") << QByteArray("<body><vqzlatest>11.2.1.7</vqzlatest>") << "11.2.1.7"
                                         << QList<int>{11, 2, 1} << none << "";
    // The text is kept untrimmed, line ends included, while the numbers still read 11, 3, 0.
    QTest::newRow("blanks and line ends kept") << QByteArray("<body><vqzlatest>\n 11.3.0 \n</vqzlatest>")
                                               << "\n 11.3.0 \n" << QList<int>{11, 3, 0} << none << "";
    QTest::newRow("only blanks") << QByteArray("<body><vqzlatest>   </vqzlatest>") << "   " << zeros << none << "";
    QTest::newRow("no numbers") << QByteArray("<body><vqzlatest>elf.zwei</vqzlatest>") << "elf.zwei" << zeros << none
                                << "";
    QTest::newRow("empty value") << QByteArray("<body><vqzlatest></vqzlatest><url></url>") << none << zeros << none
                                 << "";
    // Tag names match without regard to case, even when opening and closing tags differ in case.
    QTest::newRow("tags in capitals")
        << QByteArray("<BODY><VQZLATEST>11.1.0</VqzLatest><VQZUPDATEFROM>11.0.0</VQZUPDATEFROM>"
                      "<URL>http://h/a</URL></Body>")
        << "11.1.0" << QList<int>{11, 1, 0} << "11.0.0" << "http://h/a";
    // Values are read only after a plain <body> tag; tags before it and after </body> are ignored.
    QTest::newRow("tags outside the body")
        << QByteArray("<vqzlatest>11.9.0</vqzlatest><body>nichts</body><url>http://h/a</url>") << none << zeros
        << none << "";
    QTest::newRow("no body") << QByteArray("<vqzlatest>11.9.0</vqzlatest>") << none << zeros << none << "";
    // A body tag with attributes does not open the body, so nothing is read.
    QTest::newRow("body with attributes") << QByteArray("<body class=\"x\"><vqzlatest>11.9.0</vqzlatest></body>")
                                          << none << zeros << none << "";
    // A second <body> ends the body, so the url after it is dropped while the value before it
    // stays.
    QTest::newRow("second body tag ends the body")
        << QByteArray("<body><vqzlatest>11.1.0</vqzlatest><body><url>http://h/a</url>") << "11.1.0"
        << QList<int>{11, 1, 0} << none << "";
    // With no closing tag, the value ends at </body>.
    QTest::newRow("unclosed value runs to the end of the body")
        << QByteArray("<body><vqzlatest>11.4.0</body><url>http://h/a</url>") << "11.4.0" << QList<int>{11, 4, 0}
        << none << "";
    QTest::newRow("unclosed value stops at the next opening tag")
        << QByteArray("<body><vqzlatest>11.5.0<vqzlatest>11.6.0</vqzlatest></body>") << "11.5.0"
        << QList<int>{11, 5, 0} << none << "";
    QTest::newRow("first of two values")
        << QByteArray("<body><vqzlatest>11.5.0</vqzlatest><vqzlatest>11.6.0</vqzlatest></body>") << "11.5.0"
        << QList<int>{11, 5, 0} << none << "";
    QTest::newRow("error page") << QByteArray("<html><body><h1>404 Not Found</h1></body></html>") << none << zeros
                                << none << "";
    QTest::newRow("empty reply") << QByteArray() << none << zeros << none << "";
    // The spaces push the tag past kMaxPageBytes, so it is not read although the page holds it.
    QTest::newRow("values past the size limit")
        << QByteArray("<body>") + QByteArray(INetSupport::kMaxPageBytes, ' ') + "<vqzlatest>11.9.0</vqzlatest>" << none
        << zeros << none << "";
    // A value that lies before the limit is read even when the page is eight times the limit.
    QTest::newRow("values before a long tail")
        << QByteArray("<body><vqzlatest>11.9.0</vqzlatest>") + QByteArray(8 * INetSupport::kMaxPageBytes, 'x')
        << "11.9.0" << QList<int>{11, 9, 0} << none << "";
}

void UpdateCheckTest::readVersionPage()
{
    QFETCH(QByteArray, page);
    QFETCH(QString, latest);
    QFETCH(QList<int>, numbers);
    QFETCH(QString, updateFrom);
    QFETCH(QString, url);

    const INetSupport::VersionReply reply = INetSupport::readVersionPage(page);
    QCOMPARE(reply.latest.has_value(), !latest.isNull());
    if (reply.latest) {
        QCOMPARE(reply.latest->pShortVersion, latest);
        // The long version is the same text as the short one.
        QCOMPARE(reply.latest->pLongVersion, latest);
        QCOMPARE((QList<int>{reply.latest->pMajorVersion, reply.latest->pMinorVersion, reply.latest->pBugFixVersion}),
                 numbers);
        QCOMPARE(reply.latest->pNonReleaseVersion, 0);
    }
    QCOMPARE(reply.updateFrom.has_value(), !updateFrom.isNull());
    if (reply.updateFrom)
        QCOMPARE(reply.updateFrom->pShortVersion, updateFrom);
    QCOMPARE(reply.downloadURL, url);
}

void UpdateCheckTest::compareVersions_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");

    QTest::newRow("equal") << "11.2.1" << "11.2.1" << 0;
    QTest::newRow("missing parts count 0") << "11" << "11.0.0" << 0;
    QTest::newRow("bugfix decides") << "11.2.1" << "11.2.0" << 1;
    // By text "10" sorts before "9"; the comparison goes by number, so 11.10.0 is above 11.9.0.
    QTest::newRow("minor 10 above 9") << "11.10.0" << "11.9.0" << 1;
    QTest::newRow("major before minor") << "10.99.99" << "11.0.0" << -1;
    QTest::newRow("components above 99 by number") << "11.100.0" << "11.99.0" << 1;
}

void UpdateCheckTest::compareVersions()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);

    const VersionInfo first = INetSupport::versionFromText(a);
    const VersionInfo second = INetSupport::versionFromText(b);
    QCOMPARE(INetSupport::compareVersions(first, second), order);
    // Checked both ways with -order, so the result must be exactly -1, 0 or 1 and must flip when
    // the arguments are swapped.
    QCOMPARE(INetSupport::compareVersions(second, first), -order);
}

void UpdateCheckTest::onlyWebAddressesAreOpened_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QUrl>("opened"); // empty: refused

    QTest::newRow("http") << "http://www.vqz.example/dl/k.tar.gz" << QUrl("http://www.vqz.example/dl/k.tar.gz");
    // Line ends around the address are trimmed before it is accepted.
    QTest::newRow("https, line ends around") << "\nhttps://www.vqz.example/dl\n" << QUrl("https://www.vqz.example/dl");
    QTest::newRow("local file") << "file:///home/lehrer/.bashrc" << QUrl();
    QTest::newRow("script") << "javascript:alert(1)" << QUrl();
    QTest::newRow("other scheme") << "ftp://www.vqz.example/k.tar.gz" << QUrl();
    // A web scheme with no host is refused.
    QTest::newRow("no host") << "http://" << QUrl();
    QTest::newRow("relative") << "/dl/k.tar.gz" << QUrl();
    QTest::newRow("empty") << "" << QUrl();
}

void UpdateCheckTest::onlyWebAddressesAreOpened()
{
    QFETCH(QString, text);
    QFETCH(QUrl, opened);

    QCOMPARE(INetSupport::webAddress(text), opened);
}

void UpdateCheckTest::dialogWordsTheOutcome_data()
{
    QTest::addColumn<QString>("latest");
    QTest::addColumn<QString>("updateFrom");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("downloadOffered");
    QTest::addColumn<QString>("yours"); // the two version labels
    QTest::addColumn<QString>("newest");

    const QString url = QStringLiteral("https://www.vqz.example/dl/k.tar.gz");
    // Each message ends with a line end; the download text is the "newer" line followed by the
    // instruction line.
    const QString newer = QStringLiteral("Es steht eine aktualisierte Version zur Verfügung!\n");
    const QString download = newer + QStringLiteral("Klicken Sie auf \"Download\" um die neueste Version auf Ihren "
                                                    "Computer herunterzuladen.\n");
    const QString noInformation = QStringLiteral("Keine Update-Information verfügbar\n");
    const QString upToDate = QStringLiteral("Keine Aktualisierungen verfügbar.\n");

    // If any of the three versions is missing, the dialog says no information is available, offers
    // no download and shows "-" for both labels.
    QTest::newRow("no update-from version") << "11.2.0" << "" << url << "11.0.0" << noInformation << false << "-"
                                            << "-";
    QTest::newRow("no latest version") << "" << "11.0.0" << url << "11.0.0" << noInformation << false << "-" << "-";
    QTest::newRow("no running version") << "11.2.0" << "11.0.0" << url << "" << noInformation << false << "-" << "-";
    // Latest equal to running counts as up to date, whatever the update-from version is.
    QTest::newRow("latest equals running") << "11.0.0" << "10.0.0" << url << "11.0.0" << upToDate << false
                                           << "11.0.0" << "11.0.0";
    QTest::newRow("latest older than running") << "10.5.0" << "10.0.0" << url << "11.0.0" << upToDate << false
                                               << "11.0.0" << "10.5.0";
    // The download is offered only when running is newer than latest and at least update-from, and
    // the address passes webAddress.
    QTest::newRow("running equals update-from") << "11.2.0" << "11.0.0" << url << "11.0.0" << download << true
                                                << "11.0.0" << "11.2.0";
    QTest::newRow("minor 10 above 9") << "11.10.0" << "11.0.0" << url << "11.9.0" << download << true << "11.9.0"
                                      << "11.10.0";
    // With a newer version but no address, only the "newer" line shows and the button stays
    // hidden.
    QTest::newRow("no download address") << "11.2.0" << "11.0.0" << "" << "11.0.0" << newer << false << "11.0.0"
                                         << "11.2.0";
    // A file: address fails webAddress and is handled like no address.
    QTest::newRow("download address no web address")
        << "11.2.0" << "11.0.0" << "file:///home/lehrer/setup.sh" << "11.0.0" << newer << false << "11.0.0"
        << "11.2.0";
    // Running below update-from points to the maker's site instead of a download.
    QTest::newRow("running older than update-from")
        << "11.2.0" << "11.0.0" << url << "10.9.0"
        << newer + QStringLiteral("Bestellen Sie Ihr Update über ") + MakerSite::address() << false << "10.9.0"
        << "11.2.0";
}

void UpdateCheckTest::dialogWordsTheOutcome()
{
    QFETCH(QString, latest);
    QFETCH(QString, updateFrom);
    QFETCH(QString, url);
    QFETCH(QString, current);
    QFETCH(QString, message);
    QFETCH(bool, downloadOffered);
    QFETCH(QString, yours);
    QFETCH(QString, newest);

    UpdateCheckDialog* dialog = UpdateCheckDialog::instance();
    // The dialog is shown first because a child's isVisible is false while its window is hidden,
    // which would make the button check meaningless.
    dialog->show();
    dialog->SetContent(orNull(version(latest)), orNull(version(updateFrom)), orNull(version(current)), url);
    QCOMPARE(dialog->MessageText()->text(), message);
    QCOMPARE(dialog->DownloadButton()->isVisible(), downloadOffered);
    QCOMPARE(dialog->DownloadButton()->isEnabled(), downloadOffered);
    // The address is kept only when the download is offered; otherwise it is empty.
    QCOMPARE(dialog->pDownloadURL, downloadOffered ? url : QString());
    QCOMPARE(dialog->AppVersionText()->text(), yours);
    QCOMPARE(dialog->LatestVersionText()->text(), newest);
}

void UpdateCheckTest::withoutConnectionTheDialogSaysSo()
{
    TestPlatform& doubles = m_fixture->doubles;
    // An empty answer from the fake HTTP layer stands for a failed fetch.
    doubles.http.answer.clear();
    QString message;
    bool downloadVisible = true;
    QStringList labels;
    onNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<UpdateCheckDialog*>(modal);
        QVERIFY(dialog);
        message = dialog->MessageText()->text();
        downloadVisible = dialog->DownloadButton()->isVisible();
        labels = {dialog->AppVersionText()->text(), dialog->LatestVersionText()->text()};
        dialog->CloseWindowButton()->click();
    });
    app().Search4Updates();

    // Exactly one request is made, to the versioninfo address for this product.
    QCOMPARE(doubles.http.requested,
             QList<QUrl>{QUrl(QStringLiteral("http://" MAKER_HOST "/products/kobalund/versioninfo_11_mac.php"))});
    QCOMPARE(doubles.http.lastTimeoutMs, 15000);
    QCOMPARE(doubles.http.lastMaxBytes, 64 * 1024);
    QCOMPARE(message, QStringLiteral("Keine Update-Information verfügbar\n"));
    QVERIFY(!downloadVisible);
    QCOMPARE(labels, (QStringList{QStringLiteral("-"), QStringLiteral("-")}));
    // The failure is shown only in the update dialog, with no separate message box and no page
    // opened.
    QVERIFY(doubles.messages.shown.isEmpty());
    QVERIFY(doubles.web.opened.isEmpty());
}

void UpdateCheckTest::newerVersionOffersTheDownload()
{
    TestPlatform& doubles = m_fixture->doubles;
    doubles.http.answer = kNewerVersionPage;
    // Refreshes the menu's enabled states so the check below sees the current state.
    Menu::instance()->updateEnabledStates();
    QVERIFY(Menu::instance()->item(QStringLiteral("Search4UpdatesItem"))->isEnabled());

    // QPointer turns null when the dialog is deleted, which lets the test see that it is gone
    // after closing.
    QPointer<UpdateCheckDialog> shown;
    QStringList labels;
    onNextModal([&](QWidget* modal) {
        shown = qobject_cast<UpdateCheckDialog*>(modal);
        QVERIFY(shown);
        QCOMPARE(shown->windowTitle(), QStringLiteral("Aktualisierungen"));
        labels = {shown->AppVersionText()->text(), shown->LatestVersionText()->text()};
        // Each click opens its page again; the dialog stays until "Schließen".
        shown->DownloadButton()->click();
        shown->DownloadButton()->click();
        // The second button opens MakerSite::productPage(), and the dialog stays visible.
        shown->BevelButton1()->click();
        QVERIFY(shown->isVisible());
        shown->CloseWindowButton()->click();
    });
    // Starts the check by menu item name, the same path the menu uses.
    app().menuAction(QStringLiteral("Search4UpdatesItem"));

    QCOMPARE(labels, (QStringList{QStringLiteral("11.0.0"), QStringLiteral("11.2.0")}));
    const QUrl download(QStringLiteral("https://www.vqz.example/dl/kobalund-11.2.0.tar.gz"));
    // Pages are recorded in click order: the download twice, then the product page.
    QCOMPARE(doubles.web.opened, (QList<QUrl>{download, download, MakerSite::productPage()}));
    // The closed dialog is gone; the next check starts from a new one.
    QTRY_VERIFY(shown.isNull());
    // The new instance shows "-", so no content from the earlier check remains.
    QCOMPARE(UpdateCheckDialog::instance()->MessageText()->text(), QStringLiteral("-"));
}

// Returns a new test object; the caller owns it.
QObject* makeUpdateCheckTest()
{
    return new UpdateCheckTest;
}

#include "UpdateCheckTest.moc"
