#pragma once

#include "data/ZapisPrzedZamknieciem.h"
#include "data/forms/ZapisEdytora.h"
#include "platform/widgets/DialogService.h"

#include <QString>
#include <QWidget>

#include <functional>

// Ends the save of a window whose caller's store may find its row changed or deleted by another
// program meanwhile, through the one sequence of questions of ZapisEdytora: "Nie" loads the stored
// row through wczytaj, a deleted row is saved as a new one where the store allows it. A failure is
// told. True once stored: the window may close; otherwise it stays open.
template <typename Rekord>
bool DokonczZapis(QWidget *okno, ZapisPrzedZamknieciem<Rekord> &zapis, Rezultat<ZmianaWiersza> wynik,
                  const std::function<void(const Rekord &)> &wczytaj)
{
    ZapisEdytora::Kroki kroki{zapis.CoNieZapisano(),
                              [&zapis] { return zapis.Nadpisz(); },
                              [&zapis, &wczytaj] {
                                  wczytaj(zapis.Zapisany());
                                  return Rezultat<bool>(true);
                              },
                              {}};
    if (zapis.JakoNowyDozwolony())
        kroki.zapiszJakoNowy = [&zapis] { return zapis.ZapiszJakoNowy(); };
    const Rezultat<ZapisEdytora::Koniec> koniec = ZapisEdytora::Rozstrzygnij(okno, std::move(wynik), kroki);
    if (!koniec) {
        DialogService::error(okno, koniec.blad());
        return false;
    }
    return *koniec == ZapisEdytora::Koniec::Zapisany;
}
