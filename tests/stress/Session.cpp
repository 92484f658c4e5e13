// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Session.h"

#include "Rules.h"
#include "Shrink.h"
#include "WatchedRun.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>

namespace {

// Events a run takes after its end before the next run starts, to see that
// they change nothing.
constexpr int EventsAfterEnd = 3;

// Whether a press at `at` comes within the double-click interval after
// `since`, on the session's clock: the mouse not yet quiet.
bool Within(int at, int since)
{
    return at >= since && at - since < QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

} // namespace

// Defined here because the header only declares TWatchedRun, and unique_ptr needs the complete
// type to destroy it.
TSession::TSession() = default;
TSession::~TSession() = default;

std::optional<TFailure> TSession::Play(const std::vector<TEvent> &events, TRecord *record)
{
    Record = record;
    // Far from QTest's own stamps, which its keys carry as 0.
    Clock = TClock{1000000};
    std::optional<TFailure> failure;
    for (std::size_t index = 0; index < events.size() && !failure; ++index) {
        if (!Current || (Current->Ended && Current->EventsSinceEnd >= EventsAfterEnd))
            StartRun();
        if (Current->Ended)
            ++Current->EventsSinceEnd;
        if (std::optional<QString> problem = BringToFront()) {
            failure = TFailure{index, "activation", *problem};
            break;
        }
        const TEvent &event = events[index];
        TBefore before = Snapshot(*Current);
        const int pressAt = Clock.Now + event.Gap;
        before.Held = IsClick(event) && Current->HoldFrom &&
                      (Within(pressAt, *Current->HoldFrom) ||
                       (Current->LastPress && Within(pressAt, *Current->LastPress)));
        const int shows = Current->Watch.AllShows;
        const int pressedBefore = Clock.Pressed;
        const std::optional<int> lastPress = Current->LastPress;
        QString what = Apply(event, Clock);
        // A click the program took: the end lets none through.
        const bool pressed = Clock.Pressed != pressedBefore && !before.Ended;
        if (pressed)
            Current->LastPress = Clock.Pressed;
        if (Current->Watch.AllShows != shows)
            Current->HoldFrom = IsClick(event) ? Clock.Released : 0;
        else if (pressed && !before.Held)
            Current->HoldFrom.reset(); // a press got through
        if (before.Held && Record)
            ++Record->Held;
        if (before.Held)
            what += QStringLiteral(", %1 ms after the hand-over or the click before")
                        .arg(Clock.Pressed - std::max(*Current->HoldFrom, lastPress.value_or(0)));
        if (std::optional<TBroken> broken =
                CheckRules(*Current, before, Record ? &Record->Answers : nullptr))
            failure = TFailure{index, broken->Check, broken->Detail};
        if (Record)
            Record->Trace << QStringLiteral("%1. %2").arg(index + 1, 4).arg(what);
    }
    if (Record && Current)
        Tally();
    Current.reset();
    Record = nullptr;
    return failure;
}

void TSession::StartRun()
{
    if (Record && Current)
        Tally();
    // The old windows must go before the new run is built: TWatchedRun's constructor watches every
    // top-level TForm it finds, and would pick up the old ones too.
    Current.reset();
    Current = std::make_unique<TWatchedRun>();
    if (Record)
        Record->Trace << QStringLiteral("      -- the program starts --");
}

void TSession::Tally()
{
    ++Record->Runs;
    Record->Completed += Current->Completed;
    for (const auto &[form, count] : Current->Watch.Shows)
        Record->Shows[form] += count;
}

// The window manager's part: a window that comes up becomes the active
// one, which keyboard input needs. Nothing is run once the end is asked.
std::optional<QString> TSession::BringToFront()
{
    if (Current->Ended)
        return std::nullopt;
    QWidget *form = VisibleForm();
    // No visible window is not reported here; OneWindowAtATime judges that after the event.
    if (!form || QApplication::activeWindow() == form)
        return std::nullopt;
    if (!Activate(form))
        return form->objectName() + " could not be made the active window";
    return std::nullopt;
}

std::vector<TEvent> CutDown(TSession &session, std::vector<TEvent> events, const QString &check,
                            std::chrono::steady_clock::time_point deadline)
{
    TShrinker<TEvent> shrinker(
        std::move(events), [&](const std::vector<TEvent> &candidate) -> std::optional<std::size_t> {
            const std::optional<TFailure> failure = session.Play(candidate);
            // A candidate that breaks a different check counts as not failing, so the cut cannot
            // drift to another problem.
            if (!failure || failure->Check != check)
                return std::nullopt;
            // Index counts from 0, so a failure at index 4 took 5 events, and the shrinker drops
            // whatever follows them.
            return failure->Index + 1;
        });
    return shrinker.LeaveOut(deadline);
}
