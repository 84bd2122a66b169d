#pragma once

#include <QColor>
#include <QString>

class QPainter;

// Small drawing operations of the blank renderer, in device pixels.
namespace RysowanieBlankietu {

// Whole millimetres to device pixels of the given resolution: n x dpi x 5 / 127, rounded as an
// integer multiply-divide rounds.
int Mm(int n, int dpi);

// The text in a mini-HTML colour wrapper: <FONT color="#RRGGBB">text</FONT>.
QString TekstHTMLWKolorze(const QString &tekst, const QColor &kolor);

// A black dashed line of the given width.
void RysujLiniePrzerywana(QPainter &p, int x1, int y1, int x2, int y2, int szerokosc);

// The picture fitted into the rectangle: with zachowajProporcje it keeps its aspect ratio, at the
// top, centred across when the height limits it. False (nothing drawn) for an empty path, an
// unreadable file or a picture of one pixel or less across or down.
bool RysujObrazWProstokacie(QPainter &p, const QString &sciezka, int lewo, int gora, double szerokosc, double wysokosc,
                            bool zachowajProporcje);

// The digits followed by their check digit (weights 7, 9, 1, 3 repeating).
QString DopiszCyfreKontrolna(const QString &cyfry);

// Interleaved 2 of 5 with whole-pixel modules and wide bars twice the narrow ones, no check digit
// added and no text: the width it covers, and the bars drawn rightwards from lewo and downwards
// from gora, black on white (the spaces painted too, over whatever lies below). Content with
// anything but digits draws nothing (width 0).
int SzerokoscKodu(const QString &dane, int modul);
void RysujKod(QPainter &p, const QString &dane, int modul, int lewo, int gora, int wysokosc);

// Text with its top-left corner at (x, y), as the layouts place texts.
void Pisz(QPainter &p, int x, int y, const QString &tekst);
// The height of a line of the painter's font.
int WysokoscTekstu(const QPainter &p);

// One character a box of width kratka from box start (1-based) for at most ile boxes, each a
// quarter box in; with calosc the whole text from the first quarter box.
void PiszWKratkach(QPainter &p, int x, int y, double kratka, int start, int ile, const QString &tekst, bool calosc);
// The text turned kat degrees counter-clockwise about its top-left corner (x, y), in a Tahoma
// cell of trunc(12 skala) by trunc(6 skala) pixels; the painter is left as it was.
int PiszObrocony(QPainter &p, const QString &tekst, int x, int y, int kat, double skala);
// Lines from (x1, y1) to (x2, y1) and from (x1, y2) to (x2, y2) with the painter's pen.
void RysujLiniePoziome(QPainter &p, int x1, int y1, int x2, int y2);

} // namespace RysowanieBlankietu
