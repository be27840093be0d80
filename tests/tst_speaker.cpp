// SPDX-License-Identifier: GPL-3.0-or-later
// The speaking clock's voice with stand-in engines: it keeps up when texts
// come faster than it speaks, it starts nothing until 読み上げ is ticked, it
// shows why it cannot speak, it notices a lost engine, and a hung engine does
// not hold up the close.
#define QTEST_QPA_MOUSE_HANDLING

#include "process_threads.h"
#include "settings_lines.h"
#include "stand_in_engine.h"
#include "window_fixture.h"

#include "platform/speaker.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The settings file of a first run with 読み上げ ticked.
QByteArray settingsWithSpeaking(bool on) {
    QList<QByteArray> later = firstRunLaterLines();
    later[3] = on ? "TRUE" : "FALSE"; // line 24
    return joined(firstRunLines()) + joined(later);
}

QByteArray speakingLine() {
    QFile f(u"qelvo.ini"_s);
    if (!f.open(QIODevice::ReadOnly))
        return "<no settings file>";
    return f.readAll().split('\n').value(23).trimmed();
}

} // namespace

class TestSpeaker : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void cleanup();

    void saysOnlyTheNewestOfTextsThatComeWhileItIsBusy();
    void startsNothingUntilTheOptionIsTicked();
    void startsAtStartUpWhenTheSettingsTickIt();
    void aVoiceThatCannotStartTakesTheTickAway_data();
    void aVoiceThatCannotStartTakesTheTickAway();
    void aLostEngineIsConnectedAgainOnce_data();
    void aLostEngineIsConnectedAgainOnce();
    void closesWithoutWaitingForAHungEngine_data();
    void closesWithoutWaitingForAHungEngine();

private:
    std::shared_ptr<StandInScript> script = std::make_shared<StandInScript>();
    TextToSpeechSpeaker *voice = nullptr;

    // A window in the current folder whose voice uses the stand-in engines.
    void openSpeakingWindow() {
        auto owned = std::make_unique<TextToSpeechSpeaker>(standInEngines(script));
        voice = owned.get();
        openWindow(true, std::move(owned));
    }
    void tapBox() {
        const QPoint at = inWindow(form->Image4, QPoint(60, 20));
        QTest::mouseMove(form.get(), at);
        QTest::mouseClick(form.get(), Qt::LeftButton, {}, at);
    }
    // Ticks 読み上げ and waits until the voice has answered.
    void tickAndWait() {
        QSignalSpy answered(voice, &Speaker::availabilityChanged);
        form->SpeakCheck->click();
        QVERIFY(form->SpeakCheck->isChecked());
        QVERIFY(answered.wait());
    }
};

void TestSpeaker::cleanup() {
    // A hung engine's thread, left behind by the close, ends too.
    script->release.release(10);
    stopWindow();
    QTRY_COMPARE(threadsNamed(u"speech"_s), 0);
    script = std::make_shared<StandInScript>();
}

void TestSpeaker::saysOnlyTheNewestOfTextsThatComeWhileItIsBusy() {
    // Ten quick taps of → while the daemon is slow to take the first time.
    script->hangOnFirstSay = true;
    TextToSpeechSpeaker speaker(standInEngines(script));
    QSignalSpy answered(&speaker, &Speaker::availabilityChanged);
    speaker.start();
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

void TestSpeaker::startsNothingUntilTheOptionIsTicked() {
    enterFolder();
    openSpeakingWindow();
    QVERIFY(!form->SpeakCheck->isChecked());
    QVERIFY(form->SpeakCheck->isEnabled());
    QCOMPARE(form->SpeakCheck->toolTip(), QString());
    // A moment for a thread that was started to show, and what would speak.
    QTest::qWait(200);
    dragHandInWindow(false, 90);
    tapBox();
    QCOMPARE(threadsNamed(u"speech"_s), 0);
    QCOMPARE(script->made.load(), 0);
    // Ticked, the voice starts and speaks.
    tickAndWait();
    QCOMPARE(threadsNamed(u"speech"_s), 1);
    QCOMPARE(script->made.load(), 1);
    tapBox();
    QTRY_COMPARE(script->begunTexts(), QStringList{u"じゅうじ じゅうごふん"_s});
    // Unticked and ticked again, the same voice goes on.
    form->SpeakCheck->click();
    form->SpeakCheck->click();
    QCOMPARE(script->made.load(), 1);
}

void TestSpeaker::startsAtStartUpWhenTheSettingsTickIt() {
    enterFolder();
    {
        QFile f(u"qelvo.ini"_s);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(settingsWithSpeaking(true));
    }
    openSpeakingWindow();
    QVERIFY(form->SpeakCheck->isChecked());
    QTRY_COMPARE(script->made.load(), 1);
    QVERIFY(form->SpeakCheck->isEnabled());
    QTRY_COMPARE(threadsNamed(u"speech"_s), 1);
    tapBox();
    QTRY_COMPARE(script->begunTexts(), QStringList{u"じゅうじ はっぷん"_s});
    QVERIFY(form->close());
    QCOMPARE(speakingLine(), "TRUE");
}

void TestSpeaker::aVoiceThatCannotStartTakesTheTickAway_data() {
    QTest::addColumn<SpeechFault>("fault");
    QTest::addColumn<QString>("why");
    QTest::newRow("no text-to-speech engine installed")
        << SpeechFault::NoEngine << u"音声エンジンがないため、読み上げはできません。"_s;
    QTest::newRow("a daemon that cannot be reached")
        << SpeechFault::NoServer << u"音声サーバーにつながらないため、読み上げはできません。"_s;
    QTest::newRow("a daemon with no Japanese voice")
        << SpeechFault::NoJapaneseVoice << u"日本語の声がないため、読み上げはできません。"_s;
}

void TestSpeaker::aVoiceThatCannotStartTakesTheTickAway() {
    QFETCH(SpeechFault, fault);
    QFETCH(QString, why);
    script->opens = {fault};
    enterFolder();
    openSpeakingWindow();
    tickAndWait();
    QVERIFY(!form->SpeakCheck->isChecked());
    QVERIFY(!form->SpeakCheck->isEnabled());
    QCOMPARE(form->SpeakCheck->toolTip(), why);
    // Nothing else changes: a tap still shows a covered time, and says nothing.
    form->CoverCheck->setChecked(true);
    tapBox();
    QVERIFY(!probe().readoutBox().covered());
    QCOMPARE(script->says.load(), 0);
    // The settings keep the teacher's choice, for a next start that may find
    // the voice.
    QVERIFY(form->close());
    QCOMPARE(speakingLine(), "TRUE");
}

void TestSpeaker::aLostEngineIsConnectedAgainOnce_data() {
    QTest::addColumn<SpeechFault>("reconnected");
    QTest::addColumn<bool>("lostAgain");
    QTest::addColumn<bool>("stillSpeaking");
    QTest::newRow("a daemon gone for good: the new connection fails")
        << SpeechFault::NoServer << false << false;
    QTest::newRow("a daemon restarted: the time is said on the new connection")
        << SpeechFault::None << false << true;
    QTest::newRow("a daemon that fails again before it says anything is given up")
        << SpeechFault::None << true << false;
}

void TestSpeaker::aLostEngineIsConnectedAgainOnce() {
    QFETCH(SpeechFault, reconnected);
    QFETCH(bool, lostAgain);
    QFETCH(bool, stillSpeaking);
    script->opens = {SpeechFault::None, reconnected};
    script->lostOnSay = {true, lostAgain};
    enterFolder();
    openSpeakingWindow();
    tickAndWait();
    QSignalSpy changed(voice, &Speaker::availabilityChanged);
    tapBox();
    QTRY_COMPARE(script->made.load(), 2);
    if (stillSpeaking) {
        QTRY_COMPARE(script->begunTexts(), QStringList{u"じゅうじ はっぷん"_s});
        QVERIFY(form->SpeakCheck->isChecked());
        QVERIFY(form->SpeakCheck->isEnabled());
        QVERIFY(changed.isEmpty());
        return;
    }
    QTRY_VERIFY(!form->SpeakCheck->isChecked());
    QVERIFY(!form->SpeakCheck->isEnabled());
    QCOMPARE(form->SpeakCheck->toolTip(),
             u"音声サーバーにつながらないため、読み上げはできません。"_s);
    QCOMPARE(script->begunTexts(), QStringList());
    // Given up, the voice asks its daemon no more.
    tapBox();
    QTest::qWait(100);
    QCOMPARE(script->made.load(), 2);
}

void TestSpeaker::closesWithoutWaitingForAHungEngine_data() {
    QTest::addColumn<bool>("whileSaying");
    QTest::addColumn<bool>("byQuitButton");
    QTest::newRow("終了 while the daemon does not answer the connection") << false << true;
    QTest::newRow("a close request while the daemon does not answer a text") << true << false;
}

void TestSpeaker::closesWithoutWaitingForAHungEngine() {
    QFETCH(bool, whileSaying);
    QFETCH(bool, byQuitButton);
    script->hangOnOpen = !whileSaying;
    script->hangOnFirstSay = whileSaying;
    enterFolder();
    openSpeakingWindow();
    if (whileSaying) {
        tickAndWait();
        tapBox();
    } else {
        form->SpeakCheck->click();
    }
    QVERIFY(script->entered.tryAcquire(1, 5000));
    QElapsedTimer closing;
    closing.start();
    if (byQuitButton)
        form->Button1->click();
    else
        QVERIFY(form->close());
    QVERIFY(!form->isVisible());
    // The program ends with the window.
    form.reset();
    // Half a second is the aim; the bound leaves a loaded machine twice that,
    // and is still well under the seconds that a wait for the engine took.
    QVERIFY2(closing.elapsed() < 1000, qPrintable(u"%1 ms"_s.arg(closing.elapsed())));
    QCOMPARE(speakingLine(), "TRUE");
}

QTEST_MAIN(TestSpeaker)
#include "tst_speaker.moc"
