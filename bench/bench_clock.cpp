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
#include "platform/fonts.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"
#include "platform/speaker.h"
#include "platform/timer.h"
#include "quiz/run_records.h"
#include "quiz/time_calc.h"

#include <QApplication>
#include <QCheckBox>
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
#include <time.h>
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
BENCHMARK(BM_CreateClock)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_DragStep)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_DragStepFirstTime)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The window with one of the teacher's options or the elapsed mode in use:
// "sector" shades the time gone by, "elapsed" counts it with the shade off,
// "readings", "halfday", "cover" and "han" are the readout's options.
void useOption(Shown &s, const std::string &what, bool on) {
    TForm1 &form = *s.form;
    FormProbe f(form);
    if (what == "sector" || what == "elapsed") {
        if (on) {
            form.RadioGroup3->setItemIndex(1);
            form.SectorCheck->setChecked(what == "sector");
        }
        // The start time is set and released with the button, as a teacher does.
        if (f.elapsed().isSet() != on)
            QTest::mouseClick(form.Panel6, Qt::LeftButton);
        if (!on) {
            form.SectorCheck->setChecked(false);
            form.RadioGroup3->setItemIndex(0);
        }
    } else if (what == "readings") {
        form.ReadingCheck->setChecked(on);
    } else if (what == "halfday") {
        form.HalfDayCheck->setChecked(on);
    } else if (what == "cover") {
        form.CoverCheck->setChecked(on);
    } else if (what == "han") {
        form.HanCheck->setChecked(on);
    }
    QCoreApplication::processEvents();
}

// A drag step as above, with an option or mode in use.
void BM_DragStepWith(benchmark::State &state, const char *what) {
    Shown &s = shown();
    FormProbe f(*s.form);
    f.ji() = 10;
    f.fun() = 8;
    f.CreateClock();
    useOption(s, what, true);
    if (!holdMinuteHand(s)) {
        state.SkipWithError("the minute hand was not taken");
        useOption(s, what, false);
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
    QCoreApplication::processEvents();
    useOption(s, what, false);
}
BENCHMARK_CAPTURE(BM_DragStepWith, sector, "sector")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DragStepWith, elapsed, "elapsed")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DragStepWith, readings, "readings")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DragStepWith, halfday, "halfday")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_DragStepWith, cover, "cover")
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

// A drag step with 「はん」, to and fro across half past at 3時: every step
// brings 「3時半」 into the readout or takes it away again, the text the
// option changes, after a round of the whole day has drawn every time once.
void BM_DragStepHan(benchmark::State &state) {
    Shown &s = shown();
    FormProbe f(*s.form);
    f.ji() = 10;
    f.fun() = 8;
    f.CreateClock();
    useOption(s, "han", true);
    if (!holdMinuteHand(s)) {
        state.SkipWithError("the minute hand was not taken");
        useOption(s, "han", false);
        return;
    }
    int minute = 8;
    for (int turn = 0; turn < 12 * 60; ++turn)
        dragTo(s, minute = (minute + 1) % 60);
    // From 10:08 on to 3:29.
    for (int turn = 0; turn < 5 * 60 + 21; ++turn)
        dragTo(s, minute = (minute + 1) % 60);
    const int path[] = {30, 31, 30, 29};
    std::size_t step = 0;
    for (auto _ : state) {
        if (!dragTo(s, path[step])) {
            state.SkipWithError("the move was not painted");
            break;
        }
        step = (step + 1) % std::size(path);
    }
    if (f.ji() != 3)
        state.SkipWithError("the drag did not stay at 3時");
    QTest::mouseRelease(s.form.get(), Qt::LeftButton, {}, s.form->Image3->pos());
    QCoreApplication::processEvents();
    useOption(s, "han", false);
}
BENCHMARK(BM_DragStepHan)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_Readout)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

void BM_Syoki(benchmark::State &state) {
    FormProbe f(*shown().form);
    for (auto _ : state)
        f.syoki();
    f.CreateClock();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_Syoki)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_QuizTick)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// A tick of the quiz's hands with a problem of 時間の計算 on the dial: its
// start marker and shaded span laid on the face, under the hands, as the
// plain quiz tick is timed otherwise.
void BM_QuizTickCalc(benchmark::State &state) {
    FormProbe f(*shown().form);
    QuizSession &session = f.quizSession();
    // 「9時40分から 10時20分まで なんぷん？」: the hands run to 10時20分,
    // where the marker and the shade go on.
    session.setProblem({f.ji(), f.fun()}, CalcProblem{CalcKind::Span, {9, 40}, 40});
    for (int tick = 0; tick < 12 * 60 && session.handsRunning(); ++tick)
        session.tick({f.ji(), f.fun()});
    QCoreApplication::processEvents();
    if (!f.problemMarks().shown()) {
        state.SkipWithError("the problem's marks are not on the dial");
        session.leave();
        return;
    }
    session.runHands({0, 1 << 30});
    for (int tick = 0; tick < 12 * 60; ++tick)
        session.tick({f.ji(), f.fun()});
    for (auto _ : state) {
        session.tick({f.ji(), f.fun()});
        paintOutsideTiming(state);
    }
    session.runHands({});
    session.tick({f.ji(), f.fun()});
    // Closes the problem and puts its marks away.
    session.leave();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_QuizTickCalc)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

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

double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The program's window in a fresh process running quiz problems, as a child
// sees them: every time the hands pass is new to the process. Writes the
// process's CPU over the run divided by its ticks, each tick painted. With
// `calc`, ten problems of 時間の計算 of the span kind: at each the hands run
// to the span's end, the marker and the shade go on, and they are put away
// again as a right answer puts them away, all of it counted; the answer itself
// is not typed, as the plain run types none.
int runQuizChild(int argc, char **argv, bool calc) {
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    auto form = programWindow();
    PaintCounter paints(form->Image3);
    form->showFullScreen();
    if (!waitForPaint(paints, 0))
        return 1;
    form->RadioGroup3->setItemIndex(2);
    QCoreApplication::processEvents();
    FormProbe f(*form);
    QuizSession &session = f.quizSession();
    // Ten problems a lesson might set, the same in every run.
    const std::pair<int, int> offsets[] = {{3, 17}, {-2, 29}, {5, -24}, {-4, 8},  {1, -30},
                                           {6, 13}, {-5, 22}, {2, -11}, {-1, 27}, {4, -6}};
    const CalcProblem spans[] = {{CalcKind::Span, {9, 40}, 40}, {CalcKind::Span, {1, 15}, 95},
                                 {CalcKind::Span, {4, 5}, 50},  {CalcKind::Span, {7, 30}, 120},
                                 {CalcKind::Span, {2, 50}, 25}, {CalcKind::Span, {10, 10}, 85},
                                 {CalcKind::Span, {5, 45}, 35}, {CalcKind::Span, {3, 20}, 140},
                                 {CalcKind::Span, {8, 0}, 55},  {CalcKind::Span, {6, 35}, 70}};
    const double start = processCpuSeconds();
    int ticks = 0;
    for (std::size_t k = 0; k < std::size(offsets); ++k) {
        if (calc)
            session.setProblem({f.ji(), f.fun()}, spans[k]);
        else
            session.runHands({offsets[k].first, offsets[k].second});
        while (form->Timer1->enabled()) {
            const int before = paints.count;
            if (!form->Timer1->tick())
                return 1;
            ++ticks;
            waitForPaint(paints, before);
        }
        if (calc) {
            if (!f.problemMarks().shown())
                return 1;
            // Put away as a right answer puts them away, by the session's word.
            const int before = paints.count;
            emit session.calcPutAway();
            waitForPaint(paints, before);
        }
    }
    const double perTick = (processCpuSeconds() - start) / ticks;
    std::printf("painted\n%.9f\n", perTick);
    std::fflush(stdout);
    return 0;
}

// The program's window in a fresh process, its minute hand dragged forward
// through two hours it has never shown, each move painted. Writes the
// process's CPU over the drag divided by its moves.
int runDragChild(int argc, char **argv) {
    QApplication app(argc, argv);
    auto s = std::make_unique<Shown>();
    if (!holdMinuteHand(*s))
        return 1;
    const int moves = 120;
    const double start = processCpuSeconds();
    for (int k = 1; k <= moves; ++k) {
        if (!dragTo(*s, (8 + k) % 60))
            return 1;
    }
    const double perMove = (processCpuSeconds() - start) / moves;
    QTest::mouseRelease(s->form.get(), Qt::LeftButton, {}, s->form->Image3->pos());
    std::printf("painted\n%.9f\n", perMove);
    std::fflush(stdout);
    return 0;
}

// Starts as the program's main does: fontconfig on its way before the
// application object.
int runStartUpChild(int argc, char **argv) {
    startFontSystem();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    std::unique_ptr<QWidget> window;
    std::unique_ptr<PaintCounter> paints;
    auto form = programWindow();
    paints = std::make_unique<PaintCounter>(form->Image3);
    window = std::move(form);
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
    double peakMegabytes = 0; // or the child's own figure
    bool ok = false;
};

// Runs `program` with `arg`; its first line marks its first frame, its
// second is a figure of its own (peak memory, or CPU per quiz tick).
ChildRun runChild(const char *program, const std::string &arg) {
    ChildRun run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char *argv[] = {const_cast<char *>(program), const_cast<char *>(arg.c_str()), nullptr};
    QElapsedTimer clock;
    clock.start();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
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
std::string emptyWindowPath;

// Start-up in a new process each time, from starting the program to its first
// painted frame: the figure a person waits for, and the process's peak memory.
void BM_StartUpProcess(benchmark::State &state, const char *which) {
    std::vector<double> peaks;
    const bool empty = std::strcmp(which, "empty") == 0;
    for (auto _ : state) {
        const ChildRun run = empty ? runChild(emptyWindowPath.c_str(), "")
                                   : runChild(selfPath.c_str(), "--startup-child=form");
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

// A tick of the quiz's hands in a fresh process, counting every first drawing
// of the run: the child's CPU over ten problems divided by their ticks;
// "calc" sets problems of 時間の計算 of the span kind.
void BM_QuizTickFreshProcess(benchmark::State &state, const char *which) {
    std::vector<double> perTick;
    const std::string arg = std::strcmp(which, "calc") == 0 ? "--quiz-child=calc" : "--quiz-child";
    for (auto _ : state) {
        const ChildRun run = runChild(selfPath.c_str(), arg);
        if (!run.ok) {
            state.SkipWithError("the child process failed");
            return;
        }
        perTick.push_back(run.peakMegabytes);
        state.SetIterationTime(run.peakMegabytes);
    }
    std::sort(perTick.begin(), perTick.end());
    state.counters["tick_cpu_s"] = perTick[perTick.size() / 2];
}
BENCHMARK_CAPTURE(BM_QuizTickFreshProcess, reading, "reading")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_QuizTickFreshProcess, calc, "calc")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMicrosecond);

// A drag step in a fresh process: two hours of moves through times it never
// showed, the child's CPU divided by its moves.
void BM_DragStepFreshProcess(benchmark::State &state) {
    std::vector<double> perMove;
    for (auto _ : state) {
        const ChildRun run = runChild(selfPath.c_str(), "--drag-child");
        if (!run.ok) {
            state.SkipWithError("the child process failed");
            return;
        }
        perMove.push_back(run.peakMegabytes);
        state.SetIterationTime(run.peakMegabytes);
    }
    std::sort(perMove.begin(), perMove.end());
    state.counters["move_cpu_s"] = perMove[perMove.size() / 2];
}
BENCHMARK(BM_DragStepFreshProcess)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);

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
        // Each target stands with a margin below what it must stay under, so
        // that noise does not flip it; the options and modes at most twice
        // the plain drag step of the same run.
        const auto drag = figures.find("BM_DragStep");
        const double dragCopies = drag == figures.end() ? 0 : drag->second.cpuSeconds / c;
        const double firstTimeTarget = dialSide() < 1000 ? 8 : 4;
        // A task's tick at most twice the plain quiz tick of the same run.
        const auto quizTick = figures.find("BM_QuizTick");
        const double quizCopies = quizTick == figures.end() ? 0 : quizTick->second.cpuSeconds / c;
        struct Step {
            const char *name;
            const char *label;
            double target; // copies; 0 for none
        };
        const Step steps[] = {
            {"BM_CreateClock", "CreateClock with the readout", 0.8},
            {"BM_DragStep", "drag step, pointer event to painted pixels", 1.6},
            {"BM_DragStepFirstTime", "drag step, every kept coverage dropped", 0},
            {"BM_DragStepWith/sector", "drag step, すすんだ時間に色", 2 * dragCopies},
            {"BM_DragStepWith/elapsed", "drag step, elapsed mode, shade off", 2 * dragCopies},
            {"BM_DragStepWith/readings", "drag step, よみがな", 2 * dragCopies},
            {"BM_DragStepWith/halfday", "drag step, 午前・午後", 2 * dragCopies},
            {"BM_DragStepWith/cover", "drag step, 答えをかくす", 2 * dragCopies},
            {"BM_DragStepHan", "drag step, はん, across half past", 2 * dragCopies},
            {"BM_Readout", "readout refresh", 0.5},
            {"BM_Syoki", "syoki", 0},
            {"BM_QuizTick", "one tick of the quiz hands, drawn before", 0},
            {"BM_QuizTickCalc", "quiz tick, 時間の計算 marks on, drawn before", 2 * quizCopies},
        };
        std::printf("%-44s %12s %8s %8s %s\n", "figure", "CPU ms", "copies", "target", "holds");
        const auto row = [&](const char *label, double seconds, double target) {
            std::printf("%-44s %12.3f %8.2f", label, seconds * 1e3, seconds / c);
            if (target > 0)
                std::printf(" %8.2f %s\n", target, seconds / c <= target ? "yes" : "NO");
            else
                std::printf(" %8s\n", "-");
        };
        for (const Step &step : steps) {
            const auto it = figures.find(step.name);
            if (it != figures.end())
                row(step.label, it->second.cpuSeconds, step.target);
        }
        const auto fresh = figures.find("BM_DragStepFreshProcess");
        if (fresh != figures.end())
            row("drag step in a fresh process, all it draws",
                fresh->second.counters.at("move_cpu_s"), firstTimeTarget);
        const auto quiz = figures.find("BM_QuizTickFreshProcess/reading");
        if (quiz != figures.end())
            row("quiz tick in a fresh process, all it draws",
                quiz->second.counters.at("tick_cpu_s"), 3);
        const auto calcFresh = figures.find("BM_QuizTickFreshProcess/calc");
        if (calcFresh != figures.end())
            row("時間の計算 tick in a fresh process", calcFresh->second.counters.at("tick_cpu_s"),
                3);
        // The tasks against the plain drag, which no task is to cost twice.
        const auto calcTick = figures.find("BM_QuizTickCalc");
        if (calcTick != figures.end() && dragCopies > 0)
            std::printf("%-44s %12s %8.2f x the plain drag step; target 2: %s\n",
                        "quiz tick, 時間の計算, against the drag", "",
                        calcTick->second.cpuSeconds / c / dragCopies,
                        calcTick->second.cpuSeconds / c <= 2 * dragCopies ? "yes" : "NO");
        const auto up = figures.find("BM_StartUp");
        const auto empty = figures.find("BM_EmptyWindow");
        if (up != figures.end() && empty != figures.end())
            std::printf("%-44s %12.3f %8s the empty window %.3f ms\n",
                        "start-up in a process that started windows", up->second.cpuSeconds * 1e3,
                        "", empty->second.cpuSeconds * 1e3);
        const auto upProcess = figures.find("BM_StartUpProcess/form");
        const auto emptyProcess = figures.find("BM_StartUpProcess/empty");
        if (upProcess != figures.end() && emptyProcess != figures.end()) {
            const double times = upProcess->second.realSeconds / emptyProcess->second.realSeconds;
            std::printf("%-44s %12.3f %8s %.2f x the plain Qt window (%.3f ms); target 1.3: %s\n",
                        "start-up of the program, wall", upProcess->second.realSeconds * 1e3, "",
                        times, emptyProcess->second.realSeconds * 1e3, times <= 1.3 ? "yes" : "NO");
            const double peak = upProcess->second.counters.at("peak_MB");
            const double emptyPeak = emptyProcess->second.counters.at("peak_MB");
            std::printf("%-44s %12.1f %8s %+.1f MB over the plain Qt window (%.1f MB)%s\n",
                        "peak memory of the process, MB", peak, "", peak - emptyPeak, emptyPeak,
                        dialSide() == 1080 && screenDpr() == 1
                            ? (peak - emptyPeak <= 40 ? "; target +40: yes" : "; target +40: NO")
                            : "");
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
            return runStartUpChild(argc, argv);
        if (std::strcmp(argv[i], "--quiz-child") == 0)
            return runQuizChild(argc, argv, false);
        if (std::strcmp(argv[i], "--quiz-child=calc") == 0)
            return runQuizChild(argc, argv, true);
        if (std::strcmp(argv[i], "--drag-child") == 0)
            return runDragChild(argc, argv);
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
    emptyWindowPath =
        (QCoreApplication::applicationDirPath() + QStringLiteral("/bench_empty_window"))
            .toStdString();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    theShown.reset();
    copyPair.reset();
    benchmark::Shutdown();
    return 0;
}
