#include "LinkDisplayFixture.h"
#include "TransferWait.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

#include <memory>

// The paste keys wait only where a word processor may still hold an old list of formats,
// and the text arrives as plain text whatever was copied before.
class FormatListTest : public TeacherAtTheDisplay {
    Q_OBJECT

private slots:
    void initTestCase();
    void textArrivesUnchanged_data();
    void textArrivesUnchanged();
    void textArrivesAfterLeavingTheTarget_data();
    void textArrivesAfterLeavingTheTarget();
    void keysGoWithoutTheWait_data();
    void keysGoWithoutTheWait();
};

void FormatListTest::initTestCase()
{
    setUpDisplay();
}

void FormatListTest::textArrivesUnchanged_data()
{
    QTest::addColumn<QString>("mode");
    // What was copied last before the transfer: "rich" or "plain" text in one of the
    // program's own fields, "rich elsewhere" in another program, or "nothing".
    QTest::addColumn<QString>("copied");

    // A word processor that keeps the list of formats it read from the owner before.
    QTest::newRow("list kept, rich copy in the program") << QStringLiteral("caches") << QStringLiteral("rich");
    QTest::newRow("list kept, rich copy elsewhere") << QStringLiteral("caches") << QStringLiteral("rich elsewhere");
    QTest::newRow("list kept, plain copy in the program") << QStringLiteral("caches") << QStringLiteral("plain");
    // One that learns of the new owner a while later.
    QTest::newRow("list learnt late, rich copy in the program")
        << QStringLiteral("remembers") << QStringLiteral("rich");
    // One that asks for HTML without reading the list.
    QTest::newRow("HTML asked first, nothing copied") << QStringLiteral("asks-html") << QStringLiteral("nothing");
    QTest::newRow("HTML asked first, rich copy in the program") << QStringLiteral("asks-html") << QStringLiteral("rich");
}

void FormatListTest::textArrivesUnchanged()
{
    QFETCH(QString, mode);
    QFETCH(QString, copied);
    QProcess elsewhere;
    if (copied == QLatin1String("rich elsewhere")) {
        // xclip offers the HTML it reads and nothing else, until another owner comes.
        elsewhere.start(QStringLiteral("xclip"), {QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                                  QStringLiteral("-t"), QStringLiteral("text/html")});
        elsewhere.write("<b>Fett</b> und normal");
        elsewhere.closeWriteChannel();
        QTRY_VERIFY_WITH_TIMEOUT(clipboardAs(QStringLiteral("TARGETS")).contains(QLatin1String("text/html")), 5000);
    } else if (copied != QLatin1String("nothing")) {
        auto* copy = new QMimeData;
        if (copied == QLatin1String("rich"))
            copy->setHtml(QStringLiteral("<b>Fett</b> und normal"));
        copy->setText(QStringLiteral("Fett und normal"));
        QGuiApplication::clipboard()->setMimeData(copy);
    }
    // The teacher clicks into the target's page: a word processor that keeps the list
    // reads the clipboard's formats half a second later.
    PasteWindow target(QStringLiteral("Schreiber"), mode);
    QVERIFY(target.isShown());
    clickInto(target.window());
    if (mode == QLatin1String("caches"))
        QCOMPARE(target.nextLine(QDeadlineTimer(5000)), QStringLiteral("list"));
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    activateOwnWindow();

    pasteArrives(real, target, kFourLines);
    elsewhere.waitForFinished(5000);
}

void FormatListTest::textArrivesAfterLeavingTheTarget_data()
{
    // How long the teacher worked in this program after she left the target.
    QTest::addColumn<int>("secondsInProgram");
    QTest::newRow("1 s") << 1;
    QTest::newRow("5 s") << 5;
}

void FormatListTest::textArrivesAfterLeavingTheTarget()
{
    QFETCH(int, secondsInProgram);
    ForeignCopy rich(QStringLiteral("serves"), QStringLiteral("<b>Fett</b>"), kRichFormats);
    QVERIFY(rich.owns());
    PasteWindow target(QStringLiteral("Schreiber"), QStringLiteral("caches"));
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    // The target reads the rich list half a second after the click, when the teacher has
    // already gone over to this program.
    clickInto(target.window());
    activateOwnWindow();
    QCOMPARE(target.nextLine(QDeadlineTimer(5000)), QStringLiteral("list"));
    QTest::qWait(secondsInProgram * 1000);

    QElapsedTimer timer;
    timer.start();
    pasteArrives(real, target, kFourLines);
    qInfo("%d s after leaving the target: keys and text within %lld ms", secondsInProgram, timer.elapsed());
}

void FormatListTest::keysGoWithoutTheWait_data()
{
    // What the clipboard held before the transfer: the formats of another program's copy,
    // or, where none are named, a rich copy in this program.
    QTest::addColumn<QStringList>("formats");
    QTest::addColumn<int>("secondsInProgram");

    // A toolkit's own formats, which no word processor reads.
    QTest::newRow("a text view's private formats, at once")
        << QStringList{QStringLiteral("GTK_TEXT_BUFFER_CONTENTS"),
                       QStringLiteral("application/x-gtk-text-buffer-rich-text"), QStringLiteral("UTF8_STRING"),
                       QStringLiteral("text/plain")}
        << 0;
    // Long after the teacher left the target, whose list has expired by then.
    QTest::newRow("another program's rich copy, 5 s in the program") << kRichFormats << 5;
    QTest::newRow("the program's own rich copy, 5 s in the program") << QStringList() << 5;
}

void FormatListTest::keysGoWithoutTheWait()
{
    QFETCH(QStringList, formats);
    QFETCH(int, secondsInProgram);
    std::unique_ptr<ForeignCopy> foreign;
    if (formats.isEmpty()) {
        auto* copy = new QMimeData;
        copy->setHtml(QStringLiteral("<b>Fett</b> und normal"));
        copy->setText(QStringLiteral("Fett und normal"));
        QGuiApplication::clipboard()->setMimeData(copy);
    } else {
        foreign = std::make_unique<ForeignCopy>(QStringLiteral("serves"), QStringLiteral("Fett"), formats);
        QVERIFY(foreign->owns());
    }
    // A target that never reads the list before it pastes.
    PasteWindow target(QStringLiteral("Schreiber"), QStringLiteral("takes"));
    QVERIFY(target.isShown());
    RealLink real;
    lockTo(real, QStringLiteral("Schreiber"));
    leaveForOwnWindow(target.window());
    QTest::qWait(secondsInProgram * 1000);

    QElapsedTimer timer;
    timer.start();
    QCOMPARE(real.link.TransferSentence(kFourLines), 0);
    QCOMPARE(target.nextLine(QDeadlineTimer(10000)), QStringLiteral("keys"));
    const qint64 keysMs = timer.elapsed();
    QCOMPARE(target.pastedText(QDeadlineTimer(5000)), kFourLines);
    qInfo("keys after %lld ms, text after %lld ms", keysMs, timer.elapsed());
    QVERIFY(seeTransfersThrough(real.link));
    QVERIFY(real.test.messages.shown.isEmpty());
    // Not the 2 s a stale list may last.
    QVERIFY2(keysMs < 1500, qPrintable(QString::number(keysMs)));
}

QTEST_MAIN(FormatListTest)

#include "FormatListTest.moc"
