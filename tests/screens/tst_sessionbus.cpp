// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "toolkit/platform/session/SessionBus.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Which bus the program connects to: of the addresses advertised on the X
// display, a local socket only, never one that would run or start
// something; of those the environment names, any but one at which libdbus
// starts a process, and where that leaves none, the bus it would have found
// with none named. The same on every Qt release: it is libdbus that would
// start the process.
class TestSessionBus : public QObject {
    Q_OBJECT

private slots:
    // A D-Bus address is a list of entries parted by semicolons, to be tried in turn. The rows
    // expect the entries that would start a process to be dropped and the others to stay as
    // written, in their order.
    void namedAddress_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<QByteArray>("kept");
        QTest::newRow("a socket") << QByteArray("unix:path=/run/user/1000/bus")
                                  << QByteArray("unix:path=/run/user/1000/bus");
        // A network address starts no process, so it stays when the environment names it; the same
        // address is refused in advertisedAddress_data, where the X display is the source.
        QTest::newRow("the network, named by the user")
            << QByteArray("tcp:host=192.0.2.1,port=4000")
            << QByteArray("tcp:host=192.0.2.1,port=4000");
        QTest::newRow("a bus to start") << QByteArray("autolaunch:") << QByteArray();
        QTest::newRow("a bus to start, in a scope")
            << QByteArray("autolaunch:scope=*user") << QByteArray();
        QTest::newRow("a program to run")
            << QByteArray("unixexec:path=/bin/sh,argv1=-c,argv2=true") << QByteArray();
        QTest::newRow("launchctl to ask")
            << QByteArray("launchd:env=DBUS_LAUNCHD_SESSION_BUS_SOCKET") << QByteArray();
        QTest::newRow("a socket, then a bus to start")
            << QByteArray("unix:path=/run/bus;autolaunch:") << QByteArray("unix:path=/run/bus");
        // Dropping the first entry must take its semicolon along: what is left starts straight at
        // "unix:path=/run/bus".
        QTest::newRow("a program, then two sockets")
            << QByteArray("unixexec:path=/bin/sh;unix:path=/run/bus;unix:abstract=/tmp/x")
            << QByteArray("unix:path=/run/bus;unix:abstract=/tmp/x");
        QTest::newRow("nothing") << QByteArray() << QByteArray();
    }
    void namedAddress()
    {
        QFETCH(QByteArray, address);
        QFETCH(QByteArray, kept);
        QCOMPARE(WithoutProcessStarts(address), kept);
    }

    // With no X display, so that none advertises a bus.
    void settledBus_data()
    {
        QTest::addColumn<QByteArray>("named");
        QTest::addColumn<bool>("loginBus");
        QTest::addColumn<QByteArray>("settled"); // %1: the login bus's socket
        QTest::newRow("none named, the login's bus there")
            << QByteArray() << true << QByteArray("unix:path=%1");
        // With no bus to be had the variable must end as "disabled:", not empty: libdbus treats an
        // empty variable as unset and falls back on its own search, which may end in starting a
        // bus.
        QTest::newRow("none named, no bus") << QByteArray() << false << QByteArray("disabled:");
        QTest::newRow("a bus to start, the login's bus there")
            << QByteArray("autolaunch:") << true << QByteArray("unix:path=%1");
        QTest::newRow("a bus to start, no bus")
            << QByteArray("autolaunch:") << false << QByteArray("disabled:");
        QTest::newRow("a program to run, the login's bus there")
            << QByteArray("unixexec:path=/bin/sh,argv1=-c,argv2=true") << true
            << QByteArray("unix:path=%1");
        // The named socket wins over the login's bus. Nothing here creates /run/other/bus, so a
        // named socket is kept without having to exist.
        QTest::newRow("a socket named, the login's bus there")
            << QByteArray("unix:path=/run/other/bus") << true
            << QByteArray("unix:path=/run/other/bus");
        QTest::newRow("a socket, then a bus to start")
            << QByteArray("unix:path=/run/other/bus;autolaunch:") << false
            << QByteArray("unix:path=/run/other/bus");
    }
    void settledBus()
    {
        QFETCH(QByteArray, named);
        QFETCH(bool, loginBus);
        QFETCH(QByteArray, settled);
        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        const QByteArray socketPath = QFile::encodeName(runtime.path()) + "/bus";
        // The socket is made for every row, but only bind puts a file at the path; without
        // loginBus the runtime folder stays empty.
        const int bus = socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(bus >= 0);
        if (loginBus) {
            sockaddr_un where{};
            where.sun_family = AF_UNIX;
            // sun_path is a fixed array, and the strict comparison leaves room for the closing
            // null that qstrcpy writes. A temporary folder with too long a path fails the test
            // here instead of overrunning the array.
            QVERIFY(size_t(socketPath.size()) < sizeof where.sun_path);
            qstrcpy(where.sun_path, socketPath.constData());
            // Nothing listens on the socket, so a connection would be refused: the rows rest on
            // the socket file being there, not on a bus that answers.
            QCOMPARE(bind(bus, reinterpret_cast<const sockaddr *>(&where), sizeof where), 0);
        }
        qunsetenv("DISPLAY");
        // This must come before SettleSessionBus, whose result is read back from the same
        // variable. A row with none named sets it to an empty value and does not remove it.
        qputenv("DBUS_SESSION_BUS_ADDRESS", named);
        SettleSessionBus(QFile::encodeName(runtime.path()));
        // Closed ahead of the comparison, which returns from the test when it fails. The socket
        // file outlives the descriptor and goes with the temporary folder.
        close(bus);
        // For the login's bus "unix:path=%1" becomes the runtime folder's path with "/bus" after
        // it; rows without %1 are compared as they stand.
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), settled.replace("%1", socketPath));
    }

    // Stricter than namedAddress: the answer is yes or no for the whole list, and one unfit entry
    // refuses it all.
    void advertisedAddress_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<bool>("taken");
        QTest::newRow("socket path, as dbus-launch hands it out")
            << QByteArray("unix:path=/tmp/dbus-Ab3x,guid=5a0362856744d209f57e18ac6b2d1b19") << true;
        // A D-Bus guid has 32 hex digits and this one has 10, yet the address is taken: the guid's
        // form does not count.
        QTest::newRow("abstract socket")
            << QByteArray("unix:abstract=/tmp/dbus-Ab3x,guid=5a03628567") << true;
        QTest::newRow("two sockets to try in turn")
            << QByteArray("unix:path=/run/bus;unix:abstract=/tmp/dbus-Ab3x") << true;
        QTest::newRow("a program to run") << QByteArray("unixexec:path=/bin/sh,argv1=-c") << false;
        // WithoutProcessStarts would cut such a list down to its socket; here the program at the
        // end refuses the socket too.
        QTest::newRow("a socket, then a program")
            << QByteArray("unix:path=/run/bus;unixexec:path=/bin/sh") << false;
        QTest::newRow("a bus to start") << QByteArray("autolaunch:") << false;
        QTest::newRow("the network") << QByteArray("tcp:host=192.0.2.1,port=4000") << false;
        // tmpdir, like runtime in the next row, tells a server where to listen and names no socket
        // that a client could connect to.
        QTest::newRow("a folder to listen in") << QByteArray("unix:tmpdir=/tmp") << false;
        QTest::newRow("the runtime folder's bus, looked up")
            << QByteArray("unix:runtime=yes") << false;
        // A guid only identifies the server, so an entry needs a path or an abstract name as well:
        // exactly one of them, and not empty, as the next two rows show.
        QTest::newRow("no socket") << QByteArray("unix:guid=5a03628567") << false;
        QTest::newRow("an empty path") << QByteArray("unix:path=") << false;
        QTest::newRow("two sockets in one entry")
            << QByteArray("unix:path=/run/bus,abstract=/tmp/x") << false;
        QTest::newRow("nothing") << QByteArray() << false;
    }
    void advertisedAddress()
    {
        QFETCH(QByteArray, address);
        QFETCH(bool, taken);
        QCOMPARE(IsLocalSocketAddress(address), taken);
    }
};

// No application object is made: the functions under test work here without an event loop, and
// without a display, which settledBus takes out of the environment.
QTEST_APPLESS_MAIN(TestSessionBus)
#include "tst_sessionbus.moc"
