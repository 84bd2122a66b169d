#pragma once

#include "issuing/SiatkaEDokumentowModel.h"

#include <QDate>

// A row of the e-prescription grid, as the prescription window reads it.
struct WierszSiatkiERecept {
    int ider = -1;
    QDate data;
    bool pierwszyZDnia = false; // the first row of its date shows the date, the others "-"
    QString dzien;              // the relative day
    QString typ;
    QString rodzaj;
    QString liczba;
    QString nazwa;
    QString dawka;
    QString odplatnosc;
    QString uprawnienie; // the short code under the refund level
    QString status;
    bool niepewny = false;        // unsent, its last send may have been taken
    bool wInnymProgramie = false; // a live run of another program sends or cancels it now
    bool niesprawdzony = false;   // of those, one whose run cannot be tested
    QString numery;               // of such a row: the documents it went out as
    QString pin;
    QString kluczPakiet;
};

// The e-prescription grid of the prescription window: eight shown columns of rich text
// (RichTextDelegate), the hidden date (8) and the package key (9). Column 0 carries the line's
// ider under RolaId. Every stored value is escaped before it joins the markup.
class EReceptyModel final : public WierszeEDokumentow<WierszSiatkiERecept>
{
    Q_OBJECT

public:
    enum Kolumna {
        KolumnaData,
        KolumnaTyp,
        KolumnaRodzaj,
        KolumnaOpakowania,
        KolumnaNazwa,
        KolumnaRefundacja,
        KolumnaStatus,
        KolumnaPin,
        KolumnaDataUkryta,
        KolumnaKluczPakietu,
        LiczbaKolumn
    };
    static constexpr int LiczbaWidocznych = KolumnaDataUkryta;

    using Wiersz = WierszSiatkiERecept;

    explicit EReceptyModel(QObject *parent = nullptr);

    static QString Komorka(const Wiersz &wiersz, int kolumna);

private:
    QString TekstKomorki(int wiersz, int kolumna) const override { return Komorka(WierszNr(wiersz), kolumna); }
    QString KluczWiersza(int wiersz) const override { return WierszNr(wiersz).kluczPakiet; }
};
