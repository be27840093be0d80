// The readout box: the clock's time, or the elapsed time, in words.
#include "app/form1.h"

#include "clock/readout_layout.h"
#include "platform/canvas.h"
#include "platform/panel.h"
#include "platform/picture.h"

void TForm1::drawReadout() {
    const ReadoutContent r =
        readoutContent(ji, fun, mfun, tsize, Panel6->Tag == 1, readoutOptions());
    Canvas c(Image4->image());
    c.brushColor = clGray;
    c.brushClear = false;
    c.fillRect(c.clipRect());
    c.fontColor = clYellow;
    c.brushClear = true;
    // Laid out in the visible box, not the screen-sized picture behind it. The
    // font's height is the same for every character, so any text will do.
    const TextMeasure measure{[&c](const QString &text, int points) {
                                  c.fontPoints = points;
                                  return c.textWidth(text);
                              },
                              [&c](int points) {
                                  c.fontPoints = points;
                                  return c.textHeight(QString());
                              }};
    for (const ReadoutLine &line : layoutReadout(r, Image4->size(), measure)) {
        c.fontPoints = line.points;
        c.textOut(line.x, line.y, line.text);
    }
    Image4->refresh();
}

void TForm1::jiresize() {
    Panel2->resize(tsize, tsize / 4);
    Image4->resize(tsize, tsize / 4);
    drawReadout();
}
