/*
 * Tests reading and writing the pupil document, an XML file with the root KobalundKopfnoten.
 * Values must survive a round trip, the writer emits a fixed set of elements and drops characters
 * XML cannot hold, and the reader accepts any element order, letter case, repeats and older files
 * but rejects anything else. Failed writes must name the file and a reason and leave the folder
 * unchanged. OpenedPupil mirrors how a window opens a file: it builds the empty criteria table
 * first and applies the data only on Ok.
 */
#include "PupilDocumentTest.h"

#include "FileSizeLimit.h"
#include "RecordFixture.h"
#include "pupilrecord/PupilDocument.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Every byte must have been written; the file closes on leaving scope, before any test reads
    // it.
    QCOMPARE(file.write(bytes), bytes.size());
}

// A record as a head-grade window builds it, then filled from the document.
struct OpenedPupil {
    // Declared before s, so it exists when s gets its address, and it outlives s.
    FakeOwner owner;
    Schueler s{&owner};
    // The whole result is kept, so tests can check the status as well as the record.
    PupilDocumentReadResult read;

    explicit OpenedPupil(const QString& path)
    {
        buildKopfnotenTable(s, sampleCriteria());
        read = readPupilDocument(path);
        if (read.status == PupilDocumentStatus::Ok)
            applyPupilDocument(read.data, s);
    }
};

} // namespace

void PupilDocumentTest::roundTrip_data()
{
    QTest::addColumn<QString>("vorname");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("geschlecht");
    QTest::addColumn<QString>("kopfnoten");

    QTest::newRow("umlauts") << QString::fromUtf8("Jürgen") << QString::fromUtf8("Weiß-Öztürk") << 0 << "1234500";
    QTest::newRow("apostrophes") << "D'Artagnan" << "O'Neill" << 1 << "0100000";
    // Markup, ampersands, quotes and a CDATA end marker must be escaped on write and come back
    // literally.
    QTest::newRow("XML special characters") << "<b>Eva</b>" << "Roth & \"Söhne\" ]]> &amp;" << 1 << "5555555";
    // Leading and trailing blanks, and a name of one blank, must not be trimmed.
    QTest::newRow("blanks kept") << "  Eva  " << " " << 1 << "0000001";
    QTest::newRow("empty first name") << "" << "Roth" << 0 << "0000000";
    // A character beyond the BMP is a surrogate pair in QString and must come back whole.
    QTest::newRow("characters beyond the BMP") << QString::fromUtf8("Ayşe \U0001F600") << QString::fromUtf8("Ωmega")
                                               << 1 << "3000000";
}

void PupilDocumentTest::roundTrip()
{
    QFETCH(QString, vorname);
    QFETCH(QString, name);
    QFETCH(int, geschlecht);
    QFETCH(QString, kopfnoten);

    QTemporaryDir dir;
    const QString path = dir.filePath("pupil.qxkopfnoten");
    Schueler saved;
    buildKopfnotenTable(saved, sampleCriteria());
    saved.setVorname(vorname);
    saved.setName(name);
    saved.setGeschlecht(geschlecht);
    saved.setKopfnoten(kopfnoten);
    QString error;
    // The error text becomes the failure message, so a failing write says why.
    QVERIFY2(writePupilDocument(path, saved, &error), qPrintable(error));

    OpenedPupil opened(path);
    QCOMPARE(opened.read.status, PupilDocumentStatus::Ok);
    QCOMPARE(opened.s.getVorname(), vorname);
    QCOMPARE(opened.s.getName(), name);
    QCOMPARE(opened.s.getGeschlecht(), geschlecht);
    QCOMPARE(opened.s.getKopfnotenString(), kopfnoten);
    // The ratings of a main category and of a sub category must match too, not just the mark
    // string.
    QCOMPARE(opened.s.getRating("Arbeitsverhalten", QString(), QString()),
             saved.getRating("Arbeitsverhalten", QString(), QString()));
    QCOMPARE(opened.s.getRating("Sozialverhalten", "Kooperation", QString()),
             saved.getRating("Sozialverhalten", "Kooperation", QString()));
}

void PupilDocumentTest::writesFiveElementsInOrder()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Roth, Eva.qxkopfnoten");
    // 4096 bytes of old content, longer than the new document, so any tail left over would break
    // the XML read below.
    writeBytes(path, QByteArray(4096, 'x')); // an older, longer content is replaced entirely
    Schueler s;
    buildKopfnotenTable(s, sampleCriteria());
    s.setVorname("Eva");
    s.setName("Roth");
    s.setGeschlecht(1);
    // A class level set here that must not appear in the written document.
    s.setKlasse(4);
    // Rating 5 for 102, the second criterion, is written as mark 1 in the second place: "0100000".
    s.setRating("Arbeitsverhalten", "Lernbereitschaft", "102", 5);
    QVERIFY(writePupilDocument(path, s, nullptr));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QVERIFY(xml.readNextStartElement());
    QCOMPARE(xml.name(), QStringLiteral("KobalundKopfnoten"));
    QStringList written;
    while (xml.readNextStartElement())
        written.append(xml.name().toString() + '=' + xml.readElementText());
    QVERIFY(!xml.hasError());
    // The class level is read from older documents but never written.
    QCOMPARE(written, (QStringList{"Version=1", "Vorname=Eva", "Name=Roth", "Geschlecht=1", "Kopfnoten=0100000"}));
}

void PupilDocumentTest::controlCharactersAreLeftOut()
{
    // XML cannot hold them; a pasted one must not make the pupil unsaveable or unreadable.
    QTemporaryDir dir;
    const QString path = dir.filePath("pupil.qxkopfnoten");
    Schueler s;
    // \x01 and \x1f are control characters, 0xFFFE is a noncharacter and a lone 0xD800 is an
    // unpaired surrogate; XML 1.0 allows none of them.
    s.setVorname(QStringLiteral("E\x01va\x1f"));
    QString name = QStringLiteral("Ro") + QChar(0xFFFE) + QStringLiteral("th") + QChar(0xD800);
    s.setName(name);
    QString error;
    QVERIFY2(writePupilDocument(path, s, &error), qPrintable(error));

    const PupilDocumentReadResult read = readPupilDocument(path);
    QCOMPARE(read.status, PupilDocumentStatus::Ok);
    // The names must come back with only those characters removed.
    QCOMPARE(read.data.vorname, std::optional<QString>("Eva"));
    QCOMPARE(read.data.name, std::optional<QString>("Roth"));
}

void PupilDocumentTest::readsDocuments_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("vorname");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("geschlecht");
    QTest::addColumn<int>("klasse");
    QTest::addColumn<QString>("kopfnoten");

    // Klasse "4b" reads as its leading number 4, and the single mark comes out as seven marks.
    QTest::newRow("older .qxk with class level")
        << "alt.qxk"
        << QByteArray("<KobalundKopfnoten><Version>1</Version><Klasse>4b</Klasse><Vorname>Tom</Vorname>"
                      "<Name>Kurz</Name><Geschlecht>0</Geschlecht><Kopfnoten>5</Kopfnoten></KobalundKopfnoten>")
        << "Tom" << "Kurz" << 0 << 4 << "5000000";
    // Element names match in any letter case, the root's included, and in any order.
    QTest::newRow("any order, any letter case")
        << "p.qxkopfnoten"
        << QByteArray("<kobalundkopfnoten><KOPFNOTEN>12</KOPFNOTEN><name>Roth</name><VorName>Eva</VorName>"
                      "<GESCHLECHT>1</GESCHLECHT></kobalundkopfnoten>")
        << "Eva" << "Roth" << 1 << 0 << "1200000";
    // A repeated element overwrites the earlier value; Name is absent and stays empty.
    QTest::newRow("an element twice: the later stands")
        << "p.qxkopfnoten"
        << QByteArray("<KobalundKopfnoten><Vorname>Eva</Vorname><Vorname>Ida</Vorname><Kopfnoten>11</Kopfnoten>"
                      "<Kopfnoten>2</Kopfnoten></KobalundKopfnoten>")
        << "Ida" << "" << 0 << 0 << "2000000";
    QTest::newRow("root without children: an empty pupil")
        << "p.qxkopfnoten" << QByteArray("<?xml version=\"1.0\"?><KobalundKopfnoten/>") << "" << "" << 0 << 0
        << "0000000";
    // An empty element, one with nested markup, an unknown element and an unexpected version are
    // all passed over, not rejected.
    QTest::newRow("empty, nested, unknown elements and any version are skipped")
        << "p.qxkopfnoten"
        << QByteArray("<KobalundKopfnoten><Version>99</Version><Vorname></Vorname><Name><b>x</b>y</Name>"
                      "<Farbe>rot</Farbe><Geschlecht/></KobalundKopfnoten>")
        << "" << "" << 0 << 0 << "0000000";
    QTest::newRow("gender outside 0 and 1 reads as 0")
        << "p.qxkopfnoten" << QByteArray("<KobalundKopfnoten><Geschlecht>2</Geschlecht></KobalundKopfnoten>") << ""
        << "" << 0 << 0 << "0000000";
    // "1.9 w" reads as 1 from its leading digit; "zehn" has no leading number and gives 0.
    QTest::newRow("gender and class as leading numbers")
        << "p.qxkopfnoten"
        << QByteArray("<KobalundKopfnoten><Geschlecht>1.9 w</Geschlecht><Klasse>zehn</Klasse></KobalundKopfnoten>")
        << "" << "" << 1 << 0 << "0000000";
    // The declared encoding and the references must give the expected names; Kopfnoten " 1" keeps
    // its blank as the first mark, read as 0, giving "0100000".
    QTest::newRow("indented, references, CDATA, declared Latin-1")
        << "p.qxkopfnoten"
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<KobalundKopfnoten>\n"
                      "  <Vorname><![CDATA[A&B <c>]]></Vorname>\n  <Name>M\xfcller &amp; S&#xF6;hne</Name>\n"
                      "  <Kopfnoten> 1</Kopfnoten>\n</KobalundKopfnoten>\n")
        << "A&B <c>" << QString::fromUtf8("Müller & Söhne") << 0 << 0 << "0100000";
}

void PupilDocumentTest::readsDocuments()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(QString, vorname);
    QFETCH(QString, name);
    QFETCH(int, geschlecht);
    QFETCH(int, klasse);
    QFETCH(QString, kopfnoten);

    QTemporaryDir dir;
    writeBytes(dir.filePath(fileName), content);
    OpenedPupil opened(dir.filePath(fileName));
    QCOMPARE(opened.read.status, PupilDocumentStatus::Ok);
    QCOMPARE(opened.s.getVorname(), vorname);
    QCOMPARE(opened.s.getName(), name);
    QCOMPARE(opened.s.getGeschlecht(), geschlecht);
    QCOMPARE(opened.s.getKlasse(), klasse);
    QCOMPARE(opened.s.getKopfnotenString(), kopfnoten);
}

void PupilDocumentTest::rejectsNonDocuments_data()
{
    QTest::addColumn<QByteArray>("content");

    QTest::newRow("foreign root element")
        << QByteArray("<Schueler><Vorname>Eva</Vorname><Kopfnoten>1</Kopfnoten></Schueler>");
    // A namespace prefix on the root is rejected even though the local name matches.
    QTest::newRow("prefixed root element") << QByteArray("<x:KobalundKopfnoten xmlns:x=\"urn:x\"/>");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("only blanks") << QByteArray(" \n\t");
    QTest::newRow("not XML") << QByteArray("Vorname=Eva\nKopfnoten=1\n");
    QTest::newRow("cut off") << QByteArray("<KobalundKopfnoten><Vorname>Eva</Vorname><Kopfnoten>12");
    QTest::newRow("mismatched tags") << QByteArray("<KobalundKopfnoten><Vorname>Eva</Name></KobalundKopfnoten>");
    // Anything after the root element, even a second valid root, makes the file invalid.
    QTest::newRow("junk after the root") << QByteArray("<KobalundKopfnoten><Vorname>Eva</Vorname></KobalundKopfnoten>"
                                                       "<KobalundKopfnoten/>");
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // Content over kPupilDocumentMaxSize bytes is rejected, however well formed.
    QTest::newRow("larger than a pupil document can be")
        << QByteArray("<KobalundKopfnoten><Vorname>") + QByteArray(kPupilDocumentMaxSize, 'a')
               + QByteArray("</Vorname></KobalundKopfnoten>");
}

void PupilDocumentTest::rejectsNonDocuments()
{
    QFETCH(QByteArray, content);

    QTemporaryDir dir;
    const QString path = dir.filePath("p.qxkopfnoten");
    writeBytes(path, content);
    OpenedPupil opened(path);
    // Each non-document gives InvalidFormat, distinct from the ReadFailed of a missing file.
    QCOMPARE(opened.read.status, PupilDocumentStatus::InvalidFormat);
    // The window is left with the empty pupil it built.
    QCOMPARE(opened.s.getVorname(), QString());
    QCOMPARE(opened.s.getKopfnotenString(), QStringLiteral("0000000"));
    // The owner's dirty flag stays unset.
    QVERIFY(!opened.owner.dirty);
}

void PupilDocumentTest::missingFileIsReported()
{
    QTemporaryDir dir;
    const PupilDocumentReadResult read = readPupilDocument(dir.filePath("weg.qxkopfnoten"));
    QCOMPARE(read.status, PupilDocumentStatus::ReadFailed);
    // The error must name the file that could not be read.
    QVERIFY2(read.error.contains("weg.qxkopfnoten"), qPrintable(read.error));
}

void PupilDocumentTest::failedWriteIsReported_data()
{
    QTest::addColumn<QString>("target"); // relative to the folder
    QTest::addColumn<rlim_t>("sizeLimit"); // 0: none
    QTest::addColumn<QString>("reason");
    QTest::newRow("folder missing") << QStringLiteral("fehlt/Roth, Eva.qxkopfnoten") << rlim_t(0)
                                    << QStringLiteral("nicht vorhanden");
    QTest::newRow("parent is a file") << QStringLiteral("alt.qxkopfnoten/Roth, Eva.qxkopfnoten") << rlim_t(0)
                                      << QStringLiteral("kein Ordner");
    QTest::newRow("a folder in its place") << QStringLiteral("Ordner") << rlim_t(0)
                                           << QStringLiteral("liegt ein Ordner");
    // The document hits the disk only when it is committed.
    QTest::newRow("disk full") << QStringLiteral("alt.qxkopfnoten") << rlim_t(60) << QStringLiteral("zu groß");
}

void PupilDocumentTest::failedWriteIsReported()
{
    QFETCH(QString, target);
    QFETCH(rlim_t, sizeLimit);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QDir folder(dir.path());
    // The folder row needs a folder named Ordner at its target.
    QVERIFY(folder.mkdir(QStringLiteral("Ordner")));
    const QByteArray oldDocument = "<?xml version=\"1.0\"?><KobalundKopfnoten/>";
    // An old document that every failing write must leave intact byte for byte, including the rows
    // that target it.
    writeBytes(folder.filePath(QStringLiteral("alt.qxkopfnoten")), oldDocument);
    // The listing before the write; afterwards it must match, so no temporary or partial file may
    // remain.
    const QStringList before = folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    Schueler s;
    s.setVorname("Eva");
    s.setName("Roth");
    const QString path = folder.filePath(target);

    QString error;
    bool written = true;
    if (sizeLimit > 0) {
        // The limit object exists only in this block, around the write; with a limit of 0 the same
        // write runs without one.
        const FileSizeLimit limit(sizeLimit);
        written = writePupilDocument(path, s, &error);
    } else {
        written = writePupilDocument(path, s, &error);
    }
    QVERIFY(!written);
    // The error must name the target file and contain the row's German reason.
    QVERIFY2(error.contains(QFileInfo(path).fileName()), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QFile old(folder.filePath(QStringLiteral("alt.qxkopfnoten")));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), oldDocument);
    QCOMPARE(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

void PupilDocumentTest::proposedFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("vorname");
    QTest::addColumn<QString>("fileName");

    // Name, comma, blank, first name, then the extension.
    QTest::newRow("both names") << "Roth" << "Eva" << "Roth, Eva.qxkopfnoten";
    // Empty names still keep the separator.
    QTest::newRow("no names") << "" << "" << ", .qxkopfnoten";
    // A slash becomes a hyphen, so the name cannot point into a folder.
    QTest::newRow("slash is no folder") << "Roth/Weiß" << "Eva" << QString::fromUtf8("Roth-Weiß, Eva.qxkopfnoten");
}

void PupilDocumentTest::proposedFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, vorname);
    QFETCH(QString, fileName);

    Schueler s;
    s.setName(name);
    s.setVorname(vorname);
    QCOMPARE(proposedPupilFileName(s), fileName);
}
