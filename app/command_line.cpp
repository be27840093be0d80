// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "app/worksheet_option.h"
#include "storage/class_folder.h"
#include "storage/data_folder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTranslator>

#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <memory>

namespace {

// Turns the program's arguments into a CommandLine and carries it out. startFromCommandLine()
// leads: parseCommandLine() decides what was asked and returns any text as data, then that text is
// printed, the display is checked, the data folder is made, and the folders and the kiosk flag are
// handed on. Any step that ends the run returns an exit code, and an empty result lets the clock
// start. The environment comes in through a function argument, so wantsJapanese() and
// missingDisplay() depend only on what they are given.
const QString kFolderOption = QStringLiteral("folder");
const QString kDocumentsOption = QStringLiteral("documents");
const QString kClassFolderOption = QStringLiteral("class-folder");
const QString kKioskOption = QStringLiteral("kiosk");

// Wrong usage ends with code 2, while trouble met after parsing ends with 1 in
// startFromCommandLine(). The text goes in error, not output, so it reaches stderr.
CommandLine failure(const QString &text) {
    CommandLine c;
    c.exitNow = true;
    c.exitCode = 2;
    c.error = QStringLiteral("qelvo: %1\nTry 'qelvo --help'.\n").arg(text);
    return c;
}

} // namespace

// Checks run in a fixed order and the first that applies returns: unknown options, help, version,
// stray arguments, then the folder options and the worksheet. So "--help stray" shows the help,
// but "--help --nonsense" is an error. An empty hostName means the machine's own name.
CommandLine parseCommandLine(const QStringList &arguments, const QString &documents, bool japanese,
                             const QString &hostName) {
    // The English text, or the Japanese one under a Japanese locale. Qt wraps a
    // description at spaces and counts every character as one column, so the
    // Japanese lines, whose characters take two, are broken by hand, and the
    // option column keeps to ASCII.
    const auto text = [japanese](const QString &english, const QString &inJapanese) {
        return japanese ? inJapanese : english;
    };
    QCommandLineParser parser;
    // "-platform" is one unknown word, not eight unknown letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(text(
        QStringLiteral("A full-screen teaching clock for children learning to read an analogue "
                       "clock.\n時計の読み方を学ぶ子どものための、画面いっぱいの時計です。\n\n"
                       "Without options the settings (qelvo.ini), the quiz results\n"
                       "(Tlog.txt) and the teacher's records (Tlog.csv) are kept in the\n"
                       "current directory."),
        QStringLiteral("時計の読み方を学ぶ子どものための、画面いっぱいの時計です。\n\n"
                       "オプションがなければ、設定（qelvo.ini）、問題の記録（Tlog.txt）\n"
                       "と先生の記録（Tlog.csv）は、いまのフォルダーに置きます。")));
    // Options of the clock's own, none of Qt's.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  text(QStringLiteral("Show this help and end."),
                                       QStringLiteral("この説明を出して終わります。")));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     text(QStringLiteral("Show the version and end."),
                                          QStringLiteral("バージョンを出して終わります。")));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(QCommandLineOption(
        kFolderOption,
        text(QStringLiteral("Keep qelvo.ini, Tlog.txt and Tlog.csv in <folder>, made if "
                            "missing."),
             QStringLiteral("qelvo.ini、Tlog.txt、Tlog.csv を <folder> に置きます。\n"
                            "なければ作ります。")),
        QStringLiteral("folder")));
    // Serves the help text only; the folder really used is built again further down from the same
    // name, so the two must change together.
    const QString documentsFolder =
        QDir::toNativeSeparators(QDir(documents).filePath(QStringLiteral("qelvo")));
    // The path is filled in after the language is chosen, so both texts must keep their %1.
    parser.addOption(QCommandLineOption(
        kDocumentsOption,
        text(QStringLiteral("Keep them in the folder \"qelvo\" of your documents folder (%1), made "
                            "if missing. The menu entry starts the clock so."),
             QStringLiteral("ドキュメントの中の「qelvo」フォルダーに置きます：\n%1\n"
                            "なければ作ります。メニューからは、この形で始まります。"))
            .arg(documentsFolder)));
    parser.addOption(QCommandLineOption(
        kClassFolderOption,
        text(QStringLiteral("Share the class's folder <dir> (on a file server) with the "
                            "class's other computers: this computer keeps its files in a "
                            "subfolder named after it, and the records show every computer's "
                            "runs."),
             QStringLiteral("ファイルサーバーの上のクラスのフォルダー <dir> を、\n"
                            "クラスのほかのコンピューターと分けあいます。\n"
                            "このコンピューターのファイルは、その名前の\n"
                            "フォルダーに置きます。記録には、どのコンピューター\n"
                            "の分も出ます。")),
        QStringLiteral("dir")));
    // Kept in a variable because isSet() and value() below ask for the option by this object, not
    // by a name constant.
    const QCommandLineOption worksheet = worksheetOption(japanese);
    parser.addOption(worksheet);
    parser.addOption(QCommandLineOption(
        kKioskOption,
        text(QStringLiteral("Lock the settings bar for this run, whatever the settings say: it "
                            "comes down only after the pointer is held at the top edge for three "
                            "seconds, or after F10, and then the teacher's number when one is "
                            "set. The window system's close is ignored."),
             QStringLiteral("この回は、設定にかかわらず設定バーをロックします。\n"
                            "画面のいちばん上に3秒ふれるか F10 のあと、先生の\n"
                            "番号があればそれを入れると出ます。ウィンドウを\n"
                            "とじる操作はききません。"))));

    // parse() only reports an error, where process() would print it and end the program itself.
    if (!parser.parse(arguments))
        return failure(parser.errorText());

    CommandLine c;
    c.kiosk = parser.isSet(kKioskOption);
    if (parser.isSet(help)) {
        c.exitNow = true;
        // The parser names the program by the running application, so it has to
        // have one; --help needs no display, so a core application serves.
        std::unique_ptr<QCoreApplication> app;
        int argc = 1;
        char name[] = "qelvo";
        char *argv[] = {name, nullptr};
        // Qt allows one application object at a time, so one that already exists is used as it is.
        if (!QCoreApplication::instance())
            app = std::make_unique<QCoreApplication>(argc, argv);
        // The parser's own words ("Usage", "Options") from Qt's Japanese
        // catalogue, for this text only: the translator leaves with the scope.
        QTranslator qtTexts;
        // The catalogue is loaded only for Japanese; if it cannot be found, the parser's own
        // headings stay English and the help still appears.
        if (japanese && qtTexts.load(QStringLiteral("qtbase_ja"),
                                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&qtTexts);
        c.output = parser.helpText();
        return c;
    }
    if (parser.isSet(version)) {
        c.exitNow = true;
        c.output = QStringLiteral("qelvo %1\n").arg(QStringLiteral(QELVO_VERSION));
        return c;
    }
    // Everything is given through options, so a bare word is refused; the message names just the
    // first one.
    if (!parser.positionalArguments().isEmpty())
        return failure(QStringLiteral("unexpected argument '%1'.")
                           .arg(parser.positionalArguments().constFirst()));
    const bool folder = parser.isSet(kFolderOption);
    const bool inDocuments = parser.isSet(kDocumentsOption);
    const bool inClassFolder = parser.isSet(kClassFolderOption);
    // Each option counts once however often it is given: --folder with --documents makes 2 and
    // fails, while --folder twice makes 1 and the last value is taken.
    if (int(folder) + int(inDocuments) + int(inClassFolder) > 1)
        return failure(QStringLiteral(
            "--folder, --documents and --class-folder each name a folder; give one."));
    if (inClassFolder) {
        c.classFolder = parser.value(kClassFolderOption);
        if (c.classFolder.isEmpty())
            return failure(QStringLiteral("--class-folder needs the name of a folder."));
        // Both fields are set here: classFolder is the shared folder, and folder is this
        // computer's own subfolder in it, which is the one made and written to.
        c.folder = QDir(c.classFolder)
                       .filePath(computerFolderName(hostName.isEmpty() ? QSysInfo::machineHostName()
                                                                       : hostName));
    } else if (folder) {
        c.folder = parser.value(kFolderOption);
        // An empty value, as from --folder "", gets past the parser. Left alone it would look like
        // no option at all, and the files would go to the current directory unnoticed.
        if (c.folder.isEmpty())
            return failure(QStringLiteral("--folder needs the name of a folder."));
    } else if (inDocuments) {
        c.folder = QDir(documents).filePath(QStringLiteral("qelvo"));
        // Lets startFromCommandLine() know that folder trouble must also be shown on the screen.
        c.inDocuments = true;
    }
    if (parser.isSet(worksheet)) {
        c.worksheet = parser.value(worksheet);
        // An empty name would otherwise read as no worksheet asked for, and the clock would start
        // instead.
        if (c.worksheet.isEmpty())
            return failure(QStringLiteral("--worksheet needs the name of a PDF file."));
    }
    return c;
}

// The first variable that is not empty decides and the rest are not read: LC_ALL=en_US.UTF-8 with
// LANG=ja_JP.UTF-8 gives English. A variable set to nothing counts as unset, and with none set the
// answer is English.
bool wantsJapanese(const std::function<QString(const char *)> &env) {
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = env(name);
        if (!value.isEmpty())
            return value.startsWith(QStringLiteral("ja"));
    }
    return false;
}

namespace {

// The reason in a teacher's words for the usual failures, the system's own
// text for the rest.
QString reasonInJapanese(const std::error_code &error) {
    // The values are compared with errno codes, which is what std::filesystem reports on POSIX
    // systems.
    switch (error.value()) {
    case EACCES:
    case EPERM:
        return QStringLiteral("そこにフォルダーを作る権限がありません。");
    case EROFS:
        return QStringLiteral("書きこめないディスクです（読み取り専用）。");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクに空きがありません。");
    case ENOTDIR:
    case EEXIST:
        return QStringLiteral("途中に、フォルダーではなくファイルがあります。");
    default:
        return QStringLiteral("フォルダーを作れませんでした（%1）。")
            .arg(QString::fromLocal8Bit(error.message()));
    }
}

} // namespace

// Returns nothing when the folder is there at the end, whether it was made now or before. Trouble
// comes back in two forms: an English line for the terminal and a Japanese reason for the
// on-screen message.
std::optional<FolderTrouble> makeDataFolder(const QString &folder) {
    const QFileInfo info(folder);
    // Catches a file at the very end of the path. A file further up is found by
    // create_directories() and gets its reason from the error code.
    if (info.exists() && !info.isDir())
        return FolderTrouble{
            QStringLiteral("qelvo: %1 is not a folder.").arg(folder),
            QStringLiteral("同じ名前のファイルがあって、フォルダーにできません。")};
    std::error_code error;
    // Makes missing parent folders too, and an existing folder is no error. encodeName() gives the
    // path in the bytes the file system expects, and passing error keeps a failure from being
    // thrown.
    std::filesystem::create_directories(QFile::encodeName(folder).toStdString(), error);
    if (error)
        return FolderTrouble{QStringLiteral("qelvo: cannot make the folder %1: %2.")
                                 .arg(folder, QString::fromLocal8Bit(error.message())),
                             reasonInJapanese(error)};
    return std::nullopt;
}

// Both values go into one arg() call, so a path that happens to contain "%2" is not taken for a
// placeholder.
QString folderTroubleMessage(const QString &folder, const FolderTrouble &trouble) {
    return QStringLiteral("設定と記録を置くフォルダーを作れないので、時計を始められません。\n\n"
                          "%1\n\n%2")
        .arg(QDir::toNativeSeparators(folder), trouble.reason);
}

std::optional<QString> missingDisplay(const std::function<QString(const char *)> &env) {
    // Drops any options after the platform's name: "xcb:name=value" is compared as "xcb".
    const QString platform = env("QT_QPA_PLATFORM").section(u':', 0, 0);
    const bool x11 = !env("DISPLAY").isEmpty();
    const bool wayland = !env("WAYLAND_DISPLAY").isEmpty();
    // Another platform (offscreen, vnc, ...) needs neither.
    if (!platform.isEmpty() && platform != u"xcb" && platform != u"wayland")
        return std::nullopt;
    if (platform == u"xcb" && x11)
        return std::nullopt;
    if (platform == u"wayland" && wayland)
        return std::nullopt;
    // With no platform named, either display will do; a named one above needs its own variable.
    if (platform.isEmpty() && (x11 || wayland))
        return std::nullopt;
    return QStringLiteral("qelvo: no display to show the clock on (%1 is not set); start it "
                          "from the desktop, or set DISPLAY.")
        .arg(platform == u"wayland" ? QStringLiteral("WAYLAND_DISPLAY")
                                    : QStringLiteral("DISPLAY"));
}

// An empty result means go on and start the clock; a number is the exit code. kiosk is written
// only when the clock goes on, so the caller's value stands on every early return.
std::optional<int> startFromCommandLine(int argc, char *argv[],
                                        const std::function<void(const QString &)> &tellOnScreen,
                                        bool &kiosk) {
    QStringList arguments;
    // argv[0] is kept, because the parser takes the first entry for the program's name and skips
    // it.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const auto env = [](const char *name) { return qEnvironmentVariable(name); };
    const CommandLine command = parseCommandLine(
        arguments, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
        wantsJapanese(env));
    // Both texts are written whatever the outcome, since an empty one prints nothing. Help and
    // version go to stdout, where they can be piped, and errors to stderr.
    std::fputs(command.output.toLocal8Bit().constData(), stdout);
    std::fputs(command.error.toLocal8Bit().constData(), stderr);
    if (command.exitNow)
        return command.exitCode;
    const auto problem = [](const QString &line) {
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        return 1;
    };
    // A worksheet is drawn off the screen, so it needs no display.
    if (!command.worksheet.isEmpty())
        requestWorksheet(command.worksheet);
    else if (const auto missing = missingDisplay(env))
        return problem(*missing);
    // With no folder option this is skipped, and the data folder stays as it was.
    if (!command.folder.isEmpty()) {
        if (const auto trouble = makeDataFolder(command.folder)) {
            // By the help text the menu entry starts the clock with --documents, where nobody may
            // see stderr, so the reason is shown on the screen as well.
            if (command.inDocuments)
                tellOnScreen(folderTroubleMessage(command.folder, *trouble));
            return problem(trouble->line);
        }
        // Set only once the folder is known to exist.
        setDataFolder(command.folder);
    }
    // Called on each start that goes on, with an empty name when --class-folder was not given.
    setClassFolder(command.classFolder);
    kiosk = command.kiosk;
    return std::nullopt;
}
