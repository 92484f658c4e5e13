// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Unit1.h"
#include "ui_Unit1.h"

#include "Unit2.h"
#include "Unit3.h"
#include "toolkit/Application.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1() : TForm(clBtnFace), ui(std::make_unique<Ui::TForm1>())
{
    ui->setupUi(this);
    FinishDesign();
    connect(ui->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
}

TForm1::~TForm1() = default;

void TForm1::Button1Click()
{
    Form1->hide();
    Form2->show();
}

void TForm1::Button2Click()
{
    Application->Terminate();
}

// The About box goes up before the intro goes down, so the desktop never
// shows the program without a window.
void TForm1::Button3Click()
{
    Form3->show();
    Form1->hide();
}
