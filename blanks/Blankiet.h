#pragma once

#include "blanks/DrukPrzelewu.h"
#include "blanks/OpcjeDrukuBlankietow.h"
#include "blanks/PrzelewDane.h"
#include "data/DaneRecepty.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <QString>

class QPainter;

// One item of a blank-form page as a renderer draws it: the job record, the item, the slip
// colours, the blank layout options and the drawing switches and footer lines the print run
// copies in before every page.
class _Blankiet
{
public:
    QColor KolorTla = QColor(252, 200, 183);
    QColor KolorTekstu = Qt::black;
    QColor KolorRamek = QColor(255, 0, 0);
    _PrzelewDane przelew;
    _DaneRecepty recepta;
    OpcjeDrukuBlankietow Opcje;
    bool Ramka = false;
    bool DrukujOddzial = false;
    bool DrukujNumerPWZ = false;
    bool RysujLinie = true;
    bool PogrubioneLinie = false;
    bool LiniePodzialu = false;
    bool CentrujSwiadcz = false;
    int Skala = 0; // the barcode scale setting, in percent
    QString Stopka1;
    QString Stopka2;

    void UstawPrzelew(const _PrzelewDane &dane) { przelew = dane; }
    void UstawKolorTla(const QColor &kolor) { KolorTla = kolor; }
    void UstawKolorTekstu(const QColor &kolor) { KolorTekstu = kolor; }
    void UstawKolorRamek(const QColor &kolor) { KolorRamek = kolor; }

    // Draws the item in device pixels: nothing for an empty slot, a booklet cover, or a blank
    // prescription form, with the layout options in Opcje. x is the left edge of the
    // page's slot 0, y the blank's top, yCut the boundary between the sheet's two rows, slot the
    // blank's column (0 to 2), dpi the horizontal resolution the page is laid out for, barScale
    // the printer's pixels per inch divided by the screen's, widthPx the blank's width (0: RecSzer).
    void RysujBlankietRecepty(QPainter &p, double x, double y, double yCut, int slot, int dpi, double barScale,
                              int widthPx);

    // Payment slips on an A4 portrait page in device pixels of dpi; skala is the printer's pixels
    // per inch over the screen's in whole numbers. The bank or cash slip in full colour, with the
    // receipt stub at the page bottom when zOdcinkiem; the same slip as its text layer only; the
    // social-insurance slip. pierwsza chooses the upper copy. Each returns 1.
    int RysujPrzelewZPokwitowaniem(QPainter &p, bool pierwsza, bool zOdcinkiem, int dpi, double skala) const;
    int RysujPrzelew(QPainter &p, bool pierwsza, bool zOdcinkiem, int dpi, double skala) const;
    int RysujPrzelewZUS(QPainter &p, bool pierwsza, int dpi, double skala) const;
    // What the slips take from the blank.
    WygladPrzelewu Wyglad() const;
    // The helpers of RysowanieBlankietu under the blank's own names.
    static void PiszWKratkach(QPainter &p, int x, int y, double kratka, int start, int ile, const QString &tekst,
                              bool calosc);
    static int PiszObrocony(QPainter &p, const QString &tekst, int x, int y, int kat, double skala);
    static void RysujLiniePoziome(QPainter &p, int x1, int y1, int x2, int y2);

    // The stamp text (DANE_SW_RTF) laid out at the rectangle's width without side margins, its
    // first page drawn into the rectangle; an empty or unreadable text draws nothing. Its 8-bit
    // characters read as Central European whatever charset its fonts name.
    void RysujBlokSwiadczeniodawcyRTF(QPainter &p, const QRect &prostokat) const;

private:
    struct Miary;
    void RysujOkladke(QPainter &p, const Miary &m) const;
    void RysujLinieGorne(QPainter &p, const Miary &m) const;
    void RysujKolumneOddzialu(QPainter &p, const Miary &m) const;
    void RysujSwiadczeniodawce(QPainter &p, const Miary &m) const;
    void RysujLinieDolne(QPainter &p, const Miary &m) const;
    void RysujPacjenta(QPainter &p, const Miary &m) const;
    void RysujLekarza(QPainter &p, const Miary &m) const;
    int RysujStopke(QPainter &p, const Miary &m) const;
    void RysujKody(QPainter &p, const Miary &m, int gornaStopki) const;
};

// Gives every cover of the list still without a total of booklets the total liczba; -1 changes
// nothing.
void PrzypiszDoOznaczonych(QList<_DaneRecepty> &pozycje, int liczba);
