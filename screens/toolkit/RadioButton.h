// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRadioButton>

// A radio button whose Click fires only when the button goes from unchecked
// to checked, by mouse, keyboard or an assistive tool alike. Qt's clicked()
// also fires on a click on the button already checked, and does not fire
// for arrow keys; toggled() from code is quiet here because code only ever
// clears the choice.
class TRadioButton : public QRadioButton {
    Q_OBJECT

public:
    explicit TRadioButton(QWidget *parent = nullptr);

    // Unchecks the button without any event, even when it is the checked one
    // of its exclusive group.
    void Uncheck();

signals:
    void Click();
};
