/*
 * Writes a claim as Name=Value text in UTF-8 and reads it back. The text holds the kind, the row
 * count, whether the sender had not started, the patient, and five keys per row. When a result is
 * attached, it also holds the sender's status, package key, code and number, plus three document
 * values per row. Czytaj refuses a text whose kind or count is missing or out of range, or any row
 * whose id, read mark or claimed mark is missing.
 */
#include "edocs/TrescZajecia.h"

#include "common/NameValueList.h"
#include "common/PlikiWymiany.h"

namespace {

namespace K = PlikiWymiany::Zajecie;
namespace W = PlikiWymiany::Wynik;

// The key of row i (0-based).
QString pole(int i, QLatin1String nazwa)
{
    // Row 0 is stored under key number 1, so the keys run 1 through the row count.
    return K::klucz(i + 1, nazwa);
}

} // namespace

const QString TrescZajecia::kNieZapisWysylki = QStringLiteral("Plik nie jest zapisem wysyłki programu Kardelo.");
const QString TrescZajecia::kUrwane = QStringLiteral("Zapis urywa się - brakuje danych dokumentu nr %1.");

QByteArray TrescZajecia::Tekst() const
{
    NameValueList d;
    d.append(K::Rodzaj, QString::number(int(rodzaj)));
    d.append(K::Liczba, QString::number(wiersze.size()));
    if (przedNadawca)
        d.append(K::NicNieWyslano, K::Tak);
    d.append(K::Pacjent, pacjent);
    for (int i = 0; i < wiersze.size(); ++i) {
        d.append(pole(i, K::ider), QString::number(wiersze[i].zajety.ider));
        d.append(pole(i, K::odczytana), wiersze[i].zajety.odczytana);
        d.append(pole(i, K::zajeta), wiersze[i].zajety.zajeta);
        d.append(pole(i, K::opis), wiersze[i].opis);
        // Rows not reported are written with an empty value, so every row carries all five keys.
        d.append(pole(i, K::zgloszony), zgloszone.contains(i) ? K::Tak : QString());
    }
    if (wynik) {
        d.append(K::Wynik, K::Tak);
        d.append(W::Status, wynik->Status);
        d.append(W::KluczPakietuRecept, wynik->KluczPakietuRecept);
        d.append(W::KodPakietuRecept, wynik->KodPakietuRecept);
        d.append(W::DocumentNumer, wynik->DocumentNumer);
        // One triple is written per row even when the result lists fewer documents: value(i) past
        // the list's end gives an empty document.
        for (int i = 0; i < wiersze.size(); ++i) {
            const WymianaZNadawca::WynikDokumentu &dok = wynik->Dokumenty.value(i);
            d.append(pole(i, W::NumerRecepty), dok.NumerRecepty);
            d.append(pole(i, W::NumerReceptyWPakiecie), dok.NumerReceptyWPakiecie);
            d.append(pole(i, W::KluczRecepty), dok.KluczRecepty);
        }
    }
    return d.text().toUtf8();
}

Rezultat<TrescZajecia> TrescZajecia::Czytaj(const QByteArray &tresc)
{
    const NameValueList d(QString::fromUtf8(tresc));
    bool ok = false;
    const int rodzaj = d.value(K::Rodzaj).toInt(&ok);
    bool okLiczba = false;
    const int liczba = d.value(K::Liczba).toInt(&okLiczba);
    // The kind must lie between 0 and AnulowanieSkierowania as numbers, and the count between 1
    // and kMaksWierszy. For example, Liczba=0 or Liczba=101 is refused as kNieZapisWysylki.
    if (!ok || !okLiczba || rodzaj < 0 || rodzaj > int(NiepewneWysylkiWBazie::Zajecie::AnulowanieSkierowania)
        || liczba < 1 || liczba > kMaksWierszy)
        return Rezultat<TrescZajecia>::Blad(kNieZapisWysylki);
    TrescZajecia z;
    z.rodzaj = NiepewneWysylkiWBazie::Zajecie(rodzaj);
    z.przedNadawca = d.value(K::NicNieWyslano) == K::Tak;
    z.pacjent = d.value(K::Pacjent);
    for (int i = 0; i < liczba; ++i) {
        // Every row whole: a row cut away would read as row 0 with no claim.
        bool okId = false;
        const int ider = d.value(pole(i, K::ider)).toInt(&okId);
        // The read mark may be empty but must be present; the claimed mark must be non-empty and
        // the id at least 1. A failure at index 2 is reported as document nr 3.
        if (!okId || ider < 1 || !d.contains(pole(i, K::odczytana)) || d.value(pole(i, K::zajeta)).isEmpty())
            return Rezultat<TrescZajecia>::Blad(kUrwane.arg(i + 1));
        z.wiersze.append(
            {{ider, d.value(pole(i, K::odczytana)), d.value(pole(i, K::zajeta))}, d.value(pole(i, K::opis))});
        if (d.value(pole(i, K::zgloszony)) == K::Tak)
            z.zgloszone << i;
    }
    if (d.value(K::Wynik) == K::Tak) {
        WymianaZNadawca::Wynik w;
        w.Status = d.value(W::Status);
        w.KluczPakietuRecept = d.value(W::KluczPakietuRecept);
        w.KodPakietuRecept = d.value(W::KodPakietuRecept);
        w.DocumentNumer = d.value(W::DocumentNumer);
        // Dokumenty gets exactly one entry per row, and missing keys read empty.
        for (int i = 0; i < liczba; ++i)
            w.Dokumenty.append({d.value(pole(i, W::NumerRecepty)),
                                d.value(pole(i, W::NumerReceptyWPakiecie)),
                                d.value(pole(i, W::KluczRecepty))});
        z.wynik = w;
    }
    return z;
}
