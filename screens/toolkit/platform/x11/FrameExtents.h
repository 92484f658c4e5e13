#pragma once

#include <QMargins>

#include <cstdint>
#include <optional>

class QWidget;

// The frame the window manager will draw round a window not yet mapped, as it
// answers when asked beforehand (X11's _NET_REQUEST_FRAME_EXTENTS). The
// question is put as soon as the window exists and the answer read as late as
// possible, so that the window manager answers while the program works on.
// Reading waits a short, bounded while; there is no answer when the window
// manager does not offer it or does not answer in time, or elsewhere than on
// X11.
class TFrameQuestion {
public:
    explicit TFrameQuestion(QWidget *window);
    std::optional<QMargins> Answer() const;

private:
    std::uint32_t Window = 0;
    std::uint32_t ExtentsAtom = 0;
    qreal Scale = 1.0;
};
