// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Colours.h"

#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QStyle>

#include <cmath>

namespace {

// The design's fixed colours and the grounds they are drawn on.
const QColor Navy(0, 0, 128);
const QColor Black(0, 0, 0);
constexpr double LegibleContrast = 4.5;

double Linear(double channel)
{
    // Undoes the sRGB curve for a channel from 0 to 1. Navy's blue, 128/255 or about 0.502, takes
    // the power branch and gives about 0.216.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor &colour)
{
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) +
           0.0722 * Linear(colour.blueF());
}

} // namespace

double ContrastRatio(const QColor &one, const QColor &other)
{
    const double a = Luminance(one), b = Luminance(other);
    // The lighter colour goes on top, so the argument order does not matter. Navy has luminance
    // 0.0156: on white 1.05 / 0.0656 is about 16, on black 0.0656 / 0.05 only about 1.3.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QPalette PaletteForDesign(QPalette::ColorRole ground)
{
    // Both pairs must pass; one failure replaces the whole palette.
    const QPalette desktop = QApplication::palette();
    if (ContrastRatio(Navy, desktop.color(ground)) >= LegibleContrast &&
        ContrastRatio(Black, desktop.color(QPalette::Button)) >= LegibleContrast)
        return desktop;
    return QApplication::style()->standardPalette();
}

void UseDesignLabelColour(QWidget *window)
{
    const QVariant ink = window->property("labelColor");
    if (!ink.isValid())
        return;
    // Only the label's text roles: its ground stays the window's.
    QPalette palette;
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
            palette.setBrush(group, role, ink.value<QColor>());
    // setPalette sets this same attribute, so labels inked here are skipped if the function runs
    // again.
    for (QLabel *label : window->findChildren<QLabel *>())
        if (!label->testAttribute(Qt::WA_SetPalette))
            label->setPalette(palette);
}
