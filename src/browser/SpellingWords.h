#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

// Which words of a paragraph the spelling check looks at, by Unicode word boundaries;
// the parts of a hyphenated compound are words of their own. Left out: numbers and
// number lists ("12-3, 7"), anything in a run of text that holds a template mark ("_s",
// "#Er/Sie#"), the pupil's first name and abbreviations in capitals of up to four letters.
class SpellingWords {
public:
    struct Word {
        qsizetype start = 0;
        qsizetype length = 0;
        friend bool operator==(const Word&, const Word&) = default;
    };

    // The pupil's first name as it stands in a composed phrase: each part of a double
    // name, also in the genitive ("Leas").
    void setPupilName(const QString& name);

    QList<Word> find(QStringView text) const;

private:
    // Outside a run with a template mark.
    bool isChecked(QStringView letters) const;

    QSet<QString> m_nameForms;
};
