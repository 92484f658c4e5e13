// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Facts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <utility>

namespace {

// A fact the file lacks is a broken file, not a passing test.
QJsonValue Required(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // Undefined means the key is absent. A key that is present with a JSON null passes here and
    // ends up as 0, false, an empty string or an empty list in the readers below.
    if (value.isUndefined())
        qFatal("facts.json: no \"%s\"", key);
    return value;
}

// A missing key stops the run in Required, but toInt turns a value that is not a whole number into
// 0 without a word.
int Int(const QJsonObject &object, const char *key)
{
    return Required(object, key).toInt();
}

QString String(const QJsonObject &object, const char *key)
{
    return Required(object, key).toString();
}

// Keeps the file's order. A value that is not an array gives an empty list, and an element that is
// not a string gives an empty string.
QStringList Strings(const QJsonObject &object, const char *key)
{
    QStringList strings;
    for (const QJsonValue &value : Required(object, key).toArray())
        strings << value.toString();
    return strings;
}

QList<int> Ints(const QJsonObject &object, const char *key)
{
    QList<int> ints;
    for (const QJsonValue &value : Required(object, key).toArray())
        ints << value.toInt();
    return ints;
}

// The enumerations' values by the names the file gives them.
template <class T>
T Named(const QString &name, std::initializer_list<std::pair<const char *, T>> names)
{
    // The first match wins. The names are decoded as UTF-8 because some of them, such as "Да", are
    // Cyrillic.
    for (const auto &[known, value] : names)
        if (name == QString::fromUtf8(known))
            return value;
    // qFatal does not return, so an unknown name never falls off the end of the function without a
    // value.
    qFatal("facts.json: unknown name \"%s\"", qPrintable(name));
}

TScale ScaleNamed(const QString &name)
{
    return Named<TScale>(name, {{"E", scExtraversion}, {"N", scNeuroticism}, {"L", scLie}});
}

// Reads one scale's bands in file order and checks them against each other while appending, so the
// list comes back ascending, without gaps, and with one change from the lower to the upper side of
// the type border. upperSide is the key of the flag that marks the upper side: "extravert" for one
// scale, "unstable" for the other.
template <class TBand>
QList<TBandFacts<TBand>> Bands(const QJsonObject &root, const char *key, const char *upperSide,
                               std::initializer_list<std::pair<const char *, TBand>> names)
{
    QList<TBandFacts<TBand>> bands;
    for (const QJsonValue &value : Required(root, key).toArray()) {
        // The neighbour below is the last band appended, so the file must list the bands from the
        // lowest up. After a band that ends at 6, for example, the next must begin at 7: 6 or 8
        // stops the run.
        const QJsonObject band = value.toObject();
        // Each band begins where the one below ends, from a score of 0.
        if (Int(band, "from") != (bands.isEmpty() ? 0 : bands.last().To + 1))
            qFatal("facts.json: a gap or an overlap below \"%s\" of %s",
                   qPrintable(String(band, "band")), key);
        // The type border lies between two bands, once.
        const bool upper = Required(band, upperSide).toBool();
        // Once a band is on the upper side, all later ones must be too: flags of false, true,
        // false stop at the third band.
        if (!bands.isEmpty() && bands.last().AboveTypeBorder && !upper)
            qFatal("facts.json: \"%s\" of %s falls back below the type border",
                   qPrintable(String(band, "band")), key);
        // The braces fill TBandFacts in the order its fields are declared. Title and Text are both
        // strings, so swapping them there or here would still compile.
        bands.append({Named<TBand>(String(band, "band"), names), Int(band, "from"), Int(band, "to"),
                      String(band, "title"), String(band, "text"), upper});
    }
    // With no falling back inside the loop, a lower first band and an upper last one leave exactly
    // one border between them. The empty check comes first because first() and last() need an
    // element.
    if (bands.isEmpty() || bands.first().AboveTypeBorder || !bands.last().AboveTypeBorder)
        qFatal("facts.json: %s has no type border", key);
    return bands;
}

TIntroductionFacts Introduction(const QJsonObject &intro)
{
    TIntroductionFacts facts;
    facts.Lines = Int(intro, "lines");
    facts.Begins = String(intro, "begins");
    facts.ParagraphStarts = Ints(intro, "paragraphStarts");
    facts.SplitLines = Ints(intro, "splitLines");
    facts.TrailingSpaceLines = Ints(intro, "trailingSpaceLines");
    // If one of these three is not an object, toObject gives an empty one, and the first Int read
    // from it below stops the run over the missing key.
    const QJsonObject longest = Required(intro, "longest").toObject();
    const QJsonObject shortest = Required(intro, "shortest").toObject();
    const QJsonObject others = Required(intro, "otherLengths").toObject();
    facts.LongestLine = Int(longest, "line");
    facts.Longest = Int(longest, "length");
    facts.ShortestLine = Int(shortest, "line");
    facts.Shortest = Int(shortest, "length");
    facts.OthersFrom = Int(others, "from");
    facts.OthersTo = Int(others, "to");
    facts.EnDashes = Int(intro, "enDashes");
    facts.Quoted = Strings(intro, "quoted");
    facts.Numbers = Strings(intro, "numbers");
    return facts;
}

// Builds all the facts in one pass. Any missing key, unknown name or broken order ends the process
// through qFatal, so a caller never sees a half-filled TFacts.
TFacts Read()
{
    QFile file(QStringLiteral(":/facts/facts.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("facts.json is not compiled in");
    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll(), &error).object();
    // A parse error leaves root empty, so this must come before the first Required, which would
    // otherwise blame a missing key instead of the bad syntax.
    if (error.error != QJsonParseError::NoError)
        qFatal("facts.json: %s at %d", qPrintable(error.errorString()), error.offset);

    TFacts facts;
    facts.ApplicationTitle = String(root, "applicationTitle");
    facts.IntroQuestion = String(root, "introQuestion");
    facts.LieHeading = String(root, "lieHeading");
    facts.KeywordHeading = String(root, "keywordHeading");
    for (const QJsonValue &value : Required(root, "windows").toArray()) {
        const QJsonObject window = value.toObject();
        facts.Windows.append({String(window, "form"), String(window, "caption"),
                              QSize(Int(window, "width"), Int(window, "height"))});
    }
    facts.Introduction = Introduction(Required(root, "introduction").toObject());
    facts.ItemCount = Int(root, "itemCount");
    for (const QJsonValue &value : Required(root, "items").toArray()) {
        const QJsonObject item = value.toObject();
        // TFacts::Item finds item n at index n - 1, so the numbers must run 1, 2, 3 without a gap:
        // with two items read, the next must be 3.
        if (Int(item, "item") != facts.Key.size() + 1)
            qFatal("facts.json: item %d out of order", Int(item, "item"));
        facts.Key.append({ScaleNamed(String(item, "scale")),
                          Named<bool>(String(item, "keyed"), {{"Да", true}, {"Нет", false}}),
                          Int(item, "lines")});
    }
    // Keyed by item number, since only some items need be quoted; a number given twice keeps the
    // later text.
    for (const QJsonValue &value : Required(root, "quotedItems").toArray())
        facts.QuotedItems[Int(value.toObject(), "item")] = String(value.toObject(), "text");

    facts.ExtraversionBands =
        Bands<TExtraversionBand>(root, "extraversionBands", "extravert",
                                 {{"ebStrongIntroversion", ebStrongIntroversion},
                                  {"ebModerateIntroversion", ebModerateIntroversion},
                                  {"ebModerateExtraversion", ebModerateExtraversion},
                                  {"ebStrongExtraversion", ebStrongExtraversion}});
    facts.StabilityBands =
        Bands<TStabilityBand>(root, "stabilityBands", "unstable",
                              {{"sbHighStability", sbHighStability},
                               {"sbAverageStability", sbAverageStability},
                               {"sbHighInstability", sbHighInstability},
                               {"sbVeryHighInstability", sbVeryHighInstability}});
    for (const QJsonValue &value : Required(root, "types").toArray()) {
        const QJsonObject type = value.toObject();
        facts.Types.append(
            {Named<TPersonalityType>(String(type, "type"), {{"ptSanguine", ptSanguine},
                                                            {"ptCholeric", ptCholeric},
                                                            {"ptPhlegmatic", ptPhlegmatic},
                                                            {"ptMelancholic", ptMelancholic}}),
             Required(type, "extravert").toBool(), Required(type, "unstable").toBool(),
             String(type, "title"), String(type, "text"), Strings(type, "keywords"),
             Int(type, "bodyLines")});
    }
    for (const QJsonValue &value : Required(root, "texts").toArray()) {
        const QJsonObject text = value.toObject();
        facts.Texts[String(text, "text")] = {Int(text, "lines"), String(text, "begins")};
    }
    return facts;
}

// Finds the first entry whose given field equals the value. It returns a reference into the list
// itself, so the result is good only as long as that list lives unchanged.
template <class TList, class TValue>
const auto &Find(const TList &list, TValue TList::value_type::*field, TValue value)
{
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const auto &entry) { return entry.*field == value; });
    // Stops before end() could be dereferenced, which would happen if the file left out one of the
    // enumeration's values.
    if (found == list.end())
        qFatal("facts.json: value %d is missing", int(value));
    return *found;
}

} // namespace

const TBandFacts<TExtraversionBand> &TFacts::Band(TExtraversionBand band) const
{
    return Find(ExtraversionBands, &TBandFacts<TExtraversionBand>::Band, band);
}

const TBandFacts<TStabilityBand> &TFacts::Band(TStabilityBand band) const
{
    return Find(StabilityBands, &TBandFacts<TStabilityBand>::Band, band);
}

const TTypeFacts &TFacts::Type(TPersonalityType type) const
{
    return Find(Types, &TTypeFacts::Type, type);
}

const TFacts &Facts()
{
    // A local static is initialised on the first call only, so the file is read once and
    // references handed out by Band and Type stay good until the program exits.
    static const TFacts facts = Read();
    return facts;
}
