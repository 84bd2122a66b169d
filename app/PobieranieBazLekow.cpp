/*
 * Gives every drug-base name and address as an empty string, and its download does nothing with
 * the widgets or callbacks it is given.
 */
#include "app/PobieranieBazLekow.h"

QString PobieranieBazLekow::NazwaNaSerwerzeRefundacji(const QDate &) { return {}; }
QString PobieranieBazLekow::NazwaNaSerwerzeRejestru(const QDate &) { return {}; }
QString PobieranieBazLekow::AdresRefundacji(const QDate &) { return {}; }
QString PobieranieBazLekow::AdresRejestru(const QDate &) { return {}; }
void PobieranieBazLekow::PobierzBazeLekow(QWidget *, QProgressBar *, const Bazy &, bool, const std::function<void()> &,
                                          const std::function<void()> &)
{
}
