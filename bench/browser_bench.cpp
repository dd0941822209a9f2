// The phrase window on the large synthetic database, headless: a click at each level of
// the category cascade refills every list below it and the phrase list; a new class
// level reloads the whole tab. Goal: at most 20 ms per click. The orientation outline
// lists every category line of a class level (some 3,000 at level 5) behind the
// please-wait panel; its build and a transfer of levels typed into all rows are measured
// on their own.
// Run: build/bench/browser_bench --benchmark_repetitions=5
#include "SyntheticDatabase.h"
#include "TestPlatform.h"
#include "app/App.h"
#include "browser/ListBox.h"
#include "browser/OrientationOutline.h"
#include "browser/OutlineListBox.h"
#include "browser/SentenceWindow.h"
#include "foundation/PreferencesClass.h"
#include "phrases/PhraseLibrary.h"

#include <QComboBox>
#include <QTabWidget>

#include <benchmark/benchmark.h>

namespace {

struct Bench {
    Bench() : database(syntheticPhraseDatabase()), app(test.platform())
    {
        if (!app.phrases().OpenSentenceDBwithName(database.fileName))
            std::abort();
        app.pPrefs->SetLastClass(5);
        window = SentenceWindow::instance();
        window->Show();
    }

    SyntheticDatabase database;
    TestPlatform test;
    App app;
    SentenceWindow* window = nullptr;
};

Bench& bench()
{
    static Bench instance;
    return instance;
}

// Clicks alternate between the first two rows, so every click is a change.
void clickLevel(benchmark::State& state, ListBox* (SentenceWindow::*list)() const)
{
    ListBox* levelList = (bench().window->*list)();
    if (levelList->count() < 2) {
        state.SkipWithError("the level has fewer than two rows");
        return;
    }
    int row = 0;
    for (auto _ : state) {
        row = 1 - row;
        levelList->setCurrentRow(row);
    }
    state.counters["phrase rows"] = double(bench().window->SentenceListBox()->count());
}

void BM_ClickSuperCategory(benchmark::State& state)
{
    clickLevel(state, &SentenceWindow::SuperCatListBox);
}
BENCHMARK(BM_ClickSuperCategory)->Unit(benchmark::kMillisecond);

void BM_ClickMainCategory(benchmark::State& state)
{
    clickLevel(state, &SentenceWindow::MainCatListBox);
}
BENCHMARK(BM_ClickMainCategory)->Unit(benchmark::kMillisecond);

void BM_ClickSubCategory(benchmark::State& state)
{
    clickLevel(state, &SentenceWindow::SubCatListBox);
}
BENCHMARK(BM_ClickSubCategory)->Unit(benchmark::kMillisecond);

void BM_ClickSection(benchmark::State& state)
{
    clickLevel(state, &SentenceWindow::SubCatSectionListBox);
}
BENCHMARK(BM_ClickSection)->Unit(benchmark::kMillisecond);

void BM_ChangeClassLevel(benchmark::State& state)
{
    QComboBox* levels = bench().window->ClassesPopupMenu();
    int level = 5;
    for (auto _ : state) {
        level = level == 5 ? 6 : 5;
        levels->setCurrentIndex(level - 1);
    }
}
BENCHMARK(BM_ChangeClassLevel)->Unit(benchmark::kMillisecond);

// The outline's tab in front, as when the teacher builds it.
OutlineListBox* shownOutline()
{
    SentenceWindow* window = bench().window;
    window->ClassesPopupMenu()->setCurrentIndex(4);
    window->TabPanel1()->setCurrentIndex(3);
    return window->OrientingListBox();
}

void BM_BuildOutline(benchmark::State& state)
{
    OutlineListBox* outline = shownOutline();
    for (auto _ : state)
        bench().window->outline().InitOrientingListBox();
    state.counters["rows"] = double(outline->topLevelItemCount());
}
BENCHMARK(BM_BuildOutline)->Unit(benchmark::kMillisecond);

void BM_TransferOutline(benchmark::State& state)
{
    OutlineListBox* outline = shownOutline();
    bench().window->outline().InitOrientingListBox();
    for (int row = 0; row < outline->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = outline->topLevelItem(row);
        item->setText(OrientationOutline::kLevelColumn, item->text(OrientationOutline::kFromColumn));
    }
    qsizetype length = 0;
    for (auto _ : state)
        length = bench().window->outline().doOrientingListSentences().size();
    state.counters["rows"] = double(outline->topLevelItemCount());
    state.counters["characters"] = double(length);
}
BENCHMARK(BM_TransferOutline)->Unit(benchmark::kMillisecond);

} // namespace
