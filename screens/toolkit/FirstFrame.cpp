#include "FirstFrame.h"

#include <QWidget>

#ifdef TEMPERAMENT_WITH_XCB

#include "X11.h"

#include <QImage>
#include <QRegion>

#include <algorithm>
#include <cstdint>
#include <memory>

void ShowFinishedPictureAtMap(QWidget *window)
{
    xcb_connection_t *connection = X11Connection();
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const std::unique_ptr<xcb_get_geometry_reply_t, FreeReply> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    // The picture is laid down as 32-bit pixels, which is what a window of
    // the usual depth takes; a window of any other depth keeps Qt's way.
    if (!geometry || geometry->depth != 24)
        return;
    const qreal scale = window->devicePixelRatio();
    QImage picture(window->size() * scale, QImage::Format_RGB32);
    if (picture.width() != geometry->width || picture.height() != geometry->height)
        return;
    picture.setDevicePixelRatio(scale);
    // Painted in bands of rows: Qt fills an area of more rows than some 96
    // on threads of a pool of its own, and starting them would hold up the
    // map; the window's own first paint, after the map, starts them.
    const int band = std::max(1, static_cast<int>(64 / scale));
    for (int top = 0; top < window->height(); top += band)
        window->render(&picture, QPoint(0, top), QRegion(0, top, window->width(), band));

    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, geometry->depth, pixmap, id, geometry->width, geometry->height);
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
                      0, static_cast<std::int16_t>(top), 0, geometry->depth, rows * rowBytes,
                      picture.constScanLine(top));
    }
    xcb_free_gc(connection, gc);
    // The window holds the pixmap from here on; our name for it can go.
    xcb_change_window_attributes(connection, id, XCB_CW_BACK_PIXMAP, &pixmap);
    xcb_free_pixmap(connection, pixmap);
    xcb_flush(connection);
}

void ForgetFinishedPicture(QWidget *window)
{
    xcb_connection_t *connection = X11Connection();
    if (!connection)
        return;
    const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
    xcb_change_window_attributes(connection, static_cast<xcb_window_t>(window->winId()),
                                 XCB_CW_BACK_PIXMAP, &none);
    xcb_flush(connection);
}

#else

void ShowFinishedPictureAtMap(QWidget *) {}
void ForgetFinishedPicture(QWidget *) {}

#endif
