#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void UseRussianToolkitTexts()
{
    // Only Qt Base's catalogue: the widgets' own strings are all there, and
    // the catalogue of every Qt module would cost start-up for nothing.
    static QTranslator translator;
    static const bool installed =
        translator.load(QStringLiteral("qtbase_ru"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(&translator);
    Q_UNUSED(installed);
}
