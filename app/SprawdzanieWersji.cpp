#include "app/SprawdzanieWersji.h"

QString gSerwerProducenta = QStringLiteral("https://www.kardelo.pl");

QString SprawdzanieWersji::AdresSprawdzeniaWersji() { return {}; }
QString SprawdzanieWersji::AdresStronyAktualizacji() { return {}; }
bool SprawdzanieWersji::SprawdzWersjeWSieci() { return false; }
void SprawdzanieWersji::SprawdzPrzyStarcie(QWidget *) {}
void SprawdzanieWersji::SprawdzNowaWersja() {}
int SprawdzanieWersji::NumerDnia(const QDate &dzien) { return int(QDate(1899, 12, 30).daysTo(dzien)); }
