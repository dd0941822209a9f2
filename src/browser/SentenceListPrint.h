#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <array>

class SentenceDatabase;

// The text side of the phrase-list print: the section list read from table Saetze and
// the print text of the selected sections. No widgets, so the rules test on their own.
namespace SentenceListPrint {

// The section levels a print covers.
constexpr int kFirstLevel = 0;
constexpr int kLastLevel = 5;
constexpr int kLevelCount = kLastLevel - kFirstLevel + 1;

// One row of the section list: its class range as stored and the names of its place.
struct Section {
    QString startClass;
    QString endClass;
    QString superCategory;
    QString mainCategory;
    QString subCategory;

    friend bool operator==(const Section&, const Section&) = default;
};

// The section list: one section per phrase group of sections 0 and 1 whose class range
// lies within 1 to 10, ordered by start class, end class, super category and group
// number. Empty when there are none or the query fails.
QList<Section> sectionList(SentenceDatabase& db);

// The "Bereich" cell of a section's row: main and sub category joined by " : ".
QString areaText(const Section& section);

// The first lines of every print text: title, "Datum: " with the long date, an empty line.
QString printTextHead(const QDate& date);

// One block of the print text: heading line, level line, the numbered variants (each
// line already ended) and two line ends.
QString sectionBlock(int startClass, int endClass, const QString& categoryHeading, int level,
                     const QString& numberedVariants);

// For each section and each level from kFirstLevel, the numbered variants of the first
// phrase group (in table order) at that place that applies to the section's start
// class: "Nr-i  variant", every line ended by "\n"; empty when there is none. All
// sections come from one query; a failed query leaves every entry empty.
QList<std::array<QString, kLevelCount>> numberedVariants(SentenceDatabase& db, const QList<Section>& sections,
                                                          bool useDu);

} // namespace SentenceListPrint
