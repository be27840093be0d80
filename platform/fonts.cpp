#include "platform/fonts.h"

#include <QWidget>
#include <cmath>

QStringList japaneseFamilies() {
    return {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
            QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
}

int pointsToPixels(int points) {
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

QFont japaneseFont(int points) {
    QFont f;
    f.setFamilies(japaneseFamilies());
    // A size of 0 would leave the face's default size; keep the smallest visible one.
    f.setPixelSize(std::max(1, pointsToPixels(points)));
    return f;
}

void setFontPoints(QWidget *w, int points) {
    w->setFont(japaneseFont(points));
}
