// SPDX-License-Identifier: GPL-3.0-or-later
// The command line, and the folder it names for the settings file and the
// results log.
#include "window_fixture.h"

#include "app/command_line.h"
#include "quiz/results_log.h"
#include "settings_lines.h"
#include "storage/class_folder.h"
#include "storage/data_folder.h"
#include "storage/settings_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <map>

// Each row of a table brings its own pattern, which a static expression would
// not follow.
// clazy:excludeall=use-static-qregularexpression

namespace {

const QString kDocuments = QStringLiteral("/home/teacher/書類");

CommandLine parse(const QStringList &options) {
    return parseCommandLine(QStringList{QStringLiteral("qelvo")} + options, kDocuments,
                            QStringLiteral("PC-12"));
}

} // namespace

class TestCommandLine : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void cleanup();
    void runsWithTheFolderItNames_data();
    void runsWithTheFolderItNames();
    void computerFolderNames_data();
    void computerFolderNames();
    void helpAndVersionEndAtOnce_data();
    void helpAndVersionEndAtOnce();
    void refusesWhatItCannotTake_data();
    void refusesWhatItCannotTake();
    void makesTheFolderWhenMissing();
    void refusesAFileForAFolder();
    void tellsWhatDisplayIsMissing_data();
    void tellsWhatDisplayIsMissing();
    void filesGoToTheFolderSet();
    void windowReadsAndWritesInTheFolderSet();
};

void TestCommandLine::cleanup() {
    setDataFolder(QString());
    stopWindow();
}

void TestCommandLine::runsWithTheFolderItNames_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("folder");
    QTest::newRow("no options: the current directory") << QStringList{} << QString();
    QTest::newRow("--folder DIR") << QStringList{"--folder", "/srv/class 2"} << "/srv/class 2";
    QTest::newRow("--folder=DIR") << QStringList{"--folder=kurasu"} << "kurasu";
    QTest::newRow("--documents: qelvo in the documents folder")
        << QStringList{"--documents"} << kDocuments + "/qelvo";
    QTest::newRow("--class-folder DIR: this computer's own subfolder")
        << QStringList{"--class-folder", "/srv/1年2組"} << "/srv/1年2組/pc-12";
}

void TestCommandLine::runsWithTheFolderItNames() {
    QFETCH(QStringList, options);
    QFETCH(QString, folder);
    const CommandLine c = parse(options);
    QVERIFY(!c.exitNow);
    QCOMPARE(c.folder, folder);
    QVERIFY(c.output.isEmpty());
    QVERIFY(c.error.isEmpty());
}

void TestCommandLine::computerFolderNames_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("folder");
    QTest::newRow("a plain name, in lower case") << "PC-12"
                                                 << "pc-12";
    QTest::newRow("a domain's dots kept") << "room2.school.local"
                                          << "room2.school.local";
    QTest::newRow("a path's separators made harmless") << "../../etc"
                                                       << "_._.._etc";
    QTest::newRow("a Windows separator and a drive") << "C:\\x"
                                                     << "c__x";
    QTest::newRow("no hidden folder") << ".pc"
                                      << "_pc";
    QTest::newRow("spaces and kana") << "先生 の PC"
                                     << "_____pc";
    QTest::newRow("no name at all") << ""
                                    << "computer";
    QTest::newRow("the parent's name") << ".."
                                       << "_.";
}

void TestCommandLine::computerFolderNames() {
    QFETCH(QString, host);
    QFETCH(QString, folder);
    QCOMPARE(computerFolderName(host), folder);
}

void TestCommandLine::helpAndVersionEndAtOnce_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("shows");
    QTest::newRow("--help lists the folder options")
        << QStringList{"--help"} << "(?s)Usage: .*--folder <folder>.*--documents";
    QTest::newRow("-h") << QStringList{"-h"} << "(?s)Usage: .*--version";
    QTest::newRow("--help wins over a folder")
        << QStringList{"--folder", "x", "--help"} << "(?s)Usage: ";
    QTest::newRow("--version") << QStringList{"--version"} << "^qelvo \\d+\\.\\d+(\\.\\d+)?\\n$";
    QTest::newRow("-v") << QStringList{"-v"} << "^qelvo \\d+\\.\\d+";
}

void TestCommandLine::helpAndVersionEndAtOnce() {
    QFETCH(QStringList, options);
    QFETCH(QString, shows);
    const CommandLine c = parse(options);
    QVERIFY(c.exitNow);
    QCOMPARE(c.exitCode, 0);
    QVERIFY2(QRegularExpression(shows).match(c.output).hasMatch(), qPrintable(c.output));
    QVERIFY(c.error.isEmpty());
}

void TestCommandLine::refusesWhatItCannotTake_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("says");
    QTest::newRow("an unknown option") << QStringList{"--fullscreen"} << "fullscreen";
    QTest::newRow("Qt's own options are not the clock's")
        << QStringList{"-platform", "offscreen"} << "platform";
    QTest::newRow("a stray argument") << QStringList{"Tlog.txt"} << "Tlog.txt";
    QTest::newRow("--folder without a folder") << QStringList{"--folder"} << "--folder";
    QTest::newRow("--folder with an empty name") << QStringList{"--folder="} << "--folder";
    QTest::newRow("two folders at once")
        << QStringList{"--folder", "a", "--documents"} << "--documents";
    QTest::newRow("a class folder and a folder")
        << QStringList{"--class-folder", "a", "--folder", "b"} << "--class-folder";
    QTest::newRow("--class-folder with an empty name")
        << QStringList{"--class-folder="} << "--class-folder";
}

void TestCommandLine::refusesWhatItCannotTake() {
    QFETCH(QStringList, options);
    QFETCH(QString, says);
    const CommandLine c = parse(options);
    QVERIFY(c.exitNow);
    QVERIFY(c.exitCode != 0);
    QVERIFY(c.output.isEmpty());
    QVERIFY2(c.error.startsWith(QStringLiteral("qelvo: ")) && c.error.contains(says),
             qPrintable(c.error));
    QVERIFY(c.error.contains(QStringLiteral("--help")));
}

void TestCommandLine::makesTheFolderWhenMissing() {
    QTemporaryDir tmp;
    const QString folder = tmp.filePath(QStringLiteral("ドキュメント/qelvo"));
    QCOMPARE(makeDataFolder(folder), std::nullopt);
    QVERIFY(QFileInfo(folder).isDir());
    // An existing one is taken as it is.
    QCOMPARE(makeDataFolder(folder), std::nullopt);
}

void TestCommandLine::refusesAFileForAFolder() {
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("qelvo"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const std::optional<QString> error = makeDataFolder(file);
    QVERIFY(error && error->contains(file));
    QVERIFY(makeDataFolder(file + QStringLiteral("/below")).has_value());
}

void TestCommandLine::tellsWhatDisplayIsMissing_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("missing"); // empty: the window can open
    QTest::newRow("nothing set") << ""
                                 << ""
                                 << ""
                                 << "DISPLAY";
    QTest::newRow("an X display") << ""
                                  << ":0"
                                  << ""
                                  << "";
    QTest::newRow("a Wayland display") << ""
                                       << ""
                                       << "wayland-0"
                                       << "";
    QTest::newRow("X asked for, only Wayland there") << "xcb"
                                                     << ""
                                                     << "wayland-0"
                                                     << "DISPLAY";
    QTest::newRow("Wayland asked for, only X there") << "wayland"
                                                     << ":0"
                                                     << ""
                                                     << "WAYLAND_DISPLAY";
    QTest::newRow("offscreen needs none") << "offscreen:configfile=x.json"
                                          << ""
                                          << ""
                                          << "";
}

void TestCommandLine::tellsWhatDisplayIsMissing() {
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, wayland);
    QFETCH(QString, missing);
    const std::map<QString, QString> env = {
        {"QT_QPA_PLATFORM", platform}, {"DISPLAY", display}, {"WAYLAND_DISPLAY", wayland}};
    const std::optional<QString> line =
        missingDisplay([&](const char *name) { return env.at(QString::fromLatin1(name)); });
    if (missing.isEmpty()) {
        QCOMPARE(line, std::nullopt);
        return;
    }
    QVERIFY(line);
    QVERIFY2(line->contains(missing + QStringLiteral(" is not set")), qPrintable(*line));
    QVERIFY(!line->contains(u'\n'));
}

void TestCommandLine::filesGoToTheFolderSet() {
    enterFolder();
    const QString folder = dir->filePath(QStringLiteral("class"));
    QVERIFY(QDir().mkpath(folder));
    setDataFolder(folder);
    QCOMPARE(settingsFilePath(), folder + QStringLiteral("/qelvo.ini"));
    QCOMPARE(appendToResultsLog("record\r\n").error, std::nullopt);
    QVERIFY(QFile::exists(folder + QStringLiteral("/Tlog.txt")));
    QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("Tlog.txt"))));
    // Unset, the current directory at the moment of asking.
    setDataFolder(QString());
    QCOMPARE(settingsFilePath(), QDir::current().filePath(QStringLiteral("qelvo.ini")));
}

void TestCommandLine::windowReadsAndWritesInTheFolderSet() {
    enterFolder();
    const QString folder = dir->filePath(QStringLiteral("class"));
    QVERIFY(QDir().mkpath(folder));
    setDataFolder(folder);
    QList<QByteArray> lines = firstRunLines();
    lines[0] = "3";
    lines[1] = "45";
    QFile ini(folder + QStringLiteral("/qelvo.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(joined(lines));
    ini.close();

    openWindow();
    QCOMPARE(probe().ji(), 3);
    QCOMPARE(probe().fun(), 45);
    probe().fun() = 50;
    form->close();
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QCOMPARE(ini.readAll().split('\n').value(1), QByteArray("50\r"));
    QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("qelvo.ini"))));
}

QTEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
