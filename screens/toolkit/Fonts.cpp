// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Fonts.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace {

const QString DesignFace = QStringLiteral("Verdana");
// Narrower than Verdana: every row the texts were broken for fits in them
// with room to spare. Every Windows has Arial; Liberation Sans, its metric
// twin, serves where no Microsoft fonts are (Linux, Wine).
#ifdef Q_OS_WIN
const QStringList StandInFaces = {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")};
#else
const QStringList StandInFaces = {QStringLiteral("Liberation Sans")};
#endif

// Set in the design's face, not in one of its own (the About box's psi).
bool InDesignFace(const QWidget *widget)
{
    return widget->testAttribute(Qt::WA_SetFont) && widget->font().family() == DesignFace;
}

// A text box not yet shown has not laid out its viewport: it does so on the
// resize that its first show would send, which it gets now instead.
void LayOutNotYetShown(QPlainTextEdit *memo)
{
    if (!memo->testAttribute(Qt::WA_PendingResizeEvent))
        return;
    memo->ensurePolished();
    QResizeEvent resize(memo->size(), QSize());
    QCoreApplication::sendEvent(memo, &resize);
}

// The width a control's text may take, in pixels; 0 for controls without
// text of their own to fit (the lie score's two digits).
qreal RoomFor(QWidget *control)
{
    if (auto *memo = qobject_cast<QPlainTextEdit *>(control)) {
        LayOutNotYetShown(memo);
        return memo->viewport()->width() - 2 * memo->document()->documentMargin();
    }
    if (const auto *radio = qobject_cast<const QRadioButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        return radio->style()
            ->subElementRect(QStyle::SE_RadioButtonContents, &option, radio)
            .width();
    }
    if (qobject_cast<const QAbstractButton *>(control))
        return control->width() - 8; // inside the frame, clear of it
    if (qobject_cast<const QLabel *>(control)) {
        // A label grows to the right: up to the window's edge, or to the
        // control beside it on the same line (the lie score's field).
        int limit = control->parentWidget()->width();
        for (const QWidget *other :
             control->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (other != control && other->x() > control->x() &&
                other->y() < control->y() + control->height() &&
                control->y() < other->y() + other->height())
                limit = std::min(limit, other->x());
        }
        return limit - control->x();
    }
    return 0;
}

QStringList OwnTexts(const QWidget *control)
{
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(control))
        return memo->toPlainText().split('\n');
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return {button->text()};
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return {label->text()};
    return {};
}

bool TextsFit(QWidget *control, const TTextsToShow &later)
{
    const qreal room = RoomFor(control);
    if (room <= 0)
        return true;
    // The control's font: its own, or the window's base font it inherits,
    // which is the design's face too.
    const QFontMetricsF metrics(control->font());
    const auto fits = [&](const QString &text) { return metrics.horizontalAdvance(text) <= room; };
    const auto declared = later.constFind(control);
    return std::ranges::all_of(OwnTexts(control), fits) &&
           (declared == later.cend() || std::ranges::all_of(*declared, fits));
}

bool EveryTextFits(std::span<const TWindowTexts> windows)
{
    return std::ranges::all_of(windows, [](const TWindowTexts &window) {
        const QList<QWidget *> controls = window.Window->findChildren<QWidget *>();
        const TTextsToShow later = window.Later ? window.Later() : TTextsToShow{};
        return std::ranges::all_of(controls, [&](QWidget *control) {
            return control->font().family() != DesignFace || TextsFit(control, later);
        });
    });
}

void UseStandIn(QWidget *window)
{
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    for (QWidget *widget : widgets) {
        // The others inherit the face from the window or the control they
        // sit in.
        if (!InDesignFace(widget))
            continue;
        QFont font = widget->font();
        font.setFamilies(StandInFaces);
        widget->setFont(font);
    }
}

} // namespace

void UseStandInFonts()
{
    // A substitution applies only when the family itself is missing; where
    // Verdana is there, UseOneFace decides. (Left to itself fontconfig would
    // put DejaVu Sans in Verdana's place, in which a 51-character row at
    // 11 px is too wide for a text box and wraps.)
    QFont::insertSubstitutions(DesignFace, StandInFaces);
#ifdef Q_OS_WIN
    // The About box's psi is drawn by a serif face with Greek letters.
    QFont::insertSubstitution(QStringLiteral("DejaVu Serif"), QStringLiteral("Times New Roman"));
#endif
}

QFont DesignBaseFont(const QFont &desktop)
{
    QFont font = desktop;
    font.setFamily(DesignFace);
    font.setPixelSize(11);
    return font;
}

bool DesignFaceInstalled()
{
    // Without Verdana the substitution gives every control the stand-in.
    // (Asking loads the face that the text boxes paint in anyway.)
    return QFontInfo(DesignBaseFont(QFont())).family() == DesignFace;
}

void UseOneFace(std::span<const TWindowTexts> windows)
{
    if (!DesignFaceInstalled())
        return;
    // The first text that does not fit settles it, so a machine whose
    // Verdana is too wide measures only a few.
    if (EveryTextFits(windows))
        return;
    for (const TWindowTexts &window : windows)
        UseStandIn(window.Window);
}
