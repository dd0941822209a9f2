// The head-grade window on a table of 200 criteria, headless: a click on a rating box
// rates the criterion, recomputes its sub and main category and repaints the changed
// cells. Goal: at most 5 ms from the click to the repainted results.
// Run: build/bench/headgrades_bench --benchmark_repetitions=5
#include "TestApp.h"
#include "app/App.h"
#include "headgrades/HeadRatingWindow.h"
#include "headgrades/KopfnotenListBox.h"
#include "headgrades/RatingCell.h"
#include "phrases/PhraseLibrary.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <benchmark/benchmark.h>

namespace {

// 5 main categories x 5 sub categories x 8 criteria, each with its five rating sentences.
void fillHeadGrades(PhraseLibrary& library)
{
    if (!library.pSentenceDB.SQLExecute(
            "CREATE TABLE Kopfnotensaetze (Kategorie varchar, Unterkategorie varchar, Satzgruppennr integer, "
            "Satznr integer, Satz varchar, DuSatz varchar, Gewicht float, Aenderbar integer)"))
        std::abort();
    int sgn = 100;
    for (int main = 0; main < 5; ++main) {
        for (int sub = 0; sub < 5; ++sub) {
            for (int criterion = 0; criterion < 8; ++criterion, ++sgn) {
                const QString mainName = QStringLiteral("Kopfnote %1").arg(main);
                const QString subName = QStringLiteral("Bereich %1.%2").arg(main).arg(sub);
                for (int mark = 0; mark <= 5; ++mark) {
                    if (!library.InsertKopfnotenDBRec(mainName, subName, sgn, mark,
                                                      QStringLiteral("Kriterium %1, Note %2").arg(sgn).arg(mark),
                                                      QString(), QStringLiteral("1")))
                        std::abort();
                }
            }
        }
    }
}

// Counts the list's repaints, to show that each measured click includes one.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

struct Bench {
    Bench()
    {
        if (!fixture.createDatabase())
            std::abort();
        fillHeadGrades(fixture.app().phrases());
        window = new HeadRatingWindow;
        window->show();
        window->initListBox();
        KopfnotenListBox* list = window->KatListBox();
        for (QTreeWidgetItemIterator it(list); *it; ++it) {
            if ((*it)->parent())
                list->expandItem(*it);
        }
        QApplication::processEvents();
    }

    TestApp fixture;
    HeadRatingWindow* window = nullptr;
};

Bench& bench()
{
    static Bench instance;
    return instance;
}

// The last criterion: its category rows are found at the far end of the list.
void BM_ClickRatingBox(benchmark::State& state)
{
    KopfnotenListBox* list = bench().window->KatListBox();
    QTreeWidgetItem* last = nullptr;
    int criteria = 0;
    for (QTreeWidgetItemIterator it(list); *it; ++it) {
        if (dynamic_cast<RatingCell*>(list->cellTag(*it, KopfnotenListBox::kCellColumn))) {
            last = *it;
            ++criteria;
        }
    }
    list->scrollToItem(last);
    list->viewport()->repaint();
    const QRect row = list->visualItemRect(last);
    const int left = list->columnViewportPosition(KopfnotenListBox::kCellColumn);
    const int segment = (list->columnWidth(KopfnotenListBox::kCellColumn) - 9) / 6;
    PaintCounter counter;
    list->viewport()->installEventFilter(&counter);
    int box = 2;
    for (auto _ : state) {
        box = box == 2 ? 4 : 2;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(left + 3 + segment * box + segment / 2, row.center().y()));
        QApplication::processEvents();
    }
    list->viewport()->removeEventFilter(&counter);
    if (dynamic_cast<RatingCell*>(list->cellTag(last, KopfnotenListBox::kCellColumn))->getRating() != box)
        state.SkipWithError("the click did not rate the criterion");
    state.counters["criteria"] = criteria;
    state.counters["paints per click"] = double(counter.paints) / double(state.iterations());
}
BENCHMARK(BM_ClickRatingBox)->Unit(benchmark::kMillisecond);

} // namespace
