// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string_view>

// The questionnaire: sixty yes/no questions, each scoring on one scale.
// Texts are UTF-8, broken by hand into at most two display lines.

enum TScale { scExtraversion, scNeuroticism, scLie };

struct TItem {
    std::string_view Line1; // never empty
    std::string_view Line2; // empty for a one-line question
    TScale Scale;
    bool KeyedYes; // true when "Да" scores the point, false when "Нет" does
};

inline constexpr int ItemCount = 60;

// Items are numbered from 1, the number being the order of presentation, so
// the table is indexed from 1 as well: Items[QuestionNo].Line1.
class TItemTable {
public:
    explicit constexpr TItemTable(const TItem *first) : First(first) {}

    constexpr const TItem &operator[](int no) const { return First[no - 1]; }
    constexpr const TItem *begin() const { return First; }
    constexpr const TItem *end() const { return First + ItemCount; }

private:
    const TItem *First;
};

extern const TItemTable Items;
