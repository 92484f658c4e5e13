// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Every text the program can show, gathered once for the checks that read
// words rather than windows: what the designs hold, what the windows set
// themselves, the questions and every result text of the core. The package's
// own texts (desktop entry, software-centre entry, manual page) come apart.

#include "Interpretation.h"
#include "Run.h"

#include <QFile>

enum class TTextKind {
    Label,        // captions, labels, buttons, accessible names, verdict titles
    Introduction, // the intro screen's text
    Question,
    Portrait,  // the extraversion and type bodies
    Stability, // the stability verdicts and their body
    LieNote,
    Package, // a file under packaging/, shown by menus and software centres
};

struct TText {
    QString Name;
    QStringList Lines;
    TTextKind Kind = TTextKind::Label;
    // A question breaks only after the hyphen of a hyphenated word, which
    // stays; a prose row ends in a hand hyphenation, which goes.
    bool KeepSplitHyphen = false;
};

// The rows joined into one string, each hyphen-split word made whole again.
inline QString Joined(const TText &text)
{
    QString whole;
    for (const QString &line : text.Lines) {
        if (whole.endsWith('-') && whole.size() > 1 && whole.at(whole.size() - 2).isLetter()) {
            if (!text.KeepSplitHyphen)
                whole.chop(1);
        } else if (!whole.isEmpty()) {
            whole += ' ';
        }
        whole += line;
    }
    return whole;
}

namespace ProgramTextsDetail {

inline void AddWindowTexts(QWidget *window, QList<TText> &texts)
{
    const QString form = window->objectName();
    texts.append({form + " caption", {window->windowTitle()}});
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        const QString name = form + "." + widget->objectName();
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            texts.append({name, {label->text()}});
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            texts.append({name, {button->text()}});
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget)) {
            const TTextKind kind = form == "TForm1"   ? TTextKind::Introduction
                                   : form == "TForm6" ? TTextKind::LieNote
                                                      : TTextKind::Portrait;
            texts.append({name, memo->toPlainText().split('\n'), kind});
        }
        if (!widget->accessibleName().isEmpty())
            texts.append({name + " accessible name", {widget->accessibleName()}});
    }
}

inline void AddResult(const QString &name, const TResultText &result, TTextKind kind,
                      QList<TText> &texts)
{
    texts.append({name + " title",
                  {QString::fromStdString(result.Title)},
                  kind == TTextKind::Stability ? kind : TTextKind::Label});
    texts.append({name + " body", Texts(result.Lines), kind});
}

} // namespace ProgramTextsDetail

// What the windows hold from their designs and set themselves, and every
// text the core can hand them.
inline QList<TText> ProgramTexts()
{
    using namespace ProgramTextsDetail;
    QList<TText> texts;
    TRun run;
    Click("TForm1", "Button1"); // the question screen names its window once shown
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName().startsWith("TForm"))
            AddWindowTexts(window, texts);
    texts.append({"application title", {run.App.Title()}});

    for (int no = 1; no <= ItemCount; ++no) {
        TText item{QStringLiteral("item %1").arg(no),
                   {QString::fromUtf8(Items[no].Line1)},
                   TTextKind::Question,
                   true};
        if (!Items[no].Line2.empty())
            item.Lines << QString::fromUtf8(Items[no].Line2);
        texts.append(item);
    }
    for (TExtraversionBand band : {ebStrongIntroversion, ebModerateIntroversion,
                                   ebModerateExtraversion, ebStrongExtraversion})
        AddResult(QStringLiteral("extraversion band %1").arg(band), ExtraversionResult(band),
                  TTextKind::Portrait, texts);
    for (TStabilityBand band :
         {sbHighStability, sbAverageStability, sbHighInstability, sbVeryHighInstability})
        AddResult(QStringLiteral("stability band %1").arg(band), StabilityResult(band),
                  TTextKind::Stability, texts);
    for (TPersonalityType type : {ptSanguine, ptCholeric, ptPhlegmatic, ptMelancholic})
        AddResult(QStringList{"sanguine", "choleric", "phlegmatic", "melancholic"}.at(type),
                  TypeResult(type), TTextKind::Portrait, texts);
    texts.append({"lie-scale note", Texts(LieScaleNote()), TTextKind::LieNote});
    return texts;
}

// The package's texts, each file as one text, as the build fills them in
// (TEMPERAMENT_PACKAGE_TEXTS: the files, apart by bars).
inline QList<TText> PackageTexts()
{
    QList<TText> texts;
    for (const QString &file : QStringLiteral(TEMPERAMENT_PACKAGE_TEXTS).split(u'|')) {
        QFile source(file);
        if (!source.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(file));
        texts.append({file, {QString::fromUtf8(source.readAll())}, TTextKind::Package});
    }
    return texts;
}
