// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Random input on the real windows: thousands of clicks, keys and close
// requests per seed, with the rules of the program checked after every one.
// A failure is replayed with ever fewer events until no event can be left out
// (or a time budget runs out), and the sequence that is left is printed.
//
//   TEMPERAMENT_STRESS_SEEDS=7,8   run these seeds instead of the fixed 1 to 6
//   TEMPERAMENT_STRESS_EVENTS=500  events per seed instead of 10000
//
// Events.cpp draws the events and does them; Rules.cpp checks the rules after
// each, in the order of its table (the rules themselves: WindowRules.cpp,
// QuestionRules.cpp, ResultRules.cpp); Session.cpp plays the events on fresh
// runs of the program and cuts a failure down with the shrinker of Shrink.h.

#include "Session.h"

#include <QTest>

#include <chrono>

namespace {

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
    qInfo("seed %llu: %zu events, %d runs, %d answers, %d tests completed, %d clicks too soon "
          "after a hand-over; shows: %s",
          seed, events.size(), record.Runs, record.Answers, record.Completed, record.Held,
          qPrintable(shows.join(", ")));
    if (!failure)
        return;

    std::vector<TEvent> failing(events.begin(),
                                events.begin() + std::ptrdiff_t(failure->Index + 1));
    if (ShrinkingUntil == std::chrono::steady_clock::time_point{})
        ShrinkingUntil = std::chrono::steady_clock::now() + ShrinkingTime;
    const std::vector<TEvent> shrunk = CutDown(session, failing, failure->Check, ShrinkingUntil);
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
