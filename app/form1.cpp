// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/form1.h"

#include "app/bar_lock.h"
#include "clock/dial_view.h"
#include "clock/readout_box.h"
#include "elapsed/elapsed_tracker.h"
#include "elapsed/problem_marks.h"
#include "platform/color_dialog.h"
#include "platform/edit.h"
#include "platform/fonts.h"
#include "platform/label.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"
#include "platform/spaced_label.h"
#include "platform/speaker.h"
#include "platform/timer.h"
#include "storage/settings_file.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Design font sizes in points at 96 dots per inch.
constexpr int kWindowFontPt = 9;

QPushButton *makeButton(QWidget *parent, const QString &text, QRect bounds, int points) {
    auto *b = new QPushButton(text, parent);
    b->setGeometry(bounds);
    setFontPoints(b, points);
    return b;
}

QCheckBox *makeCheckBox(QWidget *parent, const QString &text, QRect bounds, bool on, int points) {
    auto *c = new QCheckBox(text, parent);
    c->setGeometry(bounds);
    c->setChecked(on);
    setFontPoints(c, points);
    return c;
}

Label *makeLabel(QWidget *parent, const QString &text, QRect bounds, int points) {
    auto *l = new Label(text, parent);
    l->setGeometry(bounds);
    l->setFontPoints(points);
    return l;
}

RadioGroup *makeRadioGroup(QWidget *parent, const QStringList &items, int columns, QRect bounds,
                           int points) {
    auto *g = new RadioGroup(items, columns, parent);
    g->setGeometry(bounds);
    setFontPoints(g, points);
    return g;
}

} // namespace

TForm1::TForm1(QWidget *parent)
    : TForm1(parent, nullptr) {}

TForm1::TForm1(QWidget *parent, std::unique_ptr<Speaker> speaker)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , speaker(std::move(speaker)) {
    buildControls();
    dialView = std::make_unique<DialView>(Image1, Image3);
    readoutBox = std::make_unique<ReadoutBox>(Image4, Image1);
    elapsed = new ElapsedTracker(Panel6, HoursPanel, *dialView, this);
    problemMarks = std::make_unique<ProblemMarks>(*dialView);

    // Each subsystem connects its controls to its handlers.
    wireWindow();
    wireBar();
    wireManipulation();
    wireElapsed();
    wireQuiz();
    wireHandKeys();
    wireClockRunner();
    wireReadoutOptions();
    wireRecords();
    wireWorksheet();

    FormCreate();
}

TForm1::~TForm1() {
    // The controls going one by one move the keyboard and the pointer: from
    // here on nothing of the window, half taken down, is to answer them.
    disconnect(qApp, nullptr, this, nullptr);
    qApp->removeEventFilter(barLock);
    delete ColorDialog1;
}

void TForm1::buildControls() {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("qelvo"));
    setGeometry(313, 295, 1000, 500);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    setFont(japaneseFont(kWindowFontPt));
    // The window takes the keyboard itself at start-up; a press on a picture, a
    // panel or its own surface leaves the keyboard with the control that has it.
    setFocusPolicy(Qt::TabFocus);
    // The bar slides down when the pointer touches the top edge, even with no button held.
    setMouseTracking(true);

    Image1 = new Picture(this);
    Image1->setGeometry(16, 24, 200, 200);
    Image1->hide();
    Image2 = new Picture(this);
    Image2->setGeometry(16, 24, 200, 200);
    Image2->hide();
    Image3 = new Picture(this);
    Image3->setGeometry(16, 24, 200, 200);

    Panel6 = new Panel(this);
    Panel6->setGeometry(439, 138, 146, 39);
    Panel6->setColor(clMedGray);
    Panel6->setCaption(QStringLiteral("時刻をセット"));
    setFontPoints(Panel6, 14);
    HoursPanel = new Panel(this, Panel::Bevel::Lowered);
    HoursPanel->setGeometry(439, 180, 146, 39);
    // Only a count to read: a press on it goes to the dial beneath.
    HoursPanel->setAttribute(Qt::WA_TransparentForMouseEvents);
    HoursPanel->hide();

    Panel2 = new Panel(this);
    Panel2->setGeometry(232, 80, 201, 89);
    Image4 = new Picture(Panel2);
    Image4->setGeometry(0, 0, 201, 89);

    Panel1 = new Panel(this);
    Panel1->setGeometry(0, 0, 1000, 65);
    Panel1->setColor(fromQColor(palette().color(QPalette::Button)));
    PageControl1 = new QTabWidget(Panel1);
    PageControl1->setGeometry(0, 0, 1000, 66);

    TabSheet1 = new QWidget;
    Label5 = makeLabel(TabSheet1, QStringLiteral("何をしますか"), {140, 12, 87, 16}, 12);
    Label6 = makeLabel(TabSheet1, QStringLiteral("「時刻をセット」ボタンの配置"),
                       {612, 12, 188, 16}, 12);
    // Taller than designed, and in a larger text, so that a finger hits it.
    Button1 = makeButton(TabSheet1, QStringLiteral("終了"), {28, 2, 100, 36}, 12);
    RadioGroup3 = makeRadioGroup(
        TabSheet1,
        {QStringLiteral("時刻の表示"), QStringLiteral("時間の表示"), QStringLiteral("時刻の問題")},
        3, {230, 0, 351, 34}, 11);
    RadioGroup4 = makeRadioGroup(TabSheet1, {QStringLiteral("左上"), QStringLiteral("右上")}, 2,
                                 {806, 0, 139, 34}, 11);
    LockCheck =
        makeCheckBox(TabSheet1, QStringLiteral("先生のロック"), {960, 8, 130, 25}, false, 11);
    NowButton = makeButton(TabSheet1, QStringLiteral("いまの時刻"), {1100, 6, 110, 25}, 11);
    RunCheck =
        makeCheckBox(TabSheet1, QStringLiteral("とけいを うごかす"), {1222, 8, 170, 25}, false, 11);
    // A list rather than a row of choices, so that the page still fits a
    // school laptop's screen.
    RunSpeed = new QComboBox(TabSheet1);
    RunSpeed->addItems(
        {QStringLiteral("ふつう"), QStringLiteral("60ばい"), QStringLiteral("600ばい")});
    RunSpeed->setGeometry(1398, 6, 100, 25);
    setFontPoints(RunSpeed, 11);
    PageControl1->addTab(TabSheet1, QStringLiteral("全体"));

    TabSheet2 = new QWidget;
    CheckBox1 = makeCheckBox(TabSheet2, QStringLiteral("時刻を表示"), {8, 8, 97, 25}, true, 11);
    RadioGroup1 = makeRadioGroup(
        TabSheet2,
        {QStringLiteral("なし"), QStringLiteral("5分きざみ"), QStringLiteral("１分きざみ")}, 3,
        {368, 0, 273, 37}, kWindowFontPt);
    RadioGroup1->setTitle(QStringLiteral("長針のための数字"));
    RadioGroup1->setAutoFillBackground(true);
    RadioGroup1->setItemIndex(0);
    CheckBox2 = makeCheckBox(TabSheet2, QStringLiteral("数字を表示"), {249, 8, 97, 25}, true, 11);
    CheckBox3 =
        makeCheckBox(TabSheet2, QStringLiteral("文字盤を固定"), {111, 8, 112, 25}, false, 11);
    Button2 = makeButton(TabSheet2, QStringLiteral("短針の色"), {697, 9, 73, 25}, kWindowFontPt);
    Button3 = makeButton(TabSheet2, QStringLiteral("長針の色"), {825, 9, 73, 25}, kWindowFontPt);
    Panel3 = new Panel(TabSheet2, Panel::Bevel::Lowered);
    Panel3->setGeometry(672, 9, 25, 25);
    Panel4 = new Panel(TabSheet2, Panel::Bevel::Lowered);
    Panel4->setGeometry(800, 9, 25, 25);
    ReadingCheck = makeCheckBox(TabSheet2, QStringLiteral("よみがな"), {912, 8, 90, 25}, false, 11);
    SpeakCheck = makeCheckBox(TabSheet2, QStringLiteral("読み上げ"), {1008, 8, 90, 25}, false, 11);
    CoverCheck =
        makeCheckBox(TabSheet2, QStringLiteral("答えをかくす"), {1104, 8, 120, 25}, false, 11);
    HalfDayCheck =
        makeCheckBox(TabSheet2, QStringLiteral("午前・午後"), {1230, 8, 110, 25}, false, 11);
    SectorCheck =
        makeCheckBox(TabSheet2, QStringLiteral("すすんだ時間に色"), {1346, 8, 160, 25}, false, 11);
    HanCheck = makeCheckBox(TabSheet2, QStringLiteral("はん"), {1512, 8, 70, 25}, false, 11);
    PageControl1->addTab(TabSheet2, QStringLiteral("表示"));

    TabSheet3 = new QWidget;
    Label3 = makeLabel(TabSheet3, QStringLiteral("出題する時刻"), {8, 12, 93, 16}, 12);
    Label4 = makeLabel(TabSheet3, QStringLiteral("問題の数"), {472, 12, 64, 16}, 12);
    RadioGroup2 = makeRadioGroup(
        TabSheet3,
        {QStringLiteral("正時"), QStringLiteral("５分きざみ"), QStringLiteral("１分きざみ")}, 3,
        {112, 0, 317, 34}, 11);
    RadioGroup2->setItemIndex(2);
    Edit1 = new Edit(TabSheet3);
    Edit1->setGeometry(544, 5, 41, 27);
    // Its face before its text: a text set first would be laid out once in
    // the default face of a page not yet in the window, and then again.
    setFontPoints(Edit1, 14);
    Edit1->setText(QStringLiteral("10"));
    CheckBox4 =
        makeCheckBox(TabSheet3, QStringLiteral("問題数を定めない"), {600, 8, 169, 25}, false, 12);
    // Three tasks in two rows of two, in the room two had in one row: the
    // tab keeps its width on a 1366-pixel screen, and ヒント its column.
    RadioGroup5 = makeRadioGroup(TabSheet3,
                                 {QStringLiteral("時刻を読む"), QStringLiteral("針を合わせる"),
                                  QStringLiteral("時間の計算")},
                                 2, {776, 0, 240, 39}, 11);
    // No frame's margins: each row has half of the page's height, as the
    // check boxes that share a column do.
    RadioGroup5->setFlat(true);
    RadioGroup5->layout()->setContentsMargins(6, 0, 6, 0);
    RadioGroup5->setItemIndex(0);
    CheckBox5 = makeCheckBox(TabSheet3, QStringLiteral("ヒント"), {1026, 8, 80, 25}, true, 12);
    // Made beside ヒント, so that where the tab is too narrow for its design
    // the two share a column.
    PrintButton = makeButton(TabSheet3, QStringLiteral("プリント"), {1276, 5, 70, 27}, 11);
    PrintButton->setObjectName(QStringLiteral("PrintButton"));
    RepeatMissedCheck = makeCheckBox(TabSheet3, QStringLiteral("にがてを くりかえす"),
                                     {1352, 8, 180, 25}, false, 12);
    NameLabel = makeLabel(TabSheet3, QStringLiteral("なまえ"), {1116, 12, 56, 16}, 12);
    NameEdit = new QLineEdit(TabSheet3);
    // Narrow enough to leave 「プリント」 room beside it on a 1366-pixel screen.
    NameEdit->setGeometry(1176, 5, 94, 27);
    NameEdit->setMaxLength(kMaxChildName);
    setFontPoints(NameEdit, 14);
    PageControl1->addTab(TabSheet3, QStringLiteral("問題"));
    // Empty until it is first chosen (app/records_form.cpp).
    TabSheet4 = new QWidget;
    PageControl1->addTab(TabSheet4, QStringLiteral("記録"));
    PageControl1->setCurrentWidget(TabSheet1);

    Panel5 = new Panel(this);
    Panel5->setGeometry(40, 120, 176, 289);
    Panel5->setColor(clMoneyGreen);
    Panel5->setMouseTracking(true);
    Image6 = new Picture(Panel5);
    Image6->setGeometry(0, 125, 54, 62);
    Image6->setStretchedPicture(QStringLiteral(":/pictures/tick.bmp"));
    Image6->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image5 = new Picture(Panel5);
    Image5->setGeometry(24, 8, 113, 122);
    Image5->setStretchedPicture(QStringLiteral(":/pictures/circle.bmp"));
    Image5->setAttribute(Qt::WA_TransparentForMouseEvents);
    Label1 = makeLabel(Panel5, QStringLiteral("なんじですか？"), {8, 8, 156, 24}, 18);
    Label2 = makeLabel(Panel5, QStringLiteral("１２時５９分"), {8, 47, 152, 33}, 24);
    Label7 = new SpacedLabel(Panel5);
    Label7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label7->hide();

    // The keypad in its tab order; the quiz panel's layout places it anew.
    Button4 = makeButton(Panel5, QStringLiteral("1"), {8, 164, 46, 33}, 20);
    Button5 = makeButton(Panel5, QStringLiteral("2"), {60, 164, 46, 33}, 20);
    Button6 = makeButton(Panel5, QStringLiteral("3"), {112, 164, 46, 33}, 20);
    Button7 = makeButton(Panel5, QStringLiteral("4"), {8, 125, 46, 33}, 20);
    Button8 = makeButton(Panel5, QStringLiteral("5"), {60, 125, 46, 33}, 20);
    Button9 = makeButton(Panel5, QStringLiteral("6"), {112, 125, 46, 33}, 20);
    Button10 = makeButton(Panel5, QStringLiteral("7"), {8, 86, 46, 33}, 20);
    Button11 = makeButton(Panel5, QStringLiteral("8"), {60, 86, 46, 33}, 20);
    Button12 = makeButton(Panel5, QStringLiteral("9"), {112, 86, 46, 33}, 20);
    Button13 = makeButton(Panel5, QStringLiteral("0"), {8, 203, 46, 33}, 20);
    Button14 = makeButton(Panel5, QStringLiteral("時"), {60, 203, 98, 33}, 20);
    Button15 = makeButton(Panel5, QStringLiteral("１文字消す"), {8, 242, 150, 33}, 20);
    Button16 = makeButton(Panel5, QStringLiteral("問題を出す"), {8, 8, 150, 33}, 20);
    // Setting the hands needs no keypad: one wide key takes its place.
    Button17 = makeButton(Panel5, QStringLiteral("できた"), {8, 203, 150, 72}, 30);
    Button17->hide();
    // Half past as one key, while はん is on. 「問題を出す」 shares its place and
    // lies over it when it is offered.
    HanKey = makeButton(Panel5, QStringLiteral("半"), {128, 8, 30, 33}, 20);
    HanKey->stackUnder(Button16);
    HanKey->hide();
    // A span's answer takes hours and minutes: its two keys stand where the
    // answer key does, which gives way to them while a span is asked.
    SpanHoursKey = makeButton(Panel5, QStringLiteral("時間"), {60, 203, 46, 33}, 15);
    SpanHoursKey->hide();
    SpanMinutesKey = makeButton(Panel5, QStringLiteral("分"), {112, 203, 46, 33}, 20);
    SpanMinutesKey->hide();
    Label8 = new SpacedLabel(Panel5);
    Label8->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label8->hide();

    // Above everything, and never in the pointer's way to the top edge.
    WelcomeLabel = new Label(
        QStringLiteral("がめんの うえの はしに マウスを うごかすと せっていが でます"), this);
    WelcomeLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    WelcomeLabel->setAlignment(Qt::AlignCenter);
    WelcomeLabel->hide();

    Timer1 = new Timer(this);
    Timer1->setInterval(5);
    ColorDialog1 = new ColorDialog;
    nameControls();
}

void TForm1::nameControls() {
    // Each control answers to its designed name.
    const std::pair<QObject *, const char *> names[] = {
        {Image1, "Image1"},
        {Image2, "Image2"},
        {Image3, "Image3"},
        {Panel6, "Panel6"},
        {HoursPanel, "HoursPanel"},
        {Panel2, "Panel2"},
        {Image4, "Image4"},
        {Panel1, "Panel1"},
        {PageControl1, "PageControl1"},
        {TabSheet1, "TabSheet1"},
        {Label5, "Label5"},
        {Label6, "Label6"},
        {Button1, "Button1"},
        {RadioGroup3, "RadioGroup3"},
        {RadioGroup4, "RadioGroup4"},
        {LockCheck, "LockCheck"},
        {TabSheet2, "TabSheet2"},
        {CheckBox1, "CheckBox1"},
        {RadioGroup1, "RadioGroup1"},
        {CheckBox2, "CheckBox2"},
        {CheckBox3, "CheckBox3"},
        {Button2, "Button2"},
        {Button3, "Button3"},
        {Panel3, "Panel3"},
        {Panel4, "Panel4"},
        {ReadingCheck, "ReadingCheck"},
        {SpeakCheck, "SpeakCheck"},
        {CoverCheck, "CoverCheck"},
        {HalfDayCheck, "HalfDayCheck"},
        {SectorCheck, "SectorCheck"},
        {HanCheck, "HanCheck"},
        {NowButton, "NowButton"},
        {RunCheck, "RunCheck"},
        {RunSpeed, "RunSpeed"},
        {TabSheet3, "TabSheet3"},
        {Label3, "Label3"},
        {Label4, "Label4"},
        {RadioGroup2, "RadioGroup2"},
        {Edit1, "Edit1"},
        {CheckBox4, "CheckBox4"},
        {RadioGroup5, "RadioGroup5"},
        {CheckBox5, "CheckBox5"},
        {NameLabel, "NameLabel"},
        {NameEdit, "NameEdit"},
        {RepeatMissedCheck, "RepeatMissedCheck"},
        {TabSheet4, "TabSheet4"},
        {Panel5, "Panel5"},
        {Image6, "Image6"},
        {Image5, "Image5"},
        {Label1, "Label1"},
        {Label2, "Label2"},
        {Label7, "Label7"},
        {Button4, "Button4"},
        {Button5, "Button5"},
        {Button6, "Button6"},
        {Button7, "Button7"},
        {Button8, "Button8"},
        {Button9, "Button9"},
        {Button10, "Button10"},
        {Button11, "Button11"},
        {Button12, "Button12"},
        {Button13, "Button13"},
        {Button14, "Button14"},
        {Button15, "Button15"},
        {Button16, "Button16"},
        {Button17, "Button17"},
        {HanKey, "HanKey"},
        {SpanHoursKey, "SpanHoursKey"},
        {SpanMinutesKey, "SpanMinutesKey"},
        {Label8, "Label8"},
        {Timer1, "Timer1"},
        {WelcomeLabel, "WelcomeLabel"},
    };
    for (const auto &[control, name] : names)
        control->setObjectName(QString::fromLatin1(name));
    // What a screen reader says for the controls that show no text of their
    // own; a button, a check box or a label says its text, which may change.
    const std::pair<QWidget *, QString> spoken[] = {
        {Image3, QStringLiteral("時計")},
        {Panel6, QStringLiteral("時刻をセット")},
        {HoursPanel, QStringLiteral("すすんだ時間")},
        {Panel2, QStringLiteral("文字の時刻")},
        {Image4, QStringLiteral("文字の時刻")},
        {Panel1, QStringLiteral("設定")},
        {PageControl1, QStringLiteral("設定のタブ")},
        {RunSpeed, QStringLiteral("とけいを うごかす はやさ")},
        {TabSheet1, QStringLiteral("全体")},
        {TabSheet2, QStringLiteral("表示")},
        {TabSheet3, QStringLiteral("問題")},
        {TabSheet4, QStringLiteral("記録")},
        {RadioGroup3, QStringLiteral("何をしますか")},
        {RadioGroup4, QStringLiteral("「時刻をセット」ボタンの配置")},
        {RadioGroup1, QStringLiteral("長針のための数字")},
        {Panel3, QStringLiteral("いまの短針の色")},
        {Panel4, QStringLiteral("いまの長針の色")},
        {RadioGroup2, QStringLiteral("出題する時刻")},
        {Edit1, QStringLiteral("問題の数")},
        {RadioGroup5, QStringLiteral("問題のしかた")},
        {NameEdit, QStringLiteral("なまえ")},
        {Panel5, QStringLiteral("問題")},
        {Image5, QStringLiteral("正解のしるし")},
        {Image6, QStringLiteral("まちがいのしるし")},
    };
    for (const auto &[control, name] : spoken)
        control->setAccessibleName(name);
}
