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
    TFormSwiadczeniodawcaDodaj *edytor = FormSwiadczeniodawcaDodaj;
    edytor->Przygotuj(-1);
    edytor->UstawRTF(nullptr, pieczatka, false);
    edytor->UstawRegon(regon);
    edytor->UstawKodMiejsca(kodMiejsca);
    return edytor->exec() == QDialog::Accepted;
}

bool OknaImportuZestawow::NowyLekarz(const QString &nazwisko, const QString &imiona, const QString &pesel,
                                     const QString &numerPWZ, bool ukryjSwiadczeniodawce)
{
    TFormLekarzDodaj *edytor = FormLekarzDodaj;
    edytor->UstawDane(nazwisko, imiona, pesel, numerPWZ);
    edytor->Przygotuj(-1, ukryjSwiadczeniodawce);
    return edytor->exec() == QDialog::Accepted;
}

bool OknaImportuZestawow::Podsumowanie(const ImportPul::Podsumowanie &p, QList<int> &zaznaczone)
{
    TFormPodsumowanieW *okno = FormPodsumowanieW;
    okno->UstawNaglowek(p.nazwa, p.regon, p.liczbaBloczkow, p.liczbaRecept);
    okno->DodajBloczek(QString(), 0, 0, true, QString());
    for (const ImportPul::Podsumowanie::Linia &l : p.linie)
        okno->DodajBloczek(l.zakres, l.nr, l.liczba, false, l.opis);
    if (okno->exec() != QDialog::Accepted)
        return false;
    zaznaczone.clear();
    for (const ImportPul::Podsumowanie::Linia &l : p.linie)
        if (okno->CzyZaznaczony(l.nr))
            zaznaczone << l.nr;
    return true;
}
