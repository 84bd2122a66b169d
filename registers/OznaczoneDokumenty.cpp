#include "registers/OznaczoneDokumenty.h"

#include <QStringList>

namespace {

QString dokument(const OznaczoneDokumenty::Wiersz &w, bool zPacjentem)
{
    return (w.skierowanie ? QStringLiteral("E-skierowanie: ") : QStringLiteral("E-recepta: ")) + w.nazwa
           + (w.numer.isEmpty() ? QString() : QStringLiteral(" (numer: ") + w.numer + QLatin1Char(')'))
           + (w.anulowanie ? QStringLiteral(" - anulowanie") : QString())
           + (zPacjentem && !w.pacjent.isEmpty() ? QStringLiteral(", pacjent: ") + w.pacjent : QString());
}

} // namespace

QSet<QString> OznaczoneDokumenty::Podzial::OznaczeniaNiepewnych() const
{
    QSet<QString> oznaczenia;
    for (const Wiersz &w : niepewne)
        oznaczenia << w.oznaczenie;
    return oznaczenia;
}

Rezultat<OznaczoneDokumenty::Podzial>
OznaczoneDokumenty::PoOdbiorze(TDataModuleFak &dm, const std::function<Rezultat<QList<Wiersz>>()> &odczyt,
                               const Komunikat &komunikat)
{
    const Rezultat<QList<Wiersz>> przedOdbiorem = odczyt();
    if (!przedOdbiorem)
        return przedOdbiorem.niepowodzenie();
    QSet<QString> wczesniejsze;
    for (const Wiersz &w : *przedOdbiorem)
        wczesniejsze << w.oznaczenie;
    const QSet<QString> trwajace = TrwajaceWysylki ? TrwajaceWysylki(dm, komunikat) : QSet<QString>();
    const Rezultat<QList<Wiersz>> poOdbiorze = odczyt();
    if (!poOdbiorze)
        return poOdbiorze.niepowodzenie();
    Podzial podzial;
    for (const Wiersz &w : *poOdbiorze) {
        const bool zakonczona = wczesniejsze.contains(w.oznaczenie) && !trwajace.contains(w.oznaczenie);
        (zakonczona ? podzial.niepewne : podzial.wysylane) << w;
    }
    return podzial;
}

QString OznaczoneDokumenty::Lista(const QList<Wiersz> &wiersze, bool zPacjentem)
{
    QStringList linie;
    for (const Wiersz &w : wiersze)
        linie << dokument(w, zPacjentem);
    return linie.join(QStringLiteral("\r\n"));
}
