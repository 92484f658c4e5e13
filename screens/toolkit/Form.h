// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Fonts.h"

#include <QWidget>

#include <functional>

class TPressHold;

// The window base of every screen. It gives a window what a screen relies on
// and Qt does not do by itself: a show handler that runs before the window is
// drawn, each time it goes from hidden to shown; its place on screen, from
// the application's placement (Placement.h); a fixed client size; a title
// bar with the close box alone; first focus; no mouse input after each show
// until the mouse has been quiet (PressHold.h); and the close rule of the
// program.
class TForm : public QWidget {
    Q_OBJECT

public:
    enum TColor { clBtnFace, clWindow };

    explicit TForm(TColor color);

    std::function<void()> OnShow;
    std::function<void()> OnClose;
    // The texts its controls will show in the run beyond those they hold at
    // creation: the run's one face is chosen to fit them all (Fonts.h).
    std::function<TTextsToShow()> TextsToShow;

protected:
    // Completes a window built from its design: the labels' colour, fonts
    // to pixel heights and the client size fixed.
    void FinishDesign();

    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The steps of a show. The first show alone asks for the frame before
    // the show handler, and names, sizes and focuses after it; every show
    // then hands over its picture, takes its place and holds the mouse.
    void AskFrameWhileDrawing();
    void NameProgramInTaskBars();
    void FitCaptionsToTexts();
    void GiveFirstFocus();
    void TakePlaceOnScreen(bool firstShow);

    // At creation and whenever the desktop's colour scheme changes.
    void FollowDesktopColours();

    QPalette::ColorRole Ground; // the window's background: clBtnFace or clWindow
    bool ShownBefore = false;
    TPressHold *Hold;
};
