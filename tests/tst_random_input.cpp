// SPDX-License-Identifier: GPL-3.0-or-later
// Random hands on the real window: presses, moves and releases of every button
// on every control and on empty places, chords, keys, the bar's controls on all
// three tabs, colour choices, timer ticks, closing and starting again, with a
// damaged settings file or a full disk now and then. After every event the
// window must still be in a state a child can go on from.
//
// QELVO_RANDOM_SEED picks one seed and QELVO_RANDOM_EVENTS the number of events
// (a failure prints both, so the run can be replayed exactly);
// QELVO_RANDOM_PROGRESS prints a line every that many events;
// QELVO_RANDOM_TRAIL sets how many of the last events a failure lists.
#define QTEST_QPA_MOUSE_HANDLING

#include "file_size_limit.h"
#include "record_form.h"
#include "window_fixture.h"

#include "manipulation/box_zones.h"
#include "platform/edit.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"
#include "platform/screen.h"
#include "platform/timer.h"
#include "quiz/problem_records.h"
#include "quiz/quiz_session.h"
#include "quiz/run_records.h"
#include "storage/lock_number.h"
#include "storage/settings_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMetaEnum>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <numbers>
#include <variant>
#include <vector>

namespace {

constexpr int kDefaultEvents = 3000;
const std::vector<std::uint64_t> kDefaultSeeds = {1, 2};

// A hand run has at most 6 hour steps and 30 minute steps, and the last hour
// step shares its tick with the first minute step.
constexpr int kLongestHandRun = 35;

// splitmix64: the same numbers from a seed on every machine and library, so a
// printed seed replays anywhere.
class Dice {
public:
    explicit Dice(std::uint64_t seed)
        : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform enough in 0..n-1 for the small n used here.
    int below(int n) { return n <= 1 ? 0 : static_cast<int>(next() % static_cast<unsigned>(n)); }
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    bool percent(int p) { return below(100) < p; }

private:
    std::uint64_t state_;
};

std::uint64_t envNumber(const char *name, std::uint64_t fallback) {
    const QByteArray v = qgetenv(name);
    bool ok = false;
    const std::uint64_t n = v.toULongLong(&ok);
    return ok ? n : fallback;
}

// The settings as the window holds them now, read from its controls
// and fields the way the file's lines name them.
SettingsValues twentyOf(TForm1 &f) {
    FormProbe p(f);
    SettingsValues v;
    v.ji = p.ji();
    v.fun = p.fun();
    v.dialLeft = f.Image3->x();
    v.tsize = p.tsize();
    v.readoutLeft = f.Panel2->x();
    v.readoutTop = f.Panel2->y();
    v.showReadout = f.CheckBox1->isChecked();
    v.hourNumerals = f.CheckBox2->isChecked();
    v.minuteNumbers = f.RadioGroup1->itemIndex();
    v.dialFixed = f.CheckBox3->isChecked();
    v.hourColour = f.Panel3->color();
    v.minuteColour = f.Panel4->color();
    v.msize = p.msize();
    v.quizLeft = f.Panel5->x();
    v.quizTop = f.Panel5->y();
    v.problemTimes = f.RadioGroup2->itemIndex();
    v.problemCount = f.Edit1->text();
    v.noFixedCount = f.CheckBox4->isChecked();
    v.mode = f.RadioGroup3->itemIndex();
    v.buttonCorner = f.RadioGroup4->itemIndex();
    v.quizTask = f.RadioGroup5->itemIndex();
    v.hints = f.CheckBox5->isChecked();
    v.readings = f.ReadingCheck->isChecked();
    v.speaking = f.SpeakCheck->isChecked();
    v.coverAnswer = f.CoverCheck->isChecked();
    v.halfOfDay = f.HalfDayCheck->isChecked();
    v.afternoon = p.afternoon();
    v.elapsedSector = f.SectorCheck->isChecked();
    v.childName = f.NameEdit->text();
    v.teacherLock = p.barLock().line();
    v.han = f.HanCheck->isChecked();
    v.runSpeed = f.RunSpeed->currentIndex();
    v.repeatMissed = f.RepeatMissedCheck->isChecked();
    return v;
}

// The lines in which two sets of settings differ, for a failure message.
QString settingsDiff(const SettingsValues &want, const SettingsValues &got) {
    const QList<QByteArray> a = formatSettings(want).split('\n');
    const QList<QByteArray> b = formatSettings(got).split('\n');
    QString out;
    for (qsizetype i = 0; i < qMin(a.size(), b.size()); ++i) {
        if (a[i] != b[i])
            out += QStringLiteral(" line %1: %2 -> %3;")
                       .arg(i + 1)
                       .arg(QString::fromUtf8(a[i].trimmed().left(60)),
                            QString::fromUtf8(b[i].trimmed().left(60)));
    }
    return out;
}

// A settings file as a teacher's editor, a full disk or a stray program may
// leave it.
QByteArray damaged(const QByteArray &good, Dice &dice) {
    QList<QByteArray> lines = good.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const auto joined = [&lines] {
        QByteArray out;
        for (const QByteArray &l : lines)
            out += l + '\n';
        return out;
    };
    // The byte order mark before a 5 is a literal of its own, or \xBF would take
    // the 5 into its escape: the missing comma there is no slip.
    static const QByteArray odd[] = {"",
                                     "abc",
                                     "-",
                                     "+5",
                                     " 12 ",
                                     "\t7\t",
                                     "99999999999",
                                     "-2147483649",
                                     "2147483647",
                                     "-2147483648",
                                     "0x10",
                                     "1e3",
                                     "TRUE",
                                     "true",
                                     "FALSE ",
                                     "\xEF\xBB\xBF" // NOLINT(bugprone-suspicious-missing-comma)
                                     "5",
                                     "\xFF\xFE",
                                     "\xEF\xBC\x91\xEF\xBC\x92",
                                     "0",
                                     "-1",
                                     "13",
                                     "60",
                                     "79",
                                     "8",
                                     "3",
                                     "16777216",
                                     "-16777216",
                                     "4000",
                                     "100000"};
    QByteArray out;
    switch (dice.below(9)) {
    case 0: // cut short
        out = good.left(dice.below(static_cast<int>(good.size()) + 1));
        break;
    case 1: // a few bytes changed
        out = good;
        for (int n = dice.between(1, 6); n > 0 && !out.isEmpty(); --n)
            out[dice.below(static_cast<int>(out.size()))] = static_cast<char>(dice.below(256));
        break;
    case 2: // one line replaced
        if (!lines.isEmpty())
            lines[dice.below(static_cast<int>(lines.size()))] =
                odd[dice.below(static_cast<int>(std::size(odd)))] +
                (dice.percent(70) ? QByteArray("\r") : QByteArray());
        out = joined();
        break;
    case 3: // a line lost or doubled, so every later one shifts
        if (!lines.isEmpty()) {
            const int at = dice.below(static_cast<int>(lines.size()));
            if (dice.percent(50))
                lines.removeAt(at);
            else
                lines.insert(at, lines[at]);
        }
        out = joined();
        break;
    case 4: { // a long line
        QByteArray longLine(dice.between(300, 20000), 'x');
        for (char &c : longLine)
            c = static_cast<char>(dice.between(32, 126));
        lines.insert(dice.below(static_cast<int>(lines.size()) + 1), longLine + '\r');
        out = joined();
        break;
    }
    case 5: // other line ends
        out = good;
        out.replace("\r\n", dice.percent(50) ? QByteArray("\n") : QByteArray("\r"));
        break;
    case 6: // empty
        break;
    case 7: { // not a settings file at all
        out.resize(dice.below(400));
        for (char &c : out)
            c = static_cast<char>(dice.below(256));
        break;
    }
    default: // lines after the twentieth
        out = good + "stray\r\n" + good;
        break;
    }
    return out;
}

// The records in the results log so far, or what is wrong with it. Only the
// last line may be unfinished, and only when `partialTailAllowed` (a write
// stopped by a full disk that a later write completes).
struct LogReading {
    int records = 0;
    QString fault;
};

LogReading readLog(const QByteArray &bytes, bool partialTailAllowed) {
    LogReading r;
    QStringList parts = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
    const QString tail = parts.takeLast();
    if (!tail.isEmpty() && !partialTailAllowed) {
        r.fault = QStringLiteral("unfinished last line \"%1\"").arg(tail.left(80));
        return r;
    }
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &line = parts[i];
        if (i % 2 == 1) {
            if (!line.isEmpty()) {
                r.fault = QStringLiteral("no empty line after record %1: \"%2\"")
                              .arg(r.records)
                              .arg(line);
                return r;
            }
            continue;
        }
        const std::optional<RecordLine> rec = readRecordLine(line);
        if (!rec) {
            r.fault = QStringLiteral("record %1 is not of the record's form: \"%2\"")
                          .arg(r.records + 1)
                          .arg(line.left(120));
            return r;
        }
        if (rec->mon < 1 || rec->sei > rec->mon || rec->score < 0 || rec->score > 100 ||
            rec->score != rec->sei * 100 / rec->mon) {
            r.fault = QStringLiteral("record %1 has counts or a score out of range: \"%2\"")
                          .arg(r.records + 1)
                          .arg(line);
            return r;
        }
        ++r.records;
    }
    return r;
}

} // namespace

// The hands: they plan a gesture at a time (a drag, a few clicks, a trip to the
// bar) and carry it out one event a step, now and then putting another event
// in between, as a second hand or an impatient child does.
class Hands : public QObject, public WindowFixture {
public:
    explicit Hands(std::uint64_t seed)
        : dice_(seed) {}

    // Figures of the run, printed at its end.
    struct Figures {
        std::uint64_t events = 0;
        int restarts = 0;
        int damagedRestarts = 0;
        int fullDiskSpells = 0;
        int records = 0;
        int rows = 0;        // in Tlog.csv
        int problemRows = 0; // in Tlog-problems.csv
        int messages = 0;
        int credits = 0; // the rest report files that could not be written
        int colourDialogs = 0;
        int handRuns = 0;
        int longestHandRun = 0;
        int boxesBroughtBack = 0;
    } figures;

    QString failure; // empty while every invariant holds
    std::deque<QString> trail;
    std::size_t trailLength = 40;
    bool verbose = false;

    void begin() {
        qApp->installEventFilter(this);
        startWindow();
        if (!form)
            return;
        windowStarted();
        pointer_ = QPoint(form->width() / 2, form->height() - 40);
        QTest::mouseMove(form.get(), pointer_);
    }

    // One event and the checks after it.
    void step() {
        if (plan_.empty())
            planGesture();
        Step s = std::move(plan_.front());
        plan_.pop_front();
        // Now and then something else happens between two steps of a gesture.
        if (!plan_.empty() && dice_.percent(6)) {
            plan_.push_front(std::move(s));
            s = sideEvent();
        }
        liftDiskFaultIfClosing(s.kind);
        const QString what = s.act();
        // A tick of a timer that has stopped meanwhile is no event.
        if (what.isEmpty())
            return;
        ++figures.events;
        note(what);
        afterEvent();
        if (failure.isEmpty() && !form->isVisible())
            restart();
    }

    // The last checks: every button up, every fault lifted, the window closed
    // and its log and settings complete.
    void finish() {
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            if (held_ & b)
                note(release(b));
        }
        afterEvent();
        if (!failure.isEmpty())
            return;
        disk_.reset();
        form->close();
        note(QStringLiteral("close at the end"));
        afterEvent();
        if (failure.isEmpty())
            checkClosedWindow();
        qApp->removeEventFilter(this);
    }

    void end() {
        qApp->removeEventFilter(this);
        disk_.reset();
        stopWindow();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // The window's timers tick only when the hands tick them, so that a
        // seed replays exactly; their real ticks are held back.
        if (event->type() == QEvent::Timer && form && isInside(watched)) {
            return true;
        }
        if (verbose && form && watched->isWidgetType() &&
            (event->type() == QEvent::MouseButtonPress ||
             event->type() == QEvent::MouseButtonRelease ||
             event->type() == QEvent::MouseButtonDblClick)) {
            auto *w = static_cast<QWidget *>(watched);
            std::fprintf(stderr, "    %s goes to %s%s\n",
                         event->type() == QEvent::MouseButtonRelease ? "release" : "press",
                         w->isWindow() ? w->metaObject()->className() : qPrintable(nameOf(w)),
                         QApplication::activePopupWidget() ? " (a popup is open)" : "");
        }
        if (event->type() == QEvent::Show && qobject_cast<QDialog *>(watched) &&
            watched->isWidgetType() && static_cast<QWidget *>(watched)->isWindow()) {
            modalOpened();
            QTimer::singleShot(0, this, [this] { answerModal(0); });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    enum class Kind { Move, Press, Release, Key, Tick, Close, Fault };
    struct Step {
        Kind kind;
        std::function<QString()> act; // does the event, tells what it was
    };

    Dice dice_;
    std::deque<Step> plan_;
    Qt::MouseButtons held_;
    QPoint pointer_;
    std::unique_ptr<FileSizeLimit> disk_;
    int expectedRecords_ = 0;
    qint64 logSizeSeen_ = -1;
    qint64 recordsSizeSeen_ = -1;
    // Problems answered right in all runs so far (each ends its problem and
    // writes its row), and the problems file as last read.
    int problemsRight_ = 0;
    bool rightShown_ = false;
    qint64 problemsSizeSeen_ = -1;
    std::int32_t lastMon_ = 0;
    int runTicks_ = 0;
    int clockMinutes_ = 0;
    // A modal window opened while a button was held or a drag ran. Qt then
    // drops its pointer grab and every release until all buttons are up, so a
    // drag could outlive its buttons, unless the window ends every drag as the
    // modal window opens.
    bool modalHold_ = false;
    bool modalClosed_ = false;

    // --- where things are -------------------------------------------------

    bool isInside(QObject *o) const {
        const auto inside = [o](const Timer *t) {
            const auto at = reinterpret_cast<std::uintptr_t>(o);
            const auto from = reinterpret_cast<std::uintptr_t>(t);
            return t && at >= from && at < from + sizeof(Timer);
        };
        // A Timer holds its Qt timer as a member, so the Qt timer lies inside it.
        return inside(form->Timer1) || inside(FormProbe(*form).barTimer());
    }

    QRect screen() const { return QRect(0, 0, form->width(), form->height()); }

    QPoint clamp(QPoint p) const {
        p.setX(qBound(0, p.x(), form->width() - 1));
        p.setY(qBound(0, p.y(), form->height() - 1));
        // QTest reads (0, 0) as "the middle of the window".
        if (p.isNull())
            p.setX(1);
        return p;
    }

    QPoint in(const QWidget *w, QPoint local) const { return w->mapTo(form.get(), local); }

    QPoint jitter(QPoint p, int by) {
        return p + QPoint(dice_.between(-by, by), dice_.between(-by, by));
    }

    QPoint anywhere() { return QPoint(dice_.below(form->width()), dice_.below(form->height())); }

    // A point of `w` that lies on the screen, or anywhere when none does.
    QPoint somewhereOn(const QWidget *w) {
        const QRect r = QRect(in(w, QPoint(0, 0)), w->size()).intersected(screen());
        if (!w->isVisible() || r.isEmpty())
            return anywhere();
        return QPoint(r.x() + dice_.below(r.width()), r.y() + dice_.below(r.height()));
    }

    QPoint centreOf(const QWidget *w) { return jitter(in(w, w->rect().center()), 3); }

    QString nameAt(QPoint p) const { return nameOf(form->childAt(p)); }

    QString nameOf(const QWidget *w) const {
        const TForm1 &f = *form;
        const std::pair<const QWidget *, const char *> names[] = {
            {f.Image3, "dial"},
            {f.Image4, "readout box"},
            {f.Panel2, "readout box"},
            {f.Panel6, "start button"},
            {f.Button1, "終了"},
            {f.Button2, "hour colour"},
            {f.Button3, "minute colour"},
            {f.Panel3, "hour swatch"},
            {f.Panel4, "minute swatch"},
            {f.CheckBox1, "CheckBox1"},
            {f.CheckBox2, "CheckBox2"},
            {f.CheckBox3, "CheckBox3"},
            {f.CheckBox4, "CheckBox4"},
            {f.SectorCheck, "すすんだ時間に色"},
            {f.RadioGroup1, "RadioGroup1"},
            {f.RadioGroup2, "RadioGroup2"},
            {f.RadioGroup3, "RadioGroup3"},
            {f.RadioGroup4, "RadioGroup4"},
            {f.Edit1, "Edit1"},
            {f.Button14, "時/分"},
            {f.Button15, "１文字消す"},
            {f.Button16, "問題を出す"},
            {f.Panel5, "quiz panel"},
            {f.PageControl1->tabBar(), "tabs"},
            {f.Panel1, "bar"}};
        const std::array<QPushButton *, 10> digits = f.digitKeys();
        for (; w; w = w->parentWidget()) {
            for (std::size_t d = 0; d < digits.size(); ++d) {
                if (w == digits[d])
                    return QStringLiteral("key %1").arg(d);
            }
            for (const auto &[widget, name] : names) {
                if (w == widget)
                    return QString::fromUtf8(name);
            }
        }
        return QStringLiteral("window");
    }

    QString where() const {
        return QStringLiteral("(%1, %2) on %3")
            .arg(pointer_.x())
            .arg(pointer_.y())
            .arg(nameAt(pointer_));
    }

    static QString buttonName(Qt::MouseButton b) {
        return b == Qt::LeftButton    ? QStringLiteral("left")
               : b == Qt::RightButton ? QStringLiteral("right")
                                      : QStringLiteral("middle");
    }

    // --- the events themselves ------------------------------------------------

    QString moveTo(QPoint p) {
        pointer_ = clamp(p);
        QTest::mouseMove(form.get(), pointer_);
        return QStringLiteral("move to ") + where();
    }

    // `quick`: close enough to the last release to make a double-click.
    QString press(Qt::MouseButton b, bool quick = false) {
        if (held_ & b)
            return moveTo(pointer_ + QPoint(1, 0));
        if (quick)
            QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        held_ |= b;
        const QString at = where();
        QTest::mousePress(form.get(), b, {}, pointer_);
        return QStringLiteral("press %1%2 at %3")
            .arg(buttonName(b), quick ? QStringLiteral(" (double)") : QString(), at);
    }

    QString release(Qt::MouseButton b) {
        if (!(held_ & b))
            return moveTo(pointer_ + QPoint(0, 1));
        held_ &= ~Qt::MouseButtons(b);
        const QString at = where();
        QTest::mouseRelease(form.get(), b, {}, pointer_);
        return QStringLiteral("release %1 at %2").arg(buttonName(b), at);
    }

    QString key(Qt::Key k, const QString &text, Qt::KeyboardModifiers mods = {}) {
        QWidget *focus = QApplication::focusWidget();
        const QString on = focus ? QString::fromLatin1(focus->metaObject()->className())
                                 : QStringLiteral("nothing");
        // With no widget holding the keyboard, a key goes to the active
        // window itself, as the window system hands it over.
        QWidget *target = focus ? focus : QApplication::activeWindow();
        if (!target)
            target = form.get();
        if (!text.isEmpty())
            QTest::keyClick(target, text.at(0).toLatin1(), mods);
        else
            QTest::keyClick(target, k, mods);
        return QStringLiteral("key %1 (focus on %2)")
            .arg(text.isEmpty() ? QString::number(k, 16) : text, on);
    }

    QString tickTimer1() {
        Timer *t = form->Timer1;
        if (!t->enabled())
            return tickBar();
        const QuizSession &session = FormProbe(*form).quizSession();
        const bool running = session.handsRunning();
        if (running)
            ++runTicks_;
        const QuizSession::Phase phase = session.phase();
        t->tick();
        if (running && (!session.handsRunning() || !t->enabled())) {
            ++figures.handRuns;
            figures.longestHandRun = qMax(figures.longestHandRun, runTicks_);
            runTicks_ = 0;
        } else if (running && runTicks_ >= kLongestHandRun) {
            fail(QStringLiteral("the hands still run after %1 ticks").arg(runTicks_));
        }
        return QStringLiteral("tick Timer1 in state %1")
            .arg(QString::fromLatin1(
                QMetaEnum::fromType<QuizSession::Phase>().valueToKey(static_cast<int>(phase))));
    }

    QString tickBar() {
        Timer *t = FormProbe(*form).barTimer();
        if (!t->enabled())
            return QString();
        t->tick();
        return QStringLiteral("tick the bar at %1").arg(form->Panel1->y());
    }

    // --- gestures ------------------------------------------------------------

    void add(Kind k, std::function<QString()> act) { plan_.push_back(Step{k, std::move(act)}); }
    void addMove(std::function<QPoint()> to) {
        add(Kind::Move, [this, to = std::move(to)] { return moveTo(to()); });
    }
    void addPress(Qt::MouseButton b, bool quick = false) {
        add(Kind::Press, [this, b, quick] { return press(b, quick); });
    }
    void addRelease(Qt::MouseButton b) {
        add(Kind::Release, [this, b] { return release(b); });
    }

    Qt::MouseButton someButton() {
        const int r = dice_.below(100);
        return r < 75 ? Qt::LeftButton : r < 90 ? Qt::RightButton : Qt::MiddleButton;
    }

    // A click: to the place, press, sometimes a small slip, release; now and
    // then a second click quick enough to be a double-click.
    void addClick(std::function<QPoint()> at, Qt::MouseButton b = Qt::LeftButton) {
        addMove(std::move(at));
        addPress(b);
        if (dice_.percent(10))
            addMove([this] { return jitter(pointer_, 4); });
        addRelease(b);
        if (dice_.percent(8)) {
            addPress(b, true);
            addRelease(b);
        }
    }

    void planGesture() {
        const int r = dice_.below(1000);
        // The rest of the thousand goes to hand drags too, the first branch's twin.
        if (r < 150)
            planHandDrag(); // NOLINT(bugprone-branch-clone)
        else if (r < 190)
            planDialSlide();
        else if (r < 290)
            planBoxGesture();
        else if (r < 470)
            planQuizKeys();
        else if (r < 600)
            planTicks();
        else if (r < 650)
            planBarTrip();
        else if (r < 680)
            planStartButton();
        else if (r < 730)
            planKeys();
        else if (r < 800)
            planRaw();
        else if (r < 840)
            planChord();
        else if (r < 870)
            addClick([this] { return anywhere(); }, someButton());
        else if (r < 930)
            planModeChange();
        else if (r < 955)
            planColour();
        else if (r < 975)
            planDiskFault();
        else if (r < 982)
            planClose();
        else
            planHandDrag();
    }

    // A drag of one hand by its tip round the dial, or of both where they meet.
    void planHandDrag() {
        const bool hour = dice_.percent(50);
        const Qt::MouseButton b = dice_.percent(85) ? Qt::LeftButton : someButton();
        addMove([this, hour] {
            FormProbe p(*form);
            const QPoint tip = hour ? QPoint(p.jix(), p.jiy()) : QPoint(p.fux(), p.fuy());
            return jitter(in(form->Image3, tip), dice_.percent(80) ? 8 : 14);
        });
        addPress(b);
        auto angle = std::make_shared<double>(-1);
        const int moves = dice_.between(1, 30);
        const int turn = dice_.percent(30) ? 40 : 10;
        for (int i = 0; i < moves; ++i) {
            addMove([this, angle, turn] {
                const int s = FormProbe(*form).size();
                const QPoint c = in(form->Image3, QPoint(s / 2, s / 2));
                if (*angle < 0) {
                    const QPoint d = pointer_ - c;
                    *angle = std::atan2(d.x(), -d.y()) * 180 / std::numbers::pi;
                }
                *angle += dice_.between(-turn, turn);
                const double r = s * dice_.between(5, 52) / 100.0;
                const double a = *angle * std::numbers::pi / 180;
                return c + QPoint(qRound(r * std::sin(a)), qRound(-r * std::cos(a)));
            });
        }
        addRelease(b);
    }

    void planDialSlide() {
        const Qt::MouseButton b = someButton();
        addMove([this] { return somewhereOn(form->Image3); });
        addPress(b);
        for (int i = dice_.between(1, 8); i > 0; --i)
            addMove([this] {
                return pointer_ + QPoint(dice_.between(-300, 300), dice_.between(-20, 20));
            });
        addRelease(b);
    }

    // Hover to a zone of a box, press, move or resize, release.
    void planBoxGesture() {
        if (!form->Panel5->isVisible() && !form->Panel2->isVisible()) {
            planHandDrag();
            return;
        }
        const bool quiz =
            form->Panel5->isVisible() && (!form->Panel2->isVisible() || dice_.percent(50));
        const int zone = dice_.below(4); // body, right band, bottom band, corner
        const auto zonePoint = [this, quiz, zone] {
            QWidget *surface = quiz ? static_cast<QWidget *>(form->Panel5) : form->Image4;
            const int w = surface->width();
            const int h = surface->height();
            const int u = FormProbe(*form).msize();
            int x = dice_.below(qMax(1, w - 10));
            int y = dice_.below(qMax(1, h - 10));
            if (quiz && zone == 0)
                x = dice_.below(qMax(1, 2 * u)); // the margin left of the keys
            if (zone == 1 || zone == 3)
                x = w - dice_.between(1, 9);
            if (zone == 2 || zone == 3)
                y = h - dice_.between(1, 9);
            return in(surface, QPoint(x, y));
        };
        addMove(zonePoint);
        if (dice_.percent(50))
            addMove(zonePoint);
        const Qt::MouseButton b = dice_.percent(85) ? Qt::LeftButton : someButton();
        addPress(b);
        for (int i = dice_.between(1, 12); i > 0; --i)
            addMove([this] {
                return pointer_ + QPoint(dice_.between(-150, 150), dice_.between(-150, 150));
            });
        // Now and then as small as it goes: up and left past the box's own corner.
        if (dice_.percent(30))
            addMove([this, quiz] {
                const QWidget *box = quiz ? static_cast<QWidget *>(form->Panel5) : form->Panel2;
                return box->pos() + QPoint(dice_.between(-40, 60), dice_.between(-40, 60));
            });
        addRelease(b);
    }

    QPushButton *quizKey(int k) const {
        if (k < 10)
            return form->digitKeys()[static_cast<std::size_t>(k)];
        return k == 10 ? form->Button14 : k == 11 ? form->Button15 : form->Button16;
    }

    void addKeyClick(int k) {
        addClick([this, k] { return centreOf(quizKey(k)); });
    }

    // The keypad as a child uses it: a new problem, the right answer, a wrong
    // one, or keys at random.
    void planQuizKeys() {
        if (!form->Panel5->isVisible()) {
            if (dice_.percent(30))
                planModeChange(2);
            else
                planHandDrag();
            return;
        }
        FormProbe p(*form);
        if (form->Button16->isVisible() && dice_.percent(60)) {
            addKeyClick(12);
            return;
        }
        // Once asked, a child mostly answers, and mostly right.
        const bool asked = !form->Label1->caption().isEmpty() &&
                           p.quizSession().phase() == QuizSession::Phase::Idle;
        const int r = dice_.below(100);
        if (r < (asked ? 80 : 45)) {
            const int hour = r < (asked ? 65 : 35) ? p.ji() : dice_.between(0, 13);
            const QString hourDigits = QString::number(hour);
            for (QChar c : hourDigits)
                addKeyClick(c.digitValue());
            addKeyClick(10);
            if (p.fun() != 0) {
                const int minutes = r < (asked ? 65 : 35) ? p.fun() : dice_.between(0, 60);
                const QString minuteDigits = QString::number(minutes);
                for (QChar c : minuteDigits)
                    addKeyClick(c.digitValue());
                addKeyClick(10);
            }
            return;
        }
        for (int i = dice_.between(1, 5); i > 0; --i)
            addKeyClick(dice_.below(13));
    }

    void planTicks() {
        const bool bar = !form->Timer1->enabled() || dice_.percent(20);
        // The hands' run to a problem mostly runs to its end.
        const bool run = FormProbe(*form).quizSession().handsRunning() && dice_.percent(60);
        const int n = run || dice_.percent(30) ? dice_.between(10, 45) : dice_.between(1, 6);
        for (int i = 0; i < n; ++i)
            add(Kind::Tick, [this, bar] { return bar ? tickBar() : tickTimer1(); });
    }

    // To the top edge, and the bar's ticks until it is down (or a slide ends).
    void addOpenBar() {
        addMove([this] { return QPoint(dice_.below(form->width()), dice_.below(10)); });
        for (int i = 0; i < 36; ++i)
            add(Kind::Tick, [this] { return tickBar(); });
    }

    void addCloseBar() {
        addMove([this] {
            return QPoint(dice_.below(form->width()), dice_.between(110, form->height() - 1));
        });
        for (int i = 0; i < 36; ++i)
            add(Kind::Tick, [this] { return tickBar(); });
    }

    QWidget *tabControl(int tab, int i) const {
        const TForm1 &f = *form;
        std::vector<QWidget *> c;
        if (tab == 0) {
            c = {f.RadioGroup3->button(0),
                 f.RadioGroup3->button(1),
                 f.RadioGroup3->button(2),
                 f.RadioGroup4->button(0),
                 f.RadioGroup4->button(1),
                 f.Label5,
                 f.Label6,
                 f.RadioGroup3};
        } else if (tab == 1) {
            c = {f.CheckBox1,
                 f.CheckBox2,
                 f.CheckBox3,
                 f.RadioGroup1->button(0),
                 f.RadioGroup1->button(1),
                 f.RadioGroup1->button(2),
                 f.Button2,
                 f.Button3,
                 f.Panel3,
                 f.Panel4,
                 f.SectorCheck,
                 f.RadioGroup1};
        } else {
            c = {f.RadioGroup2->button(0),
                 f.RadioGroup2->button(1),
                 f.RadioGroup2->button(2),
                 f.Edit1,
                 f.CheckBox4,
                 f.Label3,
                 f.Label4};
        }
        return c[static_cast<std::size_t>(i) % c.size()];
    }

    void addTab(int tab) {
        addClick([this, tab] {
            QTabBar *bar = form->PageControl1->tabBar();
            return jitter(in(bar, bar->tabRect(tab).center()), 3);
        });
    }

    // Down with the bar, a tab, a few of its controls, and often up again.
    void planBarTrip() {
        if (!FormProbe(*form).barTimer()->enabled() && form->Panel1->y() < 0)
            addOpenBar();
        const int tab = dice_.below(3);
        addTab(tab);
        for (int i = dice_.between(1, 4); i > 0; --i) {
            const int c = dice_.below(12);
            addClick([this, tab, c] { return centreOf(tabControl(tab, c)); }, someButton());
            if (tab == 2 && c == 3) {
                // In the problem-count field: digits, letters, Backspace, Delete.
                for (int k = dice_.between(1, 4); k > 0; --k)
                    planOneKey(true);
            }
        }
        if (dice_.percent(60))
            addCloseBar();
    }

    void planModeChange(int mode = -1) {
        if (mode < 0)
            mode = dice_.below(3);
        if (form->Panel1->y() < 0)
            addOpenBar();
        addTab(0);
        addClick([this, mode] { return centreOf(form->RadioGroup3->button(mode)); });
        if (dice_.percent(70))
            addCloseBar();
    }

    void planColour() {
        if (form->Panel1->y() < 0)
            addOpenBar();
        addTab(1);
        const bool hour = dice_.percent(50);
        addClick([this, hour] { return centreOf(hour ? form->Button2 : form->Button3); });
    }

    void planStartButton() {
        if (!form->Panel6->isVisible()) {
            if (dice_.percent(30))
                planModeChange(1);
            else
                planDialSlide();
            return;
        }
        addClick([this] { return centreOf(form->Panel6); },
                 dice_.percent(90) ? Qt::LeftButton : someButton());
    }

    void planOneKey(bool forTheField = false) {
        static const char letters[] = "velkoraxqz";
        const int r = dice_.below(100);
        if (r < (forTheField ? 50 : 35)) {
            const char d = static_cast<char>('0' + dice_.below(10));
            add(Kind::Key, [this, d] { return key(Qt::Key_unknown, QString(QLatin1Char(d))); });
        } else if (r < 65) {
            const char c = letters[dice_.below(10)];
            add(Kind::Key, [this, c] { return key(Qt::Key_unknown, QString(QLatin1Char(c))); });
        } else {
            static const Qt::Key keys[] = {Qt::Key_Space,  Qt::Key_Return, Qt::Key_Backspace,
                                           Qt::Key_Delete, Qt::Key_Tab,    Qt::Key_Left,
                                           Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,
                                           Qt::Key_Escape, Qt::Key_Home,   Qt::Key_End};
            const Qt::Key k = keys[dice_.below(static_cast<int>(std::size(keys)))];
            const Qt::KeyboardModifiers mods =
                k == Qt::Key_Tab && dice_.percent(30) ? Qt::ShiftModifier : Qt::NoModifier;
            add(Kind::Key, [this, k, mods] { return key(k, QString(), mods); });
        }
    }

    void planKeys() {
        if (dice_.percent(25)) {
            for (QChar c : QStringView(u"velkora")) {
                const char l = c.toLatin1();
                add(Kind::Key, [this, l] { return key(Qt::Key_unknown, QString(QLatin1Char(l))); });
            }
            return;
        }
        for (int i = dice_.between(1, 4); i > 0; --i)
            planOneKey();
    }

    // One bare event: a press of any button anywhere (sometimes with no move
    // before it, as a touch screen gives it), a move, or a release.
    void planRaw() {
        const int r = dice_.below(100);
        if (r < 35) {
            if (dice_.percent(80))
                addMove([this] { return anywhere(); });
            else
                pointer_ = clamp(anywhere());
            addPress(someButton());
        } else if (r < 70) {
            addMove([this] { return dice_.percent(50) ? anywhere() : jitter(pointer_, 30); });
        } else {
            for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
                if (held_ & b) {
                    addRelease(b);
                    return;
                }
            }
            addMove([this] { return jitter(pointer_, 30); });
        }
    }

    QPoint somePlace() {
        FormProbe p(*form);
        switch (dice_.below(6)) {
        case 0:
            return jitter(in(form->Image3, QPoint(p.jix(), p.jiy())), 8);
        case 1:
            return jitter(in(form->Image3, QPoint(p.fux(), p.fuy())), 8);
        case 2:
            return somewhereOn(form->Image4);
        case 3:
            return somewhereOn(form->Panel5);
        case 4:
            return somewhereOn(form->Panel6);
        default:
            return anywhere();
        }
    }

    // Two buttons at once, let go in either order.
    void planChord() {
        const Qt::MouseButton first = someButton();
        Qt::MouseButton second = someButton();
        if (second == first)
            second = first == Qt::LeftButton ? Qt::RightButton : Qt::LeftButton;
        addMove([this] { return somePlace(); });
        addPress(first);
        for (int i = dice_.below(4); i > 0; --i)
            addMove([this] { return jitter(pointer_, 60); });
        addPress(second);
        for (int i = dice_.below(4); i > 0; --i)
            addMove([this] { return jitter(pointer_, 60); });
        const bool firstUp = dice_.percent(50);
        addRelease(firstUp ? first : second);
        for (int i = dice_.below(3); i > 0; --i)
            addMove([this] { return jitter(pointer_, 60); });
        addRelease(firstUp ? second : first);
    }

    // A full disk under the results log, or the end of it.
    void planDiskFault() {
        add(Kind::Fault, [this] {
            if (disk_) {
                disk_.reset();
                return QStringLiteral("the disk has room again");
            }
            const qint64 size = QFileInfo(dir->filePath(QStringLiteral("Tlog.txt"))).size();
            disk_ = std::make_unique<FileSizeLimit>(static_cast<rlim_t>(size + dice_.below(150)));
            ++figures.fullDiskSpells;
            return QStringLiteral("the disk fills up at %1 bytes of the log").arg(size);
        });
        // Often a run ends right then, so that its record meets the full disk.
        if (FormProbe(*form).quizSession().problemsSet() > 0 && dice_.percent(60))
            planModeChange(dice_.below(2));
    }

    // "終了" on the bar, or a close request from outside the window.
    void planClose() {
        if (dice_.percent(50)) {
            add(Kind::Close, [this] {
                form->close();
                return QStringLiteral("close request");
            });
            return;
        }
        if (form->Panel1->y() < 0)
            addOpenBar();
        addTab(0);
        addClick([this] { return centreOf(form->Button1); });
    }

    Step sideEvent() {
        switch (dice_.below(4)) {
        case 0:
            return Step{Kind::Tick, [this] { return tickTimer1(); }};
        case 1: {
            planOneKey();
            Step s = std::move(plan_.back());
            plan_.pop_back();
            return s;
        }
        case 2: {
            const Qt::MouseButton b = someButton();
            return Step{Kind::Press, [this, b] { return press(b); }};
        }
        default:
            return Step{Kind::Move, [this] { return moveTo(jitter(pointer_, 40)); }};
        }
    }

    // A close while the disk is full would leave the settings file unwritten;
    // the spell ends before any event that may close the window.
    void liftDiskFaultIfClosing(Kind k) {
        if (!disk_)
            return;
        const bool closing = (k == Kind::Key && QApplication::focusWidget() == form->Button1) ||
                             (k == Kind::Release && form->Button1->isDown()) || k == Kind::Close;
        if (closing)
            disk_.reset();
    }

    // --- modal windows -------------------------------------------------------

    void modalOpened() {
        FormProbe p(*form);
        if (held_ != Qt::NoButton || p.md() != 0 || p.dialPointer().hourHeld() ||
            p.dialPointer().minuteHeld())
            modalHold_ = true;
    }

    void answerModal(int tries) {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            if (tries < 100)
                QTimer::singleShot(1, this, [this, tries] { answerModal(tries + 1); });
            return;
        }
        modalClosed_ = true;
        if (auto *colours = qobject_cast<QColorDialog *>(modal)) {
            ++figures.colourDialogs;
            if (dice_.percent(70)) {
                colours->setCurrentColor(
                    QColor(dice_.below(256), dice_.below(256), dice_.below(256)));
                colours->accept();
            } else {
                colours->reject();
            }
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            ++figures.messages;
            if (box->text().contains(QStringLiteral("作者")))
                ++figures.credits;
            box->accept();
            return;
        }
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    }

    // --- checks --------------------------------------------------------------

    void note(const QString &what) {
        if (verbose) {
            FormProbe p(*form);
            std::fprintf(stderr, "#%llu %s   [md %d moji %d mofu %d held %x tsize %d msize %d%s]\n",
                         static_cast<unsigned long long>(figures.events), qPrintable(what), p.md(),
                         p.dialPointer().hourHeld(), p.dialPointer().minuteHeld(),
                         static_cast<unsigned>(held_), p.tsize(), p.msize(),
                         modalHold_ ? " after a modal" : "");
        }
        trail.push_back(QStringLiteral("#%1 %2").arg(figures.events).arg(what));
        while (trail.size() > trailLength)
            trail.pop_front();
    }

    void fail(const QString &what) {
        if (failure.isEmpty())
            failure = what;
    }

    void windowStarted() {
        probe().quizSession().setSources(
            [this] { return static_cast<std::uint32_t>(dice_.next()); },
            [this] {
                ++clockMinutes_;
                return QDateTime(QDate(2024, 7, 3), QTime(8, 0)).addSecs(60 * clockMinutes_);
            },
            QLocale(QLocale::Japanese, QLocale::Japan));
        lastMon_ = 0;
        rightShown_ = false;
        runTicks_ = 0;
        modalHold_ = false;
        modalClosed_ = false;
    }

    void afterEvent() {
        FormProbe p(*form);
        // A run leaves its record when its count ends, the mode is left or the
        // window closes: each time the problems set go back to none.
        if (lastMon_ > 0 && p.quizSession().problemsSet() == 0)
            ++expectedRecords_;
        if (p.quizSession().problemsSet() != lastMon_)
            runTicks_ = 0;
        const bool right = p.quizSession().phase() == QuizSession::Phase::RightShown;
        if (right && !rightShown_)
            ++problemsRight_;
        rightShown_ = right;
        lastMon_ = p.quizSession().problemsSet();
        checkWindow();
        checkLog(false);
        checkRecords(false);
        checkProblems(false);
    }

    void checkWindow() {
        FormProbe p(*form);
        TForm1 &f = *form;
        if (p.ji() < 1 || p.ji() > 12)
            return fail(QStringLiteral("ji is %1").arg(p.ji()));
        if (p.fun() < 0 || p.fun() > 59)
            return fail(QStringLiteral("fun is %1").arg(p.fun()));
        if (p.quizSession().rightAtFirstTry() < 0 ||
            p.quizSession().rightAtFirstTry() > p.quizSession().problemsSet())
            return fail(QStringLiteral("sei %1 of mon %2")
                            .arg(p.quizSession().rightAtFirstTry())
                            .arg(p.quizSession().problemsSet()));

        const qreal dpr = f.devicePixelRatioF();
        const int side = qRound(p.size() * dpr);
        if (p.size() != screenSize().height())
            return fail(QStringLiteral("size is %1").arg(p.size()));
        for (Picture *pic : {f.Image1, f.Image2, f.Image3}) {
            if (pic->image().size() != QSize(side, side))
                return fail(QStringLiteral("a dial picture is %1 x %2, not %3")
                                .arg(pic->image().width())
                                .arg(pic->image().height())
                                .arg(side));
        }
        const QSize screenPixels(qRound(screenSize().width() * dpr),
                                 qRound(screenSize().height() * dpr));
        if (f.Image4->image().size() != screenPixels)
            return fail(QStringLiteral("the readout picture is %1 x %2")
                            .arg(f.Image4->image().width())
                            .arg(f.Image4->image().height()));

        if (p.tsize() < kMinTsize || f.Panel2->size() != QSize(p.tsize(), p.tsize() / 4))
            return fail(QStringLiteral("readout box %1 x %2 for tsize %3")
                            .arg(f.Panel2->width())
                            .arg(f.Panel2->height())
                            .arg(p.tsize()));
        if (p.msize() < kMinMsize || f.Panel5->size() != QSize(21 * p.msize(), 30 * p.msize()))
            return fail(QStringLiteral("quiz panel %1 x %2 for msize %3")
                            .arg(f.Panel5->width())
                            .arg(f.Panel5->height())
                            .arg(p.msize()));

        const bool dragging =
            p.md() != 0 || p.dialPointer().hourHeld() || p.dialPointer().minuteHeld();
        if (modalClosed_ && dragging)
            return fail(QStringLiteral("a drag outlives a modal window: md %1, moji %2, mofu %3")
                            .arg(p.md())
                            .arg(p.dialPointer().hourHeld())
                            .arg(p.dialPointer().minuteHeld()));
        modalClosed_ = false;
        if (held_ == Qt::NoButton && !dragging)
            modalHold_ = false;
        if (held_ == Qt::NoButton && dragging)
            return fail(QStringLiteral("every button is up, yet md is %1, moji %2, mofu %3")
                            .arg(p.md())
                            .arg(p.dialPointer().hourHeld())
                            .arg(p.dialPointer().minuteHeld()));

        // Every box keeps a 20-pixel strip on the screen after any move or resize.
        {
            for (const QWidget *box :
                 {static_cast<QWidget *>(f.Panel2), static_cast<QWidget *>(f.Panel5)}) {
                const QRect on = box->geometry().intersected(screen());
                if (on.width() < qMin(20, box->width()) || on.height() < qMin(20, box->height()))
                    return fail(QStringLiteral("a box at %1, %2 shows only %3 x %4 on the screen")
                                    .arg(box->x())
                                    .arg(box->y())
                                    .arg(on.width())
                                    .arg(on.height()));
            }
        }
    }

    QByteArray logBytes() const {
        QFile file(dir->filePath(QStringLiteral("Tlog.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Every record so far has the record's form; none is counted twice, and
    // when `complete`, none is missing or unfinished.
    void checkLog(bool complete) {
        const qint64 size = QFileInfo(dir->filePath(QStringLiteral("Tlog.txt"))).size();
        if (!complete && size == logSizeSeen_)
            return;
        logSizeSeen_ = size;
        const LogReading log = readLog(logBytes(), !complete);
        if (!log.fault.isEmpty())
            return fail(QStringLiteral("Tlog.txt: ") + log.fault);
        figures.records = log.records;
        if (log.records > expectedRecords_ || (complete && log.records != expectedRecords_))
            fail(QStringLiteral("Tlog.txt holds %1 records where %2 runs ended")
                     .arg(log.records)
                     .arg(expectedRecords_));
    }

    // The teacher's records keep pace with the log: every row reads, none is
    // torn or doubled, and when `complete` each run that ended has its row.
    void checkRecords(bool complete) {
        const QString path = dir->filePath(QString::fromLatin1(kRunRecordsName));
        const qint64 size = QFileInfo(path).size();
        if (!complete && size == recordsSizeSeen_)
            return;
        recordsSizeSeen_ = size;
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        const RunRecordsRead read = parseRunRecords(bytes);
        if (read.damaged != 0)
            return fail(QStringLiteral("Tlog.csv has %1 rows that do not read").arg(read.damaged));
        const auto rows = static_cast<int>(read.records.size());
        figures.rows = rows;
        if (rows > expectedRecords_ || (complete && rows != expectedRecords_))
            fail(QStringLiteral("Tlog.csv holds %1 rows where %2 runs ended")
                     .arg(rows)
                     .arg(expectedRecords_));
    }

    // Every problem's row reads, none is torn, doubled or lost once written,
    // and there are never more rows than problems were answered right.
    void checkProblems(bool complete) {
        const QString path = dir->filePath(QString::fromLatin1(kProblemRecordsName));
        const qint64 size = QFileInfo(path).size();
        if (!complete && size == problemsSizeSeen_)
            return;
        problemsSizeSeen_ = size;
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        const ProblemRecordsRead read = parseProblemRecords(bytes);
        if (read.damaged != 0)
            return fail(
                QStringLiteral("Tlog-problems.csv has %1 rows that do not read").arg(read.damaged));
        const auto rows = static_cast<int>(read.records.size());
        if (rows < figures.problemRows)
            return fail(QStringLiteral("Tlog-problems.csv went from %1 rows to %2")
                            .arg(figures.problemRows)
                            .arg(rows));
        figures.problemRows = rows;
        if (rows > problemsRight_)
            fail(QStringLiteral("Tlog-problems.csv holds %1 rows where %2 problems were answered")
                     .arg(rows)
                     .arg(problemsRight_));
    }

    // The window has closed: the file holds what it had, and the log all its runs.
    SettingsValues checkClosedWindow() {
        const SettingsValues had = twentyOf(*form);
        QFile file(dir->filePath(QStringLiteral("qelvo.ini")));
        if (!file.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("closing left no qelvo.ini"));
            return had;
        }
        // A box left wholly off the screen comes back to its first-run place,
        // so that it can be reached again.
        SettingsValues back = had;
        // The writer keeps the count on its own line: line breaks in it go.
        back.problemCount.remove(u'\r');
        back.problemCount.remove(u'\n');
        const SettingsValues home = defaultSettings(screenSize());
        int boxesBack = 0;
        if (!QRect(had.readoutLeft, had.readoutTop, had.tsize, had.tsize / 4)
                 .intersects(screen())) {
            back.readoutLeft = home.readoutLeft;
            back.readoutTop = home.readoutTop;
            ++boxesBack;
        }
        if (!QRect(had.quizLeft, had.quizTop, 21 * had.msize, 30 * had.msize)
                 .intersects(screen())) {
            back.quizLeft = home.quizLeft;
            back.quizTop = home.quizTop;
            ++boxesBack;
        }
        figures.boxesBroughtBack += boxesBack;
        const SettingsParse written = parseSettings(file.readAll(), screenSize());
        if (!(written.values == back) || written.reports.size() != boxesBack)
            fail(QStringLiteral("qelvo.ini does not hold what the window had:") +
                 settingsDiff(back, written.values));
        checkLog(true);
        checkRecords(true);
        checkProblems(true);
        return back;
    }

    // A closed window starts again in the same folder, now and then from a
    // damaged settings file, and must come up with what the file says.
    void restart() {
        disk_.reset();
        ++figures.restarts;
        SettingsValues expected = checkClosedWindow();
        if (!failure.isEmpty())
            return;
        QString how = QStringLiteral("start again");
        if (dice_.percent(30)) {
            const QString path = dir->filePath(QStringLiteral("qelvo.ini"));
            QFile file(path);
            QByteArray bytes;
            if (file.open(QIODevice::ReadOnly))
                bytes = damaged(file.readAll(), dice_);
            file.close();
            QFile out(path);
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                out.write(bytes) != bytes.size())
                return fail(QStringLiteral("could not damage qelvo.ini"));
            out.close();
            expected = parseSettings(bytes, screenSize()).values;
            ++figures.damagedRestarts;
            how = QStringLiteral("start again from a damaged qelvo.ini: %1")
                      .arg(QString::fromLatin1(bytes.left(200).toPercentEncoding(" ")));
        }
        plan_.clear();
        form.reset();
        openWindow();
        if (!form || !form->isVisible())
            return fail(QStringLiteral("the window did not come up again"));
        windowStarted();
        note(how);
        // A new start is a new program, with none of the old one's buttons held;
        // in this one process Qt would keep them and drop their releases.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            if (held_ & b)
                note(QStringLiteral("let go: ") + release(b));
        }
        const SettingsValues got = twentyOf(*form);
        if (!(got == expected))
            fail(QStringLiteral("the restart did not give back the settings:") +
                 settingsDiff(expected, got));
        checkWindow();
    }
};

class TestRandomInput : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void readingBackSeesEveryLine();
    void randomHands_data();
    void randomHands();
};

void TestRandomInput::initTestCase() {
    // The hands close the window and open a new one; the test goes on.
    QApplication::setQuitOnLastWindowClosed(false);
}

void TestRandomInput::readingBackSeesEveryLine() {
    // The hands compare what the window holds with what its file says through
    // twentyOf: a settings line it does not read back would pass every run
    // unseen. A file in which every line differs from a first run's comes
    // back from the window whole, line by line.
    const SettingsValues first = defaultSettings(screenSize());
    SettingsValues odd = first;
    odd.ji = 3;
    odd.fun = 47;
    odd.dialLeft = first.dialLeft - 40;
    odd.tsize = first.tsize + 24;
    odd.readoutLeft = first.readoutLeft + 20;
    odd.readoutTop = first.readoutTop + 40;
    odd.showReadout = !first.showReadout;
    odd.hourNumerals = !first.hourNumerals;
    odd.minuteNumbers = 2;
    odd.dialFixed = !first.dialFixed;
    odd.hourColour = 0x008000;
    odd.minuteColour = 0x800080;
    odd.msize = first.msize + 2;
    odd.quizLeft = first.quizLeft + 10;
    odd.quizTop = first.quizTop + 60;
    odd.problemTimes = 1;
    odd.problemCount = QStringLiteral("7");
    odd.noFixedCount = !first.noFixedCount;
    odd.mode = 1;
    odd.buttonCorner = 0;
    odd.quizTask = 2;
    odd.hints = !first.hints;
    odd.readings = !first.readings;
    odd.speaking = !first.speaking;
    odd.coverAnswer = !first.coverAnswer;
    odd.halfOfDay = !first.halfOfDay;
    odd.afternoon = !first.afternoon;
    odd.elapsedSector = !first.elapsedSector;
    odd.childName = QStringLiteral("はなこ");
    odd.teacherLock = lockLineFor(QStringLiteral("2468"), QByteArrayLiteral("0123456789abcdef"), 1);
    odd.han = !first.han;
    odd.runSpeed = 2;
    odd.repeatMissed = !first.repeatMissed;

    WindowFixture w;
    w.enterFolder();
    QFile file(w.dir->filePath(QStringLiteral("qelvo.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(formatSettings(odd)) > 0);
    file.close();
    w.openWindow();
    const SettingsValues back = twentyOf(*w.form);
    for (int line = 1; line <= kSettingsLineRows; ++line) {
        std::visit(
            [&](auto field) {
                QVERIFY2(odd.*field != first.*field,
                         qPrintable(QStringLiteral("line %1 is a first run's").arg(line)));
                QVERIFY2(back.*field == odd.*field,
                         qPrintable(QStringLiteral("line %1 does not come back").arg(line)));
            },
            kSettingsLines[line - 1].field);
        if (QTest::currentTestFailed())
            break;
    }
    w.stopWindow();
}

void TestRandomInput::randomHands_data() {
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<quint64>("events");
    const quint64 events = envNumber("QELVO_RANDOM_EVENTS", kDefaultEvents);
    if (qEnvironmentVariableIsSet("QELVO_RANDOM_SEED")) {
        const quint64 seed = envNumber("QELVO_RANDOM_SEED", 1);
        QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << seed << events;
        return;
    }
    for (std::uint64_t seed : kDefaultSeeds)
        QTest::addRow("seed %llu", static_cast<unsigned long long>(seed))
            << quint64(seed) << events;
}

void TestRandomInput::randomHands() {
    QFETCH(quint64, seed);
    QFETCH(quint64, events);
    const std::uint64_t progress = envNumber("QELVO_RANDOM_PROGRESS", 0);
    Hands hands(seed);
    hands.trailLength = envNumber("QELVO_RANDOM_TRAIL", 40);
    hands.verbose = qEnvironmentVariableIsSet("QELVO_RANDOM_VERBOSE");
    hands.begin();
    QVERIFY(hands.form);

    const auto report = [&] {
        QString text = QStringLiteral("seed %1, event %2: %3\nreplay: QELVO_RANDOM_SEED=%1 "
                                      "QELVO_RANDOM_EVENTS=%2 %4\nlast events:\n")
                           .arg(seed)
                           .arg(hands.figures.events)
                           .arg(hands.failure, QCoreApplication::applicationFilePath());
        for (const QString &t : hands.trail)
            text += QStringLiteral("  ") + t + u'\n';
        return text;
    };

    while (hands.figures.events < events && hands.failure.isEmpty()) {
        hands.step();
        if (progress && hands.figures.events % progress == 0)
            std::fprintf(stderr, "random input: seed %llu: %llu of %llu events\n",
                         static_cast<unsigned long long>(seed),
                         static_cast<unsigned long long>(hands.figures.events),
                         static_cast<unsigned long long>(events));
    }
    if (hands.failure.isEmpty())
        hands.finish();
    const QString failure = hands.failure.isEmpty() ? QString() : report();
    const Hands::Figures f = hands.figures;
    hands.end();
    if (!failure.isEmpty())
        QFAIL(qPrintable(failure));

    std::printf(
        "random input: seed %llu: %llu events, %d restarts (%d from a damaged qelvo.ini), "
        "%d full-disk spells, %d records and %d rows (0 lost), %d problem-rows (0 lost), 0 "
        "settings lost, %d messages (%d credits), %d colour dialogs, %d hand runs (longest %d "
        "ticks)\n",
        static_cast<unsigned long long>(seed), static_cast<unsigned long long>(f.events),
        f.restarts, f.damagedRestarts, f.fullDiskSpells, f.records, f.rows, f.problemRows,
        f.messages, f.credits, f.colourDialogs, f.handRuns, f.longestHandRun);
    std::fflush(stdout);
}

QTEST_MAIN(TestRandomInput)
#include "tst_random_input.moc"
