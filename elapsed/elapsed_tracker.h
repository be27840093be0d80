// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "clock/dial_look.h"
#include "clock/geometry.h"
#include "elapsed/elapsed_sector.h"

#include <QImage>
#include <QObject>

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

class DialView;
class Panel;

// The start time and the time gone by since: the start-time button, the pale
// marker of the hands at the start time laid on the dial's face, the count of
// minutes the hands have gone, and that count shaded on the face with its
// whole hours beside the button.
class ElapsedTracker : public QObject {
    Q_OBJECT
public:
    // `button` sets and releases the start time, `hours` shows the whole hours
    // of the shading; both stand on the window, beside `dial`.
    ElapsedTracker(Panel *button, Panel *hours, DialView &dial, QObject *parent = nullptr);

    // Whether the shading is wanted: the teacher's option, in the elapsed mode.
    void setShadingWanted(std::function<bool()> wanted) { shadingWanted_ = std::move(wanted); }

    bool isSet() const { return set_; }
    // The minutes the hands went since the start time, signed.
    std::int32_t minutes() const { return minutes_; }
    // A hand step of `minutes`, counted while a start time is set.
    void countStep(std::int32_t minutes);
    // The quiz works its problems on the same hands: its steps replace the count.
    void resetCount() { minutes_ = 0; }

    // What the button does: sets the start time at ji:fun, with the marker in
    // the hands' colours of `look` on a dial of side `size`, or releases it.
    void toggle(std::int32_t ji, std::int32_t fun, std::int32_t size, const DialLook &look);

    // The face was painted afresh: no marker and no shading lie on it any more.
    void faceRepainted();
    // The shading the count asks for differs from the one on the face.
    bool shadingStale() const;
    // Run by every composition before it reads the dial layer: a new shading
    // puts the face back, shades it and lays the marker over it again, so the
    // next composition is a full one; an unchanged one costs nothing.
    void followShading(std::int32_t size, const DialLook &look);
    // The whole hours beside the button, or none.
    void showHours();
    // Under the button, wherever the button now stands.
    void placeHours(std::int32_t size);

    // The quiz shows only the live hands, so that the child reads one clock:
    // the marker is put away on entering it (the window paints the face
    // afresh) and laid again on leaving it, while the start time and its count
    // stay as they are.
    bool markerOnFace() const;
    void markerPutAway();
    // Lays the marker again if it was put away; true when it did.
    bool bringMarkerBack(std::int32_t size, const DialLook &look);

signals:
    // The start time was set (the count starts at 0) or released.
    void toggled(bool set);

private:
    bool shadingInUse() const;
    ElapsedSector wantedShading() const;
    void layMarker(std::int32_t size, const DialLook &look);
    void paintMarker(std::int32_t size, const DialLook &look);
    // The kept face shaded wholly in the direction of `sector`, or none.
    const QImage *shadedFace(const ElapsedSector &sector);
    // `face` as the bare face kept (none when null), the shaded ones let go.
    void keepFace(QImage face);
    // The marker's two lines and their colours, in the order they are laid.
    std::array<std::pair<HandLine, TColor>, 2> markerLines(std::int32_t size,
                                                           const DialLook &look) const;

    Panel *button_;
    Panel *hours_;
    DialView &dial_;
    std::function<bool()> shadingWanted_ = [] { return false; };

    bool set_ = false;
    std::int32_t minutes_ = 0;
    std::int32_t startJi_ = 0;
    std::int32_t startFun_ = 0;
    // Whether the marker lies on the face, put away for the quiz, or neither
    // (a face painted afresh drops it).
    enum class Marker { None, OnFace, PutAway };
    Marker marker_ = Marker::None;
    // The shading on the face, and the bare face that a new shading starts
    // from, kept only while the shading is in use.
    ElapsedSector shown_;
    QImage face_;
    // The face shaded wholly forwards and back, made when first wanted.
    QImage shadedOn_;
    QImage shadedBack_;
};
