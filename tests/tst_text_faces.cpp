// SPDX-License-Identifier: GPL-3.0-or-later
// The faces the window's texts are drawn in: every caption of the bar and the
// panels and every line of the readout box comes out in the same face, from
// the same font file and at the same pixel size, as when its font named every
// Japanese face from the first installed one on, whether or not installed.
#include "window_fixture.h"

#include "clock/readout_layout.h"
#include "platform/fonts.h"
#include "platform/panel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRawFont>
#include <QTabBar>
#include <QTest>
#include <QTextLayout>

#include <algorithm>

Q_DECLARE_METATYPE(ReadoutOptions)

namespace {

// The font as the window asked for it before: the preferred faces from the
// first installed one on, each of the rest named as a fallback.
QFont namingEveryFace(const QFont &font) {
    QStringList preferred{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                          QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
    const auto installed = std::find_if(preferred.cbegin(), preferred.cend(), [](const QString &f) {
        return QFontDatabase::hasFamily(f);
    });
    if (installed != preferred.cend())
        preferred.erase(preferred.cbegin(), installed);
    QFont f = font;
    f.setFamilies(preferred);
    return f;
}

// Each run of `text` laid out in `font` on `device`: the face's family and
// style, its pixel size, its font file (told apart by the file's header
// table, which holds the file's checksum and dates) and the glyphs.
QStringList faces(const QString &text, const QFont &font, QPaintDevice *device) {
    QTextLayout layout(text, font, device);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    QStringList runs;
    for (const QGlyphRun &run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QByteArray file =
            QCryptographicHash::hash(raw.fontTable("head"), QCryptographicHash::Sha1).toHex();
        QStringList glyphs;
        for (quint32 g : run.glyphIndexes())
            glyphs << QString::number(g);
        runs << QStringLiteral("%1 %2 %3px file %4 glyphs %5")
                    .arg(raw.familyName(), raw.styleName())
                    .arg(raw.pixelSize())
                    .arg(QString::fromLatin1(file), glyphs.join(u','));
    }
    return runs;
}

// Every text a control shows: its caption, its items or its tabs.
QStringList textsOf(QWidget *w) {
    if (auto *l = qobject_cast<QLabel *>(w))
        return {l->text()};
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return {b->text()};
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return {e->text()};
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return {g->title()};
    if (auto *p = qobject_cast<Panel *>(w))
        return {p->caption()};
    QStringList texts;
    if (auto *c = qobject_cast<QComboBox *>(w))
        for (int i = 0; i < c->count(); ++i)
            texts << c->itemText(i);
    if (auto *t = qobject_cast<QTabBar *>(w))
        for (int i = 0; i < t->count(); ++i)
            texts << t->tabText(i);
    return texts;
}

} // namespace

class TestTextFaces : public QObject, WindowFixture {
    Q_OBJECT

private slots:
    void init() { startWindow(); }
    void cleanup() { stopWindow(); }

    void controlsKeepTheirFaces();
    void readoutKeepsItsFaces_data();
    void readoutKeepsItsFaces();
};

void TestTextFaces::controlsKeepTheirFaces() {
    QStringList compared;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        // Only the controls given the Japanese face; the rest keep Qt's own.
        if (w->font().families() != japaneseFamilies())
            continue;
        for (const QString &text : textsOf(w)) {
            if (text.isEmpty())
                continue;
            const QStringList now = faces(text, w->font(), w);
            QVERIFY2(!now.isEmpty(), qPrintable(w->objectName() + u' ' + text));
            QCOMPARE(now, faces(text, namingEveryFace(w->font()), w));
            compared << w->objectName();
        }
    }
    // The bar's, the panels' and the quiz panel's captions among them.
    for (const char *name : {"Button1", "Panel6", "Label5", "Button14", "RunSpeed", "Edit1"})
        QVERIFY2(compared.contains(QLatin1String(name)), name);
}

void TestTextFaces::readoutKeepsItsFaces_data() {
    QTest::addColumn<int>("ji");
    QTest::addColumn<int>("fun");
    QTest::addColumn<int>("elapsed");
    QTest::addColumn<bool>("startTimeSet");
    QTest::addColumn<ReadoutOptions>("options");
    QTest::newRow("time of day") << 10 << 37 << 0 << false << ReadoutOptions{};
    QTest::newRow("reading, half of day")
        << 12 << 30 << 0 << false << ReadoutOptions{true, true, true, false, false};
    QTest::newRow("half past as han, reading")
        << 3 << 30 << 0 << false << ReadoutOptions{true, false, false, false, true};
    QTest::newRow("elapsed with reading")
        << 4 << 5 << 125 << true << ReadoutOptions{true, false, false, false, false};
    QTest::newRow("covered") << 8 << 0 << 0 << false
                             << ReadoutOptions{false, false, false, true, false};
}

void TestTextFaces::readoutKeepsItsFaces() {
    QFETCH(int, ji);
    QFETCH(int, fun);
    QFETCH(int, elapsed);
    QFETCH(bool, startTimeSet);
    QFETCH(ReadoutOptions, options);
    const int tsize = probe().tsize();
    const ReadoutContent content = readoutContent(ji, fun, elapsed, tsize, startTimeSet, options);
    const TextMeasure measure{
        [](const QString &text, int points) {
            return QFontMetrics(japaneseFont(points)).horizontalAdvance(text);
        },
        [](int points) { return QFontMetrics(japaneseFont(points)).height(); }};
    const QList<ReadoutLine> lines =
        layoutReadout(content, form->Image4->size().expandedTo(QSize(tsize, tsize)), measure);
    QVERIFY(!lines.isEmpty());
    for (const ReadoutLine &line : lines) {
        const QFont font = japaneseFont(line.points);
        const QStringList now = faces(line.text, font, form->Image4);
        QVERIFY2(!now.isEmpty(), qPrintable(line.text));
        QCOMPARE(now, faces(line.text, namingEveryFace(font), form->Image4));
    }
}

QTEST_MAIN(TestTextFaces)
#include "tst_text_faces.moc"
