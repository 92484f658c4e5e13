// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit3.h"
#include "ui_Unit3.h"

#include "Unit1.h"
#include "toolkit/Application.h"

TForm3 *Form3 = nullptr;

TForm3::TForm3() : TForm(clBtnFace), ui(std::make_unique<Ui::TForm3>())
{
    ui->setupUi(this);
    FinishDesign();
    OnClose = [this] { FormClose(); };
    connect(ui->Button1, &QPushButton::clicked, this, &TForm3::Button1Click);
}

TForm3::~TForm3() = default;

void TForm3::Button1Click()
{
    Form3->hide();
    Form1->show();
}

// Unlike "Закрыть", the close box ends the program.
void TForm3::FormClose()
{
    Application->Terminate();
}
