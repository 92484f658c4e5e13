// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/Form.h"

#include <memory>

namespace Ui {
class TForm5;
}

// The emotional-stability verdict.
class TForm5 : public TForm {
    Q_OBJECT

public:
    TForm5();
    ~TForm5() override;

private:
    void FormShow();
    void Button1Click();
    void Button2Click();
    void FormClose();

    std::unique_ptr<Ui::TForm5> ui;
};

extern TForm5 *Form5;
