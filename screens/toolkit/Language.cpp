// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

void UseRussianToolkitTexts()
{
    // Only Qt Base's catalogue: the widgets' own strings are all there, and
    // the catalogue of every Qt module would cost start-up for nothing.
    static QTranslator translator;
#ifdef Q_OS_WIN
    // The program carries it: no Qt is installed beside it.
    const QString folder = QStringLiteral(":/translations");
#else
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#endif
    static const bool installed = translator.load(QStringLiteral("qtbase_ru"), folder) &&
                                  QCoreApplication::installTranslator(&translator);
    Q_UNUSED(installed);
}
