// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit7.h"
#include "ui_Unit7.h"

#include "EveryResult.h"
#include "Interpretation.h"
#include "TestSession.h"
#include "Unit6.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"

// The end of the result chain: the E and N scores together select one type, whose title and text
// fill the window. Button1 ends the program here instead of leading on, and Button2 steps back to
// Form6.
TForm7 *Form7 = nullptr;

TForm7::TForm7() : TForm(clWindow), ui(std::make_unique<Ui::TForm7>())
{
    ui->setupUi(this);
    FinishDesign();
    OnShow = [this] { FormShow(); };
    OnClose = [this] { FormClose(); };
    TextsToShow = [this] {
        return EveryResult(ui->Label1, ui->Memo1, TypeResult, ptSanguine, ptMelancholic);
    };
    connect(ui->Button1, &QPushButton::clicked, this, &TForm7::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm7::Button2Click);
}

TForm7::~TForm7() = default;

void TForm7::FormShow()
{
    const TResultText result = TypeResult(ClassifyType(TestState.ScoreE, TestState.ScoreN));
    SetCaption(ui->Label1, QString::fromStdString(result.Title));
    FillMemo(ui->Memo1, result.Lines);
}

void TForm7::Button1Click()
{
    // Terminate only records the request and returns; the windows are deleted later, in
    // TApplication's destructor, so this handler may finish normally.
    Application->Terminate();
}

void TForm7::Button2Click()
{
    Form7->hide();
    Form6->show();
}

void TForm7::FormClose()
{
    Application->Terminate();
}
