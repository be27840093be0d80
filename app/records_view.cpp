// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/records_view.h"

#include "platform/fonts.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QValueAxis>

#include <algorithm>
#include <numeric>

namespace {

// Read from the back of a classroom.
constexpr int kChooserPoints = 12;
constexpr int kSheetPoints = 16;
constexpr int kAxisPoints = 14;

const QString kEverybody = QStringLiteral(u"みんな");
const QString kNoName = QStringLiteral(u"（なまえなし）");

QString shownName(const QString &name) {
    return name.isEmpty() ? kNoName : name;
}

} // namespace

RecordsView::RecordsView(QWidget *tab, QWidget *window) {
    auto *nameLabel = new QLabel(QStringLiteral(u"なまえ"), tab);
    nameLabel->setGeometry(8, 8, 60, 25);
    setFontPoints(nameLabel, kChooserPoints);
    nameChooser = new QComboBox(tab);
    nameChooser->setGeometry(70, 4, 220, 30);
    setFontPoints(nameChooser, kChooserPoints);
    auto *kindLabel = new QLabel(QStringLiteral(u"問題"), tab);
    kindLabel->setGeometry(310, 8, 50, 25);
    setFontPoints(kindLabel, kChooserPoints);
    kindChooser = new QComboBox(tab);
    kindChooser->setGeometry(360, 4, 260, 30);
    setFontPoints(kindChooser, kChooserPoints);
    unreadable = new QLabel(tab);
    unreadable->setGeometry(640, 8, 200, 25);
    setFontPoints(unreadable, kChooserPoints);
    closeButton = new QPushButton(QStringLiteral(u"とじる"), tab);
    closeButton->setGeometry(860, 4, 100, 30);
    setFontPoints(closeButton, kChooserPoints);
    // What a screen reader says for each: the words of the label beside it.
    nameChooser->setAccessibleName(nameLabel->text());
    kindChooser->setAccessibleName(kindLabel->text());
    for (QWidget *w : std::initializer_list<QWidget *>{nameLabel, nameChooser, kindLabel,
                                                       kindChooser, unreadable, closeButton})
        w->show();

    sheet = new QWidget(window);
    sheet->setAutoFillBackground(true);
    QPalette pal = sheet->palette();
    pal.setColor(QPalette::Window, Qt::white);
    sheet->setPalette(pal);
    // Over the clock and the quiz panel; it starts below the bar, so the
    // bar's tabs stay within reach.
    sheet->raise();
    sheet->hide();
    sheet->setAccessibleName(QStringLiteral(u"記録"));

    chart = new QChart;
    chart->legend()->hide();
    chart->setTitle(QStringLiteral(u"点数のうつりかわり（点）"));
    chart->setTitleFont(japaneseFont(kSheetPoints));
    line = new QLineSeries;
    dots = new QScatterSeries;
    dots->setMarkerSize(14);
    chart->addSeries(line);
    chart->addSeries(dots);
    timeAxis = new QDateTimeAxis;
    timeAxis->setFormat(QStringLiteral("M/d"));
    timeAxis->setLabelsFont(japaneseFont(kAxisPoints));
    scoreAxis = new QValueAxis;
    scoreAxis->setRange(0, 100);
    scoreAxis->setTickCount(6);
    scoreAxis->setLabelFormat(QStringLiteral("%d"));
    scoreAxis->setLabelsFont(japaneseFont(kAxisPoints));
    chart->addAxis(timeAxis, Qt::AlignBottom);
    chart->addAxis(scoreAxis, Qt::AlignLeft);
    for (QXYSeries *s : {static_cast<QXYSeries *>(line), static_cast<QXYSeries *>(dots)}) {
        s->attachAxis(timeAxis);
        s->attachAxis(scoreAxis);
    }
    chartView = new QChartView(chart, sheet);
    chartView->setRenderHint(QPainter::Antialiasing);
    // The chart is there to be looked at. Qt Charts' view also crashes on a
    // press that comes while another button holds it (a child's second
    // finger, a press beside it), so it takes no pointer at all, and no
    // keyboard focus from the controls either.
    chartView->setAttribute(Qt::WA_TransparentForMouseEvents);
    chartView->setFocusPolicy(Qt::NoFocus);
    chartView->setAccessibleName(QStringLiteral(u"点数のうつりかわり"));

    table = new QTableWidget(0, 7, sheet);
    table->setHorizontalHeaderLabels({QStringLiteral(u"日付"), QStringLiteral(u"時刻"),
                                      QStringLiteral(u"なまえ"), QStringLiteral(u"問題"),
                                      QStringLiteral(u"正解"), QStringLiteral(u"点数"),
                                      QStringLiteral(u"ヒント")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAccessibleName(QStringLiteral(u"記録の表"));
    table->verticalHeader()->hide();
    setFontPoints(table, kSheetPoints);
    table->horizontalHeader()->setFont(japaneseFont(kSheetPoints));

    auto *layout = new QHBoxLayout(sheet);
    layout->addWidget(chartView, 3);
    layout->addWidget(table, 2);

    connect(nameChooser, &QComboBox::currentIndexChanged, this, [this] {
        if (filling)
            return;
        fillKinds();
        showChoice();
    });
    connect(kindChooser, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling)
            showChoice();
    });
    connect(closeButton, &QPushButton::clicked, this, &RecordsView::closeAsked);
}

std::optional<QString> RecordsView::chosenName() const {
    const QVariant v = nameChooser->currentData();
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

std::optional<RunKind> RecordsView::chosenKind() const {
    const QVariant v = kindChooser->currentData();
    if (!v.isValid())
        return std::nullopt;
    const int code = v.toInt();
    return RunKind{static_cast<QuizTask>(code / 8), code % 8 - 1};
}

void RecordsView::reload() {
    const RunRecordsFile file = readRunRecordsFile(runRecordsPath());
    records = file.read.records;
    const int damaged = file.read.damaged;
    unreadable->setText(file.error    ? QStringLiteral(u"記録を読めません")
                        : damaged > 0 ? QStringLiteral(u"読めない行: %1").arg(damaged)
                                      : QString());

    const std::optional<QString> name = chosenName();
    filling = true;
    nameChooser->clear();
    nameChooser->addItem(kEverybody);
    for (const QString &n : namesIn(records))
        nameChooser->addItem(shownName(n), n);
    // Kept where the file still has the child; everybody otherwise.
    const int at = name ? nameChooser->findData(*name) : -1;
    nameChooser->setCurrentIndex(std::max(at, 0));
    filling = false;
    fillKinds();
    showChoice();
}

void RecordsView::fillKinds() {
    const std::optional<RunKind> kept = chosenKind();
    const std::optional<QString> name = chosenName();
    QList<RunRecord> mine;
    for (const RunRecord &r : records) {
        if (!name || r.name == *name)
            mine.append(r);
    }
    filling = true;
    kindChooser->clear();
    for (const RunKind &k : kindsIn(mine))
        kindChooser->addItem(runKindText(k), static_cast<int>(k.task) * 8 + k.type + 1);
    // The kind chosen before, else the kind of the child's last run.
    int at = -1;
    if (kept)
        at = kindChooser->findData(static_cast<int>(kept->task) * 8 + kept->type + 1);
    if (at < 0 && !mine.isEmpty()) {
        const RunKind last = kindOf(mine.last());
        at = kindChooser->findData(static_cast<int>(last.task) * 8 + last.type + 1);
    }
    kindChooser->setCurrentIndex(at);
    filling = false;
}

void RecordsView::showChoice() {
    const std::optional<RunKind> kind = chosenKind();
    const QList<RunRecord> chosen =
        kind ? recordsOf(records, chosenName(), *kind) : QList<RunRecord>();

    const QList<QPointF> points = scorePoints(chosen);
    line->replace(points);
    dots->replace(points);
    if (points.isEmpty()) {
        const QDateTime now = QDateTime::currentDateTime();
        timeAxis->setRange(now.addDays(-7), now);
    } else {
        QDateTime first = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(points.first().x()));
        QDateTime last = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(points.last().x()));
        // One run, or runs of one day, still get a day's width.
        if (first.secsTo(last) < 24 * 3600) {
            first = first.addSecs(-12 * 3600);
            last = last.addSecs(12 * 3600);
        }
        timeAxis->setRange(first, last);
        timeAxis->setFormat(first.daysTo(last) <= 2 ? QStringLiteral("M/d H:mm")
                                                    : QStringLiteral("M/d"));
    }

    // The last runs, newest first.
    const qsizetype rows = std::min<qsizetype>(chosen.size(), kTableRows);
    table->setRowCount(static_cast<int>(rows));
    for (qsizetype i = 0; i < rows; ++i) {
        const RunRecord &r = chosen[chosen.size() - 1 - i];
        const int hints = std::accumulate(r.hints.begin(), r.hints.end(), 0);
        const QString cells[] = {
            r.when.date().toString(QStringLiteral("yyyy-MM-dd")),
            r.when.time().toString(QStringLiteral("HH:mm")),
            shownName(r.name),
            runKindText(kindOf(r)),
            QStringLiteral("%1/%2").arg(r.sei).arg(r.mon),
            QString::number(r.score),
            QString::number(hints),
        };
        for (int c = 0; c < 7; ++c)
            table->setItem(static_cast<int>(i), c, new QTableWidgetItem(cells[c]));
    }
    table->resizeColumnsToContents();
}

void RecordsView::show(QRect area) {
    sheet->setGeometry(area);
    sheet->show();
}

void RecordsView::hide() {
    sheet->hide();
}
