// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Startup.h"

#include "Identity.h"
#include "TestSession.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit5.h"
#include "Unit6.h"
#include "Unit7.h"
#include "toolkit/Application.h"
#include "toolkit/Fonts.h"
#include "toolkit/Language.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QPixmap>

#include "icons/psi.xpm"

void PrepareApplication(TApplication &application)
{
    // One name for the window class, the desktop entry and the icon, so that
    // task bars group every window under the installed entry.
    QApplication::setApplicationName(QStringLiteral("temperament"));
    QApplication::setDesktopFileName(QStringLiteral("temperament"));
    UseStandInFonts();
    // The windows are built with the designs' base font as the toolkit's
    // default: a text box lays out its empty document as it is built, before
    // its design gives it a font, and in the desktop's font that would load
    // a face no window shows. Only the toolkit's default changes
    // (QApplication::setFont would tell every widget and drop the desktop's
    // menu fonts), and it is the desktop's again once the windows are built,
    // for what Qt draws itself (a text box's context menu).
    const QFont desktopFont = QGuiApplication::font();
    QGuiApplication::setFont(DesignBaseFont(desktopFont));
    UseRussianToolkitTexts();
    // From an XPM table rather than the PNG: decoding a PNG at start-up
    // makes Qt load every image-format plugin it has.
    QApplication::setWindowIcon(QIcon(QPixmap(PsiIcon)));
    // The run's one test starts from nothing, as in a fresh process, even
    // where an earlier run in this process (a test's) left scores behind.
    TestState = TTestState{};
    application.SetTitle(QString::fromUtf8(ProgramTitle));
    application.CreateForm(Form1);
    const auto createTheOthers = [&application, desktopFont] {
        application.CreateForm(Form2);
        application.CreateForm(Form3);
        application.CreateForm(Form4);
        application.CreateForm(Form5);
        application.CreateForm(Form6);
        application.CreateForm(Form7);
        QGuiApplication::setFont(desktopFont);
    };
    // Where Verdana is there, the one face is settled from every window's
    // texts before the intro is shown; without it there is nothing to
    // settle, and the six others are built while the window manager maps
    // the intro.
    if (DesignFaceInstalled()) {
        createTheOthers();
        application.ChooseFace();
    } else {
        application.CreateAfterMainShown(createTheOthers);
    }
}
