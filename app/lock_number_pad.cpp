// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/lock_number_pad.h"

#include "platform/fonts.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
// One value sets both the length at which type() ends the entry and the number of places
// showTyped() draws.
constexpr int kDigits = 4;
} // namespace

// Key clicks and key presses both end in type() or erase(), so typed_ changes the same way from
// either. The dots label stays empty until one of those, or ask(), calls showTyped().
LockNumberPad::LockNumberPad(QWidget *parent, double scale)
    : QDialog(parent) {
    setObjectName(QStringLiteral("LockNumberPad"));
    setWindowTitle(QStringLiteral("先生のロック"));
    setModal(true);
    const auto points = [scale](int p) { return static_cast<int>(std::lround(p * scale)); };
    // Keys about a finger's width, and more on a large screen.
    const int key = points(64);

    auto *layout = new QVBoxLayout(this);
    prompt_ = new QLabel(this);
    prompt_->setFont(japaneseFont(points(14)));
    prompt_->setAlignment(Qt::AlignCenter);
    layout->addWidget(prompt_);
    dots_ = new QLabel(this);
    dots_->setFont(japaneseFont(points(24)));
    dots_->setAlignment(Qt::AlignCenter);
    dots_->setAccessibleName(QStringLiteral("入れた数字の数"));
    layout->addWidget(dots_);

    auto *grid = new QGridLayout;
    const auto makeKey = [&](const QString &text) {
        auto *b = new QPushButton(text, this);
        b->setFont(japaneseFont(points(18)));
        b->setMinimumSize(key, key * 4 / 5);
        // The keyboard stays with the pad itself, which takes the digits.
        b->setFocusPolicy(Qt::NoFocus);
        // Push buttons in a QDialog are auto-default, so Enter could otherwise press one of them.
        b->setAutoDefault(false);
        return b;
    };
    for (int d = 0; d <= 9; ++d) {
        QPushButton *b = makeKey(QString::number(d));
        digits_.append(b);
        connect(b, &QPushButton::clicked, this, [this, d] { type(QChar(u'0' + d)); });
        // Rows run from 7-8-9 at the top to 1-2-3: 7 lands at row 0, column 0, and 3 at row 2,
        // column 2. 0 waits for the bottom row.
        if (d > 0)
            grid->addWidget(b, (9 - d) / 3, (d - 1) % 3);
    }
    QPushButton *erase = makeKey(QStringLiteral("消す"));
    connect(erase, &QPushButton::clicked, this, &LockNumberPad::erase);
    QPushButton *cancel = makeKey(QStringLiteral("やめる"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    grid->addWidget(erase, 3, 0);
    grid->addWidget(digits_[0], 3, 1);
    grid->addWidget(cancel, 3, 2);
    layout->addLayout(grid);
    setFocusPolicy(Qt::StrongFocus);
}

void LockNumberPad::ask(const QString &prompt) {
    prompt_->setText(prompt);
    typed_.clear();
    showTyped();
}

QString LockNumberPad::prompt() const {
    return prompt_->text();
}

void LockNumberPad::keyPressEvent(QKeyEvent *event) {
    const QString text = event->text();
    if (text.size() == 1 && text[0] >= u'0' && text[0] <= u'9') {
        type(text[0]);
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        erase();
        return;
    }
    // Esc cancels, as in any dialog.
    QDialog::keyPressEvent(event);
}

// The fourth digit draws its dot before the number goes out. typed_ is copied and emptied before
// the signal, so a slot that calls ask() starts clean and a further digit begins a new entry.
void LockNumberPad::type(QChar digit) {
    typed_.append(digit);
    showTyped();
    if (typed_.size() < kDigits)
        return;
    const QString number = typed_;
    typed_.clear();
    emit entered(number);
}

void LockNumberPad::erase() {
    // On an empty entry chop() does nothing, so erasing too often is harmless.
    typed_.chop(1);
    showTyped();
}

void LockNumberPad::showTyped() {
    QString dots;
    // Draws filled places first, then open ones: two digits give ●●○○.
    for (int i = 0; i < kDigits; ++i)
        dots += i < typed_.size() ? u'●' : u'○';
    dots_->setText(dots);
}
