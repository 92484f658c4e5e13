// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <span>
#include <string_view>

// The hand-broken prose shown on the result screens, one string per row,
// without line ends. Every row is at most 51 characters so that it shows as
// one row of its text box.
namespace ResultTexts {

extern const std::span<const std::string_view> IntroversionPortrait;
extern const std::span<const std::string_view> ExtraversionPortrait;
extern const std::span<const std::string_view> NeuroticismExplanation;
extern const std::span<const std::string_view> SanguinePortrait;
extern const std::span<const std::string_view> CholericPortrait;
extern const std::span<const std::string_view> PhlegmaticPortrait;
extern const std::span<const std::string_view> MelancholicPortrait;
extern const std::span<const std::string_view> LieScaleNote;

} // namespace ResultTexts
