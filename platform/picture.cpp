#include "platform/picture.h"

#include <QPainter>

Picture::Picture(QWidget *parent)
    : PointerControl(parent) {
    // Hovering matters to the floating boxes: moves arrive without a button.
    setMouseTracking(true);
}

QImage &Picture::image() {
    if (image_.isNull()) {
        const qreal dpr = devicePixelRatioF();
        const QSize s = QWidget::size();
        image_ = QImage(qMax(1, qRound(s.width() * dpr)), qMax(1, qRound(s.height() * dpr)),
                        QImage::Format_RGB32);
        image_.setDevicePixelRatio(dpr);
        image_.fill(Qt::white);
    }
    return image_;
}

void Picture::setStretchedPicture(const QImage &picture) {
    // The ground colour is taken from the bottom-left pixel, as a transparent
    // bitmap would; only the strokes cover what lies beneath.
    QImage p = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb ground = p.pixel(0, p.height() - 1);
    for (int y = 0; y < p.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(p.scanLine(y));
        for (int x = 0; x < p.width(); ++x) {
            if ((line[x] & 0x00FFFFFF) == (ground & 0x00FFFFFF))
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    stretched_ = p;
    setAttribute(Qt::WA_TranslucentBackground);
    update();
}

void Picture::paintEvent(QPaintEvent *) {
    QPainter p(this);
    if (!stretched_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), stretched_);
        return;
    }
    if (!image_.isNull())
        p.drawImage(QPoint(0, 0), image_);
}
