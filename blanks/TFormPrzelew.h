#pragma once

#include "blanks/MetrykiDrukarki.h"
#include "blanks/OpcjeDrukuBlankietow.h"
#include "blanks/PrzelewDane.h"
#include "data/DaneRecepty.h"
#include "platform/OknoNaZadanie.h"
#include "printouts/ZrodloStron.h"

#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;
class _Blankiet;

// One line of a receipt page: its text and the numbers of its text and paragraph styles.
struct LiniaPokwitowania {
    QString tekst;
    int styl = 0;
    int akapit = 0;
};

// The page source of one blank-form print-out: the run fills the page items and the drawing
// switches, PrzygotujWydruk lays the pages out for the program's printer and shows them in the
// shared preview. Every page is drawn by RysujStrone, for the preview, the printer and PDF alike.
class TFormPrzelew
{
public:
    TFormPrzelew() = default;
    TFormPrzelew(const TFormPrzelew &) = delete;
    TFormPrzelew &operator=(const TFormPrzelew &) = delete;

    _PrzelewDane Dane;
    QList<_DaneRecepty> Pozycje; // covers, blanks and empty slots in print order
    OpcjeDrukuBlankietow Opcje;  // the blank layout options of the run, copied in by the print run
    bool Ramka = false;
    bool DrukujOddzial = false;
    bool DrukujNumerPWZ = false;
    int TrybStosu = 0; // 0 not stacked, 1 stacked and aligned to booklets, 2 stacked
    bool RysujLinie = true;
    bool PogrubioneLinie = false;
    bool LiniePodzialu = false;
    bool CentrujSwiadcz = false;
    int Skala = 0; // the barcode scale setting, in percent
    int ReceptNaKartce = 1;
    QString Stopka1;
    QString Stopka2;
    int PozycjiWBloczku = 0; // items of a booklet: blanks plus covers
    MetrykiDrukarki Metryki;
    QPageLayout UkladStrony; // the printer's paper and orientation the pages are laid out for
    int ReceptNaStronie = 1;
    int LiczbaStron = 0; // pages of blanks
    // The text pages after them: the receipts, or the slip page's addressee cell.
    QList<QList<LiniaPokwitowania>> StronyTekstu;
    // Set by the print run while its preview shows: a print job asked for is dropped when the first
    // gives false, refused when the second fails, and the third learns its pages and whether the
    // printer took it (ZrodloStron).
    std::function<bool()> ZgodaNaWydruk;
    std::function<Rezultat<>()> PrzedWydrukiem;
    std::function<void(const QList<int> &strony, bool przyjety)> PoWydruku;

    void UstawDane(_PrzelewDane dane) { Dane = std::move(dane); }

    // Lays the items out receptNaStronie (1, 3 or 6) a page on the program's printer, with the
    // receipt pages at the end when asked, and shows them in the preview. True when the user
    // printed from it; false without showing anything when there is no page.
    bool PrzygotujWydruk(int receptNaStronie, bool pokwitowania);

    // The payment-slip page of Dane on the program's printer, shown in the preview at its first
    // page: the addressee's lines beside the slip with the receipt stub.
    void PokazPrzelew();

    // Blank pages and text pages.
    int LiczbaStronWydruku() const { return LiczbaStron + int(StronyTekstu.size()); }
    // Page strona (from 1) into the sheet prostokat of the painter, laid out at the resolution of the
    // painter's device.
    void RysujStrone(QPainter &p, int strona, const QRectF &prostokat) const;
    // The blanks of page PageNo, or the payment slips of every page, the painter's origin at the
    // printable area's corner.
    void RVPrint1PagePrepaint(QPainter &p, int PageNo) const;
    // The pages as the shared preview shows and prints them.
    const ZrodloStron &Strony() const { return m_strony; }

    // Pages of blanks for n items, P a page, by stacking mode; mode 1 fills whole sheets of booklets
    // of K items.
    static int LiczbaStronBlankietow(int n, int P, int trybStosu, int K, int receptNaKartce);
    // The item in sheet position s (0 to P - 1) of page p of N.
    static int IndeksPozycji(int p, int s, int P, int trybStosu, int N);

    // Shows the laid-out pages in the preview and tells whether the user printed; unset: nothing
    // is shown. Slip pages (Dane of kind 1 or 2) are shown the same way.
    static std::function<bool(TFormPrzelew &)> Podglad;
    // The screen's pixels per inch, the barcodes' scale reference.
    static std::function<double()> DpiEkranu;

private:
    class StronyWydruku final : public ZrodloStron
    {
    public:
        explicit StronyWydruku(const TFormPrzelew &f)
            : m_f(f)
        {}
        int LiczbaStron() const override { return m_f.LiczbaStronWydruku(); }
        QPageLayout UkladStrony() const override { return m_f.UkladStrony; }
        void RysujStrone(QPainter &p, int strona, const QRectF &prostokat) const override
        {
            m_f.RysujStrone(p, strona, prostokat);
        }
        bool ZgodaNaWydruk() const override { return !m_f.ZgodaNaWydruk || m_f.ZgodaNaWydruk(); }
        Rezultat<> PrzedWydrukiem() const override { return m_f.PrzedWydrukiem ? m_f.PrzedWydrukiem() : Rezultat<>(); }
        void PoWydruku(const QList<int> &strony, bool przyjety) const override
        {
            if (m_f.PoWydruku)
                m_f.PoWydruku(strony, przyjety);
        }

    private:
        const TFormPrzelew &m_f;
    };

    QList<LiniaPokwitowania> Pokwitowanie(int i) const;
    void Prepaint(QPainter &p, int PageNo, const MetrykiDrukarki &m) const;
    void RysujTekst(QPainter &p, const QList<LiniaPokwitowania> &linie, const MetrykiDrukarki &m) const;
    void OdczytajDrukarke();
    void RysujPrzelewy(QPainter &p, _Blankiet &b, const MetrykiDrukarki &m) const;

    StronyWydruku m_strony{*this};
};

// A copy of item i; past the end of a non-empty list an empty slot.
_DaneRecepty ZestawNaPozycji(const QList<_DaneRecepty> &lista, int i);

extern OknoNaZadanie<TFormPrzelew> FormPrzelew;
