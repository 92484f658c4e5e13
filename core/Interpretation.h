// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

// Turns the raw scores of a finished test into verdicts and the texts the
// result screens show. Pure functions of the scores.

enum TExtraversionBand {
    ebStrongIntroversion,
    ebModerateIntroversion,
    ebModerateExtraversion,
    ebStrongExtraversion
};

enum TStabilityBand {
    sbHighStability,
    sbAverageStability,
    sbHighInstability,
    sbVeryHighInstability
};

enum TPersonalityType { ptSanguine, ptCholeric, ptPhlegmatic, ptMelancholic };

struct TResultText {
    std::string Title;              // one line, for the heading label
    std::vector<std::string> Lines; // the body, one text-box row each
};

TExtraversionBand ClassifyExtraversion(int scoreE);
TStabilityBand ClassifyStability(int scoreN);
TPersonalityType ClassifyType(int scoreE, int scoreN);

TResultText ExtraversionResult(TExtraversionBand band);
TResultText StabilityResult(TStabilityBand band);
TResultText TypeResult(TPersonalityType type);
std::vector<std::string> LieScaleNote();
