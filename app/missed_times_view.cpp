// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/missed_times_view.h"

#include "platform/fonts.h"
#include "quiz/missed_times.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// As the records' table beside it.
constexpr int kPoints = 16;

} // namespace

// Builds an empty table and reads nothing: rows come only through show(), which runs when a
// reading ends or the choice changes.
MissedTimesView::MissedTimesView(QWidget *parent)
    : QWidget(parent) {
    heading = new QLabel(QStringLiteral(u"まちがえやすい時刻"), this);
    heading->setFont(japaneseFont(kPoints));
    note = new QLabel(this);
    note->setFont(japaneseFont(kPoints));
    table = new QTableWidget(0, 3, this);
    table->setHorizontalHeaderLabels({QStringLiteral(u"時刻・まちがい"),
                                      QStringLiteral(u"まちがえた問題"),
                                      QStringLiteral(u"わりあい")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAccessibleName(heading->text());
    table->verticalHeader()->hide();
    setFontPoints(table, kPoints);
    table->horizontalHeader()->setFont(japaneseFont(kPoints));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(heading);
    layout->addWidget(note);
    // The stretch gives the table the spare height, leaving the two labels at their own.
    layout->addWidget(table, 1);
    // The watcher signals in the window's thread, so the records and widgets are touched there
    // only, never from the reading thread.
    connect(&watcher, &QFutureWatcherBase::finished, this, [this] {
        const ProblemRecordsFile file = watcher.result();
        records = file.read.records;
        unreadable = file.error.has_value();
        pending = false;
        show();
    });
}

MissedTimesView::~MissedTimesView() {
    watcher.waitForFinished();
}

void MissedTimesView::reload() {
    // A reading begun before is left to end; only the newest one is shown.
    pending = true;
    // Until this reading ends, records keeps the previous result, and choose() goes on filtering
    // that.
    watcher.setFuture(QtConcurrent::run(readAllProblemRecords));
}

void MissedTimesView::choose(const std::optional<QString> &name,
                             const std::optional<RunKind> &kind) {
    // Kept as members so that a reading that ends later is shown under the same choice.
    chosenName = name;
    chosenKind = kind;
    show();
}

// Refills the table and the note from records. Inside this class the name hides QWidget::show(),
// so calling it does not make the view visible.
void MissedTimesView::show() {
    const std::optional<QString> &name = chosenName;
    const std::optional<RunKind> &kind = chosenKind;
    QList<ProblemRecord> chosen;
    for (const ProblemRecord &r : records) {
        // An absent name or kind lets every record through; a given kind must match in both task
        // and type.
        if ((!name || r.name == *name) && (!kind || (r.task == kind->task && r.type == kind->type)))
            chosen.append(r);
    }
    const QList<MissedCount> counts = missedTimes(chosen);
    // Shrinking drops surplus rows with their items, and setItem() below replaces and deletes what
    // a kept cell held.
    table->setRowCount(static_cast<int>(counts.size()));
    for (int i = 0; i < counts.size(); ++i) {
        const MissedCount &c = counts[i];
        // The share needs asked above zero. Multiplying before dividing keeps whole counts from
        // falling to 0: 2 of 3 gives 200 / 3, shown as 66%.
        const QString cells[] = {
            missedKindText(c.kind),
            QStringLiteral(u"%1 / %2 問").arg(c.missed).arg(c.asked),
            QStringLiteral("%1%").arg(c.missed * 100 / c.asked),
        };
        for (int col = 0; col < 3; ++col)
            table->setItem(i, col, new QTableWidgetItem(cells[col]));
    }
    table->resizeColumnsToContents();
    // A failed reading is named first, since it can leave chosen empty too. The second text also
    // appears when records exist but none fit the choice.
    note->setText(unreadable         ? QStringLiteral(u"問題の記録を読めません")
                  : chosen.isEmpty() ? QStringLiteral(u"まだ 問題の記録が ありません")
                                     : QString());
    // A hidden label takes no room in the layout, so the table moves up when there is nothing to
    // say.
    note->setVisible(!note->text().isEmpty());
}
