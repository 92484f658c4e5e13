// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FirstFrame.h"

#include <QWidget>

#ifdef TEMPERAMENT_WITH_XCB

#include "X11.h"

#include <QAbstractEventDispatcher>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QRegion>

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cstdint>
#include <utility>

namespace {

// The windows shown with their picture, and its size in the server's pixels:
// a picture of any other size is not theirs.
QHash<const QWidget *, QSize> &Pictured()
{
    static QHash<const QWidget *, QSize> windows;
    return windows;
}

// The window as it paints itself, in the server's pixels. Painted in bands
// of rows: Qt fills an area of more rows than some 96 on threads of a pool
// of its own, and starting them before the first map would hold it up; the
// window's own first paint, after the map, starts them.
QImage PictureOf(QWidget *window)
{
#ifdef __GLIBC__
    // A picture is made and dropped after every change a window shows. Once
    // the first was freed, glibc would take pictures of that size from the
    // heap instead of mapping them, and keep what they leave resident: some
    // 0.7 MiB more for the whole run. A fixed threshold keeps mapping them.
    static const bool mapped = mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1;
    Q_UNUSED(mapped);
#endif
    const qreal scale = window->devicePixelRatio();
    QImage picture(window->size() * scale, QImage::Format_RGB32);
    picture.setDevicePixelRatio(scale);
    const int band = std::max(1, static_cast<int>(64 / scale));
    for (int top = 0; top < window->height(); top += band)
        window->render(&picture, QPoint(0, top), QRegion(0, top, window->width(), band));
    return picture;
}

// Lays the picture down as the window's background.
void UsePicture(xcb_connection_t *connection, QWidget *window, const QImage &picture)
{
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, 24, pixmap, id, static_cast<std::uint16_t>(picture.width()),
                      static_cast<std::uint16_t>(picture.height()));
    const xcb_gcontext_t gc = xcb_generate_id(connection);
    xcb_create_gc(connection, gc, pixmap, 0, nullptr);
    // In bands of whole rows, each within the largest request the server takes.
    const std::uint32_t rowBytes = static_cast<std::uint32_t>(picture.bytesPerLine());
    const std::uint32_t limit = xcb_get_maximum_request_length(connection) * 4 - 64;
    const int bandRows = std::max<int>(1, static_cast<int>(limit / rowBytes));
    for (int top = 0; top < picture.height(); top += bandRows) {
        const int rows = std::min(bandRows, picture.height() - top);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc,
                      static_cast<std::uint16_t>(picture.width()), static_cast<std::uint16_t>(rows),
                      0, static_cast<std::int16_t>(top), 0, 24, rows * rowBytes,
                      picture.constScanLine(top));
    }
    xcb_free_gc(connection, gc);
    // The window holds the pixmap from here on; our name for it can go.
    xcb_change_window_attributes(connection, id, XCB_CW_BACK_PIXMAP, &pixmap);
    xcb_free_pixmap(connection, pixmap);
    xcb_flush(connection);
}

} // namespace

void ShowFinishedPictureAtMap(QWidget *window)
{
    xcb_connection_t *connection = X11Connection();
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const Owned<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    // The picture is laid down as 32-bit pixels, which is what a window of
    // the usual depth takes; a window of any other depth keeps Qt's way.
    if (!geometry || geometry->depth != 24)
        return;
    if (qRound(window->width() * window->devicePixelRatio()) != geometry->width ||
        qRound(window->height() * window->devicePixelRatio()) != geometry->height)
        return;
    const QImage picture = PictureOf(window);
    UsePicture(connection, window, picture);
    Pictured().insert(window, picture.size());
}

namespace {

// The shown windows Qt has painted a change to since the program was last
// idle.
QList<QPointer<QWidget>> &Changed()
{
    static QList<QPointer<QWidget>> windows;
    return windows;
}

// Once the program has nothing more to do: a picture costs a painting of the
// whole window, which would otherwise slow every change it follows.
void RenewChanged()
{
    xcb_connection_t *connection = X11Connection();
    const QList<QPointer<QWidget>> windows = std::exchange(Changed(), {});
    for (QWidget *window : windows) {
        const auto pictured = Pictured().constFind(window);
        if (!connection || !window || pictured == Pictured().cend())
            continue;
        const QImage picture = PictureOf(window);
        if (picture.size() == *pictured)
            UsePicture(connection, window, picture);
        else
            ForgetFinishedPicture(window);
    }
}

} // namespace

void RenewFinishedPicture(QWidget *window)
{
    if (!Pictured().contains(window) || Changed().contains(window))
        return;
    if (Changed().isEmpty())
        if (auto *dispatcher = QAbstractEventDispatcher::instance())
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher,
                             RenewChanged, Qt::SingleShotConnection);
    Changed().append(window);
}

void ForgetFinishedPicture(QWidget *window)
{
    xcb_connection_t *connection = X11Connection();
    if (!connection || !Pictured().remove(window))
        return;
    const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
    xcb_change_window_attributes(connection, static_cast<xcb_window_t>(window->winId()),
                                 XCB_CW_BACK_PIXMAP, &none);
    xcb_flush(connection);
}

#else

void ShowFinishedPictureAtMap(QWidget *) {}
void RenewFinishedPicture(QWidget *) {}
void ForgetFinishedPicture(QWidget *) {}

#endif
