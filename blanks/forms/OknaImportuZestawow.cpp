/*
 * Connects the import's window callbacks to the program's dialogs. Questions and messages go
 * through DialogService, new providers and doctors go to their editor forms, and the summary goes
 * to FormPodsumowanieW.
 */
#include "blanks/forms/OknaImportuZestawow.h"

#include "platform/widgets/DialogService.h"
#include "registers/forms/TFormLekarzDodaj.h"
#include "registers/forms/TFormPodsumowanieW.h"
#include "registers/forms/TFormSwiadczeniodawcaDodaj.h"

OknaImportuZestawow::OknaImportuZestawow(QWidget *rodzic)
    : rodzic_(rodzic)
{}

bool OknaImportuZestawow::ZapytajTakNie(const QString &pytanie)
{
    return DialogService::ZapytajTakNie(pytanie, 1);
}

void OknaImportuZestawow::Komunikat(const QString &tekst)
{
    DialogService::information(rodzic_, tekst);
}

bool OknaImportuZestawow::NowySwiadczeniodawca(const QString &pieczatka, const QString &regon,
                                               const QString &kodMiejsca)
{
    // Returns the editor's own result for the given stamp, REGON and place code.
    return FormSwiadczeniodawcaDodaj->DodajZDanymi(pieczatka, regon, kodMiejsca);
}

bool OknaImportuZestawow::NowyLekarz(const QString &nazwisko, const QString &imiona, const QString &pesel,
                                     const QString &numerPWZ, bool ukryjSwiadczeniodawce)
{
    return FormLekarzDodaj->DodajZDanymi(nazwisko, imiona, pesel, numerPWZ, ukryjSwiadczeniodawce);
}

bool OknaImportuZestawow::Podsumowanie(const ImportPul::Podsumowanie &p, QList<int> &zaznaczone)
{
    const std::optional<QSet<int>> wybrane = FormPodsumowanieW->Wybierz(p);
    // A cancelled summary returns false and leaves zaznaczone untouched.
    if (!wybrane)
        return false;
    zaznaczone.clear();
    // The result follows the order of p.linie and keeps only line numbers present in the summary,
    // so stray numbers from the dialog are dropped.
    for (const ImportPul::Podsumowanie::Linia &l : p.linie)
        if (wybrane->contains(l.nr))
            zaznaczone << l.nr;
    return true;
}
