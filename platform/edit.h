// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineEdit>

// A one-line edit field without a length limit that lets its owner filter
// keys: keyDown sees the key code before anything happens, keyPress sees the
// typed character and drops it by setting it to the null character.
class Edit : public QLineEdit {
    Q_OBJECT
public:
    explicit Edit(QWidget *parent = nullptr);

signals:
    void keyDown(int &key);
    void keyPress(QChar &key);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
