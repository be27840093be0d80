// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/worksheet.h"

#include "clock/dial_view.h"
#include "platform/fonts.h"
#include "platform/picture.h"
#include "storage/settings_file.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include <cstdio>
#include <memory>

namespace {

// The dial as the window draws it, on pictures of its own that are never
// shown: the face painted once, the hands composed over it for each time.
class SheetDials {
public:
    SheetDials(int side, const DialLook &look)
        : side_(side)
        , look_(look)
        , view_(&layer_, &screen_) {
        // Both pictures need their size before the face is painted, since the painting below
        // happens only once.
        for (Picture *p : {&layer_, &screen_})
            p->resize(side, side);
        view_.paintFace(side, look);
    }

    int side() const { return side_; }

    QImage face(const std::optional<ClockTime> &time) {
        // Without a time the dial is the bare face with no hands. The deep copy keeps the caller's
        // image apart from the layer that later dials reuse.
        if (!time)
            return view_.layer().copy();
        view_.compose(side_, time->ji, time->fun, look_);
        // The next call composes over this same picture, so each dial handed out must own its
        // pixels.
        return screen_.image().copy();
    }

private:
    int side_;
    DialLook look_;
    Picture layer_;
    Picture screen_;
    // Declared after the two pictures it points to, so it is built after them and destroyed before
    // them.
    DialView view_;
};

} // namespace

std::optional<QString> writeWorksheet(const QString &path, const WorksheetChoices &choices,
                                      const DialLook &look, std::uint32_t seed) {
    std::unique_ptr<SheetDials> dials;
    const WorksheetFace face = [&](int side, const std::optional<ClockTime> &time) {
        // The painter is kept while the side stays the same: sides 300, 300, 400 paint the face
        // twice, not three times.
        if (!dials || dials->side() != side)
            dials = std::make_unique<SheetDials>(side, look);
        return dials->face(time);
    };
    // The sheet is drawn in memory first, so a failed drawing returns before anything is written
    // to the path.
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QFont font;
    font.setFamilies(japaneseFamilies());
    if (!drawWorksheet(&buffer, choices, worksheetTimes(choices.type, seed), look, face, font))
        return QStringLiteral("the PDF could not be drawn");
    buffer.close();
    return saveWorksheetFile(path, pdf);
}

int writeWorksheetFromCommandLine(const QString &path) {
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen the settings are read as for 1920 x 1080.
    const SettingsRead read =
        readSettingsFile(settingsFilePath(), screen ? screen->size() : QSize(1920, 1080));
    // Reports from the settings are only warnings; the sheet is still made from the values that
    // were read.
    for (const SettingsReport &r : read.parse.reports)
        qWarning().noquote() << r.text();
    const SettingsValues &v = read.parse.values;
    const DialLook look{v.minuteNumbers, v.hourNumerals, v.hourColour, v.minuteColour};
    const WorksheetChoices choices{static_cast<ProblemType>(v.problemTimes),
                                   static_cast<QuizTask>(v.quizTask)};
    if (const std::optional<QString> error = writeWorksheet(path, choices, look, clockSeed())) {
        const QString where = QDir::toNativeSeparators(path);
        // The converted byte arrays are temporaries that live until this call ends, so their
        // pointers stay valid while it prints.
        std::fprintf(stderr, "qelvo: %s\nqelvo: %s: %s\n",
                     worksheetNotSaved(where).toLocal8Bit().constData(),
                     where.toLocal8Bit().constData(), error->toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
