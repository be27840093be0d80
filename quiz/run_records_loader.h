// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "quiz/run_records.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

class QThread;

// How a reading of the records file ended.
struct RunRecordsEnd {
    int damaged = 0;
    bool olderLeftOut = false;
    std::optional<QString> error;
};

// Reads the records file on a thread of its own, so that a big or damaged
// file never holds up the window: the records come back in batches, in the
// file's order, through the event loop of the thread that made the loader.
// A new reading, stop() and the loader's end drop what the reading under way
// has not yet handed over; the thread looks at that between rows, so waiting
// for it takes no longer than one row's reading.
class RunRecordsLoader : public QObject {
    Q_OBJECT
public:
    explicit RunRecordsLoader(QObject *parent = nullptr);
    ~RunRecordsLoader() override;

    // Reads the file at `path`, or each of `paths` in turn (a class folder's
    // computers), each to at most `limit` bytes from its end.
    void start(const QString &path, qint64 limit = kMaxRunRecordsBytes);
    void start(const QStringList &paths, qint64 limit = kMaxRunRecordsBytes);
    void stop();
    // A reading is under way: started, and `finished` not yet emitted.
    bool reading() const { return active != nullptr; }

signals:
    void rowsRead(const QList<RunRecord> &rows);
    void finished(const RunRecordsEnd &end);

private:
    struct Job {
        std::atomic<bool> stopped{false};
    };
    void deliver(const std::shared_ptr<Job> &job, const QList<RunRecord> &rows);
    void end(const std::shared_ptr<Job> &job, const RunRecordsEnd &how);

    std::shared_ptr<Job> active;
    QThread *thread = nullptr;
};
