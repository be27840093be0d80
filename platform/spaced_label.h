// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

// A label of a fixed size whose text breaks into lines at its spaces only.
// Texts for children leave a space between words, and a line must not end
// inside one; Qt would break Japanese text between any two characters.
class SpacedLabel : public QLabel {
    Q_OBJECT
public:
    explicit SpacedLabel(QWidget *parent = nullptr);
    void setCaption(const QString &text);
    // The text as given, with its spaces.
    QString caption() const { return caption_; }
    void setFontPoints(int points);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void breakLines();
    QString caption_;
};
