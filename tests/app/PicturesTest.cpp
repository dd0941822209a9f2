/*
 * Checks the Pictures accessors against a temporary application folder. Each test points AppPaths
 * at it, writes small PNGs into its Resources folder and reads them back through Pictures. The
 * checks show that a missing file is sought again on a later call and that a loaded picture
 * outlives its file. They also show that white turns transparent in Action but not in
 * PromoPicture1, and that the program's own pictures load from a folder named by an environment
 * variable.
 */
#include "controls/Pictures.h"
#include "platform/AppPaths.h"

#include <QBitmap>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A 4 x 4 picture: white left half, blue right half.
void writePicture(const QString& path)
{
    // Pixel (0, 0) stays white and (3, 3) turns blue, which is what whiteLeftOutOnlyWhereMeant
    // reads back.
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 4; ++y)
        for (int x = 2; x < 4; ++x)
            image.setPixelColor(x, y, Qt::blue);
    // QVERIFY in this helper returns only from the helper on failure, not from the calling test.
    QVERIFY(image.save(path));
}
}

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test. The temporary folder is made once for the test object, so files
    // written by one test stay for the next.
    void init() { QVERIFY(m_appFolder.isValid() && QDir(m_appFolder.path()).mkpath(QStringLiteral("Resources"))); }
    // Clears the folder so later users of AppPaths do not see the temporary one.
    void cleanupTestCase() { AppPaths::setApplicationFolder(QString()); }
    void missingPictureIsLookedForAgain();
    void loadedOnceAndKept();
    void whiteLeftOutOnlyWhereMeant();
    void everyPictureOfTheProgramLoads();

private:
    QString resource(const QString& name) const { return m_appFolder.filePath(QStringLiteral("Resources/") + name); }
    QTemporaryDir m_appFolder;
};

void PicturesTest::missingPictureIsLookedForAgain()
{
    AppPaths::setApplicationFolder(m_appFolder.path());
    QVERIFY(Pictures::openlock().isNull());
    // A second null shows that a failed load is not kept; the write below then makes the same call
    // succeed.
    QVERIFY(Pictures::openlock().isNull());
    writePicture(resource(QStringLiteral("openlock.png")));
    QVERIFY(!Pictures::openlock().isNull());
}

void PicturesTest::loadedOnceAndKept()
{
    AppPaths::setApplicationFolder(m_appFolder.path());
    writePicture(resource(QStringLiteral("closeLock.png")));
    const QPixmap first = Pictures::closeLock();
    QVERIFY(!first.isNull());
    // Once loaded the file is not read again: every caller gets the same picture.
    QVERIFY(QFile::remove(resource(QStringLiteral("closeLock.png"))));
    // An equal cacheKey means the same pixmap data is handed out again even though its file was
    // removed.
    QCOMPARE(Pictures::closeLock().cacheKey(), first.cacheKey());
}

void PicturesTest::whiteLeftOutOnlyWhereMeant()
{
    AppPaths::setApplicationFolder(m_appFolder.path());
    writePicture(resource(QStringLiteral("Action.png")));
    writePicture(resource(QStringLiteral("PromoPicture1.png")));

    const QImage icon = Pictures::Action().toImage();
    // The white corner of the icon comes back fully transparent while the blue stays.
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
    QCOMPARE(icon.pixelColor(3, 3), QColor(Qt::blue));
    // The book cover is shown as it is.
    QCOMPARE(Pictures::PromoPicture1().toImage().pixelColor(0, 0), QColor(Qt::white));
}

void PicturesTest::everyPictureOfTheProgramLoads()
{
    // Reads the program's real folder, so this test needs that environment variable set.
    AppPaths::setApplicationFolder(qEnvironmentVariable("ZARAZAVUR_APP_DIR"));
    QVERIFY(!Pictures::about_bg_vqz().isNull());
    QVERIFY(!Pictures::QxSchriftzug1().isNull());
    QVERIFY(!Pictures::uebernhmenicon().isNull());
    QCOMPARE(Pictures::about_bg_vqz().size(), QSize(484, 238));
    QCOMPARE(Pictures::QxSchriftzug1().size(), QSize(371, 46));
    for (const char* name : {"closeLock.png", "openlock.png", "Action.png", "PromoPicture1.png"})
        QVERIFY2(!QPixmap(AppPaths::resourceFile(QString::fromLatin1(name))).isNull(), name);
}

int runPicturesTests(int argc, char** argv)
{
    PicturesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PicturesTest.moc"
