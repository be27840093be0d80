// What a hand step and a change of the dial's look cost on a 1080-high screen.
#include "form_probe.h"

#include "clock/geometry.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

TForm1 *theForm() {
    static QTemporaryDir dir;
    static bool inDir = QDir::setCurrent(dir.path());
    static TForm1 form;
    (void)inDir;
    return &form;
}

void BM_CreateClock(benchmark::State &state) {
    FormProbe f(*theForm());
    int minute = 0;
    for (auto _ : state) {
        f.fun() = minute;
        minute = (minute + 1) % 60;
        f.CreateClock();
    }
}
BENCHMARK(BM_CreateClock)->Unit(benchmark::kMicrosecond);

void BM_Syoki(benchmark::State &state) {
    FormProbe f(*theForm());
    for (auto _ : state)
        f.syoki();
}
BENCHMARK(BM_Syoki)->Unit(benchmark::kMicrosecond);

void BM_PointerAngle(benchmark::State &state) {
    int x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PointerAngle({540, 540}, x, 100));
        x = (x + 7) % 1080;
    }
}
BENCHMARK(BM_PointerAngle);

} // namespace

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
