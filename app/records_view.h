// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/run_records.h"

#include <QObject>
#include <QRect>

#include <optional>

class QChart;
class QChartView;
class QComboBox;
class QDateTimeAxis;
class MissedTimesView;
class QLabel;
class QLineSeries;
class QPushButton;
class QScatterSeries;
class QTableWidget;
class QValueAxis;
class QWidget;

// The 記録 tab: the choice of a child and a kind of problem on the tab itself,
// and below the bar a sheet with the scores over time and the last runs. Made
// only when the tab is first chosen, so that a clock that never shows it pays
// nothing for it.
class RecordsView : public QObject {
    Q_OBJECT
public:
    // The choosers go on `tab`; the sheet on `window`, over everything else.
    RecordsView(QWidget *tab, QWidget *window);

    // Reads the records file again and shows the choice made, kept where the
    // file still has it.
    void reload();
    // The sheet over `area` of the window, or hidden.
    void show(QRect area);
    void hide();

    // The runs the table lists at most.
    static constexpr int kTableRows = 50;

    QComboBox *nameChooser = nullptr; // "みんな", then every name in the file
    QComboBox *kindChooser = nullptr; // the kinds the chosen child's runs have
    QLabel *unreadable = nullptr;     // "読めない行: N" when rows were skipped
    QPushButton *closeButton = nullptr;
    QWidget *sheet = nullptr;
    QChartView *chartView = nullptr;
    QChart *chart = nullptr;
    QLineSeries *line = nullptr;
    QScatterSeries *dots = nullptr;
    QTableWidget *table = nullptr;
    MissedTimesView *missedTimes = nullptr; // under the table

signals:
    void closeAsked();

private:
    // The child chosen: nothing for everybody.
    std::optional<QString> chosenName() const;
    std::optional<RunKind> chosenKind() const;
    void fillKinds();
    void showChoice();

    QDateTimeAxis *timeAxis = nullptr;
    QValueAxis *scoreAxis = nullptr;
    QList<RunRecord> records;
    bool filling = false;
};
