// SPDX-License-Identifier: GPL-3.0-or-later
// The program names itself as its menu entry does, so that a task switcher
// ties its window to the entry and its icon; the entry and the software
// centre's metadata say everything in Japanese too.
#include "platform/program_identity.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QTest>
#include <QXmlStreamReader>

namespace {

const QString kDesktopDir = QStringLiteral(QELVO_DESKTOP_DIR);

// The [Desktop Entry] group of the menu entry, key by key.
QMap<QString, QString> entryKeys() {
    QFile file(kDesktopDir + QStringLiteral("/org.qelvo.Qelvo.desktop"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QMap<QString, QString> keys;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const qsizetype eq = line.indexOf(u'=');
        if (!line.startsWith(u'#') && eq > 0)
            keys.insert(line.left(eq), line.mid(eq + 1).trimmed());
    }
    return keys;
}

// One text of the metadata: its element, its language ("" for English) and
// the text itself.
struct MetaText {
    QString element;
    QString lang;
    QString text;
};

QList<MetaText> metainfoTexts(QString *error) {
    QFile file(kDesktopDir + QStringLiteral("/org.qelvo.Qelvo.metainfo.xml.in"));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    static const QStringList translatable = {"name", "summary",        "p",
                                             "li",   "developer_name", "caption"};
    QList<MetaText> texts;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement ||
            !translatable.contains(xml.name().toString()))
            continue;
        MetaText t{xml.name().toString(), xml.attributes().value("xml:lang").toString(), {}};
        t.text = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        texts << t;
    }
    if (xml.hasError())
        *error = xml.errorString();
    return texts;
}

bool hasJapanese(const QString &text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x3040 && c.unicode() <= 0x9fff)
            return true;
    }
    return false;
}

} // namespace

class TestMenuEntry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { presentAsMenuEntry(); }
    void windowIsTiedToTheEntry();
    void windowIconAtEverySize_data();
    void windowIconAtEverySize();
    void entrySaysItInJapanese();
    void metadataIsTranslatedThroughout();
};

void TestMenuEntry::windowIsTiedToTheEntry() {
    const QMap<QString, QString> entry = entryKeys();
    QVERIFY(!entry.isEmpty());
    // Wayland's app id is the entry's file name, the icon goes by the same id.
    QCOMPARE(QGuiApplication::desktopFileName() + QStringLiteral(".desktop"),
             QStringLiteral("org.qelvo.Qelvo.desktop"));
    QCOMPARE(entry.value(QStringLiteral("Icon")), QGuiApplication::desktopFileName());
    // X11's window class is the application's name, whatever the program file
    // is called (this test's is not "qelvo").
    QVERIFY(QFileInfo(QCoreApplication::applicationFilePath()).fileName() != u"qelvo");
    QCOMPARE(entry.value(QStringLiteral("StartupWMClass")), QCoreApplication::applicationName());
    // The message boxes carry the name the menu shows.
    QCOMPARE(entry.value(QStringLiteral("Name[ja]")), japaneseProgramName());
}

void TestMenuEntry::windowIconAtEverySize_data() {
    QTest::addColumn<int>("px");
    for (const int px : {16, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%d px, as the menu entry installs it", px) << px;
}

void TestMenuEntry::windowIconAtEverySize() {
    QFETCH(int, px);
    const QIcon icon = QGuiApplication::windowIcon();
    QVERIFY(icon.availableSizes().contains(QSize(px, px)));
    // The same picture as the installed icon, not a scaled other size.
    const QImage shown =
        icon.pixmap(QSize(px, px)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage installed = QImage(kDesktopDir + QStringLiteral("/icons/qelvo-%1.png").arg(px))
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QVERIFY(!installed.isNull());
    QCOMPARE(shown, installed);
}

void TestMenuEntry::entrySaysItInJapanese() {
    const QMap<QString, QString> entry = entryKeys();
    const QStringList keys = {"Name", "GenericName", "Comment", "Keywords"};
    for (const QString &key : keys) {
        QVERIFY2(entry.contains(key), qPrintable(key));
        const QString ja = entry.value(key + QStringLiteral("[ja]"));
        QVERIFY2(hasJapanese(ja), qPrintable(key + QStringLiteral("[ja]: ") + ja));
    }
}

void TestMenuEntry::metadataIsTranslatedThroughout() {
    QString error;
    const QList<MetaText> texts = metainfoTexts(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(texts.size() > 4);
    // Each English text is followed by its Japanese one, in the same element.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const MetaText &t = texts[i];
        if (!t.lang.isEmpty())
            continue;
        const bool translated = i + 1 < texts.size() && texts[i + 1].lang == u"ja" &&
                                texts[i + 1].element == t.element && hasJapanese(texts[i + 1].text);
        QVERIFY2(translated, qPrintable(t.element + QStringLiteral(": ") + t.text));
    }
}

QTEST_MAIN(TestMenuEntry)
#include "tst_menu_entry.moc"
