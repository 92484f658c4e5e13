// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/Form.h"

#include <memory>

namespace Ui {
class TForm7;
}

// The classical type, with its portrait and keywords.
class TForm7 : public TForm {
    Q_OBJECT

public:
    TForm7();
    ~TForm7() override;

private:
    void FormShow();
    void Button1Click();
    void Button2Click();
    void FormClose();

    std::unique_ptr<Ui::TForm7> ui;
};

extern TForm7 *Form7;
