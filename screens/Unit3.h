// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/Form.h"

#include <memory>

namespace Ui {
class TForm3;
}

// The About box.
class TForm3 : public TForm {
    Q_OBJECT

public:
    TForm3();
    ~TForm3() override;

private:
    void Button1Click();
    void FormClose();

    std::unique_ptr<Ui::TForm3> ui;
};

extern TForm3 *Form3;
