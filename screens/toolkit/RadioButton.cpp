// SPDX-FileCopyrightText: 2026-2027 The Temperament developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RadioButton.h"

#include <algorithm>

TRadioButton::TRadioButton(QWidget *parent) : QRadioButton(parent)
{
    connect(this, &QRadioButton::toggled, this, [this](bool checked) {
        if (checked)
            emit Click();
    });
}

void TRadioButton::Uncheck()
{
    // An exclusive group refuses to be left with no button checked.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(true);

    // Qt lets Tab into an exclusive group only at the button checked or
    // focused last. With the choice cleared, Tab enters at the first button
    // again, so the last answer is not where the next one starts.
    const auto group = parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    if (std::any_of(group.begin(), group.end(), [](auto *b) { return b->isChecked(); }))
        return;
    for (QRadioButton *button : group) {
        const Qt::FocusPolicy policy = button->focusPolicy();
        button->setFocusPolicy(button == group.first() ? Qt::FocusPolicy(policy | Qt::TabFocus)
                                                       : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}
