// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;

// Four digits typed on keys a finger can hit, or on the keyboard, under a line
// that says what they are for. The digits show as dots only; the fourth one
// ends the entry. Esc and 「やめる」 cancel.
class LockNumberPad : public QDialog {
    Q_OBJECT
public:
    // `scale` grows the keys and texts with the screen, as the bar's do.
    LockNumberPad(QWidget *parent, double scale);

    // Clears what was typed and asks anew under `prompt`.
    void ask(const QString &prompt);
    QString prompt() const;
    // The digit keys, indexed by their digit.
    QPushButton *digitKey(int digit) const { return digits_[digit]; }

signals:
    void entered(const QString &number);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void type(QChar digit);
    void erase();
    void showTyped();

    QLabel *prompt_ = nullptr;
    QLabel *dots_ = nullptr;
    QList<QPushButton *> digits_;
    QString typed_;
};
