/*
 * Builds a test application over a small phrase database and opens its sentence window for the tab
 * tests. `build()` fills the database from a list of phrase groups, and for `create()` also from
 * the standard sentences. It points the transfer preferences at a custom connection and then shows
 * the window. `reset()` puts the shared window back into its opening state between tests.
 * `lastTransfer()` and `transfers()` read the recorded script calls and clipboard of the platform
 * doubles. `create()` must run before any other member, and `destroy()` deletes the window before
 * the application it belongs to.
 */
#include "PhraseWindowFixture.h"

#include "TransferWait.h"

#include "app/App.h"
#include "browser/SentenceWindow.h"
#include "controls/ExtendedEditField.h"
#include "foundation/PreferencesClass.h"
#include "phrases/PhraseLibrary.h"
#include "platform/AppPaths.h"

#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <algorithm>

namespace {

// Each group's variants are separated by "\r". Group 1 has three normal variants and one "Du"
// variant. Group 10 has one normal and two "Du" variants. Group 11 covers class levels 5 to 9
// only, so a level-1 lookup of it finds nothing.
const QList<PhraseGroup> kGroups = {
    {"Arbeitsverhalten", "Lernbereitschaft", "Interesse", 0, 1, 4, 1,
     "#Er/Sie# zeigt Interesse.\r_ arbeitet gern mit.\r#Er/Sie# fragt nach.", "Du zeigst Interesse."},
    {"Arbeitsverhalten", "Lernbereitschaft", "Interesse", 1, 1, 4, 2, "#Er/Sie# zeigt wenig Interesse.", ""},
    {"Arbeitsverhalten", "Sorgfalt : Ordnung", "Heftführung", 0, 1, 9, 3, "#Sein/Ihr# Heft ist ordentlich.", ""},
    {"Arbeitsverhalten", "Sorgfalt : Ordnung", "Heftführung", 3, 1, 9, 4, "Das Heft von _ ist unvollständig.", ""},
    {"Sozialverhalten", "Mitarbeit", "Beteiligung", 1, 1, 4, 5, "_ beteiligt sich selten.",
     "Du beteiligst dich selten."},
    {"Sozialverhalten", "Mitarbeit", "Beteiligung", 2, 1, 4, 6, "_ beteiligt sich manchmal.", ""},
    {"Sozialverhalten", "Mitarbeit", "Beteiligung", 3, 1, 4, 7, "_ beteiligt sich oft.", ""},
    {"Sozialverhalten", "Mitarbeit", "Beteiligung", 4, 1, 4, 8, "_ beteiligt sich meistens.", ""},
    {"Sozialverhalten", "Mitarbeit", "Beteiligung", 5, 1, 4, 9, "_ beteiligt sich immer.", ""},
    {"Sozialverhalten", "Kooperation", "Gruppenarbeit", 0, 1, 4, 10, "_ hilft anderen.",
     "Du hilfst anderen.\rDu teilst gern."},
    {"Sozialverhalten", "Kooperation", "Gruppenarbeit", 0, 5, 9, 11, "_ hilft oft.", ""},
    {"Sozialverhalten", "Kooperation", "Konflikte", 1, 1, 4, 12, "_ löst Streit friedlich.", ""},
};

// One row of the standard sentence table. Appendix number 0 is a category's sentence, and numbers
// above 0 are appendices to the sentence with the same sentence number.
struct Standard {
    const char* category;
    int categoryNr;
    int sentenceNr;
    int appendixNr;
    const char* text;
};

// The empty appendix text and the "Leer" row, an appendix with no sentence 0, give the standard
// form its edge cases.
const Standard kStandardSentences[] = {
    {"Arbeitsweise", 1, 1, 0, "_ arbeitet selbstständig"},
    {"Arbeitsweise", 1, 2, 0, "#Er/Sie# arbeitet sorgfältig"},
    {"Arbeitsweise", 1, 2, 1, "wenn #er/sie# sich Zeit nimmt"},
    {"Arbeitsweise", 1, 2, 2, ""},
    {"Arbeitsweise", 1, 2, 3, "besonders im Fach Deutsch"},
    {"Auftreten", 2, 1, 0, "_ tritt freundlich auf"},
    {"Leer", 3, 1, 1, "nur eine Ergänzung"},
};

} // namespace

bool PhraseWindowFixture::create()
{
    return build(kGroups, true);
}

bool PhraseWindowFixture::create(const QList<PhraseGroup>& groups)
{
    return build(groups, false);
}

bool PhraseWindowFixture::build(const QList<PhraseGroup>& groups, bool withStandardSentences)
{
    // The built application folder, for its pictures and the key of new databases.
    AppPaths::setApplicationFolder(qEnvironmentVariable("ZARAZAVUR_APP_DIR"));
    // The test application must exist before the database is created in it and before `app()` is
    // used.
    m_test = std::make_unique<TestApp>();
    // Because of short-circuiting, standard sentences are inserted only when the phrase database
    // was built, and only for `create()` without arguments.
    if (!createPhraseDatabase(*m_test, groups) || (withStandardSentences && !insertStandardSentences()))
        return false;
    // A target that takes the text as the script's argument, so the test reads it there.
    PreferencesClass& prefs = *app().pPrefs;
    prefs.SetTargetProcessname(QStringLiteral("Mousepad"));
    prefs.SetTargetProcessCreator(QStringLiteral("MSWD"));
    prefs.SetConnectionType(QStringLiteral("ConectCustom"));
    // `m_window` is a `QPointer`, so it turns null if the window is deleted elsewhere.
    m_window = SentenceWindow::instance();
    m_window->Show();
    // The result depends on the window being shown on screen, so a test that gets false never sees
    // a half-opened window.
    return QTest::qWaitForWindowExposed(m_window);
}

bool PhraseWindowFixture::insertStandardSentences()
{
    // The loop stops at the first failed insert, and the rows inserted before it stay in the
    // database.
    for (const Standard& s : kStandardSentences) {
        if (!app().phrases().InsertStdDBRec(QString::fromUtf8(s.category), s.categoryNr, s.sentenceNr, s.appendixNr,
                                            QString::fromUtf8(s.text)))
            return false;
    }
    return true;
}

void PhraseWindowFixture::destroy()
{
    // The window goes first, while the application it was built in still exists.
    delete m_window;
    m_test.reset();
}

App& PhraseWindowFixture::app()
{
    return m_test->app();
}

void PhraseWindowFixture::reset()
{
    // A minimized window is shown again so that later mouse and key events reach it.
    if (m_window->isMinimized())
        m_window->Show();
    // One test sets the start-up flag around a gender change, so it is cleared here for the next
    // test.
    app().pIsStartingUp = false;
    app().pPrefs->SetUseDu(false);
    m_window->TabPanel1()->setCurrentIndex(0);
    m_window->PrenameEditField()->clear();
    m_window->SexPopupMenu()->setCurrentIndex(0);
    m_window->ClassesPopupMenu()->setCurrentIndex(0);
    // Reloads the window's content from the database, the same call a test uses after changing the
    // standard sentences.
    m_window->getContent(1);
    m_window->SentenceFromListField()->clear();
    // Cleared so that `transfers()` and `lastTransfer()` count only what the next test sends.
    doubles().scripts.calls.clear();
    doubles().messages.shown.clear();
    doubles().messages.answers.clear();
}

QString PhraseWindowFixture::lastTransfer() const
{
    // Until the link has seen its transfers through, no script call list can be trusted as
    // complete.
    if (!seeTransfersThrough(m_test->app().link(), &m_test->doubles.scripts))
        return QStringLiteral("<still under way>");
    // A transfer brings the target's window to the front, then sends the paste keys.
    const QList<ScriptCall>& calls = m_test->doubles.scripts.calls;
    // Only the pair "setSelectionMSWD" followed by "sendPasteKeys" at the end counts as a finished
    // transfer. Any other last call yields the "<no transfer>" text.
    if (calls.size() < 2 || calls.last().name != QLatin1String("sendPasteKeys")
        || calls[calls.size() - 2].name != QLatin1String("setSelectionMSWD"))
        return QStringLiteral("<no transfer>");
    return m_test->doubles.clipboard.text();
}

int PhraseWindowFixture::transfers() const
{
    // Each transfer makes exactly one "setSelectionMSWD" call, so counting those counts transfers.
    return int(std::count_if(m_test->doubles.scripts.calls.cbegin(), m_test->doubles.scripts.calls.cend(),
                             [](const ScriptCall& call) { return call.name == QLatin1String("setSelectionMSWD"); }));
}

QStringList rowTexts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

// Clicks the centre of the row's visual rectangle in the viewport, where item views take their
// mouse events.
void clickRow(QListWidget* list, int row, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, modifiers, list->visualItemRect(list->item(row)).center());
}
