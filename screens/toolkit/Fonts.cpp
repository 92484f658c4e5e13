#include "Fonts.h"

#include <QFont>
#include <QStringList>

void UseStandInFonts()
{
    // A substitution applies only when the family itself is missing, so a
    // machine that has Verdana keeps it.
#ifdef Q_OS_WIN
    // Every Windows has Arial; Liberation Sans, its metric twin, serves where
    // no Microsoft fonts are (Wine). The About box's psi is drawn by a serif
    // face with Greek letters.
    QFont::insertSubstitutions(QStringLiteral("Verdana"),
                               {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    QFont::insertSubstitution(QStringLiteral("DejaVu Serif"), QStringLiteral("Times New Roman"));
#else
    // Left to itself fontconfig puts DejaVu Sans in Verdana's place, and in
    // it a 51-character row at 11 px is too wide for a memo and wraps.
    // Liberation Sans keeps every row on one line with room to spare.
    QFont::insertSubstitution(QStringLiteral("Verdana"), QStringLiteral("Liberation Sans"));
#endif
}
