// SPDX-License-Identifier: GPL-3.0-or-later
#include "elapsed/problem_marks.h"

#include "clock/dial_view.h"
#include "clock/geometry.h"
#include "elapsed/marker_colour.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <utility>

namespace {

// `a` and `b` (each in row order) as one list in row order, stretches that
// overlap or touch joined, cut to a picture of `width` x `height`.
std::vector<RowSpan> joinedWithin(const std::vector<RowSpan> &a, const std::vector<RowSpan> &b,
                                  int width, int height) {
    std::vector<RowSpan> all;
    all.reserve(a.size() + b.size());
    std::merge(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(all));
    std::vector<RowSpan> out;
    out.reserve(all.size());
    for (RowSpan s : all) {
        s.from = std::max(s.from, 0);
        s.to = std::min(s.to, width);
        if (s.y < 0 || s.y >= height || s.from >= s.to)
            continue;
        if (!out.empty() && out.back().y == s.y && s.from <= out.back().to)
            out.back().to = std::max(out.back().to, s.to);
        else
            out.push_back(s);
    }
    return out;
}

// The pixels the shade of `sector` can touch, in row order. The reach of a
// sector wider than half the dial is the whole disc; taken as its two halves,
// each of which is reached along itself, it leaves out the part of the disc
// the sector does not cover.
std::vector<RowSpan> shadeReach(std::int32_t size, qreal dpr, const ElapsedSector &sector) {
    const std::int32_t sweep = std::abs(sector.sweep);
    if (sweep <= 180)
        return sectorChangeReach(size, dpr, {}, sector);
    // Clockwise from the sector's earlier edge, whichever way it was swept.
    const std::int32_t first = sector.sweep > 0 ? sector.from : sector.from + sector.sweep;
    std::vector<RowSpan> halves;
    std::vector<RowSpan> one = sectorChangeReach(size, dpr, {}, {first, 180});
    std::vector<RowSpan> other = sectorChangeReach(size, dpr, {}, {first + 180, sweep - 180});
    std::merge(one.begin(), one.end(), other.begin(), other.end(), std::back_inserter(halves));
    return halves;
}

// The shortest stretch of one colour kept as its length and colour rather
// than pixel by pixel.
constexpr int kStretch = 4;

// A row of `width` pixels onto `kept`: each stretch of one colour (most of a
// face is its white disc and its ground) as a word of its length and one of
// its colour, the pixels between as a word of their count and themselves. The
// low bit of the first word tells which.
void keepRow(const QRgb *line, int width, std::vector<std::uint32_t> &kept) {
    const auto stretchEnd = [&](int at) {
        int end = at + 1;
        while (end < width && line[end] == line[at])
            ++end;
        return end;
    };
    int x = 0;
    while (x < width) {
        const int end = stretchEnd(x);
        if (end - x >= kStretch) {
            kept.push_back(static_cast<std::uint32_t>(end - x) << 1 | 1);
            kept.push_back(line[x]);
            x = end;
            continue;
        }
        int until = end;
        while (until < width) {
            const int next = stretchEnd(until);
            if (next - until >= kStretch)
                break;
            until = next;
        }
        kept.push_back(static_cast<std::uint32_t>(until - x) << 1);
        kept.insert(kept.end(), line + x, line + until);
        x = until;
    }
}

// Pixels [from, to) of `line` put back from its row as keepRow kept it.
void putBack(const std::uint32_t *kept, QRgb *line, int from, int to) {
    int x = 0;
    while (x < to) {
        const std::uint32_t word = *kept++;
        const int count = static_cast<int>(word >> 1);
        const int a = std::max(x, from);
        const int b = std::min(x + count, to);
        if ((word & 1) != 0) {
            if (a < b)
                std::fill(line + a, line + b, *kept);
            ++kept;
        } else {
            if (a < b)
                std::copy(kept + (a - x), kept + (b - x), line + a);
            kept += count;
        }
        x += count;
    }
}

} // namespace

void ProblemMarks::show(ClockTime marker, const ElapsedSector &sector, std::int32_t size,
                        const DialLook &look) {
    takeOff();
    marker_ = marker;
    sector_ = sector;
    shown_ = true;
    lay(size, look);
}

bool ProblemMarks::putAway() {
    if (!shown_)
        return false;
    takeOff();
    shown_ = false;
    return true;
}

void ProblemMarks::faceRepainted(std::int32_t size, const DialLook &look) {
    // The kept pixels are of the face before: the new one has no marks yet.
    reach_.clear();
    dropFace();
    if (shown_)
        lay(size, look);
}

void ProblemMarks::forgetFace() {
    // While marks are on, the face is what takes them off.
    if (!shown_)
        dropFace();
}

void ProblemMarks::dropFace() {
    std::vector<std::uint32_t>().swap(face_);
    std::vector<std::size_t>().swap(faceRows_);
    shadedFace_ = QImage();
}

void ProblemMarks::lay(std::int32_t size, const DialLook &look) {
    QImage &layer = dial_.layer();
    // The same lines as the live hands at the problem's start, only paler; the
    // hour's first, as the hands are laid.
    const std::pair<HandLine, TColor> lines[] = {
        {hourHandLine(size, marker_.ji, marker_.fun), lightenedColour(look.hourColour)},
        {minuteHandLine(size, marker_.fun), lightenedColour(look.minuteColour)}};
    const std::shared_ptr<const Coverage> coverages[] = {dial_.lineCoverage(lines[0].first),
                                                         dial_.lineCoverage(lines[1].first)};
    // Apart, each pixel once: the shade multiplies the layer in place.
    const std::vector<RowSpan> shaded = joinedWithin(
        shadeReach(size, layer.devicePixelRatio(), sector_), {}, layer.width(), layer.height());
    reach_ = joinedWithin(shaded, runsOf({coverages[0].get(), coverages[1].get()}), layer.width(),
                          layer.height());

    // The bare face, kept once while it stands to take the marks off again.
    if (faceRows_.empty()) {
        faceRows_.reserve(static_cast<std::size_t>(layer.height()) + 1);
        for (int y = 0; y < layer.height(); ++y) {
            faceRows_.push_back(face_.size());
            keepRow(reinterpret_cast<const QRgb *>(layer.constScanLine(y)), layer.width(), face_);
        }
        faceRows_.push_back(face_.size());
        face_.shrink_to_fit();
    }
    // The layer is bare here, whether the face was kept just now or before:
    // the face shaded whole is made from it once for the direction in use.
    const bool forward = sector_.sweep > 0;
    if (!sector_.isEmpty() && (shadedFace_.isNull() || shadedForward_ != forward)) {
        shadedFace_ = wholeFaceShaded(layer, forward);
        shadedForward_ = forward;
    }

    // The shade first, the marker over it, as the elapsed time lays them. Each
    // pixel's share of the shade is its own, so shading the reach alone gives
    // the pixels shading the whole dial gives.
    shadeSpans(layer, layer, size, sector_, shaded, &shadedFace_);
    for (std::size_t i = 0; i < std::size(lines); ++i)
        blendCoverage(layer, *coverages[i], toQColor(lines[i].second).rgb());
    dial_.layerChangedWithin(reach_);
}

void ProblemMarks::takeOff() {
    if (reach_.empty())
        return;
    QImage &layer = dial_.layer();
    for (const RowSpan &s : reach_) {
        putBack(face_.data() + faceRows_[static_cast<std::size_t>(s.y)],
                reinterpret_cast<QRgb *>(layer.scanLine(s.y)), s.from, s.to);
    }
    dial_.layerChangedWithin(reach_);
    reach_.clear();
}
