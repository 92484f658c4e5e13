// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the questionnaire states of itself, as facts.json writes it down: the
// key, the bands and types with their titles, the line counts and opening
// words of the texts, the windows' captions. The tests hold the program to
// these; none of them is taken from the program's own tables.

#include "Interpretation.h"
#include "ItemBank.h"

#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

struct TItemFacts {
    TScale Scale = scExtraversion;
    bool KeyedYes = true;
    int Lines = 1;
};

template <class TBand> struct TBandFacts {
    TBand Band{};
    int From = 0;
    int To = 0;
    QString Title;
    QString Text; // the name of its body in TFacts::Texts
    // On the type's upper side: extravert for an extraversion band, unstable
    // for a stability band. The type borders are where this changes.
    bool AboveTypeBorder = false;
};

struct TTypeFacts {
    TPersonalityType Type = ptSanguine;
    bool Extravert = false;
    bool Unstable = false;
    QString Title;
    QString Text;
    QStringList Keywords;
    int BodyLines = 0; // portrait, heading line and keywords
};

struct TTextFacts {
    int Lines = 0;
    QString Begins; // indent included
};

struct TWindowFacts {
    QString Form;
    QString Caption;
    QSize Size;
};

struct TIntroductionFacts {
    int Lines = 0;
    QString Begins;
    QList<int> ParagraphStarts, SplitLines, TrailingSpaceLines; // line numbers from 1
    int LongestLine = 0, Longest = 0, ShortestLine = 0, Shortest = 0;
    int OthersFrom = 0, OthersTo = 0; // the lengths of every other line
    int EnDashes = 0;
    QStringList Quoted;  // the words it puts in straight double quotes
    QStringList Numbers; // every number in it, in order
};

struct TFacts {
    QString ApplicationTitle, IntroQuestion, LieHeading, KeywordHeading;
    QList<TWindowFacts> Windows;
    TIntroductionFacts Introduction;
    int ItemCount = 0;
    QList<TItemFacts> Key; // item n at n - 1
    QMap<int, QString> QuotedItems;
    QList<TBandFacts<TExtraversionBand>> ExtraversionBands;
    QList<TBandFacts<TStabilityBand>> StabilityBands;
    QList<TTypeFacts> Types;
    QMap<QString, TTextFacts> Texts;

    const TItemFacts &Item(int no) const { return Key.at(no - 1); }
    const TBandFacts<TExtraversionBand> &Band(TExtraversionBand band) const;
    const TBandFacts<TStabilityBand> &Band(TStabilityBand band) const;
    const TTypeFacts &Type(TPersonalityType type) const;
    QString Title(TExtraversionBand band) const { return Band(band).Title; }
    QString Title(TStabilityBand band) const { return Band(band).Title; }
    QString Title(TPersonalityType type) const { return Type(type).Title; }
};

// Read once, from the copy of facts.json compiled into the test.
const TFacts &Facts();
