/*
 * Feeds IsLocalSocketAddress one address a row and compares its verdict with the expected one. An
 * address is a list of entries parted by semicolons, each a transport, a colon and key=value
 * pairs; the rows vary the transport, the keys and the number of entries. No bus is contacted.
 */
#include "toolkit/platform/session/SessionBus.h"

#include <QTest>

// Which bus addresses advertised on the X display the program connects to:
// a local socket only, never one that would run or start something.
class TestSessionBus : public QObject {
    Q_OBJECT

private slots:
    void advertisedAddress_data()
    {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<bool>("taken");
        QTest::newRow("socket path, as dbus-launch hands it out")
            << QByteArray("unix:path=/tmp/dbus-Ab3x,guid=5a0362856744d209f57e18ac6b2d1b19") << true;
        QTest::newRow("abstract socket")
            << QByteArray("unix:abstract=/tmp/dbus-Ab3x,guid=5a03628567") << true;
        QTest::newRow("two sockets to try in turn")
            << QByteArray("unix:path=/run/bus;unix:abstract=/tmp/dbus-Ab3x") << true;
        // This transport's name begins with "unix" too, so the name has to be matched whole, up to
        // the colon.
        QTest::newRow("a program to run") << QByteArray("unixexec:path=/bin/sh,argv1=-c") << false;
        // One unfit entry rejects the whole list, since a client may go on to it when the first
        // fails.
        QTest::newRow("a socket, then a program")
            << QByteArray("unix:path=/run/bus;unixexec:path=/bin/sh") << false;
        QTest::newRow("a bus to start") << QByteArray("autolaunch:") << false;
        QTest::newRow("the network") << QByteArray("tcp:host=192.0.2.1,port=4000") << false;
        QTest::newRow("a folder to listen in") << QByteArray("unix:tmpdir=/tmp") << false;
        QTest::newRow("the runtime folder's bus, looked up")
            << QByteArray("unix:runtime=yes") << false;
        // A guid only identifies the server and gives nothing to connect to.
        QTest::newRow("no socket") << QByteArray("unix:guid=5a03628567") << false;
        QTest::newRow("an empty path") << QByteArray("unix:path=") << false;
        // An entry names its socket by path or by abstract, not both.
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

QTEST_APPLESS_MAIN(TestSessionBus)
#include "tst_sessionbus.moc"
