// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file applied to the window at start-up and written from it at
// shutdown.
#include "app/form1.h"

#include "platform/edit.h"
#include "platform/message.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"
#include "storage/settings_file.h"

#include <QCheckBox>
#include <QDebug>
#include <QDir>
#include <QLineEdit>

void TForm1::readSettings(QSize screen) {
    const SettingsRead read = readSettingsFile(settingsFilePath(), screen);
    // A damaged line costs only its own value; the teacher learns which one.
    for (const SettingsReport &r : read.parse.reports)
        qWarning().noquote() << r.text();
    applySettings(read.parse.values);
}

void TForm1::applySettings(const SettingsValues &v) {
    // Line by line, so that the handlers the controls raise run in the file's
    // order: the mode last but one, after everything it shows or hides.
    ji = v.ji;
    fun = v.fun;
    Image3->move(v.dialLeft, Image3->y());
    tsize = v.tsize;
    Panel2->move(v.readoutLeft, v.readoutTop);
    CheckBox1->setChecked(v.showReadout);
    Panel2->setVisible(v.showReadout);
    CheckBox2->setChecked(v.hourNumerals);
    RadioGroup1->setItemIndex(v.minuteNumbers);
    CheckBox3->setChecked(v.dialFixed);
    Panel3->setColor(v.hourColour);
    Panel4->setColor(v.minuteColour);
    msize = v.msize;
    Panel5->move(v.quizLeft, v.quizTop);
    RadioGroup2->setItemIndex(v.problemTimes);
    Edit1->setText(v.problemCount);
    CheckBox4->setChecked(v.noFixedCount);
    RadioGroup3->setItemIndex(v.mode);
    RadioGroup4->setItemIndex(v.buttonCorner);
    RadioGroup5->setItemIndex(v.quizTask);
    CheckBox5->setChecked(v.hints);
    NameEdit->setText(v.childName);

    // The readout box's options.
    ReadingCheck->setChecked(v.readings);
    SpeakCheck->setChecked(v.speaking);
    CoverCheck->setChecked(v.coverAnswer);
    HalfDayCheck->setChecked(v.halfOfDay);
    afternoon = v.afternoon;
    SectorCheck->setChecked(v.elapsedSector);
    // The half of the day follows the hands from the time it was saved at.
    halfDayJi = ji;
    halfDayFun = fun;
}

SettingsValues TForm1::currentSettings() const {
    SettingsValues v;
    v.ji = ji;
    v.fun = fun;
    v.dialLeft = Image3->x();
    v.tsize = tsize;
    v.readoutLeft = Panel2->x();
    v.readoutTop = Panel2->y();
    v.showReadout = CheckBox1->isChecked();
    v.hourNumerals = CheckBox2->isChecked();
    v.minuteNumbers = RadioGroup1->itemIndex();
    v.dialFixed = CheckBox3->isChecked();
    v.hourColour = Panel3->color();
    v.minuteColour = Panel4->color();
    v.msize = msize;
    v.quizLeft = Panel5->x();
    v.quizTop = Panel5->y();
    v.problemTimes = RadioGroup2->itemIndex();
    v.problemCount = Edit1->text();
    v.noFixedCount = CheckBox4->isChecked();
    v.mode = RadioGroup3->itemIndex();
    v.buttonCorner = RadioGroup4->itemIndex();
    v.quizTask = RadioGroup5->itemIndex();
    v.hints = CheckBox5->isChecked();
    v.childName = NameEdit->text();

    // The readout box's options.
    v.readings = ReadingCheck->isChecked();
    v.speaking = SpeakCheck->isChecked() || speakingChoiceKept;
    v.coverAnswer = CoverCheck->isChecked();
    v.halfOfDay = HalfDayCheck->isChecked();
    v.afternoon = afternoon;
    v.elapsedSector = SectorCheck->isChecked();
    return v;
}

void TForm1::writeSettings() {
    // The previous file is still in place; the window closes all the same.
    const QString path = settingsFilePath();
    if (const std::optional<QString> error = writeSettingsFile(path, currentSettings())) {
        // The system's own words go to standard error with the full path; the
        // screen shows a Japanese message.
        qWarning().noquote() << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                                             *error);
        showMessage(this, QStringLiteral("設定を保存できませんでした（qelvo.ini）。"));
    }
}
