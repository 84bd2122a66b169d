#include "platform/widgets/PoleLiczbyDziesietnej.h"

#include <QLocale>

#include <cmath>

QString PoleLiczbyDziesietnej::textFromValue(double wartosc) const
{
    QLocale jezyk = locale();
    if (!isGroupSeparatorShown())
        jezyk.setNumberOptions(jezyk.numberOptions() | QLocale::OmitGroupSeparator);
    const double skala = std::pow(10.0, decimals());
    // Rounded first to the decimals the field keeps, so that no digit beyond them shows.
    return jezyk.toString(std::round(wartosc * skala) / skala, 'f', QLocale::FloatingPointShortest);
}
