#include "Session.h"

#include "Rules.h"
#include "Shrink.h"
#include "WatchedRun.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleHints>

namespace {

// Events a run takes after its end before the next run starts, to see that
// they change nothing.
constexpr int EventsAfterEnd = 3;

QString FocusName()
{
    const QWidget *focus = QApplication::focusWidget();
    return focus ? focus->window()->objectName() + "/" + focus->objectName() : "-";
}

// What the checks and the next event depend on, but for the focus.
QString Fingerprint()
{
    return QStringLiteral("%1|%2|%3 %4 %5 %6|%7%8%9")
        .arg(VisibleForms().join(','), Application->Terminated() ? "ended" : "")
        .arg(TestState.QuestionNo)
        .arg(TestState.ScoreE)
        .arg(TestState.ScoreN)
        .arg(TestState.ScoreL)
        .arg(Control<QRadioButton>("TForm2", "RadioButton1")->isChecked())
        .arg(Control<QRadioButton>("TForm2", "RadioButton2")->isChecked())
        .arg(Control<QPushButton>("TForm2", "Button1")->isEnabled());
}

} // namespace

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
            StartRun(index);
        if (Current->Ended)
            ++Current->EventsSinceEnd;
        if (std::optional<QString> problem = BringToFront()) {
            failure = TFailure{index, "activation", *problem};
            break;
        }
        const TEvent &event = events[index];
        TBefore before = Snapshot(*Current);
        const std::optional<int> handedOverAt = Current->HandedOverAt;
        before.Held = IsClick(event) && handedOverAt &&
                      Clock.Now + event.Gap - *handedOverAt <
                          QGuiApplication::styleHints()->mouseDoubleClickInterval();
        const int shows = Current->Watch.AllShows;
        const QString state = Record ? Fingerprint() : QString();
        const QString focus = Record ? FocusName() : QString();
        QString what = Apply(event, Clock);
        if (Current->Watch.AllShows != shows)
            Current->HandedOverAt =
                IsClick(event) ? std::optional<int>(Clock.Released) : std::nullopt;
        if (before.Held && Record)
            ++Record->Held;
        if (before.Held)
            what +=
                QStringLiteral(", %1 ms after the hand-over").arg(Clock.Pressed - *handedOverAt);
        if (std::optional<TBroken> broken =
                CheckRules(*Current, before, Record ? &Record->Answers : nullptr))
            failure = TFailure{index, broken->Check, broken->Detail};
        if (Record) {
            Record->Trace << QStringLiteral("%1. %2").arg(index + 1, 4).arg(what);
            const QString after = Fingerprint();
            Record->Idle.push_back(after == state && FocusName() == focus);
            Record->FocusOnly.push_back(after == state);
        }
    }
    if (Record && Current)
        Tally();
    Current.reset();
    Record = nullptr;
    return failure;
}

void TSession::StartRun(std::size_t index)
{
    if (Record && Current)
        Tally();
    Current.reset();
    Current = std::make_unique<TWatchedRun>();
    if (Record) {
        Record->LastRunStart = index;
        Record->Trace << QStringLiteral("      -- the program starts --");
    }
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
            if (!failure || failure->Check != check)
                return std::nullopt;
            return failure->Index + 1;
        });

    TRecord record;
    session.Play(shrinker.Items(), &record);
    shrinker.TryCut(std::vector<TEvent>(
        shrinker.Items().begin() + std::ptrdiff_t(record.LastRunStart), shrinker.Items().end()));
    for (std::vector<bool> TRecord::*idle : {&TRecord::Idle, &TRecord::FocusOnly}) {
        record = {};
        session.Play(shrinker.Items(), &record);
        std::vector<TEvent> busy;
        for (std::size_t index = 0; index < shrinker.Items().size(); ++index)
            if (index >= (record.*idle).size() || !(record.*idle)[index])
                busy.push_back(shrinker.Items()[index]);
        shrinker.TryCut(busy);
    }
    return shrinker.LeaveOut(deadline);
}
