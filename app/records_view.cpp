// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/records_view.h"

#include "storage/class_folder.h"

#include "app/missed_times_view.h"

#include "platform/fonts.h"
#include "platform/screen.h"
#include "quiz/run_records_loader.h"
#include "storage/settings_file.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QGraphicsItem>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

// Read from the back of a classroom.
constexpr int kChooserPoints = 12;
constexpr int kSheetPoints = 16;
constexpr int kAxisPoints = 14;
constexpr int kLegendPoints = 13;
// Dots on a line only while they can be told apart.
constexpr qsizetype kMostDots = 400;
// A child's line is drawn without antialiasing from this width in device
// pixels: the steps along its edges are then a third of its width or less,
// while antialiasing a class's lines (25 of hundreds of long segments each)
// costs four times as much as drawing them.
constexpr qreal kAliasedFromPixels = 3;
// A long name is cut in the table and shown whole in its tip.
constexpr int kNameColumnLetters = 7;

const QString kEverybody = QStringLiteral(u"みんな");
const QString kAllKinds = QStringLiteral(u"すべて");
const QString kNoName = QStringLiteral(u"（なまえなし）");

QString shownName(const QString &name) {
    return name.isEmpty() ? kNoName : name;
}

int kindCode(RunKind k) {
    return static_cast<int>(k.task) * 8 + k.type + 1;
}

// The quiz panel's unit on this screen, against the 1080-line screen's.
qreal screenScale() {
    return defaultSettings(screenSize()).msize / 10.0;
}

} // namespace

ScoreLines::ScoreLines(QChart *chart)
    : QGraphicsItem(chart)
    , chart(chart) {
    // Over the axes and the grid, as the series are.
    setZValue(kOverAxes);
}

void ScoreLines::setLines(QList<Line> shown) {
    lines = std::move(shown);
    picture = QImage();
    moved();
}

void ScoreLines::moved() {
    prepareGeometryChange();
    update();
}

ScoreLines::Placing ScoreLines::placing(const QTransform &device) const {
    Placing now;
    now.area = chart->plotArea();
    now.scale = {device.m11(), device.m22()};
    now.withinPixel = {device.dx() - std::floor(device.dx()),
                       device.dy() - std::floor(device.dy())};
    return now;
}

// Everything is drawn within the plot area widened to whole pixels.
QRectF ScoreLines::boundingRect() const {
    return chart->plotArea().adjusted(-1, -1, 1, 1);
}

void ScoreLines::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    const QTransform world = painter->worldTransform();
    const QTransform device = painter->deviceTransform();
    if (device.type() > QTransform::TxScale) {
        draw(painter, false);
        return;
    }
    // The picture is kept while the lines and the plot area stay (the axes'
    // ranges change only with the lines), for the same scale and the same
    // place within a pixel; a whole pixel further it is laid over there.
    const Placing now = placing(device);
    const QRect pixels = device.mapRect(boundingRect()).toAlignedRect();
    if (pixels.isEmpty())
        return;
    if (picture.isNull() || picture.size() != pixels.size() || now != pictureFor) {
        picture = QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHints(painter->renderHints());
        p.setTransform(device * QTransform::fromTranslate(-pixels.x(), -pixels.y()));
        draw(&p, true);
        pictureFor = now;
    }
    // Laid over pixel for pixel: the painter's own mapping to its device
    // (a redirection, the screen's pixel ratio) is undone.
    const QTransform toDevice = world.inverted() * device;
    painter->save();
    painter->setWorldTransform(QTransform::fromTranslate(pixels.x(), pixels.y()) *
                               toDevice.inverted());
    painter->drawImage(QPointF(0, 0), picture);
    painter->restore();
}

void ScoreLines::draw(QPainter *painter, bool intoPicture) {
    const QRectF area = chart->plotArea();
    // The plot area widened to whole pixels, so that a line along its edge is
    // drawn whole, and never wider than that; the dots on its edges are cut
    // there too.
    const auto fraction = [](qreal v) { return v - std::floor(v); };
    const qreal x1 = fraction(area.x());
    const qreal y1 = fraction(area.y());
    const qreal x2 = fraction(area.width() + 0.5);
    const qreal y2 = fraction(area.height() + 0.5);
    const QRectF clip = area.adjusted(-x1, -y1, std::max(x1, x2), std::max(y1, y2));
    const bool smooth = painter->testRenderHint(QPainter::Antialiasing);
    const qreal toDevice = std::sqrt(std::abs(painter->deviceTransform().determinant()));
    QList<QPointF> at;
    for (const Line &l : std::as_const(lines)) {
        const QList<QPointF> points = l.series->points();
        at.clear();
        at.reserve(points.size());
        for (const QPointF &p : points)
            at.append(chart->mapToPosition(p, l.series));
        painter->save();
        painter->setClipRect(clip);
        painter->setPen(l.pen);
        painter->setBrush(Qt::NoBrush);
        if (l.pen.style() != Qt::SolidLine) {
            // A pattern runs on over the points only along one path.
            QPainterPath path;
            if (!at.isEmpty())
                path.moveTo(at.first());
            for (qsizetype i = 1; i < at.size(); ++i)
                path.lineTo(at[i]);
            painter->drawPath(path);
        } else {
            painter->setRenderHint(QPainter::Antialiasing,
                                   smooth && l.pen.widthF() * toDevice < kAliasedFromPixels);
            for (qsizetype i = 1; i < at.size(); ++i)
                painter->drawLine(at[i - 1], at[i]);
        }
        if (l.dotRadius > 0) {
            painter->setRenderHint(QPainter::Antialiasing, smooth);
            painter->setPen(Qt::NoPen);
            painter->setBrush(l.pen.color());
            if (intoPicture && smooth) {
                stampDots(painter, at, l.pen.color(), l.dotRadius);
            } else {
                for (const QPointF &p : std::as_const(at))
                    painter->drawEllipse(p, l.dotRadius, l.dotRadius);
            }
        }
        painter->restore();
    }
}

void ScoreLines::stampDots(QPainter *painter, const QList<QPointF> &at, const QColor &colour,
                           qreal radius) {
    // The picture's painter maps to its pixels by a scale and a shift only.
    const QTransform toPixels = painter->transform();
    const qreal r = radius * toPixels.m11();
    Stamps &set = stamps[colour.rgba()];
    if (set.radius != r) {
        set.radius = r;
        set.images = QList<QImage>(kStampPlaces * kStampPlaces);
    }
    // The disc's centre is `reach` pixels into its stamp, and a fraction more.
    const int reach = static_cast<int>(std::ceil(r)) + 1;
    painter->save();
    painter->resetTransform();
    for (const QPointF &p : at) {
        const QPointF d = toPixels.map(p);
        int x = static_cast<int>(std::floor(d.x()));
        int y = static_cast<int>(std::floor(d.y()));
        int fx = static_cast<int>(std::lround((d.x() - x) * kStampPlaces));
        int fy = static_cast<int>(std::lround((d.y() - y) * kStampPlaces));
        if (fx == kStampPlaces) {
            fx = 0;
            ++x;
        }
        if (fy == kStampPlaces) {
            fy = 0;
            ++y;
        }
        QImage &stamp = set.images[fy * kStampPlaces + fx];
        if (stamp.isNull()) {
            stamp = QImage(2 * reach + 2, 2 * reach + 2, QImage::Format_ARGB32_Premultiplied);
            stamp.fill(Qt::transparent);
            QPainter s(&stamp);
            s.setRenderHint(QPainter::Antialiasing);
            s.setPen(Qt::NoPen);
            s.setBrush(colour);
            s.drawEllipse(QPointF(reach + static_cast<qreal>(fx) / kStampPlaces,
                                  reach + static_cast<qreal>(fy) / kStampPlaces),
                          r, r);
        }
        painter->drawImage(QPoint(x - reach, y - reach), stamp);
    }
    painter->restore();
}

RecordsView::RecordsView(QWidget *tab, QWidget *window)
    : scale(screenScale()) {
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

    const auto points = [this](int p) { return static_cast<int>(std::lround(p * scale)); };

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

    notice = new QLabel(sheet);
    notice->setFont(japaneseFont(points(kSheetPoints)));
    // Its line stays, one line high, when it says nothing, so that the chart
    // keeps its place and size as a reading starts and ends and is not drawn
    // again for it.
    notice->setText(QStringLiteral(u"きろくを よんでいます…"));
    notice->setFixedHeight(notice->sizeHint().height());
    notice->clear();
    QSizePolicy keepsLine = notice->sizePolicy();
    keepsLine.setRetainSizeWhenHidden(true);
    notice->setSizePolicy(keepsLine);

    chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(japaneseFont(points(kLegendPoints)));
    chart->legend()->hide();
    chart->setTitle(QStringLiteral(u"点数のうつりかわり（点）"));
    chart->setTitleFont(japaneseFont(points(kSheetPoints)));
    timeAxis = new QDateTimeAxis;
    timeAxis->setFormat(QStringLiteral("M/d"));
    timeAxis->setLabelsFont(japaneseFont(points(kAxisPoints)));
    scoreAxis = new QValueAxis;
    scoreAxis->setRange(0, 100);
    scoreAxis->setTickCount(6);
    scoreAxis->setLabelFormat(QStringLiteral("%d"));
    scoreAxis->setLabelsFont(japaneseFont(points(kAxisPoints)));
    chart->addAxis(timeAxis, Qt::AlignBottom);
    chart->addAxis(scoreAxis, Qt::AlignLeft);
    scoreLines = new ScoreLines(chart);
    connect(chart, &QChart::plotAreaChanged, this, [this] { scoreLines->moved(); });
    chartView = new QChartView(chart, sheet);
    chartView->setRenderHint(QPainter::Antialiasing);
    // The chart is there to be looked at. Qt Charts' view also crashes on a
    // press that comes while another button holds it (a child's second
    // finger, a press beside it), so it takes no pointer at all, and no
    // keyboard focus from the controls either.
    chartView->setAttribute(Qt::WA_TransparentForMouseEvents);
    chartView->setFocusPolicy(Qt::NoFocus);
    chartView->setAccessibleName(QStringLiteral(u"点数のうつりかわり"));

    noRecords = new QLabel(QStringLiteral(u"まだ きろくが ありません"), chartView);
    noRecords->setFont(japaneseFont(points(kSheetPoints + 4)));
    noRecords->setAlignment(Qt::AlignCenter);
    noRecords->setAttribute(Qt::WA_TransparentForMouseEvents);
    noRecords->hide();
    auto *over = new QVBoxLayout(chartView);
    over->addWidget(noRecords);

    table = new QTableWidget(0, kColumns, sheet);
    QStringList headers{QStringLiteral(u"日付"), QStringLiteral(u"時刻"), QStringLiteral(u"なまえ"),
                        QStringLiteral(u"問題"), QStringLiteral(u"正解"), QStringLiteral(u"点数")};
    // The hints by kind, each under the word its hint starts from.
    headers << QStringLiteral(u"ヒント\nまだ") << QStringLiteral(u"ヒント\n数字")
            << QStringLiteral(u"ヒント\n反対") << QStringLiteral(u"ヒント\nあいだ");
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAccessibleName(QStringLiteral(u"記録の表"));
    table->verticalHeader()->hide();
    table->setFont(japaneseFont(points(kSheetPoints)));
    table->horizontalHeader()->setFont(japaneseFont(points(kSheetPoints)));
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    table->setWordWrap(false);
    // Rows as tall as their text at the text's size.
    table->verticalHeader()->setDefaultSectionSize(QFontMetrics(table->font()).height() * 3 / 2);
    table->setTextElideMode(Qt::ElideRight);

    auto *side = new QVBoxLayout;
    side->addWidget(table, 3);
    side->addWidget(missedTimes = new MissedTimesView(sheet), 2);
    auto *columns = new QHBoxLayout;
    columns->addWidget(chartView, 1);
    columns->addLayout(side, 0);
    auto *layout = new QVBoxLayout(sheet);
    layout->addWidget(notice, 0);
    layout->addLayout(columns, 1);

    refresh = new QTimer(this);
    refresh->setSingleShot(true);
    refresh->setInterval(150);
    connect(refresh, &QTimer::timeout, this, [this] {
        if (isReading())
            showRowsRead();
    });

    loader = new RunRecordsLoader(this);
    connect(loader, &RunRecordsLoader::rowsRead, this, &RecordsView::rowsRead);
    connect(loader, &RunRecordsLoader::finished, this, &RecordsView::readingEnded);

    // A choice made stays over the batches of a reading and over the next
    // readings, as far as the file still has it.
    connect(nameChooser, &QComboBox::currentIndexChanged, this, [this] {
        if (filling)
            return;
        wantedName = chosenName();
        fillKinds();
        showChoice();
    });
    connect(kindChooser, &QComboBox::currentIndexChanged, this, [this] {
        if (filling)
            return;
        wantedKind = kindChooser->currentData();
        showChoice();
    });
    connect(closeButton, &QPushButton::clicked, this, &RecordsView::closeAsked);
}

// The reading is stopped and waited for before the view it reports to goes.
RecordsView::~RecordsView() {
    loader->stop();
}

std::optional<QString> RecordsView::chosenName() const {
    const QVariant v = nameChooser->currentData();
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

std::optional<RunKind> RecordsView::chosenKind() const {
    const QVariant v = kindChooser->currentData();
    if (!v.isValid() || v.toInt() < 0)
        return std::nullopt;
    const int code = v.toInt();
    return RunKind{static_cast<QuizTask>(code / 8), code % 8 - 1};
}

bool RecordsView::isReading() const {
    return loader->reading() || missedTimes->reading();
}

void RecordsView::reload() {
    // What is shown stays over the new reading, chosen or not.
    wantedName = chosenName();
    if (kindChooser->currentIndex() >= 0)
        wantedKind = kindChooser->currentData();
    replaceOnNextRows = true;
    notice->setText(QStringLiteral(u"きろくを よんでいます…"));
    notice->show();
    loader->start(recordsFilePaths(QString::fromLatin1(kRunRecordsName)));
    missedTimes->reload();
}

void RecordsView::rowsRead(const QList<RunRecord> &rows) {
    if (replaceOnNextRows) {
        records.clear();
        names.clear();
        replaceOnNextRows = false;
    }
    records.append(rows);
    bool newName = false;
    for (const RunRecord &r : rows) {
        if (!names.contains(r.name)) {
            names.insert(r.name);
            newName = true;
        }
    }
    if (newName || nameChooser->count() == 0)
        namesChanged = true;
    // The first rows show at once; later ones every so often, since each
    // showing draws the chart again.
    if (!refresh->isActive()) {
        showRowsRead();
        refresh->start();
    }
}

void RecordsView::showRowsRead() {
    if (namesChanged)
        fillNames();
    namesChanged = false;
    fillKinds();
    showChoice();
}

void RecordsView::readingEnded(const RunRecordsEnd &end) {
    if (replaceOnNextRows) {
        // The file has no rows (any more).
        records.clear();
        names.clear();
        replaceOnNextRows = false;
        namesChanged = true;
    }
    refresh->stop();
    showRowsRead();
    olderLeftOut = end.olderLeftOut;
    unreadable->setText(end.error         ? QStringLiteral(u"記録を読めません")
                        : end.damaged > 0 ? QStringLiteral(u"読めない行: %1").arg(end.damaged)
                                          : QString());
    // The runs left out of a long file are its oldest; the newest are shown.
    notice->setText(olderLeftOut ? QStringLiteral(u"古い記録は ひょうじしていません") : QString());
    notice->setVisible(olderLeftOut);
}

void RecordsView::fillNames() {
    const std::optional<QString> name = wantedName;
    filling = true;
    nameChooser->clear();
    nameChooser->addItem(kEverybody);
    for (const QString &n : namesInOrder(QList<QString>(names.cbegin(), names.cend())))
        nameChooser->addItem(shownName(n), n);
    // Kept where the file still has the child; everybody otherwise.
    const int at = name ? nameChooser->findData(*name) : -1;
    nameChooser->setCurrentIndex(std::max(at, 0));
    filling = false;
}

void RecordsView::fillKinds() {
    const QVariant kept = wantedKind;
    const std::optional<QString> name = chosenName();
    const QList<RunRecord> mine = name ? recordsOf(records, name, std::nullopt) : records;
    const QList<RunKind> kinds = kindsIn(mine);
    filling = true;
    kindChooser->clear();
    if (!kinds.isEmpty())
        kindChooser->addItem(kAllKinds, -1);
    for (const RunKind &k : kinds)
        kindChooser->addItem(runKindText(k), kindCode(k));
    // The kind chosen before, else the kind of the child's last run.
    int at = kept.isValid() ? kindChooser->findData(kept) : -1;
    if (at < 0 && !mine.isEmpty())
        at = kindChooser->findData(kindCode(kindOf(mine.last())));
    kindChooser->setCurrentIndex(at);
    filling = false;
}

void RecordsView::showChoice() {
    const std::optional<QString> name = chosenName();
    const QList<RunRecord> chosen = kindChooser->currentIndex() >= 0
                                        ? recordsOf(records, name, chosenKind())
                                        : QList<RunRecord>();
    showChart(chosen, !name);
    showTable(chosen);
    missedTimes->choose(name, chosenKind());
    layOut();
}

QLineSeries *RecordsView::newLine(const QString &name, const QList<QPointF> &points) {
    auto *s = new QLineSeries;
    s->setName(name);
    s->replace(points);
    s->setPointsVisible(points.size() <= kMostDots);
    s->setMarkerSize(10 * scale);
    // The chart's theme colours a line as it is added, and only one whose pen
    // was not set: the width comes after.
    chart->addSeries(s);
    QPen pen = s->pen();
    pen.setWidthF(2 * scale);
    s->setPen(pen);
    s->attachAxis(timeAxis);
    s->attachAxis(scoreAxis);
    return s;
}

void RecordsView::showChart(const QList<RunRecord> &chosen, bool everybody) {
    chart->removeAllSeries();
    lines.clear();
    average = nullptr;
    QList<QString> order;
    if (everybody) {
        QList<QString> present;
        QSet<QString> seen;
        for (const RunRecord &r : chosen) {
            if (!seen.contains(r.name)) {
                seen.insert(r.name);
                present.append(r.name);
            }
        }
        order = namesInOrder(present);
    } else if (!chosen.isEmpty()) {
        order = {chosen.first().name};
    }
    QDateTime first;
    QDateTime last;
    for (const QString &n : order) {
        const QList<QPointF> points =
            scorePoints(everybody ? recordsOf(chosen, n, std::nullopt) : chosen);
        lines.append(newLine(shownName(n), points));
    }
    if (everybody && !chosen.isEmpty()) {
        average = newLine(QStringLiteral(u"クラスの へいきん"), dailyAverages(chosen));
        QPen pen(Qt::black);
        pen.setWidthF(3 * scale);
        pen.setStyle(Qt::DashLine);
        average->setPen(pen);
    }
    // The lines are drawn by scoreLines with the pens and dots the series
    // were given; the series keep their colours for the legend.
    QList<ScoreLines::Line> drawn;
    for (QLineSeries *s : std::as_const(lines))
        drawn.append({s, s->pen(), s->pointsVisible() ? s->markerSize() : 0});
    if (average)
        drawn.append(
            {average, average->pen(), average->pointsVisible() ? average->markerSize() : 0});
    for (const ScoreLines::Line &l : std::as_const(drawn)) {
        QPen none = l.pen;
        none.setStyle(Qt::NoPen);
        l.series->setPen(none);
        l.series->setPointsVisible(false);
    }
    scoreLines->setLines(drawn);
    chart->legend()->setVisible(everybody && !chosen.isEmpty());
    noRecords->setVisible(chosen.isEmpty());

    if (chosen.isEmpty()) {
        const QDateTime now = QDateTime::currentDateTime();
        timeAxis->setRange(now.addDays(-7), now);
        timeAxis->setFormat(QStringLiteral("M/d"));
        return;
    }
    const auto [earliest, latest] =
        std::minmax_element(chosen.begin(), chosen.end(),
                            [](const RunRecord &a, const RunRecord &b) { return a.when < b.when; });
    first = earliest->when;
    last = latest->when;
    const bool years = first.date().year() != last.date().year();
    // One run, or runs of one day, still get a day's width; the first and
    // the last dots stay clear of the chart's edges.
    const qint64 margin = std::max<qint64>(first.secsTo(last) / 20, 12 * 3600);
    first = first.addSecs(-margin);
    last = last.addSecs(margin);
    timeAxis->setRange(first, last);
    timeAxis->setFormat(years                     ? QStringLiteral("yyyy/M/d")
                        : first.daysTo(last) <= 2 ? QStringLiteral("M/d H:mm")
                                                  : QStringLiteral("M/d"));
}

void RecordsView::showTable(const QList<RunRecord> &chosen) {
    const QList<RunRecord> newest = newestFirst(chosen, kTableRows);
    const bool years = spansYears(chosen);
    table->setRowCount(static_cast<int>(newest.size()));
    for (qsizetype i = 0; i < newest.size(); ++i) {
        const RunRecord &r = newest[i];
        QStringList cells = {
            runDateText(r.when.date(), years),
            r.when.time().toString(QStringLiteral("H:mm")),
            shownName(r.name),
            runKindText(kindOf(r)),
            QStringLiteral("%1/%2").arg(r.sei).arg(r.mon),
            QString::number(r.score),
        };
        for (const std::int32_t n : r.hints)
            cells << QString::number(n);
        for (int c = 0; c < kColumns; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            if (c == 2)
                item->setToolTip(cells[c]);
            if (c >= 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table->setItem(static_cast<int>(i), c, item);
        }
    }
}

void RecordsView::layOut() {
    table->resizeColumnsToContents();
    const int nameWidth =
        QFontMetrics(table->font()).horizontalAdvance(QStringLiteral(u"あ")) * kNameColumnLetters;
    if (table->columnWidth(2) > nameWidth)
        table->setColumnWidth(2, nameWidth);
    // The table as wide as its columns, with room for its scroll bar; the
    // chart takes the rest of the sheet.
    int width = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < kColumns; ++c)
        width += table->columnWidth(c);
    table->setFixedWidth(width);
    // Laid out now, the chart's plot area too, so that the chart is drawn
    // once at its new size rather than once before and once after.
    sheet->layout()->activate();
    if (QGraphicsLayout *inner = chart->layout())
        inner->activate();
}

void RecordsView::show(QRect area) {
    sheet->setGeometry(area);
    sheet->show();
    layOut();
}

void RecordsView::hide() {
    sheet->hide();
}

// The records module's entry (app/records_module.h).
extern "C" Q_DECL_EXPORT RecordsSheet *qelvo_records_sheet(QWidget *tab, QWidget *window) {
    return new RecordsView(tab, window);
}
