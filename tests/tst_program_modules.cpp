// SPDX-License-Identifier: GPL-3.0-or-later
// The records and workbook modules as the program loads them: this test links
// neither module's code, and exports its own functions for them as the
// program does. Nothing of Qt Charts or libxlsxwriter is in the process until
// the 記録 tab or Tlog.xlsx asks for it.
#include "window_fixture.h"

#include "modal.h"
#include "quiz/run_records.h"

#include <QFile>
#include <QList>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Whether the process has a library of that name mapped.
bool loaded(const QString &library) {
    QFile maps(u"/proc/self/maps"_s);
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return QString::fromUtf8(maps.readAll()).contains(u'/' + library);
}

const QString kCharts = u"libQt6Charts.so"_s;
const QString kXlsx = u"libxlsxwriter.so"_s;

} // namespace

class TestProgramModules : public QObject {
    Q_OBJECT
private slots:
    void init() {
        w.startWindow();
        QFile csv(u"Tlog.csv"_s);
        QVERIFY(csv.open(QIODevice::WriteOnly));
        csv.write(runRecordsPreamble() +
                  "2024-07-02,10:00:00,たろう,読む,１分きざみ,4,1,25,0,0,0,0\r\n");
    }
    void cleanup() { w.stopWindow(); }

    // In this order: each checks that its library came only when asked for.
    void recordsTabLoadsItsModule();
    void workbookButtonLoadsItsModule();

private:
    WindowFixture w;
};

void TestProgramModules::recordsTabLoadsItsModule() {
    QVERIFY(!loaded(kCharts));
    QVERIFY(!w.probe().recordsSheet());
    // Answered should the module not load, which says why.
    const std::shared_ptr<QString> missing = acceptNextMessage();
    w.form->PageControl1->setCurrentWidget(w.form->TabSheet4);
    RecordsSheet *sheet = w.probe().recordsSheet();
    QVERIFY2(sheet, qPrintable(*missing));
    QVERIFY(loaded(kCharts));
    QVERIFY(QTest::qWaitFor([sheet] { return !sheet->isReading(); }, 20'000));
    // The table of runs lists the one of the file.
    const QList<QTableWidget *> tables = w.form->findChildren<QTableWidget *>();
    const auto runs = std::find_if(tables.cbegin(), tables.cend(), [](QTableWidget *t) {
        return t->rowCount() == 1 && t->item(0, 2) && t->item(0, 2)->text() == u"たろう"_s;
    });
    QVERIFY(runs != tables.cend());
    QVERIFY((*runs)->isVisible());
    // 「とじる」 puts the sheet away as in the program.
    sheet->closer()->click();
    QCOMPARE(w.form->PageControl1->currentWidget(), w.form->TabSheet1);
    QVERIFY(!(*runs)->isVisible());
    // The spreadsheet's library waits for its own button.
    QVERIFY(!loaded(kXlsx));
}

void TestProgramModules::workbookButtonLoadsItsModule() {
    QVERIFY(!loaded(kXlsx));
    w.form->PageControl1->setCurrentWidget(w.form->TabSheet4);
    auto *button = w.form->findChild<QPushButton *>(u"workbookButton"_s);
    QVERIFY(button);
    const std::shared_ptr<QString> message = acceptNextMessage();
    button->click();
    QVERIFY(QTest::qWaitFor([button] { return button->isEnabled(); }, 20'000));
    QVERIFY2(message->startsWith(u"Tlog.xlsx を つくりました。"_s), qPrintable(*message));
    QVERIFY(loaded(kXlsx));
    QFile made(u"Tlog.xlsx"_s);
    QVERIFY(made.open(QIODevice::ReadOnly));
    // A spreadsheet file is a zip archive.
    QCOMPARE(made.read(2), QByteArray("PK"));
}

QTEST_MAIN(TestProgramModules)
#include "tst_program_modules.moc"
