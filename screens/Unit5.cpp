// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit5.h"
#include "ui_Unit5.h"

#include "EveryResult.h"
#include "Interpretation.h"
#include "TestSession.h"
#include "Unit4.h"
#include "Unit6.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"

// Shows the verdict for the N score, standing between Form4 and Form6 in the chain of result
// windows. Each button hides this window and shows a neighbour, while closing it ends the program.
TForm5 *Form5 = nullptr;

TForm5::TForm5() : TForm(clWindow), ui(std::make_unique<Ui::TForm5>())
{
    ui->setupUi(this);
    FinishDesign();
    OnShow = [this] { FormShow(); };
    OnClose = [this] { FormClose(); };
    TextsToShow = [this] {
        return EveryResult(ui->Label1, ui->Memo1, StabilityResult, sbHighStability,
                           sbVeryHighInstability);
    };
    connect(ui->Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm5::Button2Click);
}

TForm5::~TForm5() = default;

void TForm5::FormShow()
{
    const TResultText result = StabilityResult(ClassifyStability(TestState.ScoreN));
    FillMemo(ui->Memo1, result.Lines);
    SetCaption(ui->Label1, QString::fromStdString(result.Title));
}

void TForm5::Button1Click()
{
    Form5->hide();
    Form6->show();
}

void TForm5::Button2Click()
{
    // TestState is untouched, so Form4 can work out its verdict again.
    Form5->hide();
    Form4->show();
}

void TForm5::FormClose()
{
    Application->Terminate();
}
