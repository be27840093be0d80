// The readout box: the clock's time, or the elapsed time, in words.
#include "app/form1.h"

#include "clock/readout_text.h"
#include "platform/canvas.h"
#include "platform/panel.h"
#include "platform/picture.h"

void TForm1::drawReadout() {
    const ReadoutText r = readoutText(ji, fun, mfun, tsize, Panel6->Tag == 1);
    Canvas c(Image4->image());
    c.brushColor = clGray;
    c.brushClear = false;
    c.fillRect(c.clipRect());
    c.fontColor = clYellow;
    c.brushClear = true;
    c.fontPoints = r.points;
    // Centred in the visible box, not the screen-sized picture behind it; a
    // text wider than the box is cut equally on both sides. The font's height
    // is the same for every character, so any of the text's will do.
    const int x = (Image4->width() - c.textWidth(r.text)) / 2;
    const int y = (Image4->height() - c.textHeight(r.text)) / 2;
    c.textOut(x, y, r.text);
    Image4->refresh();
}

void TForm1::jiresize() {
    Panel2->resize(tsize, tsize / 4);
    Image4->resize(tsize, tsize / 4);
    drawReadout();
}
