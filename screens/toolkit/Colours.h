// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPalette>

class QColor;
class QWidget;

// The contrast of two colours as the accessibility guidelines reckon it,
// from 1 (the same) to 21 (black on white).
double ContrastRatio(const QColor &one, const QColor &other);

// The palette for a window whose background is the given role. The designs
// fix some colours whatever the desktop's (navy labels, the black of
// "Далее >>"); where the desktop's palette would put them on a ground too
// dark to read them at 4.5 : 1 (a dark theme), the window takes the
// toolkit's light standard palette instead, texts and grounds together.
QPalette PaletteForDesign(QPalette::ColorRole ground);

// Gives the window's labels the ink its design names once for them all (the
// window's "labelColor"), in every state. A label whose design gives it a
// colour of its own keeps that.
void UseDesignLabelColour(QWidget *window);
