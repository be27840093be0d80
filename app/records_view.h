// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/records_module.h"
#include "quiz/run_records.h"

#include <QGraphicsItem>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPen>
#include <QRect>
#include <QSet>
#include <QVariant>

#include <optional>

class QChart;
class QChartView;
class QComboBox;
class QDateTimeAxis;
class MissedTimesView;
class QLabel;
class QLineSeries;
class QPushButton;
class QTableWidget;
class QTimer;
class QValueAxis;
class QWidget;
class RunRecordsLoader;
struct RunRecordsEnd;

// The chart's score lines and their dots, drawn as the chart's own line series
// draw them (in the series' order, each line with its dots over it, clipped
// to the plot area), but once into a kept picture that later paints lay over,
// with wide solid lines drawn without antialiasing and the dots laid over from
// stamps. The series keep the points, the colours for the legend and the
// axes; they draw nothing themselves.
class ScoreLines : public QGraphicsItem {
public:
    struct Line {
        QLineSeries *series = nullptr;
        QPen pen;
        qreal dotRadius = 0; // no dots
    };

    explicit ScoreLines(QChart *chart);

    void setLines(QList<Line> shown);
    const QList<Line> &shown() const { return lines; }
    // The plot area moved: drawn again there.
    void moved();

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    // Above the chart's grid, shades and axes, below its legend.
    static constexpr qreal kOverAxes = 4;
    // A dot is the same disc wherever it falls but for where its centre lies
    // within a pixel: each of kStampPlaces x kStampPlaces places is drawn once
    // and laid over after, within a sixteenth of a pixel of the dot's place.
    static constexpr int kStampPlaces = 8;

    // Where the lines fall: the plot area, the scale to device pixels and the
    // place within a pixel.
    struct Placing {
        QRectF area;
        QPointF scale;
        QPointF withinPixel;
        friend bool operator==(const Placing &, const Placing &) = default;
    };
    // The stamps of one colour's dots, in the picture's pixels.
    struct Stamps {
        qreal radius = 0;
        QList<QImage> images; // by place within a pixel, drawn when first needed
    };

    Placing placing(const QTransform &device) const;
    // Into the kept picture, the dots are laid over from stamps.
    void draw(QPainter *painter, bool intoPicture);
    void stampDots(QPainter *painter, const QList<QPointF> &at, const QColor &colour, qreal radius);

    QChart *chart;
    QList<Line> lines;
    // The lines as last drawn, in device pixels, and where they fell then.
    QImage picture;
    Placing pictureFor;
    QHash<QRgb, Stamps> stamps;
};

// The 記録 tab: the choice of a child and a kind of problem on the tab itself,
// and below the bar a sheet with the scores over time and the last runs. Made
// only when the tab is first chosen, in the records module, so that a clock
// that never shows it pays nothing for it. The file is read on a thread of
// its own; the sheet fills as its rows come in.
class RecordsView : public RecordsSheet {
    Q_OBJECT
public:
    // The choosers go on `tab`; the sheet on `window`, over everything else.
    RecordsView(QWidget *tab, QWidget *window);
    ~RecordsView() override;

    void reload() override;
    void show(QRect area) override;
    void hide() override;
    bool isReading() const override;
    QPushButton *closer() const override { return closeButton; }

    // The runs the table lists at most.
    static constexpr int kTableRows = 50;
    // The table's columns: the run, then its hints by kind.
    static constexpr int kHintColumn = 6;
    static constexpr int kColumns = kHintColumn + kHintKindCount;

    QComboBox *nameChooser = nullptr; // "みんな", then every name in the file
    QComboBox *kindChooser = nullptr; // "すべて", then the kinds the chosen child's runs have
    QLabel *unreadable = nullptr;     // "読めない行: N" when rows were skipped
    QPushButton *closeButton = nullptr;
    QWidget *sheet = nullptr;
    QLabel *notice = nullptr;    // the reading under way, and the older runs left out
    QLabel *noRecords = nullptr; // over the chart when the choice has no runs
    QChartView *chartView = nullptr;
    QChart *chart = nullptr;
    // One line a child, in the order of the names; under "みんな" the class's
    // average of each day follows them.
    QList<QLineSeries *> lines;
    QLineSeries *average = nullptr;
    ScoreLines *scoreLines = nullptr; // what draws them
    QTableWidget *table = nullptr;
    MissedTimesView *missedTimes = nullptr; // under the table

private:
    // The child chosen: nothing for everybody.
    std::optional<QString> chosenName() const;
    // The kind chosen: nothing for all of them.
    std::optional<RunKind> chosenKind() const;
    void rowsRead(const QList<RunRecord> &rows);
    void readingEnded(const RunRecordsEnd &end);
    void showRowsRead();
    void fillNames();
    void fillKinds();
    void showChoice();
    void showChart(const QList<RunRecord> &chosen, bool everybody);
    void showTable(const QList<RunRecord> &chosen);
    void layOut();
    QLineSeries *newLine(const QString &name, const QList<QPointF> &points);

    RunRecordsLoader *loader = nullptr;
    QTimer *refresh = nullptr;
    bool namesChanged = false;
    QDateTimeAxis *timeAxis = nullptr;
    QValueAxis *scoreAxis = nullptr;
    QList<RunRecord> records;
    QSet<QString> names;
    // The choice to keep, as last made or shown: nobody is everybody, no kind
    // the kind of the child's last run.
    std::optional<QString> wantedName;
    QVariant wantedKind;
    // A new reading keeps the runs shown until its first rows come.
    bool replaceOnNextRows = false;
    bool olderLeftOut = false;
    bool filling = false;
    // The sheet's measures follow the screen as the quiz panel's do.
    qreal scale = 1;
};
