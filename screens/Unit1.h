// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/Form.h"

#include <memory>

namespace Ui {
class TForm1;
}

// The introduction and the main window: start the test, quit, or read about the program.
class TForm1 : public TForm {
    Q_OBJECT

public:
    TForm1();
    ~TForm1() override;

private:
    void Button1Click();
    void Button2Click();
    void Button3Click();

    std::unique_ptr<Ui::TForm1> ui;
};

extern TForm1 *Form1;
