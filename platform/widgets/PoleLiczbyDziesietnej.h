#pragma once

#include <QDoubleSpinBox>

// A number field with decimals that shows its value in the shortest form: "87" and "87,5" rather
// than "87,00" and "87,50". It still keeps and takes as many decimals as it is given.
class PoleLiczbyDziesietnej final : public QDoubleSpinBox
{
    Q_OBJECT
public:
    using QDoubleSpinBox::QDoubleSpinBox;

    QString textFromValue(double wartosc) const override;
};
