// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// A transparent label that sizes itself to its text whenever the text or the
// font changes, so a caption never gets cut.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString &text, QWidget *parent = nullptr);
    void setCaption(const QString &text);
    QString caption() const { return text(); }
    void setFontPoints(int points);
};
