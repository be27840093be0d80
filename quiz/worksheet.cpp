// SPDX-License-Identifier: GPL-3.0-or-later
#include "quiz/worksheet.h"

#include "storage/plain_file.h"

#include <QFontMetricsF>
#include <QIODevice>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>

namespace {

// Fine enough for a printer, and the dials are drawn at this many pixels.
constexpr qreal kDpi = 300;

// The line under each clock of the reading task, where the child writes.
const QString kAnswerBlanks = QStringLiteral("　時　分");

qreal mm(qreal millimetres, qreal dpi) {
    return millimetres * dpi / 25.4;
}

QRectF mmRect(qreal x, qreal y, qreal w, qreal h, qreal dpi) {
    return {mm(x, dpi), mm(y, dpi), mm(w, dpi), mm(h, dpi)};
}

QFont sized(const QFont &font, qreal pixels) {
    QFont f = font;
    f.setPixelSize(std::max(1, qRound(pixels)));
    return f;
}

// `text` as large as `pixels`, or smaller where it would not fit in `width`.
QFont fitted(const QFont &font, const QString &text, qreal pixels, qreal width,
             QPaintDevice *device) {
    QFont f = sized(font, pixels);
    const qreal wide = QFontMetricsF(f, device).horizontalAdvance(text);
    if (wide > width)
        f = sized(font, pixels * width / wide);
    return f;
}

void drawCentred(QPainter &p, const QRectF &r, const QFont &f, const QString &text) {
    p.setFont(f);
    p.drawText(r, Qt::AlignCenter, text);
}

// 「　時　分」 with a line under each blank, for the child's digits.
void drawBlanks(QPainter &p, const QRectF &r, const QFont &f) {
    const QFontMetricsF fm(f, p.device());
    const qreal left = r.center().x() - fm.horizontalAdvance(kAnswerBlanks) / 2;
    const qreal baseline = r.center().y() + (fm.ascent() - fm.descent()) / 2;
    p.setFont(f);
    p.drawText(QPointF(left, baseline), kAnswerBlanks);
    const qreal under = baseline + fm.descent() / 2;
    const qreal inset = fm.horizontalAdvance(kAnswerBlanks.left(1)) / 10;
    for (const int blank : {0, 2}) {
        const qreal from = left + fm.horizontalAdvance(kAnswerBlanks.left(blank));
        const qreal to = left + fm.horizontalAdvance(kAnswerBlanks.left(blank + 1));
        p.drawLine(QPointF(from + inset, under), QPointF(to - inset, under));
    }
}

// The heading's first words, and smaller ones after them on the same line.
void drawHeading(QPainter &p, const QRectF &r, const QFont &font, const QString &big,
                 const QString &small) {
    const QFont bigFont = sized(font, r.height() * 0.6);
    const QFont smallFont = sized(font, r.height() * 0.38);
    const QFontMetricsF bigMetrics(bigFont, p.device());
    const qreal baseline = r.center().y() + (bigMetrics.ascent() - bigMetrics.descent()) / 2;
    p.setFont(bigFont);
    p.drawText(QPointF(r.left(), baseline), big);
    p.setFont(smallFont);
    p.drawText(
        QPointF(r.left() + bigMetrics.horizontalAdvance(big + QStringLiteral("　")), baseline),
        small);
}

// 「なまえ」 and a line to write it on.
void drawNameLine(QPainter &p, const QRectF &r, const QFont &font) {
    const QFont f = sized(font, r.height() * 0.38);
    const QFontMetricsF fm(f, p.device());
    const QString label = QStringLiteral("なまえ");
    const qreal baseline = r.center().y() + (fm.ascent() - fm.descent()) / 2;
    p.setFont(f);
    p.drawText(QPointF(r.left(), baseline), label);
    const qreal from = r.left() + fm.horizontalAdvance(label + QStringLiteral("　"));
    p.drawLine(QPointF(from, baseline + fm.descent()), QPointF(r.right(), baseline + fm.descent()));
}

void drawFace(QPainter &p, const QRectF &box, const DialLook &look, const WorksheetFace &face,
              const std::optional<ClockTime> &time) {
    const QImage picture = face(qRound(box.width()), time);
    // Round the dial with a narrow black rim, or round the pale ring of the
    // minute numbers, which has its own edge.
    const qreal radius = box.width() * (look.minuteNumbers != 0 ? 0.5 : 0.475);
    QPainterPath round;
    round.addEllipse(box.center(), radius, radius);
    p.save();
    p.setClipPath(round);
    p.drawImage(box, picture);
    p.restore();
}

enum class Page { Questions, Answers };

void drawPage(QPainter &p, const WorksheetLayout &l, Page page, const WorksheetChoices &choices,
              const WorksheetTimes &times, const DialLook &look, const WorksheetFace &face,
              const QFont &font) {
    const QString task = worksheetTask(choices.task);
    const QString kind = problemTypeName(choices.type);
    if (page == Page::Questions) {
        drawHeading(p, l.heading, font, task, kind);
        drawNameLine(p, l.name, font);
    } else {
        drawHeading(p, l.heading, font, QStringLiteral("こたえ"),
                    task + QStringLiteral("　") + kind);
    }
    const bool blankDials = page == Page::Questions && choices.task == QuizTask::SettingHands;
    for (int i = 0; i < kWorksheetClocks; ++i) {
        const WorksheetCell &cell = l.cells[static_cast<std::size_t>(i)];
        const ClockTime time = times[static_cast<std::size_t>(i)];
        p.setPen(QPen(Qt::black, mm(0.3, kDpi)));
        p.setFont(sized(font, cell.number.height() * 0.75));
        p.drawText(cell.number, Qt::AlignLeft | Qt::AlignVCenter,
                   QStringLiteral("(%1)").arg(i + 1));
        drawFace(p, cell.face, look, face, blankDials ? std::nullopt : std::optional(time));
        p.setPen(QPen(Qt::black, mm(0.3, kDpi)));
        if (page == Page::Answers) {
            drawCentred(p, cell.text, sized(font, cell.text.height() * 0.6), clockTimeText(time));
        } else if (choices.task == QuizTask::SettingHands) {
            const QString prompt = settingPrompt(time);
            drawCentred(p, cell.text,
                        fitted(font, prompt, cell.text.height() * 0.45, cell.text.width() * 0.9,
                               p.device()),
                        prompt);
        } else {
            drawBlanks(p, cell.text, sized(font, cell.text.height() * 0.8));
        }
    }
}

} // namespace

WorksheetTimes worksheetTimes(ProblemType type, std::uint32_t seed) {
    // A kind outside the choice (a settings file edited by hand) would draw
    // no time at all and never find twelve: it draws as one minute apart, as
    // its name reads.
    if (type < ProblemType::FullHour || type > ProblemType::AnyMinute)
        type = ProblemType::AnyMinute;
    QuizRandom random(seed);
    WorksheetTimes times{};
    ClockTime from{12, 0};
    for (std::size_t i = 0; i < times.size(); ++i) {
        const auto drawn = times.begin() + static_cast<std::ptrdiff_t>(i);
        ClockTime time;
        // Every kind has at least twelve times, so a new one always comes.
        do {
            time = problemTarget(from, problemOffsets(static_cast<int>(type), from.fun, random));
        } while (std::find(times.begin(), drawn, time) != drawn);
        times[i] = time;
        from = time;
    }
    return times;
}

QString problemTypeName(ProblemType type) {
    switch (type) {
    case ProblemType::FullHour:
        return QStringLiteral("正時");
    case ProblemType::FiveMinutes:
        return QStringLiteral("５分きざみ");
    case ProblemType::AnyMinute:
        break;
    }
    return QStringLiteral("１分きざみ");
}

QString worksheetTask(QuizTask task) {
    return task == QuizTask::SettingHands ? QStringLiteral("はりを かきましょう")
                                          : QStringLiteral("とけいを よみましょう");
}

WorksheetLayout worksheetLayout(qreal dpi) {
    // In millimetres on 210 x 297: a margin of 12 all round, the heading, then
    // three columns of four rows.
    constexpr qreal kMargin = 12;
    constexpr qreal kGridTop = 30;
    constexpr qreal kColumnWidth = (210 - 2 * kMargin) / 3;
    constexpr qreal kRowHeight = (297 - kMargin - kGridTop) / 4;
    constexpr qreal kFace = 46;
    WorksheetLayout l;
    l.heading = mmRect(kMargin, kMargin, 110, 14, dpi);
    l.name = mmRect(124, kMargin, 210 - kMargin - 124, 14, dpi);
    for (int i = 0; i < kWorksheetClocks; ++i) {
        const int column = i % 3;
        const int row = i / 3;
        const qreal x = kMargin + kColumnWidth * column;
        const qreal y = kGridTop + kRowHeight * row;
        WorksheetCell &cell = l.cells[static_cast<std::size_t>(i)];
        cell.number = mmRect(x + 1, y + 1, 12, 7, dpi);
        cell.face = mmRect(x + (kColumnWidth - kFace) / 2, y + 3, kFace, kFace, dpi);
        cell.text = mmRect(x + 1, y + 3 + kFace + 2, kColumnWidth - 2, 12, dpi);
    }
    return l;
}

bool drawWorksheet(QIODevice *device, const WorksheetChoices &choices, const WorksheetTimes &times,
                   const DialLook &look, const WorksheetFace &face, const QFont &font) {
    QPdfWriter writer(device);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(static_cast<int>(kDpi));
    writer.setCreator(QStringLiteral("qelvo"));
    writer.setTitle(worksheetTask(choices.task) + QStringLiteral("　") +
                    problemTypeName(choices.type));
    QPainter p;
    if (!p.begin(&writer))
        return false;
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                     QPainter::SmoothPixmapTransform);
    const WorksheetLayout layout = worksheetLayout(kDpi);
    drawPage(p, layout, Page::Questions, choices, times, look, face, font);
    if (!writer.newPage())
        return false;
    drawPage(p, layout, Page::Answers, choices, times, look, face, font);
    return p.end();
}

std::optional<QString> saveWorksheetFile(const QString &path, const QByteArray &pdf) {
    QString why;
    const PathKind kind = pathKind(path, &why);
    if (kind == PathKind::Other)
        return why;
    if (kind != PathKind::Missing && kind != PathKind::PlainFile)
        return notAPlainFile(kind);
    // A sheet cut short would print half a class's clocks: it replaces the old
    // file only once it is whole, or is written in place where the folder
    // takes no new file.
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    // Unbuffered: a buffered write that the system cuts short (a full disk)
    // is flushed without a word, and the sheet would be saved cut off.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return file.errorString();
    for (qint64 written = 0; written < pdf.size();) {
        const qint64 n = file.write(pdf.constData() + written, pdf.size() - written);
        if (n <= 0) {
            const QString error = file.errorString();
            file.cancelWriting();
            return error;
        }
        written += n;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

QString worksheetNotSaved(const QString &name) {
    return QStringLiteral("プリントを保存できませんでした（%1）。").arg(name);
}
