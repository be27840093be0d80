// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file applied to the window at start-up and written from it at
// shutdown.
#include "app/form1.h"

#include "app/bar_lock.h"
#include "platform/edit.h"
#include "platform/message.h"
#include "platform/panel.h"
#include "platform/picture.h"
#include "platform/radio_group.h"
#include "storage/settings_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QLineEdit>

void TForm1::readSettings(QSize screen) {
    const SettingsRead read = readSettingsFile(settingsFilePath(), screen);
    // A damaged line costs only its own value; the teacher learns which one.
    for (const SettingsReport &r : read.parse.reports)
        qWarning().noquote() << r.text();
    firstStart = !read.found;
    applySettings(read.parse.values);
}

template <typename Line> void TForm1::forEachSetting(Line &&line) {
    // Every line of the file in its order, with what it sets on the window at
    // start-up and where its value is read at shutdown: the handlers the
    // controls raise run in the file's order, the mode after everything it
    // shows or hides.
    using V = SettingsValues;
    line(
        &V::ji, [this](std::int32_t v) { time.ji = v; }, [this] { return time.ji; });
    line(
        &V::fun, [this](std::int32_t v) { time.fun = v; }, [this] { return time.fun; });
    line(
        &V::dialLeft, [this](std::int32_t v) { Image3->move(v, Image3->y()); },
        [this] { return Image3->x(); });
    line(
        &V::tsize, [this](std::int32_t v) { tsize = v; }, [this] { return tsize; });
    line(
        &V::readoutLeft, [this](std::int32_t v) { Panel2->move(v, Panel2->y()); },
        [this] { return Panel2->x(); });
    line(
        &V::readoutTop, [this](std::int32_t v) { Panel2->move(Panel2->x(), v); },
        [this] { return Panel2->y(); });
    line(
        &V::showReadout,
        [this](bool v) {
            CheckBox1->setChecked(v);
            Panel2->setVisible(v);
        },
        [this] { return CheckBox1->isChecked(); });
    line(
        &V::hourNumerals, [this](bool v) { CheckBox2->setChecked(v); },
        [this] { return CheckBox2->isChecked(); });
    line(
        &V::minuteNumbers, [this](std::int32_t v) { RadioGroup1->setItemIndex(v); },
        [this] { return RadioGroup1->itemIndex(); });
    line(
        &V::dialFixed, [this](bool v) { CheckBox3->setChecked(v); },
        [this] { return CheckBox3->isChecked(); });
    line(
        &V::hourColour, [this](TColor v) { Panel3->setColor(v); },
        [this] { return Panel3->color(); });
    line(
        &V::minuteColour, [this](TColor v) { Panel4->setColor(v); },
        [this] { return Panel4->color(); });
    line(
        &V::msize, [this](std::int32_t v) { msize = v; }, [this] { return msize; });
    line(
        &V::quizLeft, [this](std::int32_t v) { Panel5->move(v, Panel5->y()); },
        [this] { return Panel5->x(); });
    line(
        &V::quizTop, [this](std::int32_t v) { Panel5->move(Panel5->x(), v); },
        [this] { return Panel5->y(); });
    line(
        &V::problemTimes, [this](std::int32_t v) { RadioGroup2->setItemIndex(v); },
        [this] { return RadioGroup2->itemIndex(); });
    line(
        &V::problemCount, [this](const QString &v) { Edit1->setText(v); },
        [this] { return Edit1->text(); });
    line(
        &V::noFixedCount, [this](bool v) { CheckBox4->setChecked(v); },
        [this] { return CheckBox4->isChecked(); });
    line(
        &V::mode, [this](std::int32_t v) { RadioGroup3->setItemIndex(v); },
        [this] { return RadioGroup3->itemIndex(); });
    line(
        &V::buttonCorner, [this](std::int32_t v) { RadioGroup4->setItemIndex(v); },
        [this] { return RadioGroup4->itemIndex(); });
    line(
        &V::quizTask, [this](std::int32_t v) { RadioGroup5->setItemIndex(v); },
        [this] { return RadioGroup5->itemIndex(); });
    line(
        &V::hints, [this](bool v) { CheckBox5->setChecked(v); },
        [this] { return CheckBox5->isChecked(); });
    line(
        &V::readings, [this](bool v) { ReadingCheck->setChecked(v); },
        [this] { return ReadingCheck->isChecked(); });
    // A voice that could not start took its tick away, but the teacher's
    // choice is kept for the next start.
    line(
        &V::speaking, [this](bool v) { SpeakCheck->setChecked(v); },
        [this] { return SpeakCheck->isChecked() || speakingChoiceKept; });
    line(
        &V::coverAnswer, [this](bool v) { CoverCheck->setChecked(v); },
        [this] { return CoverCheck->isChecked(); });
    line(
        &V::halfOfDay, [this](bool v) { HalfDayCheck->setChecked(v); },
        [this] { return HalfDayCheck->isChecked(); });
    line(
        &V::afternoon, [this](bool v) { time.afternoon = v; }, [this] { return time.afternoon; });
    line(
        &V::elapsedSector, [this](bool v) { SectorCheck->setChecked(v); },
        [this] { return SectorCheck->isChecked(); });
    line(
        &V::childName, [this](const QString &v) { NameEdit->setText(v); },
        [this] { return NameEdit->text(); });
    line(
        &V::teacherLock, [this](const QString &v) { barLock->setLine(v); },
        [this] { return barLock->line(); });
    line(
        &V::han, [this](bool v) { HanCheck->setChecked(v); },
        [this] { return HanCheck->isChecked(); });
    line(
        &V::runSpeed, [this](std::int32_t v) { RunSpeed->setCurrentIndex(v); },
        [this] { return RunSpeed->currentIndex(); });
    line(
        &V::repeatMissed, [this](bool v) { RepeatMissedCheck->setChecked(v); },
        [this] { return RepeatMissedCheck->isChecked(); });
}

void TForm1::applySettings(const SettingsValues &values) {
    forEachSetting([&values](auto field, auto set, auto) { set(values.*field); });
    // The half of the day follows the hands from the time it was saved at.
    time.settle();
}

SettingsValues TForm1::currentSettings() {
    SettingsValues values;
    forEachSetting([&values](auto field, auto, auto get) { values.*field = get(); });
    return values;
}

void TForm1::writeSettings() {
    // The previous file is still in place; the window closes all the same.
    const QString path = settingsFilePath();
    if (const std::optional<QString> error = writeSettingsFile(path, currentSettings())) {
        // The system's own words go to standard error with the full path; the
        // screen shows a Japanese message.
        qWarning().noquote() << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                                             *error);
        showMessage(this, QStringLiteral("設定を保存できませんでした（qelvo.ini）。"),
                    MessageKind::Warning);
    }
}
