#pragma once

#include <QFont>
#include <QHash>
#include <QStringList>

class QWidget;

// Makes the designs' "Verdana" resolve to a face with Cyrillic whose every
// stored line fits the box it was broken for, where Verdana itself is missing.
void UseStandInFonts();

// The designs' base font (the design's face, 11 pixels high), with the rest
// of its attributes from `desktop`, as the windows inherit them.
QFont DesignBaseFont(const QFont &desktop);

// Gives each control of the window that is set in the design's face that
// face where every text it shows fits its room, and the metric stand-in
// where one would not: a face as wide as Verdana would wrap a stored row or
// push a caption out of its place. The texts are the control's own unless
// `texts` names those it will show in the run (the question lines).
void UseFacesThatFit(QWidget *window, const QHash<const QWidget *, QStringList> &texts);
