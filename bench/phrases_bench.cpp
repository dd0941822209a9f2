// The phrase library on the large synthetic database: opening, every category query,
// phrase fetches by path and by number, a number list, the random variant and
// composition. Run: build/bench/phrases_bench --benchmark_repetitions=5
#include "SyntheticDatabase.h"
#include "TestPlatform.h"
#include "foundation/PreferencesClass.h"
#include "phrases/PhraseLibrary.h"

#include <benchmark/benchmark.h>

namespace {

// One open library, as the program keeps it, and a path of the tree at level 5.
struct Bench {
    // Members are built in declaration order: the database first, which also points AppPaths at
    // its folder, then test and prefs, then library, which takes both. Reordering the members
    // would break this.
    Bench() : database(syntheticPhraseDatabase()), library(test.platform(), prefs)
    {
        // Every benchmark reads from this open library, so a failed open ends the run.
        if (!library.OpenSentenceDBwithName(database.fileName))
            std::abort();
        // Fills pQXSuperCategories, which is read next. Each path element is the first line of the
        // newline-separated list one level up: super, then main within it, then sub, then section.
        library.GetSuperCategories(level);
        super = library.pQXSuperCategories.section(u'\n', 0, 0);
        main = library.GetMainCats(level, super).section(u'\n', 0, 0);
        sub = library.GetSubCats(level, super, main).section(u'\n', 0, 0);
        section = library.GetSubCatSections(level, super, main, sub).section(u'\n', 0, 0);
        // categoryLine is the first line of pQXCategories, a space and the section, as the
        // one-argument GetSentences2Category takes it.
        library.GetCategories(level);
        categoryLine = library.pQXCategories.section(u'\n', 0, 0) + u' ' + section;
        // The first 20 group numbers whose class range includes level 5, ascending. Each is
        // written as "<Nr>-3", for example "1002-3, 1005-3".
        SqlQuery groups = library.pSentenceDB.query(
            "SELECT Nr FROM Saetze WHERE Startklasse <= 5 AND Endklasse >= 5 ORDER BY Nr LIMIT 20");
        QStringList numbers;
        while (groups.next())
            numbers.append(QString::number(groups.integer(0)) + QStringLiteral("-3"));
        // groupNr is the number part of the first entry.
        groupNr = numbers.first().section(u'-', 0, 0).toInt();
        numberList = numbers.join(QStringLiteral(", "));
        library.GetStdCategories();
        stdCategory = library.pStdQXCategories.section(u'\n', 0, 0);
        headMain = library.GetKopfnotenMainCats().section(u'\n', 0, 0);
    }

    SyntheticDatabase database;
    TestPlatform test;
    PreferencesClass prefs;
    PhraseLibrary library;
    // The level as text for the queries that take a string; the calls that take an int pass 5.
    const QString level = QStringLiteral("5");
    QString super, main, sub, section, categoryLine, numberList, stdCategory, headMain;
    int groupNr = 0;
};

// A function-local static: it is built on the first call, which each benchmark makes before its
// timed loop, so building and opening are never timed. It is shared by every benchmark.
Bench& bench()
{
    static Bench instance;
    return instance;
}

void BM_OpenDatabase(benchmark::State& state)
{
    Bench& b = bench();
    // Opens the library that is already open, once per round; DoNotOptimize keeps the call.
    for (auto _ : state)
        benchmark::DoNotOptimize(b.library.OpenSentenceDBwithName(b.database.fileName));
}
BENCHMARK(BM_OpenDatabase)->Unit(benchmark::kMillisecond);

// Opening and the first class level: what start-up and a reopening from the
// preferences dialog pay before the phrase window shows its lists.
void BM_OpenAndFirstLevel(benchmark::State& state)
{
    Bench& b = bench();
    for (auto _ : state) {
        // The open's result is ignored here; only the first level after it is kept.
        b.library.OpenSentenceDBwithName(b.database.fileName);
        benchmark::DoNotOptimize(b.library.GetCategories(b.level));
    }
}
BENCHMARK(BM_OpenAndFirstLevel)->Unit(benchmark::kMillisecond);

// Opening and then every class level once: the first visit of each further level
// copies its tree rows, from pages already decrypted.
void BM_OpenAndAllLevels(benchmark::State& state)
{
    Bench& b = bench();
    for (auto _ : state) {
        b.library.OpenSentenceDBwithName(b.database.fileName);
        // Levels 1 to 10 in turn after each open.
        for (int level = 1; level <= 10; ++level)
            benchmark::DoNotOptimize(b.library.GetCategories(QString::number(level)));
    }
}
BENCHMARK(BM_OpenAndAllLevels)->Unit(benchmark::kMillisecond);

void BM_GetCategories(benchmark::State& state)
{
    Bench& b = bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(b.library.GetCategories(b.level));
    // Counted after the loop from the cached text: the number of newlines plus one.
    state.counters["lines"] = double(b.library.pQXCategories.count(u'\n') + 1);
}
BENCHMARK(BM_GetCategories)->Unit(benchmark::kMicrosecond);

void BM_GetSuperCategories(benchmark::State& state)
{
    Bench& b = bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(b.library.GetSuperCategories(b.level));
}
BENCHMARK(BM_GetSuperCategories)->Unit(benchmark::kMicrosecond);

void BM_GetMainCats(benchmark::State& state)
{
    Bench& b = bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(b.library.GetMainCats(b.level, b.super));
}
BENCHMARK(BM_GetMainCats)->Unit(benchmark::kMicrosecond);

void BM_GetSubCats(benchmark::State& state)
{
    Bench& b = bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(b.library.GetSubCats(b.level, b.super, b.main));
}
BENCHMARK(BM_GetSubCats)->Unit(benchmark::kMicrosecond);

void BM_GetSubCatSections(benchmark::State& state)
{
    Bench& b = bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(b.library.GetSubCatSections(b.level, b.super, b.main, b.sub));
}
BENCHMARK(BM_GetSubCatSections)->Unit(benchmark::kMicrosecond);

void BM_PhrasesByPath(benchmark::State& state)
{
    Bench& b = bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(b.library.GetSentences2Category(b.super, b.main, b.sub, b.section, 5, false, false));
}
BENCHMARK(BM_PhrasesByPath)->Unit(benchmark::kMicrosecond);

void BM_PhrasesByPathNumbered(benchmark::State& state)
{
    Bench& b = bench();
    // The same path query with both flags set.
    for (auto _ : state)
        benchmark::DoNotOptimize(b.library.GetSentences2Category(b.super, b.main, b.sub, b.section, 5, true, true));
}
BENCHMARK(BM_PhrasesByPathNumbered)->Unit(benchmark::kMicrosecond);

void BM_PhrasesByCategoryLine(benchmark::State& state)
{
    Bench& b = bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(b.library.GetSentences2Category(b.categoryLine, 5, false, false));
}
BENCHMARK(BM_PhrasesByCategoryLine)->Unit(benchmark::kMicrosecond);

void BM_PhraseByNumber(benchmark::State& state)
{
    Bench& b = bench();
    // Variant 3, the same number that numberList gives every group.
    for (auto _ : state)
        benchmark::DoNotOptimize(b.library.getSentence2Number(b.groupNr, 3, b.level, false));
}
BENCHMARK(BM_PhraseByNumber)->Unit(benchmark::kMicrosecond);

void BM_NumberListOf20(benchmark::State& state)
{
    Bench& b = bench();
    for (auto _ : state)
        benchmark::DoNotOptimize(b.library.getSentences2NumList(b.numberList, b.level));
}
BENCHMARK(BM_NumberListOf20)->Unit(benchmark::kMicrosecond);

void BM_RandomVariant(benchmark::State& state)
{
    Bench& b = bench();
    // The library chooses the variant, so rounds may return different sentences.
    for (auto _ : state)
        benchmark::DoNotOptimize(b.library.GetRandSentence2Category(b.super, b.main, b.sub, b.section, 5, false));
}
BENCHMARK(BM_RandomVariant)->Unit(benchmark::kMicrosecond);

void BM_StandardSentences(benchmark::State& state)
{
    Bench& b = bench();
    for (auto _ : state) {
        // The category refresh is timed along with the sentence and appendix lookups.
        b.library.GetStdCategories();
        benchmark::DoNotOptimize(b.library.GetSentences2CategoryStd(b.stdCategory));
        benchmark::DoNotOptimize(b.library.GetAppendices2StdSentences(b.stdCategory, 3));
    }
}
BENCHMARK(BM_StandardSentences)->Unit(benchmark::kMicrosecond);

void BM_HeadGradeLists(benchmark::State& state)
{
    Bench& b = bench();
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.library.GetKopfnotenMainCats());
        benchmark::DoNotOptimize(b.library.GetKopfnotenSubCats(b.headMain));
    }
}
BENCHMARK(BM_HeadGradeLists)->Unit(benchmark::kMicrosecond);

void BM_HeadGradeSentence(benchmark::State& state)
{
    Bench& b = bench();
    // Criterion "77" lies within the 1 to 144 range that the synthetic head-grade table numbers,
    // and 4 is one of its marks.
    for (auto _ : state)
        benchmark::DoNotOptimize(b.library.getKopfnotenSentence(QStringLiteral("77"), 4, true, false));
}
BENCHMARK(BM_HeadGradeSentence)->Unit(benchmark::kMicrosecond);

void BM_Compose300(benchmark::State& state)
{
    // Built once outside the loop: exactly 300 characters from seed 7.
    const QString sentenceTemplate = syntheticTemplate(300);
    const QString firstName = QStringLiteral("Hans");
    bool isMale = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PhraseLibrary::QX_formSentence(sentenceTemplate, isMale, firstName));
        // Alternating genders, so both forms of the alternatives are composed.
        isMale = !isMale;
    }
}
BENCHMARK(BM_Compose300)->Unit(benchmark::kNanosecond);

} // namespace

// The library's own main; no Qt application object is created for these benchmarks.
BENCHMARK_MAIN();
