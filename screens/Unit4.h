// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/Form.h"

#include <memory>

namespace Ui {
class TForm4;
}

// The extraversion–introversion verdict.
class TForm4 : public TForm {
    Q_OBJECT

public:
    TForm4();
    ~TForm4() override;

private:
    void FormShow();
    void Button1Click();
    void FormClose();

    std::unique_ptr<Ui::TForm4> ui;
};

extern TForm4 *Form4;
