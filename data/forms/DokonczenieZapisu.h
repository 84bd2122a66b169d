#pragma once

#include "data/ZapisPrzedZamknieciem.h"
#include "platform/widgets/DialogService.h"

#include <QString>
#include <QWidget>

#include <functional>

// Ends the save of a window whose store may find its row changed or deleted by another program
// meanwhile: tells a failure, asks what to do about the other program's change ("Tak" overwrites,
// "Nie" (default) loads the stored row through wczytaj, "Anuluj" goes back to what was typed) or
// deletion (saved as a new row where the store allows it and the user says "Tak"). True once
// stored: the window may close; otherwise it stays open.
template <typename Rekord>
bool DokonczZapis(QWidget *okno, ZapisPrzedZamknieciem<Rekord> &zapis, Rezultat<ZmianaWiersza> wynik,
                  const std::function<void(const Rekord &)> &wczytaj)
{
    const QString &coNieZapisano = zapis.CoNieZapisano();
    const QString tytul = QStringLiteral("Uwaga");
    while (wynik) {
        switch (*wynik) {
        case ZmianaWiersza::Zapisana:
            return true;
        case ZmianaWiersza::ZmienionaWMiedzyczasie: {
            const DialogService::Button odpowiedz = DialogService::ask(
                okno,
                tytul,
                PytanieOZmianieWMiedzyczasie(coNieZapisano),
                DialogService::Yes | DialogService::No | DialogService::Cancel,
                DialogService::No,
                DialogService::Icon::Warning);
            if (odpowiedz == DialogService::No)
                wczytaj(zapis.Zapisany());
            if (odpowiedz != DialogService::Yes)
                return false;
            wynik = zapis.Nadpisz();
            break;
        }
        case ZmianaWiersza::UsunietaWMiedzyczasie:
            if (!zapis.JakoNowyDozwolony()) {
                DialogService::warning(okno, KomunikatUsunieciaWMiedzyczasie(coNieZapisano, false));
                return false;
            }
            if (DialogService::ask(okno,
                                   tytul,
                                   KomunikatUsunieciaWMiedzyczasie(coNieZapisano, true),
                                   DialogService::Yes | DialogService::No,
                                   DialogService::No,
                                   DialogService::Icon::Warning)
                != DialogService::Yes)
                return false;
            wynik = zapis.ZapiszJakoNowy();
            break;
        }
    }
    DialogService::error(okno, wynik.blad());
    return false;
}
