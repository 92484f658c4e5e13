// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Actions.h"

#include "toolkit/Colours.h"

#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// A dark colour scheme as KDE's Breeze Dark gives it: light texts on
// near-black grounds.
QPalette DarkPalette()
{
    QPalette palette(QColor(0x31, 0x36, 0x3b), QColor(0x2a, 0x2e, 0x32));
    palette.setColor(QPalette::Base, QColor(0x1b, 0x1e, 0x20));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, QColor(0xfc, 0xfc, 0xfc));
    return palette;
}

// A light scheme other than Qt's own (GTK's Adwaita greys), which the
// windows must follow rather than replace.
QPalette LightPalette()
{
    QPalette palette(QColor(0xe8, 0xe8, 0xe7), QColor(0xf6, 0xf5, 0xf4));
    palette.setColor(QPalette::Base, QColor(0xff, 0xff, 0xff));
    return palette;
}

struct TMeasure {
    double Contrast;
    QColor Ground, Ink;
};

// From the picture alone: the control's ground is the colour most of its
// area shows, its text the pixel that stands out from that ground the most.
TMeasure Measure(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb ground = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), ground = it.key();
    TMeasure measure{1.0, QColor(ground), QColor(ground)};
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double contrast = ContrastRatio(QColor(ground), QColor(it.key()));
        if (contrast > measure.Contrast)
            measure = {contrast, QColor(ground), QColor(it.key())};
    }
    return measure;
}

// Where a control draws its text, in its window's coordinates; empty for
// controls that show no text or whose text needs no contrast.
QRect TextArea(QWidget *control)
{
    const QPoint origin = control->mapTo(control->window(), QPoint(0, 0));
    // A disabled control is meant to look faint (the guidelines exempt it).
    if (!control->isVisible() || !control->isEnabled())
        return {};
    if (auto *label = qobject_cast<QLabel *>(control)) {
        // The About box's ψ is an ornament, white on the button face by design.
        if (label->text().isEmpty() || label->text() == QStringLiteral("ψ"))
            return {};
        return label->geometry().translated(origin - label->pos());
    }
    if (auto *radio = qobject_cast<QRadioButton *>(control)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        const QRect contents =
            radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        return contents.translated(origin);
    }
    // Inside the frame of a push button, a field or a text box.
    if (qobject_cast<QPushButton *>(control) || qobject_cast<QLineEdit *>(control))
        return control->rect().adjusted(4, 4, -4, -4).translated(origin);
    if (auto *memo = qobject_cast<QPlainTextEdit *>(control))
        return memo->viewport()->geometry().translated(origin);
    return {};
}

} // namespace

class TestContrast : public QObject {
    Q_OBJECT

private slots:
    void knownRatios_data();
    void knownRatios();
    void everyTextIsLegible_data();
    void everyTextIsLegible();
};

// The yardstick itself, held to ratios worked out apart from the program
// with the sRGB luminance formula, so that a wrong formula cannot pass by
// moving both the measure and the verdict.
void TestContrast::knownRatios_data()
{
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<double>("ratio");
    const QColor white(0xff, 0xff, 0xff);
    QTest::newRow("black on white: the most there is") << QColor(0, 0, 0) << white << 21.0;
    QTest::newRow("white on black: the same either way") << white << QColor(0, 0, 0) << 21.0;
    QTest::newRow("navy on white") << QColor(0, 0, 0x80) << white << 16.01;
    QTest::newRow("#767676 on white: just legible") << QColor(0x76, 0x76, 0x76) << white << 4.54;
    QTest::newRow("white on white: none") << white << white << 1.0;
}

void TestContrast::knownRatios()
{
    QFETCH(QColor, ink);
    QFETCH(QColor, ground);
    QFETCH(double, ratio);
    const double measured = ContrastRatio(ink, ground);
    QVERIFY2(qAbs(measured - ratio) < 0.01, qPrintable(QStringLiteral("%1 on %2: %3 instead of %4")
                                                           .arg(ink.name(), ground.name())
                                                           .arg(measured, 0, 'f', 3)
                                                           .arg(ratio)));
}

void TestContrast::everyTextIsLegible_data()
{
    QTest::addColumn<QPalette>("desktop");
    QTest::addColumn<bool>("changedWhileRunning");
    QTest::addColumn<bool>("followsDesktop");
    QTest::newRow("Qt's default") << QApplication::palette() << false << true;
    QTest::newRow("another light scheme") << LightPalette() << false << true;
    QTest::newRow("dark scheme") << DarkPalette() << false << false;
    QTest::newRow("dark scheme chosen while running") << DarkPalette() << true << false;
}

// Each window drawn as it would be on screen, under the desktop's colour
// scheme: every text stands out from what is behind it by at least 4.5 : 1,
// and the windows keep the desktop's grounds wherever the design's navy and
// black can be read on them.
void TestContrast::everyTextIsLegible()
{
    QFETCH(QPalette, desktop);
    QFETCH(bool, changedWhileRunning);
    QFETCH(bool, followsDesktop);
    const QPalette original = QApplication::palette();
    if (!changedWhileRunning)
        QApplication::setPalette(desktop);
    QStringList faults;
    {
        TRun run;
        if (changedWhileRunning)
            QApplication::setPalette(desktop);
        // Every window as the respondent meets it, "Далее >>" enabled.
        QVERIFY(Perform(QStringList{"TForm1.Button1", "TForm2.RadioButton1"}).isEmpty());
        for (const QString name :
             {"TForm1", "TForm2", "TForm3", "TForm4", "TForm5", "TForm6", "TForm7"}) {
            QWidget *form = FormNamed(name);
            form->show();
            const QImage image = form->grab().toImage();
            const QPalette::ColorRole groundRole =
                form->backgroundRole() == QPalette::Base ? QPalette::Base : QPalette::Window;
            const QColor ground = image.pixelColor(1, 1);
            const QColor wanted = followsDesktop
                                      ? desktop.color(groundRole)
                                      : QApplication::style()->standardPalette().color(groundRole);
            if (ground != wanted)
                faults << QStringLiteral("%1 stands on %2 instead of %3")
                              .arg(name, ground.name(), wanted.name());
            for (QWidget *control : form->findChildren<QWidget *>()) {
                const QRect area = TextArea(control);
                if (area.isEmpty())
                    continue;
                const TMeasure measure = Measure(image, area);
                if (measure.Contrast < 4.5)
                    faults << QStringLiteral("%1.%2: %3 on %4, contrast %5")
                                  .arg(name, control->objectName(), measure.Ink.name(),
                                       measure.Ground.name())
                                  .arg(measure.Contrast, 0, 'f', 2);
            }
            if (name != "TForm1")
                form->hide();
        }
    }
    QApplication::setPalette(original);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
}

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
