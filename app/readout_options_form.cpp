// SPDX-License-Identifier: GPL-3.0-or-later
// What the readout box says beyond the time: the reading under it, the speaking
// clock, the answer covered until the box is tapped, and 午前・午後.
#include "app/form1.h"

#include "clock/half_of_day.h"
#include "clock/readout_box.h"
#include "clock/readout_layout.h"
#include "elapsed/elapsed_tracker.h"
#include "platform/panel.h"
#include "platform/radio_group.h"
#include "platform/speaker.h"

#include <QCheckBox>

void TForm1::wireReadoutOptions() {
    connect(ReadingCheck, &QCheckBox::toggled, this, &TForm1::readoutOptionClick);
    connect(HalfDayCheck, &QCheckBox::toggled, this, &TForm1::readoutOptionClick);
    connect(HanCheck, &QCheckBox::toggled, this, &TForm1::readoutOptionClick);
    connect(CoverCheck, &QCheckBox::toggled, this, &TForm1::CoverCheckClick);
    // Ticking starts the voice: until then the clock runs no engine and asks
    // no daemon, whether the teacher or the settings file ticks it.
    connect(SpeakCheck, &QCheckBox::toggled, this, &TForm1::SpeakCheckClick);
    if (speaker)
        connect(speaker.get(), &Speaker::availabilityChanged, this,
                &TForm1::speakerAvailabilityChanged);
    speakerAvailabilityChanged();
}

ReadoutOptions TForm1::readoutOptions() const {
    // The cover is the box's own: it lays it over whatever it is given.
    ReadoutOptions options{ReadingCheck->isChecked(), HalfDayCheck->isChecked(), time.afternoon};
    options.han = HanCheck->isChecked();
    return options;
}

void TForm1::readoutOptionClick() {
    // During start-up the box does not have its size yet.
    if (!starting)
        drawReadout();
}

void TForm1::CoverCheckClick() {
    readoutBox->setCovered(CoverCheck->isChecked());
    readoutOptionClick();
}

void TForm1::SpeakCheckClick() {
    // The teacher's own change is the choice from now on.
    speakingChoiceKept = false;
    if (speaker && SpeakCheck->isChecked())
        speaker->start();
}

void TForm1::speakerAvailabilityChanged() {
    if (!speaker) {
        // A clock built with no voice keeps the teacher's choice as it is, greyed.
        SpeakCheck->setEnabled(false);
        SpeakCheck->setToolTip(noSpeechEngineReason());
        return;
    }
    // A voice that cannot speak takes its tick away, so that the box does not
    // promise a voice that stays silent; the settings file keeps the choice,
    // and the next start tries again.
    const QString why = speaker->unavailableReason();
    if (!why.isEmpty() && SpeakCheck->isChecked()) {
        SpeakCheck->setChecked(false);
        speakingChoiceKept = true;
    }
    SpeakCheck->setEnabled(why.isEmpty());
    SpeakCheck->setToolTip(why);
}

void TForm1::speak(const QString &kana) {
    if (speaker && SpeakCheck->isChecked() && speaker->unavailableReason().isEmpty())
        speaker->say(kana);
}

void TForm1::speakReadout() {
    speak(readoutSpoken(time.ji, time.fun, elapsed->minutes(), elapsed->isSet(), readoutOptions()));
}

void TForm1::readoutTapped() {
    if (readoutBox->covered()) {
        readoutBox->setCovered(false);
        drawReadout();
    }
    speakReadout();
}

void TForm1::handReleased() {
    // Saying the time would give the answer away: while the box hides it,
    // and in the quiz, where the child reads the hands.
    if (readoutBox->covered() || RadioGroup3->itemIndex() == 2)
        return;
    speakReadout();
}

void TForm1::coverReadout() {
    if (CoverCheck->isChecked())
        readoutBox->setCovered(true);
}
