/*
 * Makes the file entry in the printer list copy the job's finished PDF to a path the user picks.
 * The file dialog starts in the folder remembered for PDFs.
 */
#include "platform/DrukDoPliku.h"

#include "common/AtomicFile.h"
#include "common/OdczytPliku.h"
#include "common/ZPowodem.h"
#include "platform/FolderyPlikow.h"
#include "platform/ZadanieDruku.h"

const QString DrukDoPliku::kNazwa = QStringLiteral("Drukuj do pliku PDF");

std::function<QString(const QString &)> DrukDoPliku::WybierzPlik;

UstawieniaDrukarki DrukDoPliku::Ustawienia()
{
    UstawieniaDrukarki u;
    u.nazwa = kNazwa;
    u.rozdzielczosc = 600;
    return u;
}

QStringList DrukDoPliku::Papiery()
{
    return {QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A5")};
}

Rezultat<> DrukDoPliku::Drukuj(const ZadanieDruku &zadanie)
{
    // With no chooser installed the path stays empty, and the job is refused just like a cancel.
    const QString plik = WybierzPlik ? WybierzPlik(FolderyPlikow::Startowy(FolderyPlikow::Rodzaj::Pdf)) : QString();
    if (plik.isEmpty()) {
        return Rezultat<>::Blad(QStringLiteral("nie wybrano pliku PDF"));
    }
    const Rezultat<QByteArray> strony = OdczytPliku::Czytaj(zadanie.plikPdf);
    if (!strony) {
        return Rezultat<>::Blad(ZPowodem(QStringLiteral("nie można przygotować stron wydruku"), strony.blad()));
    }
    // A failed write returns AtomicFile's result unchanged. The folder is remembered only after a
    // successful write.
    if (Rezultat<> zapis = AtomicFile::write(plik, *strony, AtomicFile::Mode::Private); !zapis) {
        return zapis;
    }
    FolderyPlikow::Zapamietaj(FolderyPlikow::Rodzaj::Pdf, plik);
    return {};
}
