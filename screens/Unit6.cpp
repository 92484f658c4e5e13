// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit6.h"
#include "ui_Unit6.h"

#include "Interpretation.h"
#include "TestSession.h"
#include "Unit5.h"
#include "Unit7.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"

TForm6 *Form6 = nullptr;

TForm6::TForm6() : TForm(clWindow), ui(std::make_unique<Ui::TForm6>())
{
    ui->setupUi(this);
    // The note is part of the window from its creation; the shows only ever
    // rewrite the number beside it.
    FillMemo(ui->Memo1, LieScaleNote());
    FinishDesign();
    OnShow = [this] { FormShow(); };
    OnClose = [this] { FormClose(); };
    connect(ui->Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm6::Button2Click);
}

TForm6::~TForm6() = default;

void TForm6::FormShow()
{
    ui->Edit1->setText(QString::number(TestState.ScoreL));
}

void TForm6::Button1Click()
{
    Form6->hide();
    Form7->show();
}

void TForm6::Button2Click()
{
    Form6->hide();
    Form5->show();
}

void TForm6::FormClose()
{
    Application->Terminate();
}
