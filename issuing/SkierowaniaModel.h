#pragma once

#include "issuing/SiatkaEDokumentowModel.h"

#include <QDate>

// A row of the e-referral grid, as the prescription window reads it.
struct WierszSiatkiSkierowan {
    int ider = -1;
    QDate data;
    QString dzien; // the relative day
    QString tytul;
    QString kod;
    QString nfz;
    QString status;
    bool niepewny = false;        // unsent, its last send may have been taken
    bool wInnymProgramie = false; // a live run of another program sends or cancels it now
    bool niesprawdzony = false;   // of those, one whose run cannot be tested
    QString numery;               // of such a row: the documents it went out as
    QString pin;
    QString klucz;
    QDate dataAnulowania;
};

// The e-referral grid of the prescription window: five shown columns of rich text
// (RichTextDelegate) and the hidden date (5), key (6) and cancellation date (7). Column 0
// carries the referral's ider under RolaId. Every stored value is escaped before it joins the
// markup.
class SkierowaniaModel final : public WierszeEDokumentow<WierszSiatkiSkierowan>
{
    Q_OBJECT

public:
    enum Kolumna {
        KolumnaData,
        KolumnaNazwa,
        KolumnaRefundacja,
        KolumnaStatus,
        KolumnaPin,
        KolumnaDataUkryta,
        KolumnaKlucz,
        KolumnaDataAnulowania,
        LiczbaKolumn
    };
    static constexpr int LiczbaWidocznych = KolumnaDataUkryta;

    using Wiersz = WierszSiatkiSkierowan;

    explicit SkierowaniaModel(QObject *parent = nullptr);

    static QString Komorka(const Wiersz &wiersz, int kolumna);

private:
    QString TekstKomorki(int wiersz, int kolumna) const override { return Komorka(WierszNr(wiersz), kolumna); }
    QString KluczWiersza(int wiersz) const override { return WierszNr(wiersz).klucz; }
};
