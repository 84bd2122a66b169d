/*
 * Draws barcode blocks. Each public entry turns its text into bar and space runs, then RysujBlok
 * picks a whole-pixel module, places the symbol by the bar item's alignment and margin, fills the
 * runs with RysujPasy and hangs the caption under the bars through RysujElementZestawu. The two
 * symbologies differ only in where the runs come from and in the module factor.
 */
#include "printouts/KodKreskowy.h"

#include "platform/Kod128.h"
#include "platform/Kod2z5.h"
#include "printouts/RysowanieElementow.h"

#include <QPainter>

#include <cmath>
#include <numeric>
#include <vector>

namespace {

void RysujBlok(QPainter &p, double X, double Y, double W, const _ReceptaParamItem &pasy, const _ReceptaParamItem &opis,
               double K, const std::vector<int> &przebiegi, double czynnik, const QString &podpis)
{
    // A module that truncates to 0 would make the symbol vanish on a coarse device.
    const int modul = std::max(1, static_cast<int>(std::trunc(K * czynnik)));
    // The symbol's width is the sum of all runs times the module; for example, runs summing to 90
    // at module 2 give 180 px.
    const double bw = std::accumulate(przebiegi.begin(), przebiegi.end(), 0) * modul;

    double x = 0;
    // Align 2 puts the right edge MarginX·K inside X+W, Align 1 centres the symbol in W, and any
    // other value measures MarginX·K from X.
    if (pasy.Align == 2) {
        x = std::trunc(X + W - (pasy.MarginX * K + bw));
    } else if (pasy.Align == 1) {
        x = std::trunc(X + W * 0.5 - bw * 0.5);
    } else {
        x = std::trunc(X + pasy.MarginX * K);
    }
    const double hb = pasy.Height * K;
    // MarginY and Height count upward from Y: the bars end MarginY·K above it, and the caption
    // starts at their bottom edge, yt+hb.
    const double yt = Y - (pasy.MarginY * K + hb);

    const int lewa = static_cast<int>(x);
    const int gora = static_cast<int>(std::trunc(yt));
    const int wysokosc = static_cast<int>(std::trunc(hb));
    RysujPasy(p, przebiegi, lewa, gora, wysokosc, modul, KolorGdiPlus(pasy.FontColor));
    RysujElementZestawu(p, x, yt + hb, bw, true, opis, K, podpis, false);
}

} // namespace

int RysujPasy(QPainter &p, const std::vector<int> &przebiegi, int lewa, int gora, int wysokosc, int modul,
              const QColor &kolor)
{
    int pozycja = lewa;
    for (size_t i = 0; i < przebiegi.size(); ++i) {
        const int szerokosc = przebiegi[i] * modul;
        // Even indices are bars in kolor; odd ones are spaces painted white.
        p.fillRect(QRect(pozycja, gora, szerokosc, wysokosc), i % 2 ? QColor(Qt::white) : kolor);
        pozycja += szerokosc;
    }
    return pozycja - lewa;
}

void RysujKodKreskowy(QPainter &p, double X, double Y, double W, const _ReceptaParamItem &pasy,
                      const _ReceptaParamItem &opis, double K, const QString &dane, const QString &podpis)
{
    RysujBlok(p, X, Y, W, pasy, opis, K, Kod128::Przebiegi(dane), 0.3, podpis);
}

void RysujKodKreskowy2z5(QPainter &p, double X, double Y, double W, const _ReceptaParamItem &pasy,
                         const _ReceptaParamItem &opis, double K, const QString &dane, const QString &podpis)
{
    RysujBlok(p, X, Y, W, pasy, opis, K, Kod2z5::Przebiegi(dane), 0.5, podpis);
}
