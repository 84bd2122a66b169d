#pragma once

#include "blanks/PrzelewDane.h"

#include <QColor>
#include <QString>
#include <QStringList>

class QPainter;

// What a slip takes from its blank: the transfer and the blank's three colours.
struct WygladPrzelewu {
    const _PrzelewDane &przelew;
    QColor KolorTla;
    QColor KolorTekstu;
    QColor KolorRamek;
};

// Draws one payment slip of a page item on an A4 portrait page: the bank or cash slip (full colour
// or its text layer, optionally with the receipt stub) and the social-insurance slip. Lengths are
// whole millimetres turned into device pixels of dpi; boxes and rows are real pixel lengths.
class DrukPrzelewu
{
public:
    DrukPrzelewu(const WygladPrzelewu &blankiet, QPainter &p, int dpi, double skala);

    void Bankowy(bool pierwsza, bool zOdcinkiem, bool tylkoTekst);
    void ZUS(bool pierwsza);

private:
    int M(int mm) const;
    double Kx(double j) const; // left edge of box j of the field block
    double Gora(int wiersz) const;
    void Polozenie(bool pierwsza, bool zOdcinkiem);
    void Czcionka(int punkty, const QString &rodzina = QStringLiteral("Tahoma"));
    void Pioro(const QColor &kolor, double szerokosc, Qt::PenStyle styl = Qt::SolidLine);
    void Tlo(bool biale);
    int Wysokosc(const QString &tekst) const;
    void Prostokat(double x1, double y1, double x2, double y2, const QColor &wypelnienie, const QColor &obrys,
                   double pioro);
    void Prowadnice(bool zOdcinkiem);
    void PoleBlokowe();
    void Kody(const QString &pierwsza, const QString &druga);
    void Narozniki(double pioro);
    void Dol(bool tylkoTekst);
    void Krzyzyk(double gora);
    void Etykieta(double x, double y, const QString &tekst);
    void WierszBankowy(int k, bool tylkoTekst);
    void Odcinek(bool tylkoTekst);
    void WierszZUS(int k);
    void Legenda(double x, double y, const QStringList &linie);

    const WygladPrzelewu b;
    QPainter &p;
    int dpi;
    double skala;
    double kratka = 0;
    double skok = 0;     // distance between row tops
    double wysokosc = 0; // height of a row of boxes
    int X0 = 0;
    int Y0 = 0;
};
