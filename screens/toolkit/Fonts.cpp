#include "Fonts.h"

#include <QAbstractButton>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStringList>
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

// The width a control's text may take, in pixels; 0 for controls without text.
qreal RoomFor(const QWidget *control)
{
    if (const auto *memo = qobject_cast<const QPlainTextEdit *>(control))
        return memo->viewport()->width() - 2 * memo->document()->documentMargin();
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

void UseFaceThatFits(QWidget *control, const QStringList &texts, qreal room)
{
    QFont font = control->font();
    const QString family = font.family();
    // The About box's psi has a face of its own.
    if (family != DesignFace && family != StandInFaces.first())
        return;
    font.setFamily(DesignFace);
    // Without Verdana the substitution gives the stand-in anyway. (Asking
    // costs nothing: the face is the one the control is about to paint in.)
    const bool installed = QFontInfo(font).family() == DesignFace;
    const QFontMetricsF metrics(font);
    if (installed && !std::ranges::all_of(texts, [&](const QString &text) {
            return metrics.horizontalAdvance(text) <= room;
        }))
        font.setFamilies(StandInFaces);
    if (font.family() != family)
        control->setFont(font);
}

} // namespace

void UseStandInFonts()
{
    // A substitution applies only when the family itself is missing; where
    // Verdana is there, UseFacesThatFit decides per control. (Left to
    // itself fontconfig would put DejaVu Sans in Verdana's place, in which
    // a 51-character row at 11 px is too wide for a memo and wraps.)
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

void UseFacesThatFit(QWidget *window, const QHash<const QWidget *, QStringList> &texts)
{
    for (QWidget *control : window->findChildren<QWidget *>()) {
        const qreal room = RoomFor(control);
        if (room <= 0)
            continue;
        const auto declared = texts.constFind(control);
        UseFaceThatFits(control, declared != texts.cend() ? *declared : OwnTexts(control), room);
    }
}
