#include "browser/SentenceListPrint.h"

#include "foundation/TextNumber.h"
#include "phrases/PhraseLibrary.h"
#include "phrases/SentenceDatabase.h"

#include <QHash>
#include <QLocale>

namespace SentenceListPrint {

namespace {

const QString kCategorySeparator = QStringLiteral(" : ");

// The rows of every level a print covers, in table order, so that the first row found
// for a place is the one a single look-up would find. The class columns compare as SQL
// compares them with a number: a NULL never fits, a text or blob sorts above every
// number, so it never starts a range at or below a level and always ends one above it.
QByteArray printRowsStatement(bool useDu)
{
    static const QByteArray head =
        "SELECT Oberkategorie, Kategorie, Subkategorie, Note, Nr, "
        "CASE WHEN typeof(Startklasse) IN ('integer', 'real') THEN Startklasse ELSE 1e308 END, "
        "CASE WHEN typeof(Endklasse) IN ('integer', 'real') THEN Endklasse ELSE 1e308 END, ";
    static const QByteArray tail =
        " FROM Saetze WHERE Note IN (0, 1, 2, 3, 4, 5) AND Oberkategorie IS NOT NULL AND Kategorie IS NOT NULL "
        "AND Subkategorie IS NOT NULL AND Startklasse IS NOT NULL AND Endklasse IS NOT NULL ORDER BY rowid";
    return head + (useDu ? "DuSentences" : "Sentences") + tail;
}

QString placeKey(const QString& superCategory, const QString& mainCategory, const QString& subCategory)
{
    // The unit separator cannot occur in a category name typed or imported.
    return superCategory + u'\x1f' + mainCategory + u'\x1f' + subCategory;
}

} // namespace

QList<Section> sectionList(SentenceDatabase& db)
{
    SqlQuery query = db.query("SELECT Startklasse, Endklasse, Oberkategorie, Kategorie, Subkategorie, Nr "
                              "FROM Saetze WHERE Note < 2 ORDER BY Startklasse, Endklasse, Oberkategorie, Nr");
    QList<Section> sections;
    while (query.next()) {
        const QString startClass = query.text(0);
        const QString endClass = query.text(1);
        if (leadingNumber(startClass) < 1 || leadingNumber(endClass) > 10)
            continue;
        sections.append({startClass, endClass, query.text(2), query.text(3), query.text(4)});
    }
    return sections;
}

QString areaText(const Section& section)
{
    return section.mainCategory + kCategorySeparator + section.subCategory;
}

QString printTextHead(const QDate& date)
{
    return QStringLiteral("SATZLISTENDRUCK Kobalund\nDatum: ") + QLocale::system().toString(date, QLocale::LongFormat)
           + QStringLiteral("\n\n");
}

QString sectionBlock(int startClass, int endClass, const QString& categoryHeading, int level,
                     const QString& numberedVariants)
{
    return QStringLiteral("Klasse: ") + QString::number(startClass) + u'-' + QString::number(endClass)
           + QStringLiteral("  ") + categoryHeading + QStringLiteral("\nStufe: ") + QString::number(level) + u'\n'
           + numberedVariants + QStringLiteral("\n\n");
}

QList<std::array<QString, kLevelCount>> numberedVariants(SentenceDatabase& db, const QList<Section>& sections,
                                                          bool useDu)
{
    QList<std::array<QString, kLevelCount>> variants(sections.size());
    if (sections.isEmpty())
        return variants;

    // Which sections each place serves: the same place may be selected with several ranges.
    QHash<QString, QList<qsizetype>> sectionsByPlace;
    QList<int> classLevels;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const Section& section = sections[i];
        sectionsByPlace[placeKey(section.superCategory, section.mainCategory, section.subCategory)].append(i);
        classLevels.append(leadingInteger(section.startClass));
    }
    QList<std::array<bool, kLevelCount>> found(sections.size(), std::array<bool, kLevelCount>{});

    SqlQuery query = db.query(printRowsStatement(useDu));
    while (query.next()) {
        const auto served = sectionsByPlace.constFind(placeKey(query.text(0), query.text(1), query.text(2)));
        if (served == sectionsByPlace.cend())
            continue;
        const auto level = qsizetype(query.integer(3) - kFirstLevel);
        const double firstClass = query.real(5);
        const double lastClass = query.real(6);
        for (const qsizetype i : *served) {
            // Only the first group that applies counts, even when its variants are empty.
            if (found[i][level] || firstClass > classLevels[i] || lastClass < classLevels[i])
                continue;
            found[i][level] = true;
            variants[i][level] = PhraseLibrary::numberedVariants(query.text(7), query.integer(4));
        }
    }
    return variants;
}

} // namespace SentenceListPrint
