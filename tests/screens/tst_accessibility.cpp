// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Facts.h"
#include "Run.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTextInterface>
#include <QLineEdit>

// A screen-reader user takes the whole test through Qt's accessibility
// interface alone: every control says what it is and what it shows, and the
// press actions do what a click does.
class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void wholeRunByActions();
    // Qt Test pairs the two by name: it runs the slot ending in _data first, then calls the other
    // once for each row that one added.
    void everyControlHasRoleAndText_data();
    void everyControlHasRoleAndText();
};

namespace {

// An empty control name stands for the form itself. The interface belongs to Qt's own cache, so
// callers must not delete it. Null comes back for a widget that isn't found; Name and Content use
// the result directly, so they need a control that exists.
QAccessibleInterface *Accessible(const QString &form, const QString &name)
{
    QWidget *widget = name.isEmpty() ? FormNamed(form) : Control(form, name);
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

QString Name(const QString &form, const QString &name)
{
    return Accessible(form, name)->text(QAccessible::Name);
}

// Reads the whole text, from offset 0 up to but not including characterCount. A control without a
// text interface gives an empty string, which fails a comparison with real text instead of
// crashing.
QString Content(const QString &form, const QString &name)
{
    QAccessibleTextInterface *text = Accessible(form, name)->textInterface();
    return text ? text->text(0, text->characterCount()) : QString();
}

// Runs a control's action as an assistive tool would, and waits for it: Qt
// answers "press" with an animated click that lets go 100 ms later.
void Act(const QString &form, const QString &name, const QString &action)
{
    QAccessibleInterface *control = Accessible(form, name);
    // A failed check returns from Act alone: the failure is recorded, but the calling test slot
    // goes on with its next line.
    QVERIFY2(control && control->actionInterface() &&
                 control->actionInterface()->actionNames().contains(action),
             qPrintable(form + "." + name + " offers no " + action));
    control->actionInterface()->doAction(action);
    auto *button = Control<QAbstractButton>(form, name);
    // An animated click does its work on release, so returning earlier would let the caller check
    // the form before the click had taken effect. A toggle never holds the button down, and the
    // wait ends at once.
    QTRY_VERIFY_WITH_TIMEOUT(!button->isDown(), 1000);
}

void Press(const QString &form, const QString &name)
{
    Act(form, name, QAccessibleActionInterface::pressAction());
}

} // namespace

// Walks the program in the order a user must: the start form, every item on TForm2, then the
// results on TForm4 to TForm7. Each Button1 press leads to the next form, so the steps can't be
// reordered.
void TestAccessibility::wholeRunByActions()
{
    TRun run;
    QCOMPARE(Name("TForm1", ""), Facts().ApplicationTitle);
    QCOMPARE(Name("TForm1", "Label1"), Facts().IntroQuestion);
    Press("TForm1", "Button1");
    QCOMPARE(VisibleForms(), QStringList{"TForm2"});

    // Items count from 1 both in the form's title and in the Items table, so the same number
    // serves for both.
    for (int no = 1; no <= ItemCount; ++no) {
        QCOMPARE(Name("TForm2", ""), QStringLiteral("Вопрос #%1").arg(no));
        QCOMPARE(Name("TForm2", "Label1"), QString::fromUtf8(Items[no].Line1));
        QCOMPARE(Name("TForm2", "Label2"), QString::fromUtf8(Items[no].Line2));
        // Checked afresh on every item: the answer to the previous one must not leave the button
        // enabled.
        QVERIFY(Accessible("TForm2", "Button1")->state().disabled);
        // The remainder picks the answer: item 1 gives 1 and takes RadioButton1, item 2 gives 0
        // and takes RadioButton2.
        Act("TForm2", no % 2 ? "RadioButton1" : "RadioButton2",
            QAccessibleActionInterface::toggleAction());
        QVERIFY(Accessible("TForm2", no % 2 ? "RadioButton1" : "RadioButton2")->state().checked);
        QVERIFY2(!Accessible("TForm2", "Button1")->state().disabled,
                 "choosing an answer through the accessibility action enables \"Далее >>\"");
        Press("TForm2", "Button1");
    }

    // "Да" to the odd items, "Нет" to the even ones earns E 15, N 12, L 6: a
    // moderate extravert, averagely stable, a sanguine.
    QCOMPARE(VisibleForms(), QStringList{"TForm4"});
    const QString extraversion = Facts().Title(ebModerateExtraversion);
    QCOMPARE(Name("TForm4", "Label1"), extraversion);
    // Each result's heading names its text box, as the lie label names its field.
    QCOMPARE(Name("TForm4", "Memo1"), extraversion);
    QCOMPARE(Content("TForm4", "Memo1"),
             Texts(ExtraversionResult(ebModerateExtraversion).Lines).join('\n'));
    Press("TForm4", "Button1");
    const QString stability = Facts().Title(sbAverageStability);
    QCOMPARE(Name("TForm5", "Label1"), stability);
    QCOMPARE(Content("TForm5", "Memo1"),
             Texts(StabilityResult(sbAverageStability).Lines).join('\n'));
    QCOMPARE(Name("TForm5", "Memo1"), stability);
    Press("TForm5", "Button1");
    // The field shows the L score of 6 that these alternating answers earn.
    QCOMPARE(Content("TForm6", "Edit1"), QStringLiteral("6"));
    QCOMPARE(Name("TForm6", "Edit1"), Facts().LieHeading);
    QCOMPARE(Content("TForm6", "Memo1"), Texts(LieScaleNote()).join('\n'));
    Press("TForm6", "Button1");
    const QString type = Facts().Title(ptSanguine);
    QCOMPARE(Name("TForm7", "Label1"), type);
    QCOMPARE(Content("TForm7", "Memo1"), Texts(TypeResult(ptSanguine).Lines).join('\n'));
    QCOMPARE(Name("TForm7", "Memo1"), type);
    Press("TForm7", "Button1");
    // The last form has no successor: its button has to end the application.
    QVERIFY(Application->Terminated());
}

void TestAccessibility::everyControlHasRoleAndText_data()
{
    QTest::addColumn<QString>("form");
    for (int no = 1; no <= 7; ++no)
        QTest::addRow("TForm%d", no) << QStringLiteral("TForm%1").arg(no);
}

// Shows one form by itself, without playing through the run, and compares what Qt's accessibility
// interface reports for its named controls with what the widgets hold.
void TestAccessibility::everyControlHasRoleAndText()
{
    QFETCH(QString, form);
    TRun run;
    QWidget *window = FormNamed(form);
    window->show();
    QAccessibleInterface *top = QAccessible::queryAccessibleInterface(window);
    QCOMPARE(top->role(), QAccessible::Window);

    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // findChildren goes down through all levels, so it also finds the inner parts Qt builds,
        // such as a text box's viewport. These have no name or one starting with qt_, and aren't
        // controls of the form.
        if (widget->objectName().isEmpty() || widget->objectName().startsWith("qt_"))
            continue;
        QAccessibleInterface *control = QAccessible::queryAccessibleInterface(widget);
        const QString what = form + "." + widget->objectName();
        QVERIFY2(control, qPrintable(what));
        QAccessible::Role expected = QAccessible::NoRole;
        QString shown;
        if (auto *label = qobject_cast<QLabel *>(widget)) {
            expected = QAccessible::StaticText;
            shown = label->text();
        } else if (auto *button = qobject_cast<QAbstractButton *>(widget)) {
            // Any button that isn't a radio button is expected to report the plain Button role, so
            // a check box added to a form would fail here.
            expected =
                button->inherits("QRadioButton") ? QAccessible::RadioButton : QAccessible::Button;
            shown = button->text();
        } else if (auto *memo = qobject_cast<QPlainTextEdit *>(widget)) {
            expected = QAccessible::EditableText;
            shown = memo->toPlainText();
            // The EditableText role alone would suggest that the user can type here; the read-only
            // state says otherwise.
            QVERIFY2(control->state().readOnly, qPrintable(what));
            QVERIFY2(!control->text(QAccessible::Name).isEmpty(),
                     qPrintable(what + " has no name"));
        } else if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            expected = QAccessible::EditableText;
            shown = edit->text();
            QVERIFY2(control->state().readOnly, qPrintable(what));
            QVERIFY2(!control->text(QAccessible::Name).isEmpty(),
                     qPrintable(what + " has no name"));
        } else {
            // Named widgets of other kinds are passed over, so a new kind of control goes
            // unchecked until it gets a branch here.
            continue;
        }
        QVERIFY2(control->role() == expected, qPrintable(what));
        // Text boxes and fields give their contents through the text interface, as their name is a
        // heading. Labels and buttons have no such interface, and their name is the text they
        // show.
        const QString exposed =
            control->textInterface()
                ? control->textInterface()->text(0, control->textInterface()->characterCount())
                : control->text(QAccessible::Name);
        QVERIFY2(exposed == shown, qPrintable(what + ": " + exposed));
    }
}

// The forms are widgets and need the full QApplication this macro creates.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
