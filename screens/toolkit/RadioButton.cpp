#include "RadioButton.h"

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
}
