// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <optional>

class QPushButton;
class QWidget;

// The 記録 tab's button that makes Tlog.xlsx from the records files, away from
// the window's thread so that a class's years of runs never hold the clock up;
// the button waits, greyed, until the file is made, and a message tells the
// teacher where it is or why it could not be made.
class WorkbookMaker : public QObject {
    Q_OBJECT
public:
    WorkbookMaker(QPushButton *button, QWidget *window);
    ~WorkbookMaker() override;

    // Makes the file as the button does.
    void make();
    bool making() const { return watcher_.isRunning(); }

    // The button's caption.
    static QString caption();

signals:
    // The file was made (`error` empty) or not; after the message was shown.
    void made(const std::optional<QString> &error);

private:
    void finished();

    QPushButton *button_;
    QWidget *window_;
    QString path_;
    QFutureWatcher<std::optional<QString>> watcher_;
};
