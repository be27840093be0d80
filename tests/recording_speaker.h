// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A speaker that keeps what the clock would say, and can be made unavailable
// as a missing engine or voice would make the real one.
#include "platform/speaker.h"

#include <QStringList>

class RecordingSpeaker : public Speaker {
public:
    QStringList said;
    int starts = 0;

    void start() override { ++starts; }
    QString unavailableReason() const override { return reason_; }
    void say(const QString &kana) override { said << kana; }

    void setUnavailable(const QString &reason) {
        reason_ = reason;
        emit availabilityChanged();
    }

private:
    QString reason_;
};
