/*
 * Data-driven QtTest of SpellingWords::find. Each row gives a text, an optional pupil name and the
 * words expected to be checked, and find() cuts the found spans out of the text and compares them
 * in order. The rows pin down what find() skips: punctuation, numbers, template alternatives
 * between hash marks, runs that hold a mark, the pupil's name with its genitive, and short
 * all-capital words.
 */
#include "browser/SpellingWords.h"

#include <QTest>

// Which words the spelling check looks at; no dictionary involved.
class SpellingWordsTest : public QObject {
    Q_OBJECT

private slots:
    void find_data();
    void find();
};

void SpellingWordsTest::find_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pupilName");
    QTest::addColumn<QStringList>("checked");

    QTest::newRow("words, not their punctuation")
        << "Er arbeitet sorgfältig." << "" << QStringList{"Er", "arbeitet", "sorgfältig"};
    QTest::newRow("umlauts and sharp s inside a word")
        << "Übung macht ihm großen Spaß!" << "" << QStringList{"Übung", "macht", "ihm", "großen", "Spaß"};
    QTest::newRow("hyphenated compound in its parts")
        << "Lese-Rechtschreib-Schwäche" << "" << QStringList{"Lese", "Rechtschreib", "Schwäche"};
    // Only "und" remains: digit groups and the hyphens, commas and semicolons between them give no
    // word.
    QTest::newRow("numbers and number lists")
        << "12-3, 7 und 10-9; 3." << "" << QStringList{"und"};
    QTest::newRow("genitive mark of the name")
        << "_s Heft ist sauber." << "" << QStringList{"Heft", "ist", "sauber"};
    QTest::newRow("alternatives of the template")
        << "#Er/Sie# arbeitet, #sein/ihr# Heft" << "" << QStringList{"arbeitet", "Heft"};
    // A # or _ anywhere in a run between spaces or tabs drops the whole run, while a slash on its
    // own only separates words, as Stift/Lineal shows.
    QTest::newRow("a mark anywhere in a run without spaces")
        << "Heft/Mappe#Buch Stift/Lineal\tgut_s-Heft" << "" << QStringList{"Stift", "Lineal"};
    QTest::newRow("a mark in the last run") << "gut und Heft_s" << "" << QStringList{"gut", "und"};
    // Marleks is the pupil's name plus s and is skipped; Jonas' is another name, so Jonas is
    // checked without its apostrophe.
    QTest::newRow("the pupil's name, also in the genitive")
        << "Marlek arbeitet, Marleks Heft, Jonas' Heft" << "Marlek"
        << QStringList{"arbeitet", "Heft", "Jonas", "Heft"};
    QTest::newRow("each part of a double name")
        << "Anna-Lenas Heft, Lena allein" << "Anna-Lena" << QStringList{"Heft", "allein"};
    // ÜBER has four letters and counts as an abbreviation; KLASSE has six, and Ab is not all
    // capitals, so both are checked.
    QTest::newRow("capitals of up to four letters are abbreviations")
        << "AG, PC, ÜBER, aber KLASSE und Ab" << "" << QStringList{"aber", "KLASSE", "und", "Ab"};
}

void SpellingWordsTest::find()
{
    QFETCH(QString, text);
    QFETCH(QString, pupilName);
    QFETCH(QStringList, checked);

    SpellingWords words;
    words.setPupilName(pupilName);
    QStringList found;
    // Each Word gives a start and a length into text, so found holds the exact substrings in the
    // order find() returned them.
    for (const SpellingWords::Word& word : words.find(text))
        found.append(text.mid(word.start, word.length));
    QCOMPARE(found, checked);
}

// Factory for the shared test main, which runs several test classes in one program.
QObject* makeSpellingWordsTest()
{
    return new SpellingWordsTest;
}

#include "SpellingWordsTest.moc"
