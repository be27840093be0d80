// SPDX-License-Identifier: GPL-3.0-or-later
// The speaking clock's voice with stand-in engines: it keeps up when texts
// come faster than it speaks.
#include "stand_in_engine.h"

#include "platform/speaker.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

class TestSpeaker : public QObject {
    Q_OBJECT
private slots:
    void saysOnlyTheNewestOfTextsThatComeWhileItIsBusy();

private:
    std::shared_ptr<StandInScript> script = std::make_shared<StandInScript>();
};

void TestSpeaker::saysOnlyTheNewestOfTextsThatComeWhileItIsBusy() {
    // Ten quick taps of → while the daemon is slow to take the first time.
    script->hangOnFirstSay = true;
    TextToSpeechSpeaker speaker(standInEngines(script));
    QSignalSpy answered(&speaker, &Speaker::availabilityChanged);
    QVERIFY(answered.wait());
    QCOMPARE(speaker.unavailableReason(), QString());
    const QStringList times{u"じゅうじ きゅうふん"_s,     u"じゅうじ じゅっぷん"_s,
                            u"じゅうじ じゅういっぷん"_s, u"じゅうじ じゅうにふん"_s,
                            u"じゅうじ じゅうさんぷん"_s, u"じゅうじ じゅうよんぷん"_s,
                            u"じゅうじ じゅうごふん"_s,   u"じゅうじ じゅうろっぷん"_s,
                            u"じゅうじ じゅうななふん"_s, u"じゅうじ じゅうはっぷん"_s};
    speaker.say(times.first());
    QVERIFY(script->entered.tryAcquire(1, 5000));
    for (const QString &time : times.sliced(1))
        speaker.say(time);
    script->release.release();
    // The first was being said and is cut short; the last follows at once,
    // and none of those in between is said.
    QTRY_COMPARE(script->begunTexts(), (QStringList{times.first(), times.last()}));
    QCOMPARE(script->cutTexts(), QStringList{times.first()});
    QTest::qWait(100);
    QCOMPARE(script->begunTexts().size(), 2);
}

QTEST_MAIN(TestSpeaker)
#include "tst_speaker.moc"
