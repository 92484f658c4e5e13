// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Form.h"

#include "Application.h"
#include "Colours.h"
#include "Controls.h"
#include "Placement.h"
#include "PressHold.h"
#include "platform/x11/FirstFrame.h"

#include <QCloseEvent>
#include <QHideEvent>
#include <QLabel>
#include <QRadioButton>

namespace {

// The designs give font sizes in points at 96 pixels per inch; the platform
// turns them into whole-pixel character heights (8 pt is 11 px), so do we.
void UsePixelHeights(QWidget *widget)
{
    if (widget->testAttribute(Qt::WA_SetFont) && widget->font().pointSizeF() > 0) {
        QFont font = widget->font();
        font.setPixelSize(qRound(font.pointSizeF() * 96.0 / 72.0));
        widget->setFont(font);
    }
    for (QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        UsePixelHeights(child);
}

// An unchecked radio button is no tab stop: the choice has not been made.
bool TakesFirstFocus(const QWidget *widget)
{
    if (!widget->isEnabled() || !widget->isVisibleTo(widget->window()) ||
        !(widget->focusPolicy() & Qt::TabFocus))
        return false;
    const auto *radio = qobject_cast<const QRadioButton *>(widget);
    return !radio || radio->isChecked();
}

// Caption, system menu and close box, and a border that cannot be dragged.
constexpr Qt::WindowFlags DesignFlags()
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
#ifdef Q_OS_WIN
    // A fixed size alone still leaves a Windows window its sizing border.
    flags |= Qt::MSWindowsFixedSizeDialogHint;
#endif
    return flags;
}

} // namespace

TForm::TForm(TColor color)
    : QWidget(nullptr, DesignFlags()),
      Ground(color == clWindow ? QPalette::Base : QPalette::Window), Hold(new TPressHold(this))
{
    if (color == clWindow) {
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
    }
    FollowDesktopColours();
}

void TForm::FollowDesktopColours()
{
    setPalette(PaletteForDesign(Ground));
}

void TForm::FinishDesign()
{
    UseDesignLabelColour(this);
    UsePixelHeights(this);
    setFixedSize(size());
}

void TForm::showEvent(QShowEvent *event)
{
    // A restore from minimised is no show of ours: nothing is recomputed.
    if (!event->spontaneous()) {
        const bool firstShow = !ShownBefore;
        if (firstShow)
            AskFrameWhileDrawing();
        if (OnShow)
            OnShow();
        if (firstShow) {
            ShownBefore = true;
            NameProgramInTaskBars();
            FitCaptionsToTexts();
            GiveFirstFocus();
        }
        // Once the show handler has set what the window shows.
        ShowFinishedPictureAtMap(this);
        TakePlaceOnScreen(firstShow);
        Hold->Start();
    }
    QWidget::showEvent(event);
}

void TForm::AskFrameWhileDrawing()
{
    // The window manager answers while the show handler runs and the
    // window's picture is made, before the window is placed.
    Application->Placement().AskFrame(this);
}

void TForm::NameProgramInTaskBars()
{
    // Task bars that show a window's icon name rather than its caption then
    // read the program's title whichever window is up. Qt passes the icon
    // name on only once the native window exists, as at the first show.
    setWindowIconText(Application->Title());
}

void TForm::FitCaptionsToTexts()
{
    // Sized at the first show rather than at creation, so that start-up
    // loads no font face that only a window not yet shown uses.
    for (QLabel *label : findChildren<QLabel *>())
        SetCaption(label, label->text());
}

void TForm::TakePlaceOnScreen(bool firstShow)
{
    // By the first show's end the window manager has told the frame it was
    // asked for at the start.
    if (firstShow)
        Application->Placement().Centre(this);
    else
        Application->Placement().ReturnWhereHidden(this);
}

void TForm::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous()) {
        Application->Placement().NoteHidden(this);
        ForgetFinishedPicture(this);
    }
    QWidget::hideEvent(event);
}

void TForm::GiveFirstFocus()
{
    QWidget *widget = nextInFocusChain();
    while (widget != this && !(widget->window() == this && TakesFirstFocus(widget)))
        widget = widget->nextInFocusChain();
    // With no control to take it the window keeps the focus itself, so that
    // the toolkit does not hand it to an unchecked radio button.
    widget->setFocus(Qt::OtherFocusReason);
}

bool TForm::event(QEvent *event)
{
    // The desktop's colour scheme changed while the program runs.
    if (event->type() == QEvent::ApplicationPaletteChange)
        FollowDesktopColours();
    const bool handled = QWidget::event(event);
    // Qt has just painted what changed in the window.
    if (event->type() == QEvent::UpdateRequest && isVisible())
        RenewFinishedPicture(this);
    return handled;
}

void TForm::closeEvent(QCloseEvent *event)
{
    if (this == Application->MainForm()) {
        // The main window stays on screen until the windows are destroyed.
        event->ignore();
        Application->Terminate();
        return;
    }
    if (OnClose)
        OnClose();
    event->accept();
}
