#include "browser/SentenceWindowControls.h"
#include "browser/SpellChecker.h"
#include "browser/SpellDictionary.h"
#include "browser/SpellSuggestions.h"
#include "controls/ExtendedEditField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <QTestEventLoop>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QThreadPool>

#include <algorithm>
#include <memory>

#include <sched.h>

namespace {

// The underlined words, in the order of the text.
QStringList underlinedIn(const QTextEdit* field)
{
    QStringList words;
    for (QTextBlock block = field->document()->begin(); block.isValid(); block = block.next()) {
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                words.append(block.text().mid(range.start, range.length));
        }
    }
    return words;
}

// A text area checked like those of the phrase window.
struct CheckedField {
    explicit CheckedField(std::shared_ptr<SpellDictionary> dictionary)
        : checker(new SpellChecker(&field, std::move(dictionary)))
    {
        field.resize(400, 150);
        field.show();
    }

    QStringList underlined() const { return underlinedIn(&field); }

    // The context menu opened on the first occurrence of the word.
    std::unique_ptr<QMenu> menuOn(const QString& word)
    {
        QTextCursor cursor(field.document());
        cursor.setPosition(int(field.toPlainText().indexOf(word)) + 1);
        return std::unique_ptr<QMenu>(checker->createContextMenu(field.cursorRect(cursor).center()));
    }

    int standardEntries()
    {
        return int(std::unique_ptr<QMenu>(field.createStandardContextMenu())->actions().size());
    }

    QTextEdit field;
    SpellChecker* checker;
};

QStringList texts(const QList<QAction*>& actions)
{
    QStringList result;
    for (const QAction* action : actions)
        result.append(action->isSeparator() ? QStringLiteral("|") : action->text());
    return result;
}

// Set by the run that hides the dictionaries. Everywhere else the German dictionary is set up
// like every other dependency, and its absence fails the tests rather than skipping them.
bool dictionariesHidden()
{
    return qEnvironmentVariableIsSet("ZARAZAVUR_TEST_WITHOUT_DICTIONARIES");
}

// Misspelt, 35 letters: Enchant takes a quarter of a second for its suggestions.
const QString kLongCompound = QStringLiteral("Schulgemeinschaftsförderungsprojkte");

const QString kSearching = QStringLiteral("Vorschläge werden gesucht…");

// How long a wait for the worker's suggestions may take: a busy machine, or a build with
// a sanitizer, makes a quarter of a second many.
constexpr int kSuggestionsWaitMs = 30000;

QAction* entry(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

// Spelling in a text area with the German dictionary, and the same area without any
// dictionary.
class SpellingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void flagsMisspeltWords_data();
    void flagsMisspeltWords();
    void fallsBackToAnotherGermanDictionary();
    void suggestionReplacesWordKeepingUndo_data();
    void suggestionReplacesWordKeepingUndo();
    void suggestionsPreparedOnceTypingPauses();
    void pastePreparesOnlyWordsInView();
    void suggestionsOfAnOutdatedRoundAreDropped();
    void endsWithWordsInWork();
    void addedWordRenewsPreparedSuggestions();
    void menuWithoutMisspeltWordIsTheStandardOne();
    void addedWordCountsEverywhereAndForGood();
    void ignoredWordCountsForThisRunOnly();
    void withoutDictionary();
    void phraseWindowAreasCheckWhenTheDictionaryArrives();
    void dictionaryArrivesOnceWhenTheWorkerEndsLate();

private:
    bool m_germanInstalled = false;
    std::shared_ptr<SpellDictionary> m_german;
};

void SpellingTest::initTestCase()
{
    m_german = std::make_shared<SpellDictionary>();
    m_germanInstalled = m_german->isAvailable();
}

void SpellingTest::init()
{
    if (QString::fromLatin1(QTest::currentTestFunction()) == QLatin1String("withoutDictionary"))
        return;
    if (dictionariesHidden())
        QSKIP("The dictionaries are hidden in this run");
    QVERIFY2(m_germanInstalled, "No German dictionary installed (scripts/setup.sh installs hunspell-de-de)");
}

void SpellingTest::flagsMisspeltWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pupilName");
    QTest::addColumn<QStringList>("flagged");

    QTest::newRow("correct") << "Er arbeitet sorgfältig." << "" << QStringList{};
    QTest::newRow("one misspelt") << "Er arbeitet sorgfältg." << "" << QStringList{"sorgfältg"};
    QTest::newRow("umlauts and sharp s") << "Übung macht ihm großen Spaß. Ärger gibt es nie." << ""
                                         << QStringList{};
    QTest::newRow("part of a compound") << "Im Mathematk-Unterricht" << "" << QStringList{"Mathematk"};
    QTest::newRow("template marks and numbers") << "_s Heft ist #sauber/ordentlich#, siehe 12-3, 7." << ""
                                                << QStringList{};
    QTest::newRow("pupil's name") << "Marlek arbeitet mit. Marleks Heft ist sauber." << "Marlek"
                                  << QStringList{};
    QTest::newRow("same name without the pupil") << "Marlek arbeitet mit." << "" << QStringList{"Marlek"};
    QTest::newRow("several paragraphs") << "Er arbeitet mit.\nSie arbeitet sorgfältg.\nDas Hft"
                                        << "" << QStringList{"sorgfältg", "Hft"};
}

void SpellingTest::flagsMisspeltWords()
{
    QFETCH(QString, text);
    QFETCH(QString, pupilName);
    QFETCH(QStringList, flagged);

    CheckedField area(m_german);
    area.checker->setPupilName(pupilName);
    area.field.setPlainText(text);
    QCOMPARE(area.underlined(), flagged);
}

void SpellingTest::fallsBackToAnotherGermanDictionary()
{
    const SpellDictionary dictionary(QStringLiteral("de_XX"));
    QVERIFY(dictionary.isAvailable());
    QVERIFY(dictionary.languageTag().startsWith(QLatin1String("de_")));
}

void SpellingTest::suggestionReplacesWordKeepingUndo_data()
{
    QTest::addColumn<bool>("paused");
    QTest::newRow("menu opened before they are prepared") << false;
    QTest::newRow("suggestions prepared during a pause") << true;
}

void SpellingTest::suggestionReplacesWordKeepingUndo()
{
    QFETCH(bool, paused);

    // A dictionary of its own, with no suggestions prepared by another test.
    const auto dictionary = std::make_shared<SpellDictionary>();
    CheckedField area(dictionary);
    area.field.setPlainText(QStringLiteral("Er arbeitet sorgfältg."));
    QTextCursor end(area.field.document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral(" Gut."));
    if (paused)
        QTRY_VERIFY_WITH_TIMEOUT(dictionary->preparedSuggestions(QStringLiteral("sorgfältg")), kSuggestionsWaitMs);

    const std::unique_ptr<QMenu> menu = area.menuOn(QStringLiteral("sorgfältg"));
    const auto suggestions = [&menu] {
        const QStringList entries = texts(menu->actions());
        return entries.first(entries.indexOf(QStringLiteral("Zum Wörterbuch hinzufügen")));
    };
    if (!paused) {
        // Open at once, and the suggestions take the placeholder's place when they are in.
        QCOMPARE(suggestions(), QStringList{kSearching});
        QVERIFY(!entry(*menu, kSearching)->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!suggestions().contains(kSearching), kSuggestionsWaitMs);
    }
    const QStringList entries = texts(menu->actions());
    const qsizetype count = suggestions().size();
    QVERIFY2(count >= 1 && count <= SpellChecker::kMaxSuggestions, qPrintable(entries.join(u',')));
    QCOMPARE(entries.mid(count + 1, 2), (QStringList{QStringLiteral("Ignorieren"), QStringLiteral("|")}));
    QCOMPARE(entries.size() - count - 3, area.standardEntries());
    QVERIFY(suggestions().contains(QStringLiteral("sorgfältig")));

    entry(*menu, QStringLiteral("sorgfältig"))->trigger();
    QCOMPARE(area.field.toPlainText(), QStringLiteral("Er arbeitet sorgfältig. Gut."));
    QCOMPARE(area.underlined(), QStringList{});

    area.field.undo();
    QCOMPARE(area.field.toPlainText(), QStringLiteral("Er arbeitet sorgfältg. Gut."));
    area.field.undo();
    QCOMPARE(area.field.toPlainText(), QStringLiteral("Er arbeitet sorgfältg."));
}

void SpellingTest::suggestionsPreparedOnceTypingPauses()
{
    const auto dictionary = std::make_shared<SpellDictionary>();
    CheckedField area(dictionary);
    CheckedField other(dictionary);
    other.field.setPlainText(QStringLiteral("Das Hft"));
    // Letter by letter, with no pause between them.
    QTextCursor typing(area.field.document());
    for (const QChar letter : QStringLiteral("Er ist sorgfältg,\nund ") + kLongCompound)
        typing.insertText(letter);

    // Hunspell cuts its search short under load, so the lists themselves may vary a little.
    for (const QString& word : {QStringLiteral("sorgfältg"), kLongCompound, QStringLiteral("Hft")})
        QTRY_VERIFY_WITH_TIMEOUT(dictionary->preparedSuggestions(word), kSuggestionsWaitMs);
    QVERIFY(dictionary->preparedSuggestions(QStringLiteral("sorgfältg"))->contains(QStringLiteral("sorgfältig")));
    // What stood there while the teacher was still typing is not worth the worker's time.
    for (const QString& partial : {QStringLiteral("sorgf"), kLongCompound.chopped(1)})
        QVERIFY(!dictionary->preparedSuggestions(partial));
}

void SpellingTest::pastePreparesOnlyWordsInView()
{
    const auto dictionary = std::make_shared<SpellDictionary>();
    CheckedField area(dictionary);
    // Wide and high enough to show more misspelt words than are prepared.
    area.field.resize(700, 500);
    // Some 20 kB of made-up words, each misspelt and each its own.
    QStringList pasted;
    for (char16_t i = 0; pasted.size() < 1400; ++i) {
        const QChar ending[] = {QChar(u'a' + i / 676), QChar(u'a' + i / 26 % 26), QChar(u'a' + i % 26)};
        pasted.append(QStringLiteral("Zirbelquast") + QString(ending, 3));
    }
    QGuiApplication::clipboard()->setText(pasted.join(u' '));
    area.field.paste();
    const auto preparedCount = [&] {
        return int(std::count_if(pasted.cbegin(), pasted.cend(), [&](const QString& word) {
            return dictionary->preparedSuggestions(word).has_value();
        }));
    };

    // The word at the cursor first, then those around it in view, and no further.
    QTRY_VERIFY_WITH_TIMEOUT(dictionary->preparedSuggestions(pasted.last()), kSuggestionsWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(preparedCount(), SpellChecker::kMostPrepared, kSuggestionsWaitMs);
    // Nor any more after a further pause.
    QTest::qWait(int(2 * SpellChecker::kTypingPause.count()));
    QCOMPARE(preparedCount(), SpellChecker::kMostPrepared);
    QVERIFY(!dictionary->preparedSuggestions(pasted.first()));

    // The cursor moved to the start, and the view with it: the words there follow.
    area.field.moveCursor(QTextCursor::Start);
    QTRY_VERIFY_WITH_TIMEOUT(dictionary->preparedSuggestions(pasted.first()), kSuggestionsWaitMs);
}

void SpellingTest::suggestionsOfAnOutdatedRoundAreDropped()
{
    SpellSuggestions suggestions(m_german->languageTag());
    suggestions.prepare({kLongCompound});
    // A word went into the personal word list while the compound was in work.
    suggestions.clear();
    suggestions.prepare({QStringLiteral("sorgfältg")});
    // The worker answers in order: the compound's outdated answer came before this one.
    QTRY_VERIFY_WITH_TIMEOUT(suggestions.find(QStringLiteral("sorgfältg")), kSuggestionsWaitMs);
    QVERIFY(!suggestions.find(kLongCompound));

    suggestions.prepare({kLongCompound});
    QTRY_VERIFY_WITH_TIMEOUT(suggestions.find(kLongCompound), kSuggestionsWaitMs);
}

void SpellingTest::endsWithWordsInWork()
{
    // Ended with words in work: the worker stops after the word it is on, and the thread is
    // never left running on a freed object.
    SpellSuggestions suggestions(m_german->languageTag());
    suggestions.prepare(QStringList(8, kLongCompound + QStringLiteral("x")) << kLongCompound);
}

void SpellingTest::addedWordRenewsPreparedSuggestions()
{
    const auto dictionary = std::make_shared<SpellDictionary>();
    CheckedField area(dictionary);
    area.field.setPlainText(QStringLiteral("Zirbelquast und Zirbelquat"));
    QTRY_VERIFY_WITH_TIMEOUT(dictionary->preparedSuggestions(QStringLiteral("Zirbelquat")), kSuggestionsWaitMs);

    entry(*area.menuOn(QStringLiteral("Zirbelquast")), QStringLiteral("Zum Wörterbuch hinzufügen"))->trigger();
    // The personal word list takes part in the suggestions: what was prepared is out of date.
    QVERIFY(!dictionary->preparedSuggestions(QStringLiteral("Zirbelquat")));
    QTRY_VERIFY_WITH_TIMEOUT(dictionary->preparedSuggestions(QStringLiteral("Zirbelquat")), kSuggestionsWaitMs);
}

void SpellingTest::menuWithoutMisspeltWordIsTheStandardOne()
{
    CheckedField area(m_german);
    area.checker->setPupilName(QStringLiteral("Marlek"));
    area.field.setPlainText(QStringLiteral("Marlek arbeitet sorgfältig, #Er/Sie# auch."));
    for (const QString& word : {QStringLiteral("sorgfältig"), QStringLiteral("Marlek"), QStringLiteral("Sie")})
        QCOMPARE(area.menuOn(word)->actions().size(), area.standardEntries());
}

void SpellingTest::addedWordCountsEverywhereAndForGood()
{
    CheckedField area(m_german);
    CheckedField other(m_german);
    area.field.setPlainText(QStringLiteral("Die Quorkel-Gruppe"));
    other.field.setPlainText(QStringLiteral("Quorkel"));
    QCOMPARE(area.underlined(), QStringList{QStringLiteral("Quorkel")});

    entry(*area.menuOn(QStringLiteral("Quorkel")), QStringLiteral("Zum Wörterbuch hinzufügen"))->trigger();
    QCOMPARE(area.underlined(), QStringList{});
    QCOMPARE(other.underlined(), QStringList{});
    // A later start reads the personal word list again.
    QVERIFY(SpellDictionary().isCorrect(QStringLiteral("Quorkel")));
}

void SpellingTest::ignoredWordCountsForThisRunOnly()
{
    CheckedField area(m_german);
    area.field.setPlainText(QStringLiteral("Zarabelle singt."));
    entry(*area.menuOn(QStringLiteral("Zarabelle")), QStringLiteral("Ignorieren"))->trigger();
    QCOMPARE(area.underlined(), QStringList{});
    QVERIFY(!SpellDictionary().isCorrect(QStringLiteral("Zarabelle")));
}

void SpellingTest::withoutDictionary()
{
    // In the main run a language without any dictionary stands in for German; the run with
    // the dictionaries hidden checks the German default itself.
    const QString language = dictionariesHidden() ? QStringLiteral("de_DE") : QStringLiteral("xx");
    const auto dictionary = std::make_shared<SpellDictionary>(language);
    QVERIFY(!dictionary->isAvailable());
    CheckedField area(dictionary);
    area.field.setPlainText(QStringLiteral("Er arbeitet sorgfältg, Quorkel."));
    QCOMPARE(area.underlined(), QStringList{});
    QCOMPARE(area.menuOn(QStringLiteral("sorgfältg"))->actions().size(), area.standardEntries());
    // Nothing to find them with, nowhere to add it to, and no harm done.
    dictionary->prepareSuggestions({QStringLiteral("sorgfältg")});
    QVERIFY(!dictionary->preparedSuggestions(QStringLiteral("sorgfältg")));
    dictionary->addToPersonalList(QStringLiteral("Quorkel"));
}

void SpellingTest::phraseWindowAreasCheckWhenTheDictionaryArrives()
{
    QWidget content;
    SentenceWindowControls ui;
    ui.create(&content);
    const QList<QTextEdit*> areas{ui.SentenceEditField, ui.NumListEditField, ui.SentenceFromListField,
                                  ui.CompleteStdSentenceEditField};
    // Typed while the dictionary is still being read.
    ui.PrenameEditField->setText(QStringLiteral("Marlek"));
    for (QTextEdit* area : areas)
        area->setPlainText(QStringLiteral("Marlek arbeitet sorgfältg."));
    for (QTextEdit* area : areas)
        QTRY_COMPARE(underlinedIn(area), QStringList{QStringLiteral("sorgfältg")});

    ui.PrenameEditField->setText(QStringLiteral("Jonas"));
    for (QTextEdit* area : areas)
        QCOMPARE(underlinedIn(area), (QStringList{QStringLiteral("Marlek"), QStringLiteral("sorgfältg")}));
}

void SpellingTest::dictionaryArrivesOnceWhenTheWorkerEndsLate()
{
    // A busy machine in small: one processor, where the window's thread, woken by the
    // dictionary's arrival, runs before the worker has let go of its load. The window
    // takes events while it starts using the dictionary.
    cpu_set_t allowed;
    QCOMPARE(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    QCOMPARE(sched_setaffinity(0, sizeof one, &one), 0);
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->waitForDone(); // the threads to come are made on that processor

    QObject context;
    QTestEventLoop loop;
    int arrivals = 0;
    SpellDictionary::loadInBackground(&context, [&](const std::shared_ptr<SpellDictionary>&) {
        ++arrivals;
        pool->waitForDone(); // the worker ends meanwhile
        QCoreApplication::sendPostedEvents();
        loop.exitLoop();
    });
    loop.enterLoopMSecs(5000);
    pool->waitForDone();
    QCoreApplication::sendPostedEvents();
    sched_setaffinity(0, sizeof allowed, &allowed);
    QCOMPARE(arrivals, 1);
}

QObject* makeSpellingTest()
{
    return new SpellingTest;
}

#include "SpellingTest.moc"
