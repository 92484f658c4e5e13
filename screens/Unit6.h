// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/Form.h"

#include <memory>

namespace Ui {
class TForm6;
}

// The raw lie-scale score beside the note on reading it.
class TForm6 : public TForm {
    Q_OBJECT

public:
    TForm6();
    ~TForm6() override;

private:
    void FormShow();
    void Button1Click();
    void Button2Click();
    void FormClose();

    std::unique_ptr<Ui::TForm6> ui;
};

extern TForm6 *Form6;
