// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QHash>
#include <QStringList>

#include <functional>
#include <span>

class QWidget;

// Makes the designs' "Verdana" resolve to a face with Cyrillic whose every
// stored line fits the box it was broken for, where Verdana itself is missing.
void UseStandInFonts();

// The designs' base font (the design's face, 11 pixels high), with the rest
// of its attributes from `desktop`, as the windows inherit them.
QFont DesignBaseFont(const QFont &desktop);

// Whether the design's face itself is there: otherwise the stand-in is the
// face of every window, and there is nothing to decide.
bool DesignFaceInstalled();

// The texts each control of a window will show in the run beyond those it
// holds already (the question lines, every verdict and its portrait).
using TTextsToShow = QHash<const QWidget *, QStringList>;

struct TWindowTexts {
    QWidget *Window;
    // Asked only where the texts must be measured: where Verdana is there.
    std::function<TTextsToShow()> Later;
};

// Decides, once for the run, the one face of every window: the design's
// Verdana where every text the program can show fits its control in it,
// otherwise the stand-in for every control alike. Two faces side by side
// would show; a face as wide as Verdana would wrap a stored row or push a
// caption out of its place. A control in a face of its own (the About box's
// psi) keeps it.
void UseOneFace(std::span<const TWindowTexts> windows);
