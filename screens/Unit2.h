// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "toolkit/Form.h"

#include <memory>

namespace Ui {
class TForm2;
}

// The question screen: one item at a time, "Да" or "Нет", then "Далее >>".
class TForm2 : public TForm {
    Q_OBJECT

public:
    TForm2();
    ~TForm2() override;

private:
    void FormShow();
    void Button1Click();
    void RadioButton1Click();
    void FormClose();

    std::unique_ptr<Ui::TForm2> ui;
};

extern TForm2 *Form2;

// Sets the question screen's caption to "Вопрос #" and the item number.
void SetQuestionCaption(int number);
