// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/platform/FontConfigReady.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <fontconfig/fontconfig.h>

#include <sys/time.h>

#include <ctime>

// fontconfig read as the program reads it at start-up: every font of the
// configured folders found, from their caches where these are valid and in
// memory where they are not, and nothing written: no cache made, changed or
// removed, whatever folder has none. The same on every Qt release: it is
// fontconfig that would write.
class TestFontConfigReady : public QObject {
    Q_OBJECT

private slots:
    void fontsFoundNothingWritten_data();
    void fontsFoundNothingWritten();
};

namespace {

const QString Faces = QStringLiteral("/usr/share/fonts/truetype/dejavu/");
const QString Sans = QStringLiteral("DejaVuSans.ttf");
const QString Serif = QStringLiteral("DejaVuSerif.ttf");

// Every file of the folder with its size and time: what a write changes.
QMap<QString, QString> Contents(const QString &folder)
{
    QMap<QString, QString> contents;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo file(files.next());
        contents.insert(file.filePath(), QString::number(file.size()) + u' ' +
                                             file.lastModified().toString(Qt::ISODateWithMs));
    }
    return contents;
}

// The families of every font the current configuration lists.
QSet<QString> Families()
{
    QSet<QString> families;
    FcPattern *all = FcPatternCreate();
    FcObjectSet *family = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (FcFontSet *fonts = FcFontList(nullptr, all, family)) {
        for (int i = 0; i < fonts->nfont; ++i) {
            FcChar8 *name = nullptr;
            if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &name) == FcResultMatch)
                families.insert(QString::fromUtf8(reinterpret_cast<const char *>(name)));
        }
        FcFontSetDestroy(fonts);
    }
    FcObjectSetDestroy(family);
    FcPatternDestroy(all);
    return families;
}

} // namespace

void TestFontConfigReady::fontsFoundNothingWritten_data()
{
    // The configured folder "fonts" holds "cached/" with DejaVu Sans, and
    // fontconfig's own caches of both are made; then, before the program
    // starts, the row puts DejaVu Serif where fontconfig has no cache of it.
    QTest::addColumn<QString>("added");   // the folder of "fonts" DejaVu Serif goes into
    QTest::addColumn<bool>("configured"); // whether it is a configured folder of its own
    QTest::newRow("every folder cached") << QString() << false;
    QTest::newRow("a font copied into a cached folder") << QStringLiteral("cached") << false;
    QTest::newRow("a fresh folder inside a cached one") << QStringLiteral("cached/new") << false;
    QTest::newRow("a fresh folder of its own (~/.fonts)")
        << QStringLiteral("../user-fonts") << true;
    QTest::newRow("a fresh folder inside a fresh one")
        << QStringLiteral("../user-fonts/new") << true;
}

void TestFontConfigReady::fontsFoundNothingWritten()
{
    QFETCH(QString, added);
    QFETCH(bool, configured);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString fonts = scratch.filePath(QStringLiteral("fonts"));
    const QString cache = scratch.filePath(QStringLiteral("cache"));
    QVERIFY(QDir().mkpath(fonts + QStringLiteral("/cached")));
    QVERIFY(QFile::copy(Faces + Sans, fonts + QStringLiteral("/cached/") + Sans));
    const QString userFonts = scratch.filePath(QStringLiteral("user-fonts"));
    const QString config = scratch.filePath(QStringLiteral("fonts.conf"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?>\n<fontconfig>\n<dir>" + QFile::encodeName(fonts) +
               "</dir>\n" +
               (configured ? "<dir>" + QFile::encodeName(userFonts) + "</dir>\n" : "") +
               "<cachedir>" + QFile::encodeName(cache) + "</cachedir>\n</fontconfig>\n");
    file.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(config));
    qputenv("HOME", QFile::encodeName(scratch.path()));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("home-cache"))));

    // fontconfig's caches of both folders, dated an hour back, so that any
    // change the row makes gives a folder a time its cache does not have.
    for (const QString &folder : {fonts, fonts + QStringLiteral("/cached")}) {
        const timeval anHourAgo[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
        QCOMPARE(utimes(QFile::encodeName(folder).constData(), anHourAgo), 0);
    }
    FcConfig *writer = FcConfigCreate();
    QVERIFY(FcConfigParseAndLoad(
        writer, reinterpret_cast<const FcChar8 *>(QFile::encodeName(config).constData()), FcTrue));
    for (const QString &folder : {fonts, fonts + QStringLiteral("/cached")}) {
        FcCache *made =
            FcDirCacheRead(reinterpret_cast<const FcChar8 *>(QFile::encodeName(folder).constData()),
                           FcTrue, writer);
        QVERIFY(made);
        FcDirCacheUnload(made);
    }
    FcConfigDestroy(writer);
    QCOMPARE(QDir(cache).entryList(QDir::Files).size(), 3); // two caches and CACHEDIR.TAG
    if (!added.isEmpty()) {
        const QString folder = QDir::cleanPath(fonts + u'/' + added);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(Faces + Serif, folder + u'/' + Serif));
    }
    const QMap<QString, QString> before = Contents(scratch.path());

    TFontConfigReady reader;
    reader.Join();
    const QSet<QString> families = Families();
    FcFini();

    QVERIFY2(families.contains(QStringLiteral("DejaVu Sans")),
             "the font of the cached folder is missing");
    QCOMPARE(families.contains(QStringLiteral("DejaVu Serif")), !added.isEmpty());
    const QMap<QString, QString> after = Contents(scratch.path());
    for (auto file = after.cbegin(); file != after.cend(); ++file)
        QVERIFY2(before.value(file.key()) == file.value(),
                 qPrintable(QStringLiteral("written: ") + file.key()));
    QCOMPARE(after.size(), before.size());
}

QTEST_GUILESS_MAIN(TestFontConfigReady)
#include "tst_fontconfigready.moc"
