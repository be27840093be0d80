// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include "storage/data_folder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

#include <memory>

namespace {

const QString kFolderOption = QStringLiteral("folder");
const QString kDocumentsOption = QStringLiteral("documents");
const QString kKioskOption = QStringLiteral("kiosk");

CommandLine failure(const QString &text) {
    CommandLine c;
    c.exitNow = true;
    c.exitCode = 2;
    c.error = QStringLiteral("qelvo: %1\nTry 'qelvo --help'.\n").arg(text);
    return c;
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments, const QString &documents) {
    QCommandLineParser parser;
    // "-platform" is one unknown word, not eight unknown letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("A full-screen teaching clock for children learning to read an analogue "
                       "clock.\n時計の読み方を学ぶ子どものための、画面いっぱいの時計です。\n\n"
                       "Without options the settings (qelvo.ini), the quiz results "
                       "(Tlog.txt) and the teacher's records (Tlog.csv) are kept in the "
                       "current directory."));
    // Options of the clock's own, none of Qt's.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and end."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and end."));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(QCommandLineOption(
        kFolderOption,
        QStringLiteral("Keep qelvo.ini, Tlog.txt and Tlog.csv in <folder>, made if "
                       "missing."),
        QStringLiteral("folder")));
    parser.addOption(QCommandLineOption(
        kDocumentsOption,
        QStringLiteral("Keep them in the folder \"qelvo\" of your documents folder (%1), made "
                       "if missing. The menu entry starts the clock so.")
            .arg(QDir::toNativeSeparators(QDir(documents).filePath(QStringLiteral("qelvo"))))));
    parser.addOption(QCommandLineOption(
        kKioskOption,
        QStringLiteral("Lock the settings bar for this run, whatever the settings say: it comes "
                       "down only after the pointer is held at the top edge for three seconds, "
                       "or after F10, and then the teacher's number when one is set. The "
                       "window system's close is ignored.")));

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
        if (!QCoreApplication::instance())
            app = std::make_unique<QCoreApplication>(argc, argv);
        c.output = parser.helpText();
        return c;
    }
    if (parser.isSet(version)) {
        c.exitNow = true;
        c.output = QStringLiteral("qelvo %1\n").arg(QStringLiteral(QELVO_VERSION));
        return c;
    }
    if (!parser.positionalArguments().isEmpty())
        return failure(QStringLiteral("unexpected argument '%1'.")
                           .arg(parser.positionalArguments().constFirst()));
    const bool folder = parser.isSet(kFolderOption);
    const bool inDocuments = parser.isSet(kDocumentsOption);
    if (folder && inDocuments)
        return failure(QStringLiteral("--folder and --documents each name a folder; give one."));
    if (folder) {
        c.folder = parser.value(kFolderOption);
        if (c.folder.isEmpty())
            return failure(QStringLiteral("--folder needs the name of a folder."));
    } else if (inDocuments) {
        c.folder = QDir(documents).filePath(QStringLiteral("qelvo"));
    }
    return c;
}

std::optional<QString> makeDataFolder(const QString &folder) {
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        return QStringLiteral("qelvo: %1 is not a folder.").arg(folder);
    if (!QDir().mkpath(folder))
        return QStringLiteral("qelvo: cannot make the folder %1.").arg(folder);
    return std::nullopt;
}

std::optional<QString> missingDisplay(const std::function<QString(const char *)> &env) {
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
    if (platform.isEmpty() && (x11 || wayland))
        return std::nullopt;
    return QStringLiteral("qelvo: no display to show the clock on (%1 is not set); start it "
                          "from the desktop, or set DISPLAY.")
        .arg(platform == u"wayland" ? QStringLiteral("WAYLAND_DISPLAY")
                                    : QStringLiteral("DISPLAY"));
}

std::optional<int> startFromCommandLine(int argc, char *argv[], bool &kiosk) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine command = parseCommandLine(
        arguments, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    std::fputs(command.output.toLocal8Bit().constData(), stdout);
    std::fputs(command.error.toLocal8Bit().constData(), stderr);
    if (command.exitNow)
        return command.exitCode;
    const auto problem = [](const QString &line) {
        std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
        return 1;
    };
    if (const auto missing =
            missingDisplay([](const char *name) { return qEnvironmentVariable(name); }))
        return problem(*missing);
    if (!command.folder.isEmpty()) {
        if (const auto error = makeDataFolder(command.folder))
            return problem(*error);
        setDataFolder(command.folder);
    }
    kiosk = command.kiosk;
    return std::nullopt;
}
