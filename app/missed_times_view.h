// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/problem_records.h"
#include "quiz/run_records.h"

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

    // Reads the problems file again.
    void reload();
    // The problems of one child (everybody with no name) and one kind (every
    // kind with none).
    void choose(const std::optional<QString> &name, const std::optional<RunKind> &kind);

    QLabel *heading = nullptr;
    QLabel *note = nullptr; // when there is nothing to count
    QTableWidget *table = nullptr;

private:
    QList<ProblemRecord> records;
    bool unreadable = false;
};
