// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/run_records_loader.h"

#include <QThread>

namespace {

// The first rows show at once; later batches grow, so that a long file costs
// its reader few hand-overs and the window few refreshes.
constexpr qsizetype kFirstBatch = 500;
// Batches double from 500 up to this cap: 500, 1000, and so on to 64000, then 65536 from there on.
constexpr qsizetype kLargestBatch = 64 * 1024;

} // namespace

RunRecordsLoader::RunRecordsLoader(QObject *parent)
    : QObject(parent) {}

RunRecordsLoader::~RunRecordsLoader() {
    stop();
}

// Sets the flag before waiting, or the wait would last until the whole reading was done. Does
// nothing when no reading was started.
void RunRecordsLoader::stop() {
    if (active)
        active->stopped = true;
    active.reset();
    if (thread) {
        thread->wait();
        delete thread;
        thread = nullptr;
    }
}

void RunRecordsLoader::start(const QString &path, qint64 limit) {
    start(QStringList{path}, limit);
}

void RunRecordsLoader::start(const QStringList &paths, qint64 limit) {
    stop();
    auto job = std::make_shared<Job>();
    // Each reading gets its own Job, so a batch still queued from an earlier one no longer matches
    // `active` and is dropped.
    active = job;
    thread = QThread::create([this, job, paths, limit] {
        const auto stopped = [&job] { return job->stopped.load(std::memory_order_relaxed); };
        RunRecordsEnd how;
        QList<RunRecord> batch;
        qsizetype batchSize = kFirstBatch;
        for (const QString &path : paths) {
            if (stopped())
                break;
            RunRecordsBytes bytes = readRunRecordsBytes(path, limit, stopped);
            how.olderLeftOut = how.olderLeftOut || bytes.olderLeftOut;
            // Only the first error is kept. A file that failed gives no bytes, so its parser ends
            // at once and the next path is read.
            if (bytes.error && !how.error)
                how.error = paths.size() > 1 ? QStringLiteral("%1: %2").arg(path, *bytes.error)
                                             : bytes.error;
            // A new parser for each file keeps a torn last row from running on into the next file.
            RunRecordsParser parser(std::move(bytes.bytes));
            while (!stopped()) {
                std::optional<RunRecord> r = parser.next();
                if (!r)
                    break;
                batch.append(std::move(*r));
                if (batch.size() >= batchSize) {
                    deliver(job, batch);
                    batch.clear();
                    batchSize = std::min(batchSize * 2, kLargestBatch);
                }
            }
            how.damaged += parser.damaged();
        }
        if (!batch.isEmpty())
            deliver(job, batch);
        // Queued after the last batch, so `finished` arrives behind all the rows, and also when
        // `paths` is empty.
        end(job, how);
    });
    thread->setObjectName(QStringLiteral("records reader"));
    thread->start(QThread::LowPriority);
}

void RunRecordsLoader::deliver(const std::shared_ptr<Job> &job, const QList<RunRecord> &rows) {
    // Queued to the loader's thread; the loader waits for this thread before
    // it goes, and Qt drops what is queued for an object that is gone.
    QMetaObject::invokeMethod(
        this,
        [this, job, rows] {
            if (job == active && !job->stopped)
                emit rowsRead(rows);
        },
        Qt::QueuedConnection);
}

void RunRecordsLoader::end(const std::shared_ptr<Job> &job, const RunRecordsEnd &how) {
    QMetaObject::invokeMethod(
        this,
        [this, job, how] {
            if (job != active || job->stopped)
                return;
            // Cleared before the signal, so a slot sees reading() as false and may call start()
            // without its new job being wiped here. The thread object stays until the next stop().
            active.reset();
            emit finished(how);
        },
        Qt::QueuedConnection);
}
