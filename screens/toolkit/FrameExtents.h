#pragma once

#include <QMargins>

#include <optional>

class QWidget;

// The frame the window manager will draw round a window not yet mapped, as it
// answers when asked beforehand (X11's _NET_REQUEST_FRAME_EXTENTS). Waits a
// short, bounded while for the answer; none when the window manager does not
// offer it or does not answer in time, or elsewhere than on X11.
std::optional<QMargins> FrameBeforeMap(QWidget *window);
