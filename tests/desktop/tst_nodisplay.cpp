// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program started where no window system can be reached: one line
// saying which, exit status 1, no abort or core dump, and nothing made in the
// home, temporary or runtime folder, with a runtime folder or with none (as
// under su or sudo), on every Qt release. A platform the user names keeps
// Qt's own ending.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <utility>

namespace {

// A display and a compositor nobody runs: the test checks that no socket
// answers to them before it relies on it.
constexpr char AbsentDisplay[] = ":1789";
constexpr char AbsentCompositor[] = "temperament-no-compositor";

const QByteArray Line = "temperament: нет дисплея: ";

} // namespace

class TestNoDisplay : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void missingDisplay_data();
    void missingDisplay();
    void platformOfTheUsersOwn();

private:
    // Runs the program with the given variables on top of an environment
    // that names no window system, a fresh home and temporary folder and,
    // if asked, a fresh runtime folder; its folder is a fresh one, for a
    // core dump to land in if there is one.
    void run(const QStringList &variables, bool runtimeFolder = false);
    // The folders of the run that are not empty.
    QStringList foldersWritten() const;

    QProcess program;
    QTemporaryDir folder, home, temporary, runtime;
};

void TestNoDisplay::initTestCase()
{
    QVERIFY(QFileInfo(TEMPERAMENT_BINARY).isExecutable());
    QVERIFY(folder.isValid() && home.isValid() && temporary.isValid() && runtime.isValid());
    QVERIFY2(!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X1789")),
             "an X server runs at :1789");
    // A core dump wherever the system puts it allows one; its size too.
    rlimit core{};
    QCOMPARE(getrlimit(RLIMIT_CORE, &core), 0);
    core.rlim_cur = core.rlim_max;
    QCOMPARE(setrlimit(RLIMIT_CORE, &core), 0);
}

void TestNoDisplay::run(const QStringList &variables, bool runtimeFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "QT_QPA_PLATFORM",
                             "XDG_SESSION_TYPE", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS"})
        environment.remove(QString::fromLatin1(name));
    // A temporary folder of its own, so that no runtime folder an earlier Qt
    // program left in the machine's /tmp stands in for the one there is not.
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("TMPDIR"), temporary.path());
    if (runtimeFolder)
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    for (const QString &variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(folder.path());
    QElapsedTimer clock;
    clock.start();
    program.start(QStringLiteral(TEMPERAMENT_BINARY), {});
    // The program gives up at once; one that waited for a display to come
    // would still be running after ten seconds.
    QVERIFY(program.waitForFinished(10000));
    qInfo("ended after %lld ms", clock.elapsed());
}

QStringList TestNoDisplay::foldersWritten() const
{
    QStringList written;
    for (const QTemporaryDir *made : {&folder, &home, &temporary, &runtime}) {
        if (!QDir(made->path())
                 .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
            written.append(made->path());
    }
    return written;
}

void TestNoDisplay::missingDisplay_data()
{
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<bool>("runtimeFolder");
    QTest::addColumn<QByteArray>("named");

    const QByteArray noX = "X-сервер не указан (переменная DISPLAY не задана)";
    const QByteArray noWayland =
        "Wayland-композитор не указан (переменная WAYLAND_DISPLAY не задана)";
    const QByteArray deadX = QByteArray("X-сервер DISPLAY=") + AbsentDisplay + " не отвечает";
    const QByteArray deadWayland =
        QByteArray("Wayland-композитор WAYLAND_DISPLAY=") + AbsentCompositor + " не отвечает";
    const QList<std::pair<const char *, QStringList>> sessions = {
        {"no variables", {}},
        {"WAYLAND_DISPLAY at nothing", {QStringLiteral("WAYLAND_DISPLAY=") + AbsentCompositor}},
        {"DISPLAY at nothing", {QStringLiteral("DISPLAY=") + AbsentDisplay}},
        {"both at nothing",
         {QStringLiteral("DISPLAY=") + AbsentDisplay,
          QStringLiteral("WAYLAND_DISPLAY=") + AbsentCompositor}},
        // A Wayland session whose compositor is gone: Qt tries Wayland first.
        {"Wayland session, no compositor", {QStringLiteral("XDG_SESSION_TYPE=wayland")}},
    };
    const QList<QByteArray> named = {noX + ", " + noWayland, noX + ", " + deadWayland,
                                     deadX + ", " + noWayland, deadX + ", " + deadWayland,
                                     noX + ", " + noWayland};
    for (qsizetype i = 0; i < sessions.size(); ++i) {
        for (const bool runtimeFolder : {true, false}) {
            QTest::addRow("%s, %s", sessions[i].first,
                          runtimeFolder ? "runtime folder" : "no runtime folder")
                << sessions[i].second << runtimeFolder << named[i];
        }
    }
}

void TestNoDisplay::missingDisplay()
{
    QFETCH(QStringList, variables);
    QFETCH(bool, runtimeFolder);
    QFETCH(QByteArray, named);
    run(variables, runtimeFolder);

    QCOMPARE(program.exitStatus(), QProcess::NormalExit); // no signal, so no abort
    QCOMPARE(program.exitCode(), 1);
    const QByteArray error = program.readAllStandardError();
    QVERIFY2(error.endsWith('\n') && error.count('\n') == 1, error.constData());
    QVERIFY2(error.startsWith(Line + named + ". No display: "), error.constData());
    QVERIFY2(!error.contains("Reinstalling"), error.constData());
    QVERIFY(program.readAllStandardOutput().isEmpty());
    const QStringList written = foldersWritten();
    QVERIFY2(written.isEmpty(),
             qPrintable(QStringLiteral("the program left a file (a core dump?) in ") +
                        written.join(QStringLiteral(", "))));
}

void TestNoDisplay::platformOfTheUsersOwn()
{
    // Its abort is expected: no core dump of it is wanted.
    rlimit core{};
    QCOMPARE(getrlimit(RLIMIT_CORE, &core), 0);
    core.rlim_cur = 0;
    QCOMPARE(setrlimit(RLIMIT_CORE, &core), 0);
    run({QStringLiteral("QT_QPA_PLATFORM=xcb")});
    // Qt's own ending, by its abort.
    QCOMPARE(program.exitStatus(), QProcess::CrashExit);
    const QByteArray error = program.readAllStandardError();
    QVERIFY2(error.contains("could not connect to display"), error.constData());
    QVERIFY2(!error.contains(Line), error.constData());
}

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_nodisplay.moc"
