// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Interpretation.h"

#include "ResultTexts.h"

#include <span>
#include <string_view>

namespace {

// The type table splits where the band tables do, so the type never
// contradicts the two verdicts shown before it.
constexpr int ExtravertFrom = 12;
constexpr int UnstableFrom = 15;

// Copies the views into strings of their own, so that a result does not depend on the tables it
// came from.
std::vector<std::string> ToLines(std::span<const std::string_view> lines)
{
    return {lines.begin(), lines.end()};
}

struct TTypeEntry {
    std::string_view Title;
    std::span<const std::string_view> Portrait;
    std::vector<std::string_view> Keywords;
};

const TTypeEntry &TypeEntry(TPersonalityType type)
{
    // The rows follow the order of TPersonalityType, whose value is the index, so a change to
    // either must be made in both. Being local, the table is built on the first call, when it
    // copies the portrait spans defined in another source file, rather than during static
    // initialisation, whose order across files is not fixed.
    static const TTypeEntry entries[] = {
        {"Вы - сангвиник",
         ResultTexts::SanguinePortrait,
         {"-общительный", "-открытый", "-разговорчивый", "-доступный", "-живой", "-беззаботный",
          "-любящий", "-инициативный"}},
        {"Вы - холерик",
         ResultTexts::CholericPortrait,
         {"-обидчивый", "-неспокойный", "-агрессивный", "-возбудимый", "-поддающийся настроению",
          "-импульсивный"}},
        {"Вы - флегматик",
         ResultTexts::PhlegmaticPortrait,
         {"-пассивный", "-старательный", "-вдумчивый", "-миролюбивый", "-направленный", "-надежный",
          "-размеренный", "-спокойный"}},
        {"Вы - меланхолик",
         ResultTexts::MelancholicPortrait,
         {"-раздражительный", "-тревожный", "-неподатливый", "-пессимистичный", "-сдержанный",
          "-необщительный"}},
    };
    return entries[type];
}

} // namespace

// The bands are up to 7, 8 to 11, 12 to 18, and 19 upwards. The tests run in ascending order, each
// relying on the ones before it: 11 fails the first and passes the second, giving moderate
// introversion, while 12 is already moderate extraversion.
TExtraversionBand ClassifyExtraversion(int scoreE)
{
    if (scoreE <= 7)
        return ebStrongIntroversion;
    if (scoreE < ExtravertFrom)
        return ebModerateIntroversion;
    if (scoreE <= 18)
        return ebModerateExtraversion;
    return ebStrongExtraversion;
}

// The bands are up to 10, 11 to 14, 15 to 18, and 19 upwards, so 14 is still average stability and
// 15 is high instability.
TStabilityBand ClassifyStability(int scoreN)
{
    if (scoreN <= 10)
        return sbHighStability;
    if (scoreN < UnstableFrom)
        return sbAverageStability;
    if (scoreN <= 18)
        return sbHighInstability;
    return sbVeryHighInstability;
}

// Each score is cut once, at the middle boundary of its bands. Scores of 12 and 14 give the
// sanguine type, matching moderate extraversion and average stability; 11 and 15 give the
// melancholic one.
TPersonalityType ClassifyType(int scoreE, int scoreN)
{
    const bool extravert = scoreE >= ExtravertFrom;
    const bool unstable = scoreN >= UnstableFrom;
    if (extravert)
        return unstable ? ptCholeric : ptSanguine;
    return unstable ? ptMelancholic : ptPhlegmatic;
}

TResultText ExtraversionResult(TExtraversionBand band)
{
    // Indexed by the band, so the titles keep the order of TExtraversionBand.
    static constexpr std::string_view titles[] = {"Интраверсия значительная",
                                                  "Интраверсия умеренная", "Экстраверсия умеренная",
                                                  "Экстраверсия значительная"};
    // The two bands on one side differ only in their title and share the portrait.
    const bool extravert = band == ebModerateExtraversion || band == ebStrongExtraversion;
    return {std::string(titles[band]), ToLines(extravert ? ResultTexts::ExtraversionPortrait
                                                         : ResultTexts::IntroversionPortrait)};
}

TResultText StabilityResult(TStabilityBand band)
{
    static constexpr std::string_view titles[] = {
        "Высокая эмоциональная стабильность", "Средняя эмоциональная стабильность",
        "Высокая эмоциональная нестабильность", "Очень высокая эмоциональная нестабильность"};
    // The explanation is the same for all four bands; only the title, indexed by the band, tells
    // them apart.
    return {std::string(titles[band]), ToLines(ResultTexts::NeuroticismExplanation)};
}

// The body is the portrait, then the heading row, then one row per keyword, so its length varies
// with the type.
TResultText TypeResult(TPersonalityType type)
{
    const TTypeEntry &entry = TypeEntry(type);
    TResultText result{std::string(entry.Title), ToLines(entry.Portrait)};
    result.Lines.emplace_back("  Краткое описание:");
    result.Lines.insert(result.Lines.end(), entry.Keywords.begin(), entry.Keywords.end());
    return result;
}

std::vector<std::string> LieScaleNote()
{
    return ToLines(ResultTexts::LieScaleNote);
}
