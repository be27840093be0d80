// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/problem_records.h"
#include "quiz/run_records.h"

#include <QFutureWatcher>
#include <QWidget>

#include <optional>

class QLabel;
class QTableWidget;

// 「まちがえやすい時刻」 on the 記録 tab: for the child and the kind chosen there,
// the kinds of time and the mistakes missed most, from Tlog-problems.csv.
class MissedTimesView : public QWidget {
    Q_OBJECT
public:
    explicit MissedTimesView(QWidget *parent);
    // Waits for a reading under way: it reads into this view.
    ~MissedTimesView() override;

    // Reads the problems files again, away from the window's thread, and then
    // shows the choice made last.
    void reload();
    // From reload() until what it read is shown.
    bool reading() const { return pending; }
    // The problems of one child (everybody with no name) and one kind (every
    // kind with none).
    void choose(const std::optional<QString> &name, const std::optional<RunKind> &kind);

    QLabel *heading = nullptr;
    QLabel *note = nullptr; // when there is nothing to count
    QTableWidget *table = nullptr;

private:
    void show();

    QList<ProblemRecord> records;
    bool unreadable = false;
    std::optional<QString> chosenName;
    std::optional<RunKind> chosenKind;
    QFutureWatcher<ProblemRecordsFile> watcher;
    bool pending = false;
};
