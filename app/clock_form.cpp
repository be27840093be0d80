// SPDX-License-Identifier: GPL-3.0-or-later
// The clock as the window shows it: the dial layer, and the hands and the
// readout at the time the window holds.
#include "app/form1.h"

#include "app/settings_bar.h"

#include "clock/dial_view.h"
#include "clock/readout_box.h"
#include "elapsed/elapsed_tracker.h"
#include "elapsed/problem_marks.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"

#include <QCheckBox>
#include <QTimer>

DialLook TForm1::dialLook() const {
    return settingsBar->look();
}

void TForm1::syoki() {
    // A fresh dial layer has no start-time marker, and no shading yet: the
    // next composition shades it if the elapsed time is to be shown.
    dialView->paintFace(size, dialLook());
    elapsed->faceRepainted();
    // A problem of 時間の計算 keeps its own marks on the face.
    problemMarks->faceRepainted(size, dialLook());
}

void TForm1::CreateClock() {
    time.follow();
    elapsed->followShading(size, dialLook());
    // Whatever hand steps waited for a frame are drawn now.
    clockPending = false;
    if (clockFrame)
        clockFrame->stop();
    lastClock.start();
    const DialView::Tips tips = dialView->compose(size, time.ji, time.fun, dialLook());
    jix = tips.hour.x;
    jiy = tips.hour.y;
    fux = tips.minute.x;
    fuy = tips.minute.y;
    drawReadout();
}

void TForm1::drawReadout() {
    readoutBox->draw(
        {time.ji, time.fun, elapsed->minutes(), elapsed->isSet(), tsize, readoutOptions()});
}

void TForm1::jiresize() {
    Panel2->resize(tsize, tsize / 4);
    Image4->resize(tsize, tsize / 4);
    drawReadout();
}
