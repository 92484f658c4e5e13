#include "Fonts.h"

#include <QFont>

void UseStandInFonts()
{
    // Left to itself fontconfig puts DejaVu Sans in Verdana's place, and in
    // it a 51-character row at 11 px is too wide for a memo and wraps. Liberation Sans keeps every
    // row on one line with room to spare. A substitution applies only when the family itself is
    // missing, so a machine that has Verdana keeps it.
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("Liberation Sans"));
}
