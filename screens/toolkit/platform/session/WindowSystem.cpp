#include "WindowSystem.h"

#include <QByteArray>
#include <QtGlobal>

void PreferX11WhereThere()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // In a Wayland session Qt would take native Wayland, where a client cannot
    // place its windows: none is centred, none comes back where it was hidden,
    // and under GNOME Qt draws a title bar of its own with minimise and
    // maximise buttons. Through the session's X server (Xwayland) the window
    // manager frames and places the windows as on any X11 desktop. Qt tries
    // the platforms of the list in turn, so without a reachable X server the
    // program still comes up on Wayland. A platform the user names is theirs.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("xcb;wayland"));
#endif
    // Elsewhere there is one window system, whatever DISPLAY says (Wine and
    // an X server for Windows both set it).
}
