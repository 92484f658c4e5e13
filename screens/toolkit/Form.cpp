#include "Form.h"

#include "Application.h"
#include "Colours.h"
#include "Controls.h"
#include "FirstFrame.h"
#include "Fonts.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

namespace {

// The designs give font sizes in points at 96 pixels per inch; the platform
// turns them into whole-pixel character heights (8 pt is 11 px), so do we.
void UsePixelHeights(QWidget *widget)
{
    if (widget->testAttribute(Qt::WA_SetFont) && widget->font().pointSizeF() > 0) {
        QFont font = widget->font();
        font.setPixelSize(qRound(font.pointSizeF() * 96.0 / 72.0));
        widget->setFont(font);
    }
    for (QWidget *child : widget->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        UsePixelHeights(child);
}

// The frame the window manager adds around a window is known only once a
// window has been on screen; until then the first window is centred on its
// client area and set right as soon as its frame is known.
QMargins KnownFrame;

// An unchecked radio button is no tab stop: the choice has not been made.
bool TakesFirstFocus(const QWidget *widget)
{
    if (!widget->isEnabled() || !widget->isVisibleTo(widget->window()) ||
        !(widget->focusPolicy() & Qt::TabFocus))
        return false;
    const auto *radio = qobject_cast<const QRadioButton *>(widget);
    return !radio || radio->isChecked();
}

// Qt describes a plain top-level widget as a client area; a screen reader
// should meet each of our windows as a window, named by its caption.
QAccessibleInterface *WindowAccessible(const QString &, QObject *object)
{
    if (auto *form = qobject_cast<TForm *>(object))
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

// Caption, system menu and close box, and a border that cannot be dragged.
constexpr Qt::WindowFlags DesignFlags()
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
#ifdef Q_OS_WIN
    // A fixed size alone still leaves a Windows window its sizing border.
    flags |= Qt::MSWindowsFixedSizeDialogHint;
#endif
    return flags;
}

} // namespace

TForm::TForm(TColor color)
    : QWidget(nullptr, DesignFlags()), Ground(color == clWindow ? QPalette::Base : QPalette::Window)
{
    static const bool accessibleAsWindows = (QAccessible::installFactory(WindowAccessible), true);
    Q_UNUSED(accessibleAsWindows);
    if (color == clWindow) {
        setBackgroundRole(QPalette::Base);
        setAutoFillBackground(true);
    }
    FollowDesktopColours();
}

void TForm::WillShow(const QWidget *control, const QStringList &texts)
{
    TextsToShow.insert(control, texts);
}

void TForm::FollowDesktopColours()
{
    setPalette(PaletteForDesign(Ground));
}

void TForm::FinishDesign()
{
    UseDesignLabelColour(this);
    UsePixelHeights(this);
    setFixedSize(size());
}

void TForm::showEvent(QShowEvent *event)
{
    // A restore from minimised is no show of ours: nothing is recomputed.
    if (!event->spontaneous()) {
        if (OnShow)
            OnShow();
        // Every show, since a show handler may have written new rows.
        UseFacesThatFit(this, TextsToShow);
        if (!ShownBefore) {
            ShownBefore = true;
            // Task bars that show a window's icon name rather than its caption
            // then read the program's title whichever window is up. Qt passes
            // the icon name on only once the native window exists, as now.
            setWindowIconText(Application->Title());
            // Sized here rather than at creation, so that start-up loads no
            // font face that only a window not yet shown uses.
            for (QLabel *label : findChildren<QLabel *>())
                SetCaption(label, label->text());
            CentreOnScreen();
            GiveFirstFocus();
        } else {
            ReturnToHiddenPlace();
        }
        // Last, once the show handler has set what the window shows.
        ShowFinishedPictureAtMap(this);
    }
    QWidget::showEvent(event);
}

void TForm::hideEvent(QHideEvent *event)
{
    if (!event->spontaneous()) {
        HiddenAt = geometry().topLeft();
        ForgetFinishedPicture(this);
    }
    QWidget::hideEvent(event);
}

void TForm::ReturnToHiddenPlace()
{
    // Once the window is withdrawn, some window managers (metacity, mutter)
    // hand it back to the root window with its client area where their frame
    // stood, and Qt takes that for the window's place: shown from there the
    // window would come back higher by the height of its title bar, every
    // time. Asking again for the place it had when hidden puts it back
    // exactly there on every window manager.
    if (geometry().topLeft() != HiddenAt)
        setGeometry(QRect(HiddenAt, size()));
}

void TForm::GiveFirstFocus()
{
    QWidget *widget = nextInFocusChain();
    while (widget != this && !(widget->window() == this && TakesFirstFocus(widget)))
        widget = widget->nextInFocusChain();
    // With no control to take it the window keeps the focus itself, so that
    // the toolkit does not hand it to an unchecked radio button.
    widget->setFocus(Qt::OtherFocusReason);
}

void TForm::CentreOnScreen()
{
#ifdef Q_OS_WIN
    // Windows draws the frame itself and knows it as soon as the window
    // exists, as now. Under Wine a side drawn by the window manager can come
    // back as -1: taken as none.
    if (KnownFrame.isNull() && windowHandle()) {
        const QMargins frame = windowHandle()->frameMargins();
        KnownFrame = QMargins(qMax(frame.left(), 0), qMax(frame.top(), 0), qMax(frame.right(), 0),
                              qMax(frame.bottom(), 0));
    }
#endif
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize outer = size().grownBy(KnownFrame);
    const QPoint frameTopLeft(area.x() + (area.width() - outer.width()) / 2,
                              area.y() + (area.height() - outer.height()) / 2);
    // The client area is placed, not the frame: a window that has never been
    // mapped does not know its frame yet, and Qt would take it as none.
    setGeometry(QRect(frameTopLeft + QPoint(KnownFrame.left(), KnownFrame.top()), size()));
    AwaitingFrame = KnownFrame.isNull();
}

bool TForm::event(QEvent *event)
{
    // The desktop's colour scheme changed while the program runs.
    if (event->type() == QEvent::ApplicationPaletteChange)
        FollowDesktopColours();
    // The window manager frames a window only after it is mapped, and Qt
    // learns the frame some time later without telling anyone: look again
    // on every event that may follow it until a frame with a title bar shows.
    if (AwaitingFrame && windowHandle()) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::WindowActivate:
        case QEvent::ActivationChange:
        case QEvent::Paint:
        case QEvent::UpdateRequest: {
            const QMargins margins = windowHandle()->frameMargins();
            if (margins.top() > 0 && margins.left() >= 0 && margins.right() >= 0 &&
                margins.bottom() >= 0) {
                AwaitingFrame = false;
                KnownFrame = margins;
                CentreOnScreen();
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::event(event);
}

void TForm::closeEvent(QCloseEvent *event)
{
    if (this == Application->MainForm()) {
        // The main window stays on screen until the windows are destroyed.
        event->ignore();
        Application->Terminate();
        return;
    }
    if (OnClose)
        OnClose();
    event->accept();
}
