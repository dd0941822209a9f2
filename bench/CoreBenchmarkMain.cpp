#include <QCoreApplication>

#include <benchmark/benchmark.h>

// The main of the benchmarks that start programs on a display: they need an event loop
// for QProcess, and no windows of their own.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
