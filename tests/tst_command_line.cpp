// SPDX-License-Identifier: GPL-3.0-or-later
// The command line, and the folder it names for the settings file and the
// results log.
#include "window_fixture.h"

#include "modal.h"
#include "ordinary_user.h"

#include "app/command_line.h"
#include "quiz/results_log.h"
#include "settings_lines.h"
#include "storage/class_folder.h"
#include "storage/data_folder.h"
#include "storage/settings_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <vector>

// Each row of a table brings its own pattern, which a static expression would
// not follow.
// clazy:excludeall=use-static-qregularexpression

namespace {

// Calls the command-line, locale, folder and display functions with fixed arguments and compares
// what they give back with tables of expected values. Documents folder, host name, locale and
// display variables are passed in as arguments in most tests, so the results do not depend on the
// machine. Later tests work on real temporary directories, and the last one opens a window. The
// folder set with setDataFolder() outlives a test function, so cleanup() has to unset it before
// the next one runs.
const QString kDocuments = QStringLiteral("/home/teacher/書類");

// Puts a program name in front, where a real argument list has it, so the tables hold just the
// options. The host name is fixed too: "PC-12" is where the "pc-12" expected for --class-folder
// comes from.
CommandLine parse(const QStringList &options, bool japanese = false) {
    return parseCommandLine(QStringList{QStringLiteral("qelvo")} + options, kDocuments, japanese,
                            QStringLiteral("PC-12"));
}

// The columns a terminal gives a line: the kana, kanji and full-width forms
// take two.
int columns(const QString &line) {
    // The count goes by UTF-16 units. A character outside the basic plane is two surrogates, which
    // fall in none of the ranges and add one column each, two in all.
    int n = 0;
    for (const QChar c : line) {
        const char16_t u = c.unicode();
        // Half-width katakana start at 0xff61, just past the range that ends at 0xff60, and so
        // count one. "使い方: " comes to 3 × 2 + 2 = 8 columns.
        const bool wide = (u >= 0x1100 && u <= 0x115f) || (u >= 0x2e80 && u <= 0xa4cf) ||
                          (u >= 0xac00 && u <= 0xd7a3) || (u >= 0xf900 && u <= 0xfaff) ||
                          (u >= 0xfe30 && u <= 0xfe4f) || (u >= 0xff00 && u <= 0xff60) ||
                          (u >= 0xffe0 && u <= 0xffe6);
        n += wide ? 2 : 1;
    }
    return n;
}

// Where the folder of the clock's files cannot be made, and why.
enum class Obstacle { FileInItsPlace, FileOnTheWay, NoRightToWrite };

} // namespace

// Lets a table column hold an Obstacle, since Qt Test keeps its rows as meta-type values. The
// macro specialises a Qt template and therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Obstacle)

class TestCommandLine : public QObject, WindowFixture {
    Q_OBJECT
private slots:
    void cleanup();
    // Qt Test calls the slot with the _data suffix first to fill the table, then runs the slot of
    // the same name once per row. The two names must stay in step, and a column's type must match
    // its QFETCH.
    void runsWithTheFolderItNames_data();
    void runsWithTheFolderItNames();
    void computerFolderNames_data();
    void computerFolderNames();
    void helpAndVersionEndAtOnce_data();
    void helpAndVersionEndAtOnce();
    void helpSpeaksTheLocalesLanguage_data();
    void helpSpeaksTheLocalesLanguage();
    void readsTheLocaleAsTheCLibraryDoes_data();
    void readsTheLocaleAsTheCLibraryDoes();
    void refusesWhatItCannotTake_data();
    void refusesWhatItCannotTake();
    void makesTheFolderWhenMissing();
    void refusesAFileForAFolder();
    void tellsWhyTheFolderCannotBeMade_data();
    void tellsWhyTheFolderCannotBeMade();
    void menuStartTellsOnTheScreen_data();
    void menuStartTellsOnTheScreen();
    void tellsWhatDisplayIsMissing_data();
    void tellsWhatDisplayIsMissing();
    void filesGoToTheFolderSet();
    void windowReadsAndWritesInTheFolderSet();
};

// Qt Test calls this after each test function and each row, also when a check failed and returned
// early. Without the reset, a later test would still be sent to a temporary folder that is already
// gone.
void TestCommandLine::cleanup() {
    setDataFolder(QString());
    stopWindow();
}

void TestCommandLine::runsWithTheFolderItNames_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("folder");
    // An empty folder stands for the current directory; the parser does not turn it into a path.
    QTest::newRow("no options: the current directory") << QStringList{} << QString();
    QTest::newRow("--folder DIR") << QStringList{"--folder", "/srv/class 2"} << "/srv/class 2";
    // A relative name comes back as typed, not made absolute.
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
    // exitNow false means the program is to go on and start, so there must be nothing to print on
    // either stream.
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
    // Just a dot in first place is replaced, later ones stay, and a separator becomes an
    // underscore. "../../etc" turns into "_", ".", "_", ".", ".", "_", "etc", which is one folder
    // name and no longer a way upwards.
    QTest::newRow("a path's separators made harmless") << "../../etc"
                                                       << "_._.._etc";
    QTest::newRow("a Windows separator and a drive") << "C:\\x"
                                                     << "c__x";
    QTest::newRow("no hidden folder") << ".pc"
                                      << "_pc";
    // One underscore for each character outside the plain set: two kanji, a space, one kana and a
    // space make five, then "pc" in lower case.
    QTest::newRow("spaces and kana") << "先生 の PC"
                                     << "_____pc";
    // An empty result would make the class folder itself the data folder, so a fixed name takes
    // its place.
    QTest::newRow("no name at all") << ""
                                    << "computer";
    // The rule for the first dot is enough here: "_." no longer means the parent directory.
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
    // (?s) lets the dot match line breaks too, so the pattern can span the many lines of the help.
    // It also fixes the order: usage, then --folder, then --documents.
    QTest::newRow("--help lists the folder options")
        << QStringList{"--help"} << "(?s)Usage: .*--folder <folder>.*--documents";
    QTest::newRow("-h") << QStringList{"-h"} << "(?s)Usage: .*--version";
    QTest::newRow("--help wins over a folder")
        << QStringList{"--folder", "x", "--help"} << "(?s)Usage: ";
    // Two or three numbers and a closing line break, with nothing before or after them.
    QTest::newRow("--version") << QStringList{"--version"} << "^qelvo \\d+\\.\\d+(\\.\\d+)?\\n$";
    QTest::newRow("-v") << QStringList{"-v"} << "^qelvo \\d+\\.\\d+";
}

void TestCommandLine::helpAndVersionEndAtOnce() {
    QFETCH(QStringList, options);
    QFETCH(QString, shows);
    const CommandLine c = parse(options);
    QVERIFY(c.exitNow);
    // Asking for help or the version is no failure, so the code is 0 and the text goes to output,
    // leaving error empty.
    QCOMPARE(c.exitCode, 0);
    QVERIFY2(QRegularExpression(shows).match(c.output).hasMatch(), qPrintable(c.output));
    QVERIFY(c.error.isEmpty());
}

void TestCommandLine::helpSpeaksTheLocalesLanguage_data() {
    QTest::addColumn<bool>("japanese");
    QTest::addColumn<QStringList>("says");
    QTest::addColumn<QStringList>("saysNot");
    QTest::newRow("English elsewhere")
        << false
        << QStringList{"Usage: ", "Options:", "--folder <folder>", "Show this help and end.",
                       "/home/teacher/書類/qelvo"}
        << QStringList{"使い方", "この説明を出して終わります。"};
    // The phrases are searched for as unbroken strings, so a line break put inside one of them
    // when the help is rewrapped makes this row fail.
    QTest::newRow("Japanese under a Japanese locale")
        << true
        << QStringList{"使い方: ",
                       "オプション:",
                       "qelvo.ini、Tlog.txt、Tlog.csv を <folder> に置きます。",
                       "この説明を出して終わります。",
                       "バージョンを出して終わります。",
                       "メニューからは",
                       "/home/teacher/書類/qelvo",
                       "いまのフォルダーに置きます。"}
        << QStringList{"Usage", "Show this help", "Keep them", "made if missing"};
}

void TestCommandLine::helpSpeaksTheLocalesLanguage() {
    QFETCH(bool, japanese);
    QFETCH(QStringList, says);
    QFETCH(QStringList, saysNot);
    const CommandLine c = parse({QStringLiteral("--help")}, japanese);
    QVERIFY(c.exitNow);
    // std::as_const keeps the loop from detaching the Qt list, which a range-for over a non-const
    // one may do.
    for (const QString &s : std::as_const(says))
        QVERIFY2(c.output.contains(s), qPrintable(s + QStringLiteral(" missing in:\n") + c.output));
    for (const QString &s : std::as_const(saysNot))
        QVERIFY2(!c.output.contains(s), qPrintable(s + QStringLiteral(" in:\n") + c.output));
    // Each line fits a terminal of 80 columns, the wide characters counted twice.
    for (const QString &line : c.output.split(u'\n'))
        QVERIFY2(columns(line) <= 80, qPrintable(line));
}

// The first of LC_ALL, LC_MESSAGES and LANG that is not empty decides alone, and the others are
// not looked at. So LC_ALL=C gives English although LANG is ja_JP.UTF-8, and a Japanese
// LC_MESSAGES wins over LANG=C.
void TestCommandLine::readsTheLocaleAsTheCLibraryDoes_data() {
    QTest::addColumn<QString>("lcAll");
    QTest::addColumn<QString>("lcMessages");
    QTest::addColumn<QString>("lang");
    QTest::addColumn<bool>("japanese");
    QTest::newRow("LANG=ja_JP.UTF-8") << ""
                                      << ""
                                      << "ja_JP.UTF-8" << true;
    QTest::newRow("LANG=ja") << ""
                             << ""
                             << "ja" << true;
    QTest::newRow("LANG=en_GB.UTF-8") << ""
                                      << ""
                                      << "en_GB.UTF-8" << false;
    QTest::newRow("nothing set") << ""
                                 << ""
                                 << "" << false;
    QTest::newRow("LC_ALL=C over a Japanese LANG") << "C"
                                                   << ""
                                                   << "ja_JP.UTF-8" << false;
    QTest::newRow("LC_MESSAGES Japanese, LANG=C") << ""
                                                  << "ja_JP.UTF-8"
                                                  << "C" << true;
    QTest::newRow("LC_ALL Japanese over English messages") << "ja_JP.UTF-8"
                                                           << "en_US.UTF-8"
                                                           << "en_US.UTF-8" << true;
}

void TestCommandLine::readsTheLocaleAsTheCLibraryDoes() {
    QFETCH(QString, lcAll);
    QFETCH(QString, lcMessages);
    QFETCH(QString, lang);
    QFETCH(bool, japanese);
    // Stands in for the process environment, which stays untouched. at() throws for a name not in
    // the map, so a lookup of a fourth variable would fail the test instead of passing unnoticed.
    const std::map<QString, QString> env = {
        {"LC_ALL", lcAll}, {"LC_MESSAGES", lcMessages}, {"LANG", lang}};
    QCOMPARE(wantsJapanese([&](const char *name) { return env.at(QString::fromLatin1(name)); }),
             japanese);
}

void TestCommandLine::refusesWhatItCannotTake_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("says");
    QTest::newRow("an unknown option") << QStringList{"--fullscreen"} << "fullscreen";
    // QApplication would take -platform out of the arguments for itself. The parser gets the list
    // as typed and must refuse it.
    QTest::newRow("Qt's own options are not the clock's")
        << QStringList{"-platform", "offscreen"} << "platform";
    QTest::newRow("a stray argument") << QStringList{"Tlog.txt"} << "Tlog.txt";
    QTest::newRow("--folder without a folder") << QStringList{"--folder"} << "--folder";
    QTest::newRow("--folder with an empty name") << QStringList{"--folder="} << "--folder";
    // Options that name a folder exclude one another; neither the first nor the last given wins.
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
    // Any code but 0 will do here; the table does not fix one.
    QVERIFY(c.exitCode != 0);
    QVERIFY(c.output.isEmpty());
    QVERIFY2(c.error.startsWith(QStringLiteral("qelvo: ")) && c.error.contains(says),
             qPrintable(c.error));
    QVERIFY(c.error.contains(QStringLiteral("--help")));
}

void TestCommandLine::makesTheFolderWhenMissing() {
    QTemporaryDir tmp;
    // Neither of the two levels exists yet, so the parent has to be made along with the folder.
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
    // The result is empty on success and holds the trouble otherwise, so it is tested before its
    // line is read.
    const std::optional<FolderTrouble> error = makeDataFolder(file);
    QVERIFY(error && error->line.contains(file));
    // The same file now stands on the way to the folder instead of in its place, and that must
    // fail as well.
    QVERIFY(makeDataFolder(file + QStringLiteral("/below")).has_value());
}

void TestCommandLine::tellsWhyTheFolderCannotBeMade_data() {
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a file where the folder should be")
        << Obstacle::FileInItsPlace << "is not a folder"
        << "同じ名前のファイルがあって";
    QTest::newRow("a file where a folder on the way should be")
        << Obstacle::FileOnTheWay << "cannot make the folder"
        << "途中に、フォルダーではなくファイル";
    QTest::newRow("a folder the user may not write in")
        << Obstacle::NoRightToWrite << "cannot make the folder"
        << "権限がありません";
}

void TestCommandLine::tellsWhyTheFolderCannotBeMade() {
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, line);
    QFETCH(QString, reason);
    QTemporaryDir tmp;
    QString folder = tmp.filePath(QStringLiteral("qelvo"));
    // Held by pointer so that it can be ended before the function returns, and so that the rows
    // without it create none.
    std::unique_ptr<OrdinaryUser> user;
    // The directory stays readable and searchable, for other users too, but nobody has the right
    // to write in it. On Unix such bits do not hold back root, so the row relies on the
    // OrdinaryUser object and is skipped when its ok is false.
    if (obstacle == Obstacle::NoRightToWrite) {
        QVERIFY(QFile::setPermissions(tmp.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                      QFileDevice::ReadOther |
                                                      QFileDevice::ExeOther));
        user = std::make_unique<OrdinaryUser>(tmp.path());
        if (!user->ok)
            QSKIP(qPrintable(user->reason));
    } else {
        // The file takes the name qelvo in both cases. With FileOnTheWay the wanted folder moves
        // one level down to qelvo/class, which makes the file its parent.
        QFile file(tmp.filePath(QStringLiteral("qelvo")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (obstacle == Obstacle::FileOnTheWay)
            folder += QStringLiteral("/class");
    }
    const std::optional<FolderTrouble> trouble = makeDataFolder(folder);
    // The order matters: the OrdinaryUser object ends first, then the directory gets its write
    // permission back. Both come before the checks, because a failed one returns at once and would
    // leave the directory as it is.
    user.reset();
    QFile::setPermissions(tmp.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(trouble);
    // line is for a terminal: a single line with the program's name in front and the full path in
    // it. The Japanese explanation is kept apart in reason.
    QVERIFY2(trouble->line.startsWith(QStringLiteral("qelvo: ")) && trouble->line.contains(line) &&
                 trouble->line.contains(folder) && !trouble->line.contains(u'\n'),
             qPrintable(trouble->line));
    QVERIFY2(trouble->reason.contains(reason), qPrintable(trouble->reason));
    QVERIFY(!QFileInfo(folder).isDir());
}

void TestCommandLine::menuStartTellsOnTheScreen_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("onScreen");
    QTest::newRow("--documents, as the menu starts it") << "--documents" << true;
    QTest::newRow("--folder, from a terminal") << "--folder" << false;
}

void TestCommandLine::menuStartTellsOnTheScreen() {
    QFETCH(QString, option);
    QFETCH(bool, onScreen);
    // A documents folder that is a file: "qelvo" cannot be made inside it.
    QTemporaryDir tmp;
    const QString documents = tmp.filePath(QStringLiteral("ドキュメント"));
    QFile file(documents);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir().mkpath(tmp.filePath(QStringLiteral("config"))));
    // On Unix desktops Qt takes the documents folder from user-dirs.dirs under XDG_CONFIG_HOME.
    // Pointing that variable at a temporary config folder moves the documents folder for this
    // process.
    QFile dirs(tmp.filePath(QStringLiteral("config/user-dirs.dirs")));
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"" + QFile::encodeName(documents) + "\"\n");
    dirs.close();
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(tmp.filePath(QStringLiteral("config"))));
    // Makes sure the redirection took hold before the program start is tried; otherwise
    // --documents would work on the real documents folder.
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), documents);

    const QString folder = documents + QStringLiteral("/qelvo");
    // argv wants writable char pointers, so the strings live in byte arrays of their own. These
    // must outlast the vector, which just points into them.
    QByteArray program("qelvo");
    QByteArray name = option.toLatin1();
    QByteArray value = QFile::encodeName(folder);
    std::vector<char *> argv{program.data(), name.data()};
    // --folder takes a value and --documents does not, so argc is 3 or 2. Both rows end up at the
    // same folder that cannot be made.
    if (option == QStringLiteral("--folder"))
        argv.push_back(value.data());
    QStringList told;
    bool kiosk = false;
    // The callback collects the messages in told, where they can be counted, and no dialog has to
    // be answered.
    const std::optional<int> exitCode = startFromCommandLine(
        int(argv.size()), argv.data(), [&told](const QString &text) { told << text; }, kiosk);
    // Put back before the checks, since a failed one leaves the function at once.
    qputenv("XDG_CONFIG_HOME", configHome);

    QCOMPARE(exitCode, 1);
    if (!onScreen) {
        QCOMPARE(told, QStringList());
        return;
    }
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains(folder) && told[0].contains(QStringLiteral("始められません")) &&
                 told[0].contains(QStringLiteral("途中に、フォルダーではなくファイル")),
             qPrintable(told[0]));
    // The path has Latin letters of its own, such as qelvo, so it is passed along to be left out
    // of the search.
    QCOMPARE(asciiLettersBesides(told[0], folder), QString());
}

void TestCommandLine::tellsWhatDisplayIsMissing_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("wayland");
    QTest::addColumn<QString>("missing"); // empty: the window can open
    // With no platform named, either display is enough; when both are missing, the message speaks
    // of DISPLAY.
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
    // A platform asked for by name needs its own display, and the other kind does not make up for
    // it.
    QTest::newRow("X asked for, only Wayland there") << "xcb"
                                                     << ""
                                                     << "wayland-0"
                                                     << "DISPLAY";
    QTest::newRow("Wayland asked for, only X there") << "wayland"
                                                     << ":0"
                                                     << ""
                                                     << "WAYLAND_DISPLAY";
    // What follows the colon is arguments for the platform plugin, so the name has to be told
    // apart from them.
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
    // The log must not land in the folder above as well.
    QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("Tlog.txt"))));
    // Unset, the current directory at the moment of asking.
    setDataFolder(QString());
    // The path is worked out anew at the call, not remembered from the folder set before.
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

    // The folder must be set and the file written before the window opens, or it would not find 3
    // and 45 there.
    openWindow();
    QCOMPARE(probe().ji(), 3);
    QCOMPARE(probe().fun(), 45);
    // fun() hands out a reference, so this changes the window's own value; closing the form then
    // writes it to the file.
    probe().fun() = 50;
    form->close();
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // Lines end in "\r\n", and splitting at "\n" leaves the "\r" on the value. value(1) gives an
    // empty array when the line is missing, so a short file fails the comparison instead of
    // reading out of range.
    QCOMPARE(ini.readAll().split('\n').value(1), QByteArray("50\r"));
    QVERIFY(!QFile::exists(dir->filePath(QStringLiteral("qelvo.ini"))));
}

// Supplies main() with the application object and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCommandLine)
#include "tst_command_line.moc"
