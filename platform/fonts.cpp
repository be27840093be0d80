// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QTransform>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <future>
#include <iterator>

#include <fontconfig/fontconfig.h>

namespace {

// Fontconfig's start, begun ahead of the first text; waited for at the end of
// the process if nothing waited before.
std::future<void> &fontSystemStart() {
    static std::future<void> start;
    return start;
}

} // namespace

void startFontSystem() {
    if (!fontSystemStart().valid())
        fontSystemStart() = std::async(std::launch::async, [] { FcInit(); });
}

QStringList japaneseFamilies() {
    // The first of the faces that is installed goes first, so that every
    // font's lookup finds it at once instead of first asking the system for
    // faces it does not have. Those after it are kept as fallbacks only when
    // installed: a font that names fallbacks has Qt ask fontconfig for the
    // fallbacks of its face for every script of its first text, about as much
    // as loading a face, where a font of one face asks only when a character
    // is missing from it; and a fallback that is not installed stands only for
    // whatever face the system matches to its name.
    static const QStringList families = [] {
        // Qt's first look at the fonts would start fontconfig itself.
        if (fontSystemStart().valid())
            fontSystemStart().wait();
        const QStringList preferred{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                                    QStringLiteral("IPAPGothic"),
                                    QStringLiteral("Noto Sans CJK JP")};
        const auto installed =
            std::find_if(preferred.cbegin(), preferred.cend(),
                         [](const QString &f) { return QFontDatabase::hasFamily(f); });
        // None of them: the system chooses by the names, as it can.
        if (installed == preferred.cend())
            return preferred;
        QStringList chosen{*installed};
        std::copy_if(std::next(installed), preferred.cend(), std::back_inserter(chosen),
                     [](const QString &f) { return QFontDatabase::hasFamily(f); });
        return chosen;
    }();
    return families;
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

void settleGlyphOutlines(const QFont &font) {
    // A glyph loaded through a scale leaves the face's transform scaled, so
    // the next outline load sets the plain transform again, with no offset.
    // Qt keeps ten scaled sets of glyphs: cycling through more scales than
    // that makes the glyph be loaded each time rather than found. The face is
    // shared by every size, so a small one is cheapest to load.
    static int scale = 0;
    QFont small = font;
    small.setPixelSize(8);
    const QRawFont raw = QRawFont::fromFont(small);
    const QList<quint32> glyphs = raw.glyphIndexesForString(QStringLiteral("1"));
    if (glyphs.isEmpty())
        return;
    scale = scale % 16 + 1;
    (void)raw.alphaMapForGlyph(glyphs.first(), QRawFont::PixelAntialiasing,
                               QTransform::fromScale(1.0 + scale / 65536.0, 1.0));
}
