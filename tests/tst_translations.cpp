// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in Japanese: the colour dialog a teacher opens from the
// settings bar, and the buttons of a message box.
#include "window_fixture.h"

#include "platform/translations.h"

#include <QApplication>
#include <QColorDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The texts keep their "&" shortcut marks, so a caller has to match a label with its mark.
QStringList texts(const QList<QPushButton *> &buttons) {
    QStringList t;
    for (const QPushButton *b : buttons)
        t << b->text();
    return t;
}

} // namespace

class TestTranslations : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    // Qt looks its texts up as widgets are built, so the translations go in before any test opens
    // a window. A failure here stops the whole run.
    void initTestCase() { QVERIFY(installJapaneseQtTexts(*qApp)); }
    void cleanup() { stopWindow(); }
    void colourDialogSpeaksJapanese();
    void messageBoxButtonsSpeakJapanese();
};

void TestTranslations::colourDialogSpeaksJapanese() {
    startWindow();
    QString title;
    QStringList labels;
    QStringList buttons;
    // Read and cancelled as soon as "短針の色" opens it.
    QTimer::singleShot(0, this, [&] {
        auto *d = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        // On a null dialog this returns from the lambda alone; the title then stays empty and the
        // comparison after the click fails too.
        QVERIFY(d);
        title = d->windowTitle();
        for (const QLabel *l : d->findChildren<QLabel *>())
            labels << l->text();
        buttons = texts(d->findChildren<QPushButton *>());
        d->reject();
    });
    // The click runs the dialog's own event loop, where the zero timer fires, so the timer has to
    // be queued first.
    form->Button2->click();
    QCOMPARE(title, QStringLiteral("色を選択"));
    QVERIFY2(labels.contains(QStringLiteral("基本カラー(&B)")), qPrintable(labels.join(u'|')));
    QVERIFY2(buttons.contains(QStringLiteral("キャンセル")), qPrintable(buttons.join(u'|')));
    QVERIFY(!buttons.contains(QStringLiteral("&Cancel")) && !buttons.contains("Cancel"));
}

void TestTranslations::messageBoxButtonsSpeakJapanese() {
    QMessageBox box;
    // Setting the standard buttons creates them at once, so their texts can be read without
    // showing the box.
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    const QStringList buttons = texts(box.findChildren<QPushButton *>());
    QVERIFY2(buttons.contains(QStringLiteral("キャンセル")), qPrintable(buttons.join(u'|')));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
