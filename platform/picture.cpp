// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/picture.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include <cstdint>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace {

// A picture's pixels in memory of their own, on Linux in huge pages where the
// system grants them: a dial-sized picture then takes a handful of page
// faults when it is first drawn instead of a thousand, a few milliseconds of
// start-up each.
QImage pictureImage(int width, int height) {
#ifdef Q_OS_LINUX
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(height);
    struct Mapping {
        void *start;
        std::size_t length;
    };
    const std::size_t length = bytes + kHugePage;
    void *start = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start != MAP_FAILED) {
        // Huge pages need an aligned start.
        const auto at =
            (reinterpret_cast<std::uintptr_t>(start) + kHugePage - 1) & ~(kHugePage - 1);
        auto *pixels = reinterpret_cast<uchar *>(at);
        (void)madvise(pixels, bytes, MADV_HUGEPAGE);
        return QImage(
            pixels, width, height, bytesPerLine, QImage::Format_RGB32,
            [](void *info) {
                const auto *m = static_cast<Mapping *>(info);
                munmap(m->start, m->length);
                delete m;
            },
            new Mapping{start, length});
    }
#endif
    return QImage(width, height, QImage::Format_RGB32);
}

// The ground colour is taken from the bottom-left pixel, as a transparent
// bitmap would; only the strokes cover what lies beneath.
QImage groundCleared(const QImage &picture) {
    QImage p = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb ground = p.pixel(0, p.height() - 1);
    for (int y = 0; y < p.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(p.scanLine(y));
        for (int x = 0; x < p.width(); ++x) {
            if ((line[x] & 0x00FFFFFF) == (ground & 0x00FFFFFF))
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return p;
}

} // namespace

Picture::Picture(QWidget *parent)
    : PointerControl(parent) {
    // Hovering matters to the floating boxes: moves arrive without a button.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage &Picture::image() {
    if (image_.isNull()) {
        const qreal dpr = devicePixelRatioF();
        const QSize s = QWidget::size();
        // Not filled: whoever draws first paints all that will be seen.
        image_ = pictureImage(qMax(1, qRound(s.width() * dpr)), qMax(1, qRound(s.height() * dpr)));
        image_.setDevicePixelRatio(dpr);
    }
    return image_;
}

void Picture::setStretchedPicture(const QString &file) {
    stretchedFile_ = file;
    stretched_ = QImage();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAttribute(Qt::WA_TranslucentBackground);
    update();
}

void Picture::setStretchedPicture(const QImage &picture) {
    stretchedFile_.clear();
    stretched_ = groundCleared(picture);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAttribute(Qt::WA_TranslucentBackground);
    update();
}

void Picture::paintEvent(QPaintEvent *event) {
    if (!stretchedFile_.isEmpty()) {
        const QImage picture(stretchedFile_);
        if (picture.isNull())
            return;
        stretched_ = groundCleared(picture);
        stretchedFile_.clear();
    }
    QPainter p(this);
    if (!stretched_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), stretched_);
        return;
    }
    // Only what changed is copied to the screen. Beyond the backing image,
    // as below a box made taller than the screen, lies the control's ground.
    const qreal dpr = image_.isNull() ? 1.0 : image_.devicePixelRatio();
    const QRect shown = QRect(QPoint(0, 0), image_.size() / dpr);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect &r : event->region()) {
        const QRect inside = r & shown;
        if (!inside.isEmpty()) {
            const QRectF source(inside.x() * dpr, inside.y() * dpr, inside.width() * dpr,
                                inside.height() * dpr);
            p.drawImage(QRectF(inside), image_, source);
        }
        for (const QRect &beyond : QRegion(r).subtracted(shown))
            p.fillRect(beyond, palette().color(QPalette::Window));
    }
}
