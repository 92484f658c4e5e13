// Random input on the real windows: thousands of clicks, keys and close
// requests per seed, with the rules of the program checked after every one.
// A failure is replayed with ever fewer events until no event can be left out
// (or a time budget runs out), and the sequence that is left is printed.
//
//   TEMPERAMENT_STRESS_SEEDS=7,8   run these seeds instead of the fixed 1 to 6
//   TEMPERAMENT_STRESS_EVENTS=500  events per seed instead of 10000

// Clicks go in through the window, as the window system delivers them, so
// each lands on whatever control is under the point, disabled ones included.
#define QTEST_QPA_MOUSE_HANDLING

#include "Run.h"

#include "ItemBank.h"
#include "TestSession.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace {

const QStringList ResultForms = {"TForm4", "TForm5", "TForm6", "TForm7"};

// One thing a person at the desk does. What it lands on is settled only when
// it is done, from the window showing then, so that any subsequence of a
// session is a session too: that is what lets a failing one be cut down.
enum class TAction { ClickControl, ClickAnywhere, Key, Close, TaskbarClose };

struct TEvent {
    TAction Action = TAction::Key;
    Qt::Key Key = Qt::Key_unknown;
    Qt::KeyboardModifiers Modifiers;
    std::uint32_t Pick = 0; // which control of the window, modulo their number
    std::uint16_t X = 0;    // the point, in 65536ths of the target's width
    std::uint16_t Y = 0;    // and of its height
};

struct TKeyChoice {
    Qt::Key Key;
    Qt::KeyboardModifier Modifier;
    int Weight;
};

constexpr std::array<TKeyChoice, 10> Keys = {{
    {Qt::Key_Tab, Qt::NoModifier, 9},
    {Qt::Key_Tab, Qt::ShiftModifier, 3},
    {Qt::Key_Space, Qt::NoModifier, 8},
    {Qt::Key_Return, Qt::NoModifier, 6},
    {Qt::Key_Enter, Qt::KeypadModifier, 2},
    {Qt::Key_Escape, Qt::NoModifier, 3},
    {Qt::Key_Up, Qt::NoModifier, 3},
    {Qt::Key_Down, Qt::NoModifier, 3},
    {Qt::Key_Left, Qt::NoModifier, 2},
    {Qt::Key_Right, Qt::NoModifier, 2},
}};

// The mix, in ten-thousandths; the rest are keys. Close requests are rare
// enough that most tests get through all sixty items to the results.
constexpr int ClickControlShare = 5500;
constexpr int ClickAnywhereShare = 1200;
constexpr int CloseShare = 4;
constexpr int TaskbarCloseShare = 2;

// Only the bits of mt19937_64 are fixed by the standard, not the
// distributions, so the draws are made from them directly: a seed gives the
// same events with any compiler.
std::vector<TEvent> RandomEvents(quint64 seed, int count)
{
    std::mt19937_64 random(seed);
    auto below = [&](std::uint64_t bound) { return int(random() % bound); };
    int keyWeights = 0;
    for (const TKeyChoice &choice : Keys)
        keyWeights += choice.Weight;

    std::vector<TEvent> events(static_cast<std::size_t>(count));
    for (TEvent &event : events) {
        int roll = below(10000);
        if ((roll -= ClickControlShare) < 0)
            event.Action = TAction::ClickControl;
        else if ((roll -= ClickAnywhereShare) < 0)
            event.Action = TAction::ClickAnywhere;
        else if ((roll -= CloseShare) < 0)
            event.Action = TAction::Close;
        else if ((roll -= TaskbarCloseShare) < 0)
            event.Action = TAction::TaskbarClose;
        else
            event.Action = TAction::Key;
        int keyRoll = below(std::uint64_t(keyWeights));
        for (const TKeyChoice &choice : Keys) {
            if ((keyRoll -= choice.Weight) < 0) {
                event.Key = choice.Key;
                event.Modifiers = choice.Modifier;
                break;
            }
        }
        event.Pick = std::uint32_t(random());
        event.X = std::uint16_t(random());
        event.Y = std::uint16_t(random());
    }
    return events;
}

QString KeyName(const TEvent &event)
{
    QString name = QKeySequence(event.Key).toString();
    if (event.Modifiers & Qt::ShiftModifier)
        name.prepend("Shift+");
    if (event.Modifiers & Qt::KeypadModifier)
        name.append(" (keypad)");
    return name;
}

// The controls of a window as its design names them, without the toolkit's
// own parts inside them (scroll bars, viewports).
QList<QWidget *> DesignControls(QWidget *form)
{
    QList<QWidget *> controls;
    for (QWidget *child : form->findChildren<QWidget *>())
        if (child->isVisible() && !child->objectName().isEmpty() &&
            !child->objectName().startsWith("qt_"))
            controls << child;
    return controls;
}

QString ControlAt(QWidget *form, QPoint point)
{
    QWidget *widget = form->childAt(point);
    while (widget && (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_")))
        widget = widget->parentWidget();
    if (!widget)
        return QStringLiteral("the window itself");
    QString name = widget->objectName();
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        name +=
            QStringLiteral(" «%1»%2").arg(button->text(), button->isEnabled() ? "" : " (disabled)");
    return name;
}

QWidget *VisibleForm()
{
    const QStringList visible = VisibleForms();
    return visible.isEmpty() ? nullptr : FormNamed(visible.front());
}

// What a result window shows: its heading, its body and, on the lie-scale
// result, the number beside the note.
QString ResultContent(const QString &form)
{
    QString content = Control<QLabel>(form, "Label1")->text() + "\n" +
                      Control<QPlainTextEdit>(form, "Memo1")->toPlainText();
    if (auto *field = Control<QLineEdit>(form, "Edit1"))
        content += "\n" + field->text();
    return content;
}

int ScaleItemsBefore(TScale scale, int questionNo)
{
    int count = 0;
    for (int no = 1; no < questionNo; ++no)
        count += Items[no].Scale == scale;
    return count;
}

// Counts the shows of each window, and notes any that comes after the end
// was asked for.
class TShowWatch : public QObject {
public:
    std::map<QString, int> Shows;
    QString ShownAfterEnd;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            ++Shows[watched->objectName()];
            if (Application && Application->Terminated() && ShownAfterEnd.isEmpty())
                ShownAfterEnd = watched->objectName();
        }
        return false;
    }
};

struct TFailure {
    std::size_t Index; // of the event after which the check failed
    QString Check;
    QString Detail;
};

// What a play notes down beside its checks, when asked.
struct TRecord {
    QStringList Trace;            // what each event did, in words
    std::vector<bool> Idle;       // for each event: it changed nothing the checks look at
    std::vector<bool> FocusOnly;  // or nothing but which control has the focus
    std::size_t LastRunStart = 0; // the first event of the last run
    // How far the events got, for the summary of a seed.
    int Runs = 0;
    int Answers = 0;
    int Completed = 0;
    std::map<QString, int> Shows;
};

// Events a run takes after its end before the next run starts, to see that
// they change nothing.
constexpr int EventsAfterEnd = 3;

// One run of the program under random input, from start-up to the end and a
// few events past it, with what the checks need to remember.
class TWatchedRun {
public:
    TWatchedRun()
    {
        // Each run is a new process to the program: the test state starts at zero.
        TestState = TTestState{};
        for (QWidget *form : QApplication::topLevelWidgets())
            if (form->objectName().startsWith("TForm"))
                form->installEventFilter(&Watch);
    }

    TShowWatch Watch; // declared first, so it outlives the windows
    TRun Run;
    bool Ended = false;
    int EventsSinceEnd = 0;
    QStringList VisibleAtEnd;
    bool Completed = false;
    std::array<int, 3> Expected{}; // the scores the answers given so far earn
    std::map<QString, QString> FirstContent;
};

// The question screen as it stood just before an event.
struct TBefore {
    bool Asking = false;
    int QuestionNo = 0;
    int Answer = -1; // 1 "Да", 0 "Нет", -1 none chosen
    int QuestionShows = 0;
};

class TSession {
public:
    // Plays the events from a fresh start of the program, a new run after each
    // end, checking after every event; stops at the first failure.
    std::optional<TFailure> Play(const std::vector<TEvent> &events, TRecord *record = nullptr)
    {
        Record = record;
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
            const TBefore before = Snapshot();
            const QString state = Record ? Fingerprint() : QString();
            const QString focus = Record ? FocusName() : QString();
            const QString what = Apply(events[index]);
            if (std::optional<std::pair<QString, QString>> broken = Check(before))
                failure = TFailure{index, broken->first, broken->second};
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

private:
    void StartRun(std::size_t index)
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

    void Tally()
    {
        ++Record->Runs;
        Record->Completed += Current->Completed;
        for (const auto &[form, count] : Current->Watch.Shows)
            Record->Shows[form] += count;
    }

    static QString FocusName()
    {
        const QWidget *focus = QApplication::focusWidget();
        return focus ? focus->window()->objectName() + "/" + focus->objectName() : "-";
    }

    // What the checks and the next event depend on, but for the focus.
    QString Fingerprint() const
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

    // The window manager's part: a window that comes up becomes the active
    // one, which keyboard input needs. Nothing is run once the end is asked.
    std::optional<QString> BringToFront()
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

    TBefore Snapshot() const
    {
        TBefore before;
        before.QuestionShows = Current->Watch.Shows["TForm2"];
        if (!Form2->isVisible())
            return before;
        before.Asking = true;
        before.QuestionNo = TestState.QuestionNo;
        if (Control<QRadioButton>("TForm2", "RadioButton1")->isChecked())
            before.Answer = 1;
        else if (Control<QRadioButton>("TForm2", "RadioButton2")->isChecked())
            before.Answer = 0;
        return before;
    }

    QString Apply(const TEvent &event)
    {
        QWidget *form = VisibleForm();
        switch (event.Action) {
        case TAction::ClickControl:
        case TAction::ClickAnywhere: {
            if (!form)
                return QStringLiteral("click, with no window on screen");
            QRect area = form->rect();
            if (event.Action == TAction::ClickControl) {
                const QList<QWidget *> controls = DesignControls(form);
                if (!controls.isEmpty()) {
                    QWidget *control = controls[qsizetype(event.Pick % controls.size())];
                    area = QRect(control->mapTo(form, QPoint(0, 0)), control->size());
                }
            }
            const QPoint point(area.left() + int(event.X * std::int64_t(area.width()) / 65536),
                               area.top() + int(event.Y * std::int64_t(area.height()) / 65536));
            const QString target = ControlAt(form, point);
            QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, point);
            return QStringLiteral("%1: click at (%2, %3) on %4")
                .arg(form->objectName())
                .arg(point.x())
                .arg(point.y())
                .arg(target);
        }
        case TAction::Key: {
            QWidget *target = QApplication::focusWidget();
            if (!target)
                target = QApplication::activeWindow();
            if (!target)
                target = form;
            if (!target)
                return QStringLiteral("key %1, with no window on screen").arg(KeyName(event));
            const QString name = target->isWindow()
                                     ? target->objectName()
                                     : target->window()->objectName() + "/" + target->objectName();
            QTest::keyClick(target, event.Key, event.Modifiers);
            return QStringLiteral("key %1 to %2").arg(KeyName(event), name);
        }
        case TAction::Close:
            if (form) {
                form->close();
                return QStringLiteral("%1: close box").arg(form->objectName());
            }
            [[fallthrough]];
        case TAction::TaskbarClose: {
            // The task bar entry sends its close to the main window, shown or not.
            const QString state = Form1->isVisible() ? "" : " (hidden)";
            Form1->close();
            return QStringLiteral("close from the task bar, to TForm1%1").arg(state);
        }
        }
        return {};
    }

    std::optional<std::pair<QString, QString>> Check(const TBefore &before)
    {
        TWatchedRun &run = *Current;
        const QStringList visible = VisibleForms();
        auto fail = [&](const QString &check, const QString &detail) {
            return std::optional<std::pair<QString, QString>>({check, detail});
        };
        if (!run.Watch.ShownAfterEnd.isEmpty())
            return fail("nothing is shown after the end",
                        run.Watch.ShownAfterEnd + " was shown after the end was asked for");
        if (!run.Ended && Application->Terminated()) {
            run.Ended = true;
            run.VisibleAtEnd = visible;
        }
        if (run.Ended) {
            if (visible.size() > 1)
                return fail("one window at a time", "on screen: " + visible.join(", "));
            for (const QString &form : visible)
                if (!run.VisibleAtEnd.contains(form))
                    return fail("nothing is shown after the end", form + " came up after the end");
        } else if (visible.size() != 1) {
            return fail("one window at a time",
                        "on screen: " + (visible.isEmpty() ? "none" : visible.join(", ")));
        }

        const int questionShows = run.Watch.Shows["TForm2"];
        if (questionShows > 1)
            return fail("the questions are shown once", "TForm2 was shown again");
        if (questionShows > 0 && (Form1->isVisible() || Form3->isVisible()) && !run.Ended)
            return fail("the test cannot be left for the intro",
                        visible.join(", ") + " is showing after the test began");

        if (std::optional<QString> problem = CheckProgress(before))
            return fail("the test follows the answers given", *problem);
        if (Form2->isVisible())
            if (std::optional<std::pair<QString, QString>> broken = CheckQuestion())
                return broken;
        for (const QString &form : ResultForms) {
            if (!FormNamed(form)->isVisible())
                continue;
            if (!run.Completed)
                return fail(
                    "results come after the sixtieth answer",
                    QStringLiteral("%1 is showing at item %2").arg(form).arg(TestState.QuestionNo));
            const QString content = ResultContent(form);
            if (Control<QLabel>(form, "Label1")->text().isEmpty() ||
                Control<QPlainTextEdit>(form, "Memo1")->toPlainText().isEmpty())
                return fail("a result has a heading and a body", form + " shows: " + content);
            auto [first, isFirst] = run.FirstContent.try_emplace(form, content);
            if (!isFirst && first->second != content)
                return fail("a result reads the same on every show",
                            QStringLiteral("%1 first showed\n%2\nand now shows\n%3")
                                .arg(form, first->second, content));
        }
        return std::nullopt;
    }

    // Follows the test from the outside: which answer was chosen when an item
    // went by, and so which scores the answers given must have earned.
    std::optional<QString> CheckProgress(const TBefore &before)
    {
        TWatchedRun &run = *Current;
        if (run.Watch.Shows["TForm2"] > before.QuestionShows) {
            run.Expected = {};
            if (TestState.QuestionNo != 1)
                return QStringLiteral("the questions came up at item %1").arg(TestState.QuestionNo);
        } else if (before.Asking) {
            int answered = 0;
            if (Form2->isVisible())
                answered = TestState.QuestionNo - before.QuestionNo;
            else if (!run.Ended)
                answered = 1;
            if (answered < 0 || answered > 1)
                return QStringLiteral("one event moved from item %1 to item %2")
                    .arg(before.QuestionNo)
                    .arg(TestState.QuestionNo);
            if (answered == 1) {
                if (before.Answer < 0)
                    return QStringLiteral("item %1 went by with no answer chosen")
                        .arg(before.QuestionNo);
                if (!Form2->isVisible()) {
                    if (before.QuestionNo != ItemCount)
                        return QStringLiteral("the questions closed at item %1")
                            .arg(before.QuestionNo);
                    run.Completed = true;
                }
                const TItem &item = Items[before.QuestionNo];
                if ((before.Answer == 1) == item.KeyedYes)
                    ++run.Expected[std::size_t(item.Scale)];
                if (Record)
                    ++Record->Answers;
            }
        }
        if (run.Watch.Shows["TForm2"] == 0)
            return std::nullopt;
        const std::array<int, 3> scores = {TestState.ScoreE, TestState.ScoreN, TestState.ScoreL};
        if (scores != run.Expected)
            return QStringLiteral("scores E %1, N %2, L %3 where the answers earn %4, %5, %6")
                .arg(scores[0])
                .arg(scores[1])
                .arg(scores[2])
                .arg(run.Expected[0])
                .arg(run.Expected[1])
                .arg(run.Expected[2]);
        return std::nullopt;
    }

    std::optional<std::pair<QString, QString>> CheckQuestion() const
    {
        auto fail = [](const QString &check, const QString &detail) {
            return std::optional<std::pair<QString, QString>>({check, detail});
        };
        const int no = TestState.QuestionNo;
        if (no < 1 || no > ItemCount)
            return fail("the item on view is one of the sixty", QString::number(no));
        const bool yes = Control<QRadioButton>("TForm2", "RadioButton1")->isChecked();
        const bool nay = Control<QRadioButton>("TForm2", "RadioButton2")->isChecked();
        const bool next = Control<QPushButton>("TForm2", "Button1")->isEnabled();
        if (next != (int(yes) + int(nay) == 1))
            return fail("«Далее >>» is enabled exactly when an answer is chosen",
                        QStringLiteral("item %1: Да %2, Нет %3, «Далее >>» %4")
                            .arg(no)
                            .arg(yes ? "checked" : "unchecked", nay ? "checked" : "unchecked",
                                 next ? "enabled" : "disabled"));
        const QString caption = QStringLiteral("Вопрос #") + QString::number(no);
        if (Form2->windowTitle() != caption)
            return fail("the caption names the item on view",
                        QStringLiteral("«%1» on item %2").arg(Form2->windowTitle()).arg(no));
        if (Control<QLabel>("TForm2", "Label1")->text() != QString::fromUtf8(Items[no].Line1) ||
            Control<QLabel>("TForm2", "Label2")->text() != QString::fromUtf8(Items[no].Line2))
            return fail("the labels show the item on view",
                        QStringLiteral("item %1 shows «%2» / «%3»")
                            .arg(no)
                            .arg(Control<QLabel>("TForm2", "Label1")->text(),
                                 Control<QLabel>("TForm2", "Label2")->text()));
        const int answered = no - 1;
        if (TestState.ScoreE + TestState.ScoreN + TestState.ScoreL > answered ||
            TestState.ScoreE > ScaleItemsBefore(scExtraversion, no) ||
            TestState.ScoreN > ScaleItemsBefore(scNeuroticism, no) ||
            TestState.ScoreL > ScaleItemsBefore(scLie, no))
            return fail("the scores fit the items answered",
                        QStringLiteral("E %1, N %2, L %3 after %4 items")
                            .arg(TestState.ScoreE)
                            .arg(TestState.ScoreN)
                            .arg(TestState.ScoreL)
                            .arg(answered));
        return std::nullopt;
    }

    std::unique_ptr<TWatchedRun> Current;
    TRecord *Record = nullptr;
};

std::vector<TEvent> Without(const std::vector<TEvent> &events, std::size_t from, std::size_t to)
{
    std::vector<TEvent> rest(events.begin(), events.begin() + std::ptrdiff_t(from));
    rest.insert(rest.end(), events.begin() + std::ptrdiff_t(to), events.end());
    return rest;
}

// Cuts a failing sequence down while the same check still fails. Three bold
// cuts first, one replay each: every run before the failing one, every event
// that changed nothing, every event that only moved the focus. Then delta
// debugging: chunks of half the length, a quarter and so on down to single
// events are left out in turn, and single events again until none can be.
std::vector<TEvent> Shrink(TSession &session, std::vector<TEvent> events, const QString &check,
                           std::chrono::steady_clock::time_point deadline)
{
    auto tryCut = [&](std::vector<TEvent> candidate) {
        const std::optional<TFailure> failure = session.Play(candidate);
        if (!failure || failure->Check != check)
            return false;
        candidate.resize(failure->Index + 1);
        events = std::move(candidate);
        return true;
    };

    TRecord record;
    session.Play(events, &record);
    tryCut(std::vector<TEvent>(events.begin() + std::ptrdiff_t(record.LastRunStart), events.end()));
    for (std::vector<bool> TRecord::*idle : {&TRecord::Idle, &TRecord::FocusOnly}) {
        record = {};
        session.Play(events, &record);
        std::vector<TEvent> busy;
        for (std::size_t index = 0; index < events.size(); ++index)
            if (index >= (record.*idle).size() || !(record.*idle)[index])
                busy.push_back(events[index]);
        tryCut(busy);
    }

    std::size_t chunk = std::max<std::size_t>(events.size() / 2, 1);
    for (;;) {
        bool cut = false;
        for (std::size_t from = 0; from < events.size();) {
            if (std::chrono::steady_clock::now() > deadline)
                return events;
            if (tryCut(Without(events, from, std::min(events.size(), from + chunk))))
                cut = true;
            else
                from += chunk;
        }
        if (chunk > 1)
            chunk /= 2;
        else if (!cut)
            return events;
    }
}

QList<quint64> Seeds()
{
    const QString chosen = qEnvironmentVariable("TEMPERAMENT_STRESS_SEEDS");
    if (chosen.isEmpty())
        return {1, 2, 3, 4, 5, 6};
    QList<quint64> seeds;
    for (const QString &seed : chosen.split(',', Qt::SkipEmptyParts))
        seeds << seed.trimmed().toULongLong();
    return seeds;
}

int EventsPerSeed()
{
    bool given = false;
    const int count = qEnvironmentVariableIntValue("TEMPERAMENT_STRESS_EVENTS", &given);
    return given && count > 0 ? count : 10000;
}

} // namespace

class TestStress : public QObject {
    Q_OBJECT

    // One budget for cutting down the failures of all seeds, so that a broken
    // build still fails in reasonable time; past it a sequence is printed as
    // far as it got.
    static constexpr std::chrono::seconds ShrinkingTime{90};
    std::chrono::steady_clock::time_point ShrinkingUntil;

private slots:
    void randomInput_data();
    void randomInput();
};

void TestStress::randomInput_data()
{
    QTest::addColumn<quint64>("seed");
    for (quint64 seed : Seeds())
        QTest::addRow("seed %llu", seed) << seed;
}

void TestStress::randomInput()
{
    QFETCH(quint64, seed);
    const std::vector<TEvent> events = RandomEvents(seed, EventsPerSeed());
    TSession session;
    TRecord record;
    const std::optional<TFailure> failure = session.Play(events, &record);
    QStringList shows;
    for (const auto &[form, count] : record.Shows)
        shows << QStringLiteral("%1 %2").arg(form).arg(count);
    qInfo("seed %llu: %zu events, %d runs, %d answers, %d tests completed; shows: %s", seed,
          events.size(), record.Runs, record.Answers, record.Completed,
          qPrintable(shows.join(", ")));
    if (!failure)
        return;

    std::vector<TEvent> failing(events.begin(),
                                events.begin() + std::ptrdiff_t(failure->Index + 1));
    if (ShrinkingUntil == std::chrono::steady_clock::time_point{})
        ShrinkingUntil = std::chrono::steady_clock::now() + ShrinkingTime;
    const std::vector<TEvent> shrunk = Shrink(session, failing, failure->Check, ShrinkingUntil);
    TRecord replay;
    const std::optional<TFailure> again = session.Play(shrunk, &replay);
    const TFailure &shown = again ? *again : *failure;
    QFAIL(qPrintable(QStringLiteral("seed %1 broke «%2» after event %3 of %4; "
                                    "%5 events of them still break it:\n%6\n%7\n"
                                    "(TEMPERAMENT_STRESS_SEEDS=%1 replays it)")
                         .arg(seed)
                         .arg(failure->Check)
                         .arg(failure->Index + 1)
                         .arg(events.size())
                         .arg(shrunk.size())
                         .arg(replay.Trace.join('\n'), shown.Detail)));
}

QTEST_MAIN(TestStress)
#include "tst_stress.moc"
