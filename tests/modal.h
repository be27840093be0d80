// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Answers the next modal dialog the way a person would, and tells what it said.
#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <memory>

// How a message box looked besides its text.
struct MessageLook {
    QString title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Closes the next modal message box with OK as soon as it opens; the text it
// showed lands in the returned string (empty when none opened in 3 seconds),
// its title and icon in `look` when one is given.
inline std::shared_ptr<QString> acceptNextMessage(std::shared_ptr<MessageLook> look = {}) {
    // Only the latest request answers, so one that saw nothing cannot take
    // the next test's message.
    static QPointer<QTimer> current;
    delete current.data();
    auto seen = std::make_shared<QString>();
    auto *poll = new QTimer(qApp);
    current = poll;
    auto tries = std::make_shared<int>(300);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, seen, tries, look] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            *seen = box->text();
            if (look)
                *look = {box->windowTitle(), box->icon()};
            box->accept();
            poll->deleteLater();
            poll->stop();
            return;
        }
        if (--*tries <= 0) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start();
    return seen;
}

// Answers the next colour dialog with `colour` as soon as it opens, as a
// person picking it would; gives up after 3 seconds.
inline void chooseNextColour(const QColor &colour) {
    auto *poll = new QTimer(qApp);
    poll->setInterval(10);
    auto tries = std::make_shared<int>(300);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, colour, tries] {
        auto *d = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        if (d) {
            d->setCurrentColor(colour);
            d->accept();
        }
        if (d || --*tries <= 0) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start();
}

// The ASCII letters of a message outside `fileName`, which may stand in it: a
// message on the screen is Japanese, the system's own words go elsewhere.
inline QString asciiLettersBesides(const QString &message, const QString &fileName) {
    QString rest = message;
    rest.remove(fileName);
    QString letters;
    for (QChar c : std::as_const(rest)) {
        if (c.unicode() < 128 && c.isLetter())
            letters += c;
    }
    return letters;
}
