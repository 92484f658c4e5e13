// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit2.h"
#include "ui_Unit2.h"

#include "ItemBank.h"
#include "TestSession.h"
#include "Unit4.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"

TForm2 *Form2 = nullptr;

void SetQuestionCaption(int number)
{
    Form2->setWindowTitle(QStringLiteral("Вопрос #") + QString::number(number));
}

TForm2::TForm2() : TForm(clWindow), ui(std::make_unique<Ui::TForm2>())
{
    ui->setupUi(this);
    FinishDesign();
    OnShow = [this] { FormShow(); };
    OnClose = [this] { FormClose(); };
    connect(ui->RadioButton1, &TRadioButton::Click, this, &TForm2::RadioButton1Click);
    connect(ui->RadioButton2, &TRadioButton::Click, this, &TForm2::RadioButton1Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
    TextsToShow = [this] {
        QStringList firstLines, secondLines;
        for (const TItem &item : Items) {
            firstLines << QString::fromUtf8(item.Line1);
            secondLines << QString::fromUtf8(item.Line2);
        }
        return TTextsToShow{{ui->Label1, firstLines}, {ui->Label2, secondLines}};
    };
}

TForm2::~TForm2() = default;

// The window is shown once a run; the labels, the choice and "Далее >>" are
// still as designed, which is what item 1 needs.
void TForm2::FormShow()
{
    StartTest(TestState);
    SetQuestionCaption(TestState.QuestionNo);
    SetCaption(ui->Label1, QString::fromUtf8(Items[TestState.QuestionNo].Line1));
}

void TForm2::RadioButton1Click()
{
    ui->Button1->setEnabled(true);
}

void TForm2::Button1Click()
{
    const bool yes = ui->RadioButton1->isChecked();
    if (SubmitAnswer(TestState, yes)) {
        // A second press already queued (a double click, a double Enter)
        // must find the button disabled, not the question window gone.
        ui->Button1->setEnabled(false);
        Form2->hide();
        Form4->show();
        return;
    }
    SetCaption(ui->Label1, QString::fromUtf8(Items[TestState.QuestionNo].Line1));
    SetCaption(ui->Label2, QString::fromUtf8(Items[TestState.QuestionNo].Line2));
    SetQuestionCaption(TestState.QuestionNo);
    if (ui->RadioButton1->isChecked())
        ui->RadioButton1->Uncheck();
    else
        ui->RadioButton2->Uncheck();
    // Qt would pass the focus of a disabled button on to the first radio
    // button, which Space would then check; the window keeps it instead.
    if (ui->Button1->hasFocus())
        Form2->setFocus(Qt::OtherFocusReason);
    ui->Button1->setEnabled(false);
}

void TForm2::FormClose()
{
    Application->Terminate();
}
