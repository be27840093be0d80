// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A worksheet read back as a teacher's printer and eyes would: each page
// rendered by poppler (pdftoppm) with its words and their places (pdftotext),
// the clocks found on the picture, and the time each clock's hands show read
// from the angles of the dark pixels about its centre.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

struct PdfWord {
    QRectF box; // in the page picture's pixels
    QString text;
};

struct PdfPage {
    QImage picture;
    QSizeF points; // the page's size in PDF points
    QList<PdfWord> words;
};

// Runs a poppler tool; its standard error when it failed.
inline std::optional<QString> runPoppler(const QString &tool, const QStringList &arguments) {
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return tool + QStringLiteral(" failed: ") +
               QString::fromLocal8Bit(p.readAllStandardError()) + p.errorString();
    return std::nullopt;
}

// Every page of `pdf` at `dpi`, its working files in `workFolder`; empty
// with `error` set when poppler could not read it.
inline QList<PdfPage> readPdf(const QString &pdf, int dpi, const QString &workFolder,
                              QString *error) {
    const QString prefix = QDir(workFolder).filePath(QStringLiteral("page"));
    const QString words = QDir(workFolder).filePath(QStringLiteral("words.html"));
    if (const auto e = runPoppler(QStringLiteral("pdftoppm"),
                                  {QStringLiteral("-r"), QString::number(dpi), pdf, prefix})) {
        *error = *e;
        return {};
    }
    if (const auto e =
            runPoppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, words})) {
        *error = *e;
        return {};
    }
    QList<PdfPage> pages;
    QStringList pictures = QDir(workFolder).entryList({QStringLiteral("page-*.ppm")}, QDir::Files);
    // page-1 ... page-9, or page-01 ... page-12: the numbers sort by their length first.
    std::sort(pictures.begin(), pictures.end(), [](const QString &a, const QString &b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    for (const QString &name : std::as_const(pictures)) {
        PdfPage page;
        page.picture =
            QImage(QDir(workFolder).filePath(name)).convertToFormat(QImage::Format_RGB32);
        pages.append(page);
    }
    QFile html(words);
    if (!html.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("no words from pdftotext");
        return {};
    }
    QXmlStreamReader xml(&html);
    const qreal scale = dpi / 72.0;
    qsizetype index = -1;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto a = xml.attributes();
        const auto number = [&a](const char *name) {
            return a.value(QLatin1String(name)).toDouble();
        };
        if (xml.name() == u"page") {
            ++index;
            if (index < pages.size())
                pages[index].points = QSizeF(number("width"), number("height"));
        } else if (xml.name() == u"word" && index >= 0 && index < pages.size()) {
            const QRectF box(QPointF(number("xMin") * scale, number("yMin") * scale),
                             QPointF(number("xMax") * scale, number("yMax") * scale));
            pages[index].words.append({box, xml.readElementText()});
        }
    }
    if (pages.isEmpty())
        *error = QStringLiteral("pdftoppm drew no page");
    return pages;
}

// Ink: the hands, the ticks and the numbers, as against the paper, the white
// dial and the pale ring of the minute numbers.
inline bool inked(QRgb pixel) {
    return qGray(pixel) < 200;
}

// The white of the paper and of a dial's disc, as against ink, the rim and
// the pale ring of the minute numbers.
inline bool paperWhite(QRgb pixel) {
    return qRed(pixel) >= 248 && qGreen(pixel) >= 248 && qBlue(pixel) >= 248;
}

// A clock found on a page: the white disc of its dial, inside the ticks.
struct FoundClock {
    QPointF centre;
    qreal radius = 0;
    QRectF bounds;
};

// The clocks of a page: the round white regions, closed off from the paper
// by the dial's edge, from `smallest` to `largest` pixels across, in reading
// order (by rows from the top, each from the left).
inline QList<FoundClock> findClocks(const QImage &page, int smallest, int largest) {
    const int w = page.width();
    const int h = page.height();
    std::vector<char> seen(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
    const auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
    QList<FoundClock> clocks;
    std::vector<QPoint> todo;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (seen[at(x, y)] || !paperWhite(page.pixel(x, y)))
                continue;
            QRect box(x, y, 1, 1);
            seen[at(x, y)] = 1;
            todo.assign(1, QPoint(x, y));
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                box |= QRect(p, QSize(1, 1));
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = p + d;
                    if (n.x() < 0 || n.y() < 0 || n.x() >= w || n.y() >= h ||
                        seen[at(n.x(), n.y())])
                        continue;
                    if (!paperWhite(page.pixel(n)))
                        continue;
                    seen[at(n.x(), n.y())] = 1;
                    todo.push_back(n);
                }
            }
            if (box.width() >= smallest && box.width() <= largest &&
                std::abs(box.width() - box.height()) <= 3)
                clocks.append(
                    {QRectF(box).center(), (box.width() + box.height()) / 4.0, QRectF(box)});
        }
    }
    std::sort(clocks.begin(), clocks.end(), [](const FoundClock &a, const FoundClock &b) {
        // One row when their centres lie within a radius of each other.
        if (std::abs(a.centre.y() - b.centre.y()) > a.radius)
            return a.centre.y() < b.centre.y();
        return a.centre.x() < b.centre.x();
    });
    return clocks;
}

// The clock angle (degrees clockwise from 12) of the middle of each run of
// ink on the circle of `radius` about `centre`, with the colour at that middle.
struct InkRun {
    qreal angle;
    QColor colour;
};
inline QList<InkRun> inkAround(const QImage &page, QPointF centre, qreal radius) {
    constexpr int kSteps = 1440;
    const auto point = [&](qreal degrees) {
        const qreal a = degrees * std::numbers::pi / 180.0;
        return QPoint(qRound(centre.x() + radius * std::sin(a)),
                      qRound(centre.y() - radius * std::cos(a)));
    };
    std::vector<bool> ink(kSteps);
    for (int i = 0; i < kSteps; ++i) {
        const QPoint p = point(i * 360.0 / kSteps);
        ink[static_cast<std::size_t>(i)] =
            page.rect().contains(p) && inked(page.pixel(p.x(), p.y()));
    }
    QList<InkRun> runs;
    const auto start = std::find(ink.cbegin(), ink.cend(), false);
    if (start == ink.cend())
        return runs;
    const int first = static_cast<int>(start - ink.cbegin());
    for (int k = 0; k < kSteps; ++k) {
        const int i = (first + k) % kSteps;
        if (!ink[static_cast<std::size_t>(i)])
            continue;
        int length = 0;
        while (k < kSteps && ink[static_cast<std::size_t>((first + k) % kSteps)]) {
            ++length;
            ++k;
        }
        const qreal middle = std::fmod((i + (length - 1) / 2.0) * 360.0 / kSteps, 360.0);
        const QPoint p = point(middle);
        runs.append({middle, QColor(page.pixel(p.x(), p.y()))});
    }
    return runs;
}

// What a clock's hands show, read as a child reads them: the minute hand alone
// reaches beyond the hour hand's tip, both pass nearer the centre.
struct ReadHands {
    bool blank = true;  // no hand at all
    bool apart = false; // the hands do not overlap near the centre
    int ji = 0;
    int fun = 0;
    QColor hourColour;
    QColor minuteColour;
};

// `side` is the dial's side: the hour hand reaches a third of it from the
// centre, the minute hand two fifths, the hour numerals stand beyond both.
inline ReadHands readHands(const QImage &page, QPointF centre, qreal side) {
    ReadHands r;
    const QList<InkRun> outer = inkAround(page, centre, side * 0.355);
    const QList<InkRun> inner = inkAround(page, centre, side * 0.20);
    r.blank = outer.isEmpty() && inner.isEmpty();
    if (outer.size() != 1 || inner.isEmpty())
        return r;
    const qreal minute = outer.constFirst().angle;
    const auto apart = [minute](const InkRun &run) {
        const qreal d = std::fmod(std::abs(run.angle - minute), 360.0);
        return std::min(d, 360.0 - d);
    };
    // Where the two hands overlap there is one run, near enough to both.
    const InkRun hour =
        *std::max_element(inner.cbegin(), inner.cend(), [&apart](const InkRun &a, const InkRun &b) {
            return apart(a) < apart(b);
        });
    r.fun = qRound(minute / 6.0) % 60;
    const int hours = qRound((hour.angle - r.fun * 0.5) / 30.0);
    r.ji = ((hours % 12) + 12) % 12;
    if (r.ji == 0)
        r.ji = 12;
    r.apart = inner.size() == 2;
    r.hourColour = hour.colour;
    r.minuteColour = outer.constFirst().colour;
    return r;
}

// The words that stand under a clock, in its cell, left to right, joined by spaces.
inline QString wordsUnder(const PdfPage &page, const FoundClock &clock) {
    QList<PdfWord> under;
    for (const PdfWord &word : page.words) {
        const QPointF c = word.box.center();
        if (c.y() > clock.bounds.bottom() && c.y() < clock.bounds.bottom() + clock.radius * 0.7 &&
            std::abs(c.x() - clock.centre.x()) < clock.radius * 1.3)
            under.append(word);
    }
    std::sort(under.begin(), under.end(),
              [](const PdfWord &a, const PdfWord &b) { return a.box.left() < b.box.left(); });
    QStringList texts;
    for (const PdfWord &word : std::as_const(under))
        texts << word.text;
    return texts.join(u' ');
}

// The word at the top left of a clock's cell: its number.
inline QString wordAbove(const PdfPage &page, const FoundClock &clock) {
    for (const PdfWord &word : page.words) {
        const QPointF c = word.box.center();
        if (c.y() < clock.bounds.top() + clock.radius * 0.3 &&
            c.y() > clock.bounds.top() - clock.radius * 0.3 && c.x() < clock.bounds.left() &&
            c.x() > clock.bounds.left() - clock.radius)
            return word.text;
    }
    return {};
}
