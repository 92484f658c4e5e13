/*
 * Holds the expected wording as literals and maps each band or personality type to its title. The
 * three ExpectedTitle overloads are told apart by the enumeration passed, so a caller needs a
 * typed value, not a plain number.
 */
#pragma once

#include "Interpretation.h"

#include <QString>

// What the windows must show, written out as the designs word it rather than
// taken from the program, so that a test holds the program to it.

inline const QString ApplicationTitle = QStringLiteral("Методика диагностики темперамента Айзенка");
inline const QString LieScaleHeading = QStringLiteral("Ваш показатель по шкале лжи:");

inline QString ExpectedTitle(TExtraversionBand band)
{
    // There is no default label, so a compiler can warn when an enumerator is added without a
    // title.
    switch (band) {
    case ebStrongIntroversion:
        return QStringLiteral("Интраверсия значительная");
    case ebModerateIntroversion:
        return QStringLiteral("Интраверсия умеренная");
    case ebModerateExtraversion:
        return QStringLiteral("Экстраверсия умеренная");
    case ebStrongExtraversion:
        return QStringLiteral("Экстраверсия значительная");
    }
    // Reached only by a value that has no case above; the null string it yields equals none of the
    // titles.
    return {};
}

inline QString ExpectedTitle(TStabilityBand band)
{
    switch (band) {
    case sbHighStability:
        return QStringLiteral("Высокая эмоциональная стабильность");
    case sbAverageStability:
        return QStringLiteral("Средняя эмоциональная стабильность");
    case sbHighInstability:
        return QStringLiteral("Высокая эмоциональная нестабильность");
    case sbVeryHighInstability:
        return QStringLiteral("Очень высокая эмоциональная нестабильность");
    }
    return {};
}

inline QString ExpectedTitle(TPersonalityType type)
{
    switch (type) {
    case ptSanguine:
        return QStringLiteral("Вы - сангвиник");
    case ptCholeric:
        return QStringLiteral("Вы - холерик");
    case ptPhlegmatic:
        return QStringLiteral("Вы - флегматик");
    case ptMelancholic:
        return QStringLiteral("Вы - меланхолик");
    }
    // As in the other overloads, an empty result means that the type has no wording here.
    return {};
}
