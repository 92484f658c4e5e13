// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Placement.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;
class QWindow;

// The one application object of a run: it owns the windows, knows which is
// the main window, places them on screen, keeps input from the hidden ones,
// and carries the end request.
class TApplication : public QObject {
    Q_OBJECT

public:
    TApplication();
    // Destroys the windows, last created first, and empties the instance
    // variables CreateForm filled.
    ~TApplication() override;

    void SetTitle(const QString &title);
    QString Title() const { return AppTitle; }

    // Builds a window hidden from its design into its instance variable; the
    // first one becomes the main window.
    template <class TWindow> void CreateForm(TWindow *&instance)
    {
        instance = new TWindow;
        Adopt({instance, [&instance] { instance = nullptr; }});
    }

    // Settles the one face of every window for the run, from what each
    // window holds and will show (Fonts.h): once, after the last is created.
    void ChooseFace();

    // What builds the windows after the first at start-up. ShowMainForm runs
    // it once the main window's map request is on its way, so that the
    // window manager maps the main window while the others are built: still
    // in their order, and before any event is dispatched.
    void CreateAfterMainShown(std::function<void()> create) { CreateRest = std::move(create); }

    // Shows the main window, then builds the windows CreateAfterMainShown
    // names.
    void ShowMainForm();

    QWidget *MainForm() const { return Forms.empty() ? nullptr : Forms.front().Form; }

    TPlacement &Placement() { return WindowPlaces; }

    // ShowMainForm, then dispatches events until the end is requested.
    int Run();

    // Records the end request and returns at once. The handler that asked
    // goes on to its end; after it, no handler of ours runs again and the
    // event loop leaves with status 0.
    void Terminate();
    bool Terminated() const { return EndRequested; }

    // The time stamps of the latest mouse press, release or key that one of
    // the shown windows took or dropped, or press on a hidden one, if any yet: the input a
    // hand-over happens in; and of the latest press, since which the mouse has been quiet
    // (PressHold.h).
    void NoteInput(unsigned long timestamp, bool press)
    {
        LastInput = timestamp;
        if (press)
            LastPress = timestamp;
    }
    std::optional<unsigned long> LatestInput() const { return LastInput; }
    std::optional<unsigned long> LatestPress() const { return LastPress; }

protected:
    // Where input reaches the program, whichever way it came: none of it
    // acts on a hidden window, and none at all once the end is asked.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TCreatedForm {
        QWidget *Form;
        std::function<void()> Forget; // empties the window's instance variable
    };

    void Adopt(TCreatedForm created);
    // The window of ours that an event sent to `receiver` is for, if any.
    QWidget *FormOf(QObject *receiver) const;

    QString AppTitle;
    std::vector<TCreatedForm> Forms;
    std::function<void()> CreateRest;
    TPlacement WindowPlaces;
    std::unique_ptr<QWindow> TaskbarEntry; // Windows only; see platform/windows/TaskbarEntry.h
    bool EndRequested = false;
    std::optional<unsigned long> LastInput;
    std::optional<unsigned long> LastPress;
};

extern TApplication *Application;
