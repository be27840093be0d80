// SPDX-License-Identifier: GPL-3.0-or-later
// What the clock's steps cost on the screen the program runs on, each set
// against one copy of a dial-sized picture measured in the same run, so that
// a figure reads the same on a fast machine and a slow one. The screen comes
// from the offscreen platform's JSON file, as in the tests; `make bench` runs
// this once per screen.
#define QTEST_QPA_MOUSE_HANDLING

#include "form_probe.h"

#include "app/records_view.h"
#include "clock/geometry.h"
#include "platform/picture.h"
#include "platform/speaker.h"
#include "quiz/run_records.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern char **environ;

namespace {

// Counts the paint events a widget receives; a paint is on the screen when
// the event loop returns from delivering it, since Qt flushes right after.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

// Runs the event loop until the widget has been painted since `before` paints.
bool waitForPaint(const PaintCounter &counter, int before) {
    const QDeadlineTimer deadline(5000);
    while (counter.count == before) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

int dialSide() {
    return QGuiApplication::primaryScreen()->geometry().height();
}

qreal screenDpr() {
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

// The dial's side in device pixels: the side of every picture a step copies.
int deviceSide() {
    return qRound(dialSide() * screenDpr());
}

// The window as the program makes it, with its voice: with 読み上げ off, as
// in a fresh folder, the voice starts no engine, so start-up pays nothing for it.
std::unique_ptr<TForm1> programWindow() {
    return std::make_unique<TForm1>(nullptr, std::make_unique<TextToSpeechSpeaker>());
}

// The one window every step is measured on, shown full screen and painted.
struct Shown {
    QTemporaryDir dir;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<PaintCounter> paints;

    Shown() {
        QDir::setCurrent(dir.path());
        form = std::make_unique<TForm1>();
        paints = std::make_unique<PaintCounter>(form->Image3);
        form->showFullScreen();
        (void)QTest::qWaitForWindowExposed(form.get());
        waitForPaint(*paints, 0);
    }
};

// Made at the first use and gone before the application object.
std::unique_ptr<Shown> theShown;

Shown &shown() {
    if (!theShown)
        theShown = std::make_unique<Shown>();
    return *theShown;
}

// Paints what the last step left for the screen, outside the timing.
void paintOutsideTiming(benchmark::State &state) {
    state.PauseTiming();
    QCoreApplication::processEvents();
    state.ResumeTiming();
}

// Two dial-sized pictures made before anything else, each in a mapping of its
// own as the window's pictures are: two buffers that happen to lie a few bytes
// past a multiple of 4 KiB apart copy several times slower on this machine,
// which would make the yardstick depend on the allocator's luck.
struct CopyPair {
    QImage from;
    QImage to;
};
std::unique_ptr<CopyPair> copyPair;

void BM_Copy(benchmark::State &state) {
    QImage &from = copyPair->from;
    QImage &to = copyPair->to;
    for (auto _ : state) {
        QPainter p(&to);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(0, 0, from);
    }
}
BENCHMARK(BM_Copy)->Unit(benchmark::kMicrosecond);

// Each step is measured once the hands and texts it shows were drawn before:
// one round of the steps first.
void BM_CreateClock(benchmark::State &state) {
    FormProbe f(*shown().form);
    for (int minute = 0; minute < 60; ++minute) {
        f.fun() = minute;
        f.CreateClock();
    }
    int minute = 0;
    for (auto _ : state) {
        f.fun() = minute;
        minute = (minute + 1) % 60;
        f.CreateClock();
        paintOutsideTiming(state);
    }
}
BENCHMARK(BM_CreateClock)->Unit(benchmark::kMicrosecond);

// Holds the minute hand of the shown window at 10:08 and returns the dial's
// place in the window; false when the hand was not taken.
bool holdMinuteHand(Shown &s) {
    FormProbe f(*s.form);
    f.ji() = 10;
    f.fun() = 8;
    f.CreateClock();
    QCoreApplication::processEvents();
    QTest::mousePress(s.form.get(), Qt::LeftButton, {},
                      s.form->Image3->pos() + QPoint(f.fux(), f.fuy()));
    return f.dialPointer().minuteHeld();
}

// Moves the held minute hand to `minute` and waits until the new clock is
// painted. The frame the move asks for is drawn at once: what a step costs is
// the work, not the wait for the frame.
bool dragTo(Shown &s, int minute) {
    FormProbe f(*s.form);
    const TPoint p = PolarPoint({f.size() / 2, f.size() / 2}, f.size() * 35 / 100, minute * 6);
    const int before = s.paints->count;
    QTest::mouseMove(s.form.get(), s.form->Image3->pos() + QPoint(p.x, p.y));
    f.drawPendingClock();
    return waitForPaint(*s.paints, before);
}

// One move of the held minute hand, from the pointer event through the window
// system to the pixels of the new clock on the screen, once the hands and texts
// of every time of the day have been drawn before.
void BM_DragStep(benchmark::State &state) {
    Shown &s = shown();
    if (!holdMinuteHand(s)) {
        state.SkipWithError("the minute hand was not taken");
        return;
    }
    int minute = 8;
    for (int turn = 0; turn < 12 * 60; ++turn)
        dragTo(s, minute = (minute + 1) % 60);
    for (auto _ : state) {
        minute = (minute + 1) % 60;
        if (!dragTo(s, minute)) {
            state.SkipWithError("the move was not painted");
            break;
        }
    }
    QTest::mouseRelease(s.form.get(), Qt::LeftButton, {}, s.form->Image3->pos());
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

// The same move to a time whose hands and text were never drawn before.
void BM_DragStepFirstTime(benchmark::State &state) {
    Shown &s = shown();
    FormProbe f(*s.form);
    if (!holdMinuteHand(s)) {
        state.SkipWithError("the minute hand was not taken");
        return;
    }
    int minute = 8;
    for (auto _ : state) {
        state.PauseTiming();
        f.dialView().forgetCoverages();
        f.readoutBox().forgetCoverages();
        state.ResumeTiming();
        minute = (minute + 1) % 60;
        if (!dragTo(s, minute)) {
            state.SkipWithError("the move was not painted");
            break;
        }
    }
    QTest::mouseRelease(s.form.get(), Qt::LeftButton, {}, s.form->Image3->pos());
}
BENCHMARK(BM_DragStepFirstTime)->Unit(benchmark::kMicrosecond);

void BM_Readout(benchmark::State &state) {
    FormProbe f(*shown().form);
    for (int minute = 0; minute < 60; ++minute) {
        f.fun() = minute;
        f.drawReadout();
    }
    int minute = 0;
    for (auto _ : state) {
        f.fun() = minute;
        minute = (minute + 1) % 60;
        f.drawReadout();
        paintOutsideTiming(state);
    }
}
BENCHMARK(BM_Readout)->Unit(benchmark::kMicrosecond);

void BM_Syoki(benchmark::State &state) {
    FormProbe f(*shown().form);
    for (auto _ : state)
        f.syoki();
    f.CreateClock();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_Syoki)->Unit(benchmark::kMicrosecond);

// One tick of the quiz's run of the hands: a minute step and its redraw.
void BM_QuizTick(benchmark::State &state) {
    FormProbe f(*shown().form);
    QuizSession &session = f.quizSession();
    // A run far longer than the benchmark's ticks, so that each tick is a step.
    session.runHands({0, 1 << 30});
    for (int tick = 0; tick < 12 * 60; ++tick)
        session.tick({f.ji(), f.fun()});
    for (auto _ : state) {
        session.tick({f.ji(), f.fun()});
        paintOutsideTiming(state);
    }
    session.runHands({});
}
BENCHMARK(BM_QuizTick)->Unit(benchmark::kMicrosecond);

// From creating the window to its first painted frame, in a process that has
// started windows before.
void BM_StartUp(benchmark::State &state) {
    shown();
    for (auto _ : state) {
        auto form = programWindow();
        PaintCounter paints(form->Image3);
        form->showFullScreen();
        waitForPaint(paints, 0);
        state.PauseTiming();
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

void BM_EmptyWindow(benchmark::State &state) {
    shown();
    for (auto _ : state) {
        auto window = std::make_unique<QWidget>();
        PaintCounter paints(window.get());
        window->showFullScreen();
        waitForPaint(paints, 0);
        state.PauseTiming();
        window.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EmptyWindow)->Unit(benchmark::kMillisecond);

// A fresh process of this program that starts one window, writes a line when
// its first frame is painted, and ends with its peak memory. Peak memory is
// read inside the child: a spawned process inherits its parent's high-water
// mark in what the system reports for it.
double peakMegabytesOfThisProcess() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

int runStartUpChild(int argc, char **argv, const std::string &which) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    std::unique_ptr<QWidget> window;
    std::unique_ptr<PaintCounter> paints;
    if (which == "form") {
        auto form = programWindow();
        paints = std::make_unique<PaintCounter>(form->Image3);
        window = std::move(form);
    } else {
        window = std::make_unique<QWidget>();
        paints = std::make_unique<PaintCounter>(window.get());
    }
    window->showFullScreen();
    if (!waitForPaint(*paints, 0))
        return 1;
    std::printf("painted\n");
    std::fflush(stdout);
    std::printf("%f\n", peakMegabytesOfThisProcess());
    std::fflush(stdout);
    return 0;
}

struct ChildRun {
    double firstFrameSeconds = 0;
    double peakMegabytes = 0;
    bool ok = false;
};

ChildRun runChild(const char *self, const char *which) {
    ChildRun run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string arg = std::string("--startup-child=") + which;
    char *argv[] = {const_cast<char *>(self), const_cast<char *>(arg.c_str()), nullptr};
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return run;
    }
    std::string text;
    char buf[64];
    ssize_t n = 0;
    while ((n = read(out[0], buf, sizeof buf)) > 0) {
        if (run.firstFrameSeconds == 0 && std::memchr(buf, '\n', static_cast<std::size_t>(n)))
            run.firstFrameSeconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        text.append(buf, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    const std::size_t firstLine = text.find('\n');
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && firstLine != std::string::npos;
    if (run.ok)
        run.peakMegabytes = std::atof(text.c_str() + firstLine + 1);
    return run;
}

std::string selfPath;

// Start-up in a new process each time, from starting the program to its first
// painted frame: the figure a person waits for, and the process's peak memory.
void BM_StartUpProcess(benchmark::State &state, const char *which) {
    std::vector<double> peaks;
    for (auto _ : state) {
        const ChildRun run = runChild(selfPath.c_str(), which);
        if (!run.ok) {
            state.SkipWithError("the child process failed");
            return;
        }
        state.SetIterationTime(run.firstFrameSeconds);
        peaks.push_back(run.peakMegabytes);
    }
    std::sort(peaks.begin(), peaks.end());
    state.counters["peak_MB"] = peaks[peaks.size() / 2];
}
BENCHMARK_CAPTURE(BM_StartUpProcess, form, "form")
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUpProcess, empty, "empty")
    ->UseManualTime()
    ->Iterations(7)
    ->Unit(benchmark::kMillisecond);

void BM_PointerAngle(benchmark::State &state) {
    int x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PointerAngle({540, 540}, x, 100));
        x = (x + 7) % 1080;
    }
}
BENCHMARK(BM_PointerAngle);

// The console report, followed by each figure as a number of picture copies.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Figure {
        double cpuSeconds;
        double realSeconds;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Figure> figures;

    void ReportRuns(const std::vector<Run> &runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs) {
            if (r.error_occurred)
                continue;
            // With repetitions, the median stands for the figure.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median")
                continue;
            const double unit = benchmark::GetTimeUnitMultiplier(r.time_unit);
            Figure fig{r.GetAdjustedCPUTime() / unit, r.GetAdjustedRealTime() / unit, {}};
            for (const auto &[name, counter] : r.counters)
                fig.counters[name] = counter.value;
            figures[r.run_name.function_name +
                    (r.run_name.args.empty() ? "" : "/" + r.run_name.args)] = fig;
        }
    }

    void printRatios() const {
        const auto copy = figures.find("BM_Copy");
        if (copy == figures.end())
            return;
        const double c = copy->second.cpuSeconds;
        std::printf("\nScreen %dx%d at device pixel ratio %g; one copy of a %d x %d picture "
                    "takes %.3f ms of CPU.\n",
                    QGuiApplication::primaryScreen()->geometry().width(), dialSide(), screenDpr(),
                    deviceSide(), deviceSide(), c * 1e3);
        const std::pair<const char *, const char *> steps[] = {
            {"BM_CreateClock", "CreateClock with the readout"},
            {"BM_DragStep", "drag step, pointer event to painted pixels"},
            {"BM_DragStepFirstTime", "drag step to a time never drawn before"},
            {"BM_Readout", "readout refresh"},
            {"BM_Syoki", "syoki"},
            {"BM_QuizTick", "one tick of the quiz hands"},
        };
        std::printf("%-44s %12s %8s\n", "figure", "CPU ms", "copies");
        for (const auto &[name, label] : steps) {
            const auto it = figures.find(name);
            if (it != figures.end())
                std::printf("%-44s %12.3f %8.2f\n", label, it->second.cpuSeconds * 1e3,
                            it->second.cpuSeconds / c);
        }
        const auto up = figures.find("BM_StartUp");
        const auto empty = figures.find("BM_EmptyWindow");
        if (up != figures.end() && empty != figures.end())
            std::printf("%-44s %12.3f %8s the empty window %.3f ms\n",
                        "start-up in a process that started windows", up->second.cpuSeconds * 1e3,
                        "", empty->second.cpuSeconds * 1e3);
        const auto upProcess = figures.find("BM_StartUpProcess/form");
        const auto emptyProcess = figures.find("BM_StartUpProcess/empty");
        if (upProcess != figures.end() && emptyProcess != figures.end()) {
            std::printf("%-44s %12.3f %8s %.2f x the empty window (%.3f ms)\n",
                        "start-up of the program, wall", upProcess->second.realSeconds * 1e3, "",
                        upProcess->second.realSeconds / emptyProcess->second.realSeconds,
                        emptyProcess->second.realSeconds * 1e3);
            const double peak = upProcess->second.counters.at("peak_MB");
            const double emptyPeak = emptyProcess->second.counters.at("peak_MB");
            std::printf("%-44s %12.1f %8s %+.1f MB over the empty window (%.1f MB)\n",
                        "peak memory of the process, MB", peak, "", peak - emptyPeak, emptyPeak);
        }
    }
};

} // namespace

// Choosing the 記録 tab with a Tlog.csv of `rows` runs (25 children, the
// three problem times, a run every few minutes over the school days), until
// the whole file is read and shown: a class's year is about 20,000 rows. A
// file above the most that is read shows its last part.
void BM_RecordsTabOpens(benchmark::State &state) {
    Shown &s = shown();
    const auto rows = static_cast<int>(state.range(0));
    {
        QByteArray bytes = runRecordsPreamble();
        RunRecord r;
        r.task = QuizTask::Reading;
        r.mon = 10;
        QDateTime when(QDate(2020, 4, 6), QTime(9, 0));
        for (int i = 0; i < rows; ++i) {
            r.when = when.addSecs(static_cast<qint64>(i) * 300);
            r.name = QStringLiteral(u"こども%1").arg(i % 25);
            r.type = i % 3;
            r.sei = i % 11;
            r.score = r.sei * 10;
            r.hints = {i % 2, 0, i % 3 == 0 ? 1 : 0, 0};
            bytes += runRecordRow(r);
        }
        QFile f(QStringLiteral("Tlog.csv"));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            state.SkipWithError("cannot write Tlog.csv");
            return;
        }
    }
    TForm1 &form = *s.form;
    FormProbe f(form);
    for (auto _ : state) {
        form.PageControl1->setCurrentWidget(form.TabSheet4);
        const QDeadlineTimer deadline(60'000);
        while (f.recordsView()->isReading() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The sheet painted as it now stands.
        f.recordsView()->sheet->repaint();
        state.PauseTiming();
        form.PageControl1->setCurrentWidget(form.TabSheet1);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    QFile::remove(QStringLiteral("Tlog.csv"));
}
BENCHMARK(BM_RecordsTabOpens)
    ->Arg(0)
    ->Arg(5'000)
    ->Arg(20'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

int main(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        const char *prefix = "--startup-child=";
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0)
            return runStartUpChild(argc, argv, argv[i] + std::strlen(prefix));
    }
    // Without a screen file, the default offscreen screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    copyPair = std::make_unique<CopyPair>();
    copyPair->from = QImage(deviceSide(), deviceSide(), QImage::Format_RGB32);
    copyPair->from.fill(Qt::darkCyan);
    copyPair->to = QImage(deviceSide(), deviceSide(), QImage::Format_RGB32);
    copyPair->to.fill(Qt::black);
    // The children are started by absolute path: the window's folder is made current.
    selfPath = QCoreApplication::applicationFilePath().toStdString();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    theShown.reset();
    copyPair.reset();
    benchmark::Shutdown();
    return 0;
}
