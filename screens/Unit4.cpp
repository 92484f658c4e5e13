// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit4.h"
#include "ui_Unit4.h"

#include "EveryResult.h"
#include "Interpretation.h"
#include "TestSession.h"
#include "Unit5.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"

// Turns the E score in TestState into a verdict, a title with lines of text, and leads on to
// Form5. FormShow reads the score at that moment, so the test must be finished before this window
// is shown. Closing it ends the program.
TForm4 *Form4 = nullptr;

TForm4::TForm4() : TForm(clWindow), ui(std::make_unique<Ui::TForm4>())
{
    ui->setupUi(this);
    FinishDesign();
    OnShow = [this] { FormShow(); };
    OnClose = [this] { FormClose(); };
    // The face is chosen once for the run, so the whole range of verdicts is offered for
    // measuring.
    TextsToShow = [this] {
        return EveryResult(ui->Label1, ui->Memo1, ExtraversionResult, ebStrongIntroversion,
                           ebStrongExtraversion);
    };
    connect(ui->Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
}

TForm4::~TForm4() = default;

void TForm4::FormShow()
{
    const TResultText result = ExtraversionResult(ClassifyExtraversion(TestState.ScoreE));
    SetCaption(ui->Label1, QString::fromStdString(result.Title));
    FillMemo(ui->Memo1, result.Lines);
}

void TForm4::Button1Click()
{
    Form4->hide();
    Form5->show();
}

void TForm4::FormClose()
{
    Application->Terminate();
}
