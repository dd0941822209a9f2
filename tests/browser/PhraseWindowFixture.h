#pragma once

#include "PhraseGroups.h"
#include "TestApp.h"

#include <QPointer>
#include <QStringList>

#include <memory>

class App;
class QListWidget;
class SentenceWindow;

// A phrase window over a small phrase database built for the test.
//
// The phrase groups of create() (Nr: super / main : sub, section, class levels):
//   1  Arbeitsverhalten / Lernbereitschaft : Interesse, 0, 1-4 (three variants, one "Du")
//   2  Arbeitsverhalten / Lernbereitschaft : Interesse, 1, 1-4
//   3  Arbeitsverhalten / Sorgfalt : Ordnung : Heftführung, 0, 1-9 (the main category holds " : ")
//   4  Arbeitsverhalten / Sorgfalt : Ordnung : Heftführung, 3, 1-9
//   5-9 Sozialverhalten / Mitarbeit : Beteiligung, sections 1 to 5, 1-4
//   10 Sozialverhalten / Kooperation : Gruppenarbeit, 0, 1-4 (one variant, two "Du")
//   11 Sozialverhalten / Kooperation : Gruppenarbeit, 0, 5-9
//   12 Sozialverhalten / Kooperation : Konflikte, 1, 1-4
// So class level 1 has six category lines, level 5 two, level 10 none.
// Standard sentences: "Arbeitsweise" (sentence 2 with three appendices, one of them
// empty), "Auftreten" (one sentence) and "Leer" (an appendix without its sentence).
class PhraseWindowFixture {
public:
    // Builds the database and opens the window; false when the database cannot be built.
    bool create();
    // The same over other phrase groups, without standard sentences.
    bool create(const QList<PhraseGroup>& groups);
    void destroy();

    App& app();
    TestPlatform& doubles() { return m_test->doubles; }
    SentenceWindow* window() const { return m_window; }
    QString folder() const { return m_test->folder(); }

    // The state after opening: tab "Satzliste", no first name, "m", class level 1, the
    // normal form, nothing shown or transferred yet.
    void reset();
    // The text of the last transfer to the target, "<no transfer>" when there was none.
    QString lastTransfer() const;
    // How many texts went to the target since the last reset.
    int transfers() const;
    bool insertStandardSentences();

private:
    bool build(const QList<PhraseGroup>& groups, bool withStandardSentences);

    std::unique_ptr<TestApp> m_test;
    QPointer<SentenceWindow> m_window;
};

QStringList rowTexts(const QListWidget* list);
void clickRow(QListWidget* list, int row, Qt::KeyboardModifiers modifiers = {});
