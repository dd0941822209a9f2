// Spelling checked while typing in a phrase window text area with the German dictionary,
// headless: a report paragraph of some 300 words checked when it arrives, with the dictionary's
// answers not yet known and known, and checked again after one typed letter (the
// highlighter re-checks the changed paragraph only). Goal: under 5 ms for the paragraph,
// under 1 ms for a letter. A pasted paragraph of 200 kB without a space, checked again:
// under 50 ms. A right-click on a misspelt word that has been underlined for a second,
// until its menu is shown, for a short word and a long compound, and on a long compound
// right after typing it: 30 ms at most. The processor time spent after pasting 20 kB of
// text with a letter left out of some 1,500 words, until the suggestions' worker rests: under 2 s.
// Run: build/bench/spelling_bench --benchmark_repetitions=5
#include "browser/SpellChecker.h"
#include "browser/SpellDictionary.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QTextEdit>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>

namespace {

// One paragraph with the pupil's name, a hyphenated compound and one misspelt word.
const char* const kParagraph =
    "Marlek zeigt im Unterricht ein großes Interesse an neuen Themen und beteiligt sich regelmäßig mit "
    "eigenen Beiträgen am Gespräch. Seine Arbeitsweise ist meist sorgfältig und zielstrebig, auch wenn er"
    " bei umfangreichen Aufgaben gelegentlich etwas mehr Zeit benötigt. Im Mathematik-Unterricht löst er "
    "Rechenaufgaben sicher und erklärt seinen Mitschülern gern den Lösungsweg. Beim Lesen längerer Texte "
    "fällt es ihm noch schwer, wichtige Informationen herauszufiltern und in eigenen Worten "
    "wiederzugeben. Seine Hefte führt er übersichtlich, die Hausaufgaben erledigt er zuverlässg und "
    "vollständig. In Gruppenarbeiten übernimmt Marlek häufig Verantwortung, hört den anderen aufmerksam "
    "zu und bringt hilfreiche Vorschläge ein. Konflikte versucht er friedlich zu lösen, wobei er die "
    "Meinung seiner Mitschülerinnen und Mitschüler respektiert. Im Sachunterricht hat er sich besonders "
    "für das Thema Wasser begeistert und ein anschauliches Plakat gestaltet, das er der Klasse "
    "selbstbewusst vorgestellt hat. Beim Schreiben eigener Geschichten zeigt er viel Fantasie, achtet "
    "jedoch noch nicht immer auf die richtige Rechtschreibung und auf eine saubere Schrift. Im "
    "Sportunterricht ist er ausdauernd, fair und hilfsbereit; er motiviert schwächere Kinder und freut "
    "sich über gemeinsame Erfolge. Musikalisch bringt er sich mit Begeisterung ein, singt kräftig mit und"
    " spielt sicher einfache Rhythmen auf der Trommel. Seine Aussprache im Englischen ist deutlich, den "
    "Wortschatz der behandelten Einheiten beherrscht er weitgehend. Im Kunstunterricht arbeitet er "
    "ausdauernd an seinen Bildern und probiert verschiedene Techniken mutig aus. Marlek sollte weiterhin "
    "regelmäßig lesen, um sein Textverständnis zu stärken, und beim Abschreiben genauer auf die Wörter "
    "achten. Wir wünschen ihm für das kommende Schuljahr viel Freude am Lernen, weiterhin so viel Neugier"
    " und Ausdauer sowie Erfolg in allen Fächern. Seine freundliche und offene Art wird von der ganzen "
    "Klassengemeinschaft geschätzt, und er ist ein verlässlicher Partner bei allen gemeinsamen Vorhaben. "
    "Besonders hervorzuheben ist sein Einsatz beim Schulfest, bei dem er den Stand seiner Klasse mit "
    "großer Umsicht betreut hat.";

constexpr int kWordCount = 299;

// 35 letters, misspelt in its last part: Enchant takes a quarter of a second for its suggestions.
const QString kLongCompound = QStringLiteral("Schulgemeinschaftsförderungsprojkte");

struct CheckedArea {
    explicit CheckedArea(std::shared_ptr<SpellDictionary> dictionary)
        : checker(new SpellChecker(&field, std::move(dictionary)))
    {
        checker->setPupilName(QStringLiteral("Marlek"));
    }

    QTextEdit field;
    SpellChecker* checker;
};

std::shared_ptr<SpellDictionary> german(benchmark::State& state)
{
    auto dictionary = std::make_shared<SpellDictionary>();
    if (!dictionary->isAvailable()) {
        state.SkipWithError("no German dictionary installed");
        return nullptr;
    }
    return dictionary;
}

// Each round with a new dictionary, so every word goes to Enchant; loading and freeing
// the dictionary are not measured.
void BM_CheckParagraphFirstTime(benchmark::State& state)
{
    const QString paragraph = QString::fromUtf8(kParagraph);
    std::unique_ptr<CheckedArea> area;
    for (auto _ : state) {
        state.PauseTiming();
        area.reset();
        const std::shared_ptr<SpellDictionary> dictionary = german(state);
        if (!dictionary)
            break;
        area = std::make_unique<CheckedArea>(dictionary);
        state.ResumeTiming();
        area->field.setPlainText(paragraph);
    }
    state.counters["words"] = kWordCount;
}
BENCHMARK(BM_CheckParagraphFirstTime)->Unit(benchmark::kMillisecond)->Iterations(30);

// The same paragraph again, as when the phrase window shows another phrase of the
// same kind: the dictionary's answers are known.
void BM_CheckParagraphAgain(benchmark::State& state)
{
    const std::shared_ptr<SpellDictionary> dictionary = german(state);
    if (!dictionary)
        return;
    CheckedArea area(dictionary);
    const QString paragraph = QString::fromUtf8(kParagraph);
    area.field.setPlainText(paragraph);
    for (auto _ : state)
        area.field.setPlainText(paragraph);
    state.counters["words"] = kWordCount;
}
BENCHMARK(BM_CheckParagraphAgain)->Unit(benchmark::kMillisecond);

// A letter typed into a word in the middle of the paragraph and taken back again, one
// keystroke per round; after the first round Enchant's answer for the changed word is
// known too, so this is the highlighter's own share (one word for Enchant costs what
// the first check costs per word).
void BM_TypeLetter(benchmark::State& state)
{
    const std::shared_ptr<SpellDictionary> dictionary = german(state);
    if (!dictionary)
        return;
    CheckedArea area(dictionary);
    const QString paragraph = QString::fromUtf8(kParagraph);
    area.field.setPlainText(paragraph);
    QTextCursor cursor(area.field.document());
    cursor.setPosition(int(paragraph.indexOf(QStringLiteral("Interesse"))) + 4);
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            cursor.deletePreviousChar();
        else
            cursor.insertText(QStringLiteral("x"));
        typed = !typed;
    }
}
BENCHMARK(BM_TypeLetter)->Unit(benchmark::kMicrosecond);

// A paragraph of 200 kB without a space, as pasted from a web address or a table: one run
// of text holding some 20,000 words. Checked again as after a keystroke; the answers are known.
void BM_CheckLongRunAgain(benchmark::State& state)
{
    const std::shared_ptr<SpellDictionary> dictionary = german(state);
    if (!dictionary)
        return;
    CheckedArea area(dictionary);
    const QString part = QStringLiteral("Lese-Rechtschreib-Schwäche/");
    area.field.setPlainText(part.repeated(200 * 1024 / part.size()));
    for (auto _ : state)
        area.checker->rehighlight();
    state.counters["kB"] = double(area.field.toPlainText().size()) / 1024;
}
BENCHMARK(BM_CheckLongRunAgain)->Unit(benchmark::kMillisecond)->Iterations(3);

// With a new dictionary, in an area of the phrase window's size on the screen.
std::unique_ptr<CheckedArea> shownArea(benchmark::State& state)
{
    const std::shared_ptr<SpellDictionary> dictionary = german(state);
    if (!dictionary)
        return nullptr;
    auto area = std::make_unique<CheckedArea>(dictionary);
    area->field.resize(600, 200);
    area->field.show();
    return area;
}

enum class Click { AfterAPause, RightAfterTyping };

// The word's menu opened by a right-click on the shown area, through the platform's events
// like the teacher's click, and timed until the menu is on the screen. The word was typed
// key by key; the click comes a second later, as when the teacher stopped typing and
// reached for the mouse, or at once. Timed by hand: setting up and closing the area are no
// part of it. Counted beside: the time from the click until the suggestions are in the menu.
void rightClickMenu(benchmark::State& state, const QString& misspelt, Click click)
{
    double suggestionsShown = 0;
    for (auto _ : state) {
        // A new dictionary each round: nothing is known of the word before it is typed.
        const std::unique_ptr<CheckedArea> shown = shownArea(state);
        if (!shown)
            break;
        CheckedArea& area = *shown;
        area.field.setPlainText(QStringLiteral("Er arbeitet mit.  ist gut."));
        QTextCursor typing(area.field.document());
        typing.setPosition(int(area.field.toPlainText().indexOf(QStringLiteral("  "))) + 1);
        area.field.setTextCursor(typing);
        // Key by key as typed; keyClicks() knows ASCII letters only.
        for (const QChar letter : misspelt)
            QTest::sendKeyEvent(QTest::Click, &area.field, Qt::Key_unknown, QString(letter), {});
        if (click == Click::AfterAPause)
            QTest::qWait(1000);
        QTextCursor cursor(area.field.document());
        cursor.setPosition(int(area.field.toPlainText().indexOf(misspelt)) + 2);
        QWindow* window = area.field.windowHandle();
        const QPoint at = area.field.viewport()->mapTo(&area.field, area.field.cursorRect(cursor).center());

        QElapsedTimer clock;
        clock.start();
        QTest::mousePress(window, Qt::RightButton, {}, at);
        while (!qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            QCoreApplication::processEvents();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);

        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu->actions().size() < 4)
            state.SkipWithError("the word's menu holds no spelling entries");
        // Until then its first entry is the greyed placeholder.
        while (!menu->actions().constFirst()->isEnabled())
            QCoreApplication::processEvents();
        suggestionsShown += double(clock.nsecsElapsed()) / 1e6;
        QTest::mouseRelease(window, Qt::RightButton, {}, at);
        menu->close();
        QCoreApplication::processEvents();
    }
    state.counters["suggestions_ms"] = benchmark::Counter(suggestionsShown, benchmark::Counter::kAvgIterations);
}

void BM_MenuOnShortWord(benchmark::State& state)
{
    rightClickMenu(state, QStringLiteral("sorgfältg"), Click::AfterAPause);
}
BENCHMARK(BM_MenuOnShortWord)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

void BM_MenuOnLongCompound(benchmark::State& state)
{
    rightClickMenu(state, kLongCompound, Click::AfterAPause);
}
BENCHMARK(BM_MenuOnLongCompound)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

void BM_MenuRightAfterTyping(benchmark::State& state)
{
    rightClickMenu(state, kLongCompound, Click::RightAfterTyping);
}
BENCHMARK(BM_MenuRightAfterTyping)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

double processorSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) { return double(time.tv_sec) + double(time.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Some 20 kB of the paragraph with a letter left out of most of its longer words, a
// different letter each time round: as many misspelt words as a careless copy holds.
QString textWithTypos(qsizetype size)
{
    const QStringList words = QString::fromUtf8(kParagraph).split(u' ');
    QStringList text;
    for (qsizetype round = 0, length = 0; length < size; ++round) {
        for (const QString& word : words) {
            const bool typo = word.size() >= 5 && (round + text.size()) % 4 != 0;
            text.append(typo ? QString(word).remove(1 + round % (word.size() - 2), 1) : word);
            length += text.last().size() + 1;
        }
    }
    return text.join(u' ');
}

// The processor time of the whole program from the paste into a shown area of the phrase
// window's size until the suggestions' worker rests: a quarter second with less than a tenth
// of it busy, once the typing pause that starts the worker is over. The waits are counted as
// well, and cost next to nothing.
void BM_WorkAfterPaste(benchmark::State& state)
{
    const QString pasted = textWithTypos(20 * 1024);
    QGuiApplication::clipboard()->setText(pasted);
    for (auto _ : state) {
        const std::unique_ptr<CheckedArea> area = shownArea(state);
        if (!area)
            break;
        QTest::qWait(100);

        const double start = processorSeconds();
        area->field.paste();
        QTest::qWait(int((SpellChecker::kTypingPause + std::chrono::milliseconds(100)).count()));
        constexpr double kSlice = 0.25;
        for (double before = processorSeconds(), now = before;; before = now) {
            QTest::qWait(int(kSlice * 1000));
            now = processorSeconds();
            if (now - before < kSlice / 10)
                break;
        }
        state.SetIterationTime(processorSeconds() - start);
    }
    state.counters["kB"] = double(pasted.size()) / 1024;
}
BENCHMARK(BM_WorkAfterPaste)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

} // namespace
