// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's number, kept as a salted key: only the number it was made
// from opens it, the number is nowhere in the line, and a line no lock was
// made into opens to nothing.
#include "storage/lock_number.h"

#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QByteArray kSalt("0123456789abcdef");
} // namespace

class TestLockNumber : public QObject {
    Q_OBJECT
private slots:
    void onlyItsNumberOpens_data();
    void onlyItsNumberOpens();
    void aNewLineHidesTheNumber();
    void theKeyIsStandardPbkdf2_data();
    void theKeyIsStandardPbkdf2();
    void keysOfEarlierFilesStillOpen();
    void linesNoLockWasMadeInto_data();
    void linesNoLockWasMadeInto();
};

void TestLockNumber::onlyItsNumberOpens_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("opens");
    QTest::newRow("the number it was made from") << u"2580"_s << true;
    QTest::newRow("one digit off") << u"2581"_s << false;
    QTest::newRow("its digits the other way round") << u"0852"_s << false;
    QTest::newRow("three of its digits") << u"258"_s << false;
    QTest::newRow("a fifth digit after them") << u"25800"_s << false;
    QTest::newRow("full-width digits") << u"２５８０"_s << false;
    QTest::newRow("nothing") << QString() << false;
}

void TestLockNumber::onlyItsNumberOpens() {
    QFETCH(QString, typed);
    const QString line = lockLineFor(u"2580"_s, kSalt, 1);
    QVERIFY(isLockLine(line));
    QTEST(lockNumberMatches(line, typed), "opens");
}

void TestLockNumber::aNewLineHidesTheNumber() {
    // As the check box makes it: the slow rounds and a salt of its own each time.
    const QString a = lockLineFor(u"2580"_s);
    const QString b = lockLineFor(u"2580"_s);
    QVERIFY(isLockLine(a));
    QVERIFY(a.startsWith(u"pbkdf2-sha256$%1$"_s.arg(kLockRounds)));
    QVERIFY2(a != b, "the same number gave the same line twice");
    QVERIFY(!a.contains(u"2580"_s));
    QVERIFY(lockNumberMatches(a, u"2580"_s));
    QVERIFY(lockNumberMatches(b, u"2580"_s));
    QVERIFY(!lockNumberMatches(a, u"1234"_s));
}

void TestLockNumber::theKeyIsStandardPbkdf2_data() {
    // Keys from another implementation of PBKDF2-HMAC-SHA-256 (Python's
    // hashlib), over the salt of bytes 0 to 15: one round, the second round
    // folded into the first, and many.
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("rounds");
    QTest::addColumn<QString>("line");
    QTest::newRow("one round") << u"2580"_s << 1
                               << u"pbkdf2-sha256$1$AAECAwQFBgcICQoLDA0ODw==$"
                                  "ehIRYfaoYNembCPwPYSNHTFY2ruhx4sRo1gih4ydi8c="_s;
    QTest::newRow("two rounds") << u"2580"_s << 2
                                << u"pbkdf2-sha256$2$AAECAwQFBgcICQoLDA0ODw==$"
                                   "kHEzZtVebgeM7pkfR9uvRg3Cuwv6xRwiwnSyCR54Y/k="_s;
    QTest::newRow("a thousand rounds") << u"0852"_s << 1000
                                       << u"pbkdf2-sha256$1000$AAECAwQFBgcICQoLDA0ODw==$"
                                          "b47Ln0k0UOYc9dfyAa7myP0wpvRvecKPmBYoG88Mzpg="_s;
}

void TestLockNumber::theKeyIsStandardPbkdf2() {
    QFETCH(QString, number);
    QFETCH(int, rounds);
    QFETCH(QString, line);
    QByteArray salt;
    for (char b = 0; b < 16; ++b)
        salt.append(b);
    QCOMPARE(lockLineFor(number, salt, rounds), line);
    QVERIFY(lockNumberMatches(line, number));
}

void TestLockNumber::keysOfEarlierFilesStillOpen() {
    // Earlier clocks took the key from Qt Network's PBKDF2, at the rounds a
    // new number gets: such a line opens with its number, and is the line the
    // clock makes now.
    QByteArray salt(16, '\0');
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(salt.data()), 4);
    const QByteArray key = QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, "4719",
                                                              salt, kLockRounds, 32);
    const QString earlier =
        u"pbkdf2-sha256$%1$%2$%3"_s.arg(kLockRounds)
            .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
    QVERIFY(lockNumberMatches(earlier, u"4719"_s));
    QVERIFY(!lockNumberMatches(earlier, u"4718"_s));
    QCOMPARE(lockLineFor(u"4719"_s, salt, kLockRounds), earlier);
}

void TestLockNumber::linesNoLockWasMadeInto_data() {
    const QString good = lockLineFor(u"2580"_s, kSalt, 1);
    const QStringList parts = good.split(u'$');
    const auto with = [&](int part, const QString &text) {
        QStringList p = parts;
        p[part] = text;
        return p.join(u'$');
    };
    QTest::addColumn<QString>("line");
    QTest::newRow("the number itself") << u"2580"_s;
    QTest::newRow("another scheme") << with(0, u"sha256"_s);
    QTest::newRow("no rounds") << with(1, QString());
    QTest::newRow("no rounds at all: 0") << with(1, u"0"_s);
    QTest::newRow("a plus sign before the rounds") << with(1, u"+1"_s);
    QTest::newRow("more rounds than a moment's check") << with(1, u"100000000"_s);
    QTest::newRow("a salt cut short") << with(2, QString::fromLatin1(kSalt.left(8).toBase64()));
    QTest::newRow("a key cut short") << with(3, parts[3].left(20));
    QTest::newRow("a key that is no base64") << with(3, parts[3].left(40) + u"!!!!"_s);
    QTest::newRow("a fifth part") << good + u"$x"_s;
}

void TestLockNumber::linesNoLockWasMadeInto() {
    QFETCH(QString, line);
    QVERIFY(!isLockLine(line));
    QVERIFY(!lockNumberMatches(line, u"2580"_s));
}

QTEST_APPLESS_MAIN(TestLockNumber)
#include "tst_lock_number.moc"
