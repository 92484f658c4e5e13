// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Facts.h"
#include "Run.h"

#include "toolkit/Controls.h"

#include <QAbstractButton>
#include <QFontInfo>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>

// Every window shows its texts in one face, and every hand-broken line shows
// as one row of its box, measured at the font each control really resolves to
// on this machine and at this scale factor.
class TestFontFit : public QObject {
    Q_OBJECT

private slots:
    void init() { Run = std::make_unique<TRun>(); }
    void cleanup() { Run.reset(); }
    void oneFace();
    void memoRows_data();
    void memoRows();
    void labels_data();
    void labels();
    void captions();

private:
    std::unique_ptr<TRun> Run;
};

namespace {

const QStringList Forms = {"TForm1", "TForm2", "TForm3", "TForm4", "TForm5", "TForm6", "TForm7"};

// The first and last pixel columns of the image, from the left of `area`,
// where the text stands out from the area's ground (its commonest colour) at
// half its full strength or more; in device pixels, as the image holds them.
// A fainter pixel is the anti-aliased fringe of a glyph, which may reach a
// pixel past the glyph's advance and so past the label's edge.
QPair<int, int> InkedColumns(const QImage &image, const QRectF &area)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect pixels = QRectF(area.topLeft() * ratio, area.size() * ratio)
                             .toAlignedRect()
                             .intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = pixels.top(); y <= pixels.bottom(); ++y)
        for (int x = pixels.left(); x <= pixels.right(); ++x)
            ++counts[image.pixel(x, y)];
    if (counts.isEmpty())
        return {-1, -1};
    const QRgb ground =
        std::max_element(counts.keyValueBegin(), counts.keyValueEnd(), [](auto a, auto b) {
            return a.second < b.second;
        })->first;
    auto strength = [ground](QRgb pixel) {
        return std::max({std::abs(qRed(pixel) - qRed(ground)),
                         std::abs(qGreen(pixel) - qGreen(ground)),
                         std::abs(qBlue(pixel) - qBlue(ground))});
    };
    int full = 0;
    for (auto it = counts.keyBegin(); it != counts.keyEnd(); ++it)
        full = std::max(full, strength(*it));
    QPair<int, int> inked(-1, -1);
    for (int x = pixels.left(); x <= pixels.right(); ++x)
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            if (full > 0 && 2 * strength(image.pixel(x, y)) >= full) {
                if (inked.first < 0)
                    inked.first = x - pixels.left();
                inked.second = x - pixels.left();
                break;
            }
    return inked;
}

// What the caption inks when nothing can cut it off: the same label, as
// wide as a screen, on the same ground.
QPair<int, int> UncutInk(const QLabel *label, const QString &caption)
{
    QLabel probe(caption);
    probe.setFont(label->font());
    probe.setTextFormat(label->textFormat());
    probe.setPalette(label->palette());
    probe.setBackgroundRole(label->window()->backgroundRole());
    probe.setAutoFillBackground(true);
    probe.resize(4 * label->window()->width(), label->height());
    return InkedColumns(probe.grab().toImage(), QRectF(QPointF(0, 0), probe.size()));
}

} // namespace

// One face for every window's texts, decided once for the run: whichever
// window is up, whatever it shows, its controls are in that face. Where the
// test's own font configuration says which face that must be, it is that one.
void TestFontFit::oneFace()
{
    const QString expected = qEnvironmentVariable("TEMPERAMENT_ONE_FACE");
    // A font configuration that lacks the face it expects would give every
    // control fontconfig's nearest face instead, one face still but not that one.
    if (!expected.isEmpty())
        QVERIFY2(QFontInfo(QFont(expected)).family() == expected,
                 qPrintable("the test's font configuration has no " + expected));
    QHash<QString, QStringList> faces; // family -> the controls in it
    for (const QString &name : Forms) {
        QWidget *window = FormNamed(name);
        window->show();
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_"))
                continue;
            const QString what = name + "." + widget->objectName();
            if (name == "TForm3" && widget->objectName() == "Label1") {
                QVERIFY2(QFontMetrics(widget->font()).inFont(QChar(0x03C8)), qPrintable(what));
                continue;
            }
            faces[QFontInfo(widget->font()).family()] << what;
        }
        window->hide();
    }
    QStringList seen;
    for (auto it = faces.cbegin(); it != faces.cend(); ++it)
        seen << it.key() + ": " + it.value().join(' ');
    QVERIFY2(faces.size() == 1, qPrintable(seen.join("; ")));
    const QString face = faces.keys().first();
    if (expected.isEmpty())
        QVERIFY2(face == "Verdana" || face == "Liberation Sans", qPrintable(face));
    else
        QCOMPARE(face, expected);

    // A face named Verdana given up for the stand-in must really be too wide:
    // some row of the introduction does not fit its box in it.
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPixelSize(11);
    if (face == "Verdana" || QFontInfo(verdana).family() != "Verdana")
        return;
    auto *intro = Control<QPlainTextEdit>("TForm1", "Memo1");
    const qreal room = intro->viewport()->width() - 2 * intro->document()->documentMargin();
    qreal widest = 0;
    for (const QString &row : intro->toPlainText().split('\n'))
        widest = std::max(widest, QFontMetricsF(verdana).horizontalAdvance(row));
    QVERIFY2(widest > room,
             qPrintable(
                 QString("the widest row takes %1 of %2 px: not too wide").arg(widest).arg(room)));
}

void TestFontFit::memoRows_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QStringList>("lines"); // empty: what the design stores

    QTest::newRow("introduction") << "TForm1" << QStringList{};
    QTest::newRow("lie note") << "TForm6" << QStringList{};
    QTest::newRow("introversion") << "TForm4"
                                  << Texts(ExtraversionResult(ebStrongIntroversion).Lines);
    QTest::newRow("extraversion") << "TForm4"
                                  << Texts(ExtraversionResult(ebStrongExtraversion).Lines);
    QTest::newRow("neuroticism") << "TForm5" << Texts(StabilityResult(sbHighStability).Lines);
    for (TPersonalityType type : {ptSanguine, ptCholeric, ptPhlegmatic, ptMelancholic})
        QTest::addRow("type %d", int(type)) << "TForm7" << Texts(TypeResult(type).Lines);
}

void TestFontFit::memoRows()
{
    QFETCH(QString, form);
    QFETCH(QStringList, lines);
    FormNamed(form)->show();
    auto *memo = Control<QPlainTextEdit>(form, "Memo1");
    if (!lines.isEmpty())
        memo->setPlainText(lines.join('\n'));
    QVERIFY(QTest::qWaitForWindowExposed(memo->window()));

    auto *layout = qobject_cast<QPlainTextDocumentLayout *>(memo->document()->documentLayout());
    QVERIFY(layout);
    QVERIFY(memo->document()->blockCount() > 1);
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        layout->ensureBlockLayout(block);
        QVERIFY2(block.layout()->lineCount() == 1, qPrintable(QString("wraps at %1 px: \"%2\"")
                                                                  .arg(memo->viewport()->width())
                                                                  .arg(block.text())));
    }
}

void TestFontFit::labels_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("captions"); // empty: what the design stores

    QStringList itemLines;
    for (const TItem &item : Items)
        itemLines << QString::fromUtf8(item.Line1) << QString::fromUtf8(item.Line2);
    QTest::newRow("question lines") << "TForm2"
                                    << "Label1" << itemLines;
    QStringList extraversion, stability, types;
    for (const auto &band : Facts().ExtraversionBands)
        extraversion << band.Title;
    for (const auto &band : Facts().StabilityBands)
        stability << band.Title;
    for (const TTypeFacts &type : Facts().Types)
        types << type.Title;
    QTest::newRow("extraversion verdicts") << "TForm4"
                                           << "Label1" << extraversion;
    QTest::newRow("stability verdicts") << "TForm5"
                                        << "Label1" << stability;
    QTest::newRow("types") << "TForm7"
                           << "Label1" << types;
    for (const char *label :
         {"Label1", "Label8", "Label9", "Label11", "Label12", "Label13", "Label14"})
        QTest::addRow("about %s", label) << "TForm3" << QString(label) << QStringList{};
    QTest::newRow("intro question") << "TForm1"
                                    << "Label1" << QStringList{};
    QTest::newRow("lie label") << "TForm6"
                               << "Label1" << QStringList{};
}

// A label grows to the right from its left edge and must show the whole of
// its caption inside its window, clear of the field beside it on the
// lie-scale screen.
void TestFontFit::labels()
{
    QFETCH(QString, form);
    QFETCH(QString, label);
    QFETCH(QStringList, captions);
    auto *control = Control<QLabel>(form, label);
    QWidget *window = FormNamed(form);
    window->show();
    const int left = control->x();
    if (captions.isEmpty())
        captions << control->text();
    for (const QString &caption : captions) {
        SetCaption(control, caption);
        QCOMPARE(control->x(), left);
        const int limit = form == "TForm6" ? Control("TForm6", "Edit1")->x() : window->width();
        QVERIFY2(control->geometry().right() < limit,
                 qPrintable(QString("%1 ends at %2, room to %3")
                                .arg(caption)
                                .arg(control->geometry().right())
                                .arg(limit)));
        if (caption.isEmpty()) // the second line of a one-line item
            continue;
        // From the window as drawn: the label shows its caption as the
        // caption draws where nothing cuts it, to its last column; and even
        // uncut, its ink stays inside the room.
        const QImage drawn = window->grab().toImage();
        const qreal ratio = drawn.devicePixelRatio();
        const QPair<int, int> shown = InkedColumns(drawn, control->geometry());
        const QPair<int, int> uncut = UncutInk(control, caption);
        QVERIFY2(shown.first >= 0 && shown.first == uncut.first && uncut.second == shown.second,
                 qPrintable(QString("%1: the label shows columns %2 to %3 of %4 to %5")
                                .arg(caption)
                                .arg(shown.first)
                                .arg(shown.second)
                                .arg(uncut.first)
                                .arg(uncut.second)));
        QVERIFY2(control->x() * ratio + uncut.second < limit * ratio,
                 qPrintable(caption + ": its ink reaches past the room"));
    }
}

// Button and radio-button captions stay inside their fixed boxes.
void TestFontFit::captions()
{
    for (const QString &name : Forms) {
        for (QAbstractButton *button : FormNamed(name)->findChildren<QAbstractButton *>()) {
            const QString what = name + "." + button->objectName() + " \"" + button->text() + "\"";
            QVERIFY2(button->sizeHint().width() <= button->width() ||
                         QFontMetrics(button->font()).horizontalAdvance(button->text()) + 8 <=
                             button->width(),
                     qPrintable(what));
        }
    }
}

QTEST_MAIN(TestFontFit)
#include "tst_fontfit.moc"
