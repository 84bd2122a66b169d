#pragma once

#include <QDate>
#include <QPointF>
#include <QString>

class QPainter;
struct _LekInfo;
struct _ReceptaWystawcaInfo;
struct _ReceptyWymiary;

// What the prescription forms and information sheets share: placement of a form on the page,
// the frame modes and the date rule.

// Where one form is drawn on the page. Sizes and offsets in device pixels; alignment 0 left/top,
// 1 centre, 2 right/bottom; slot 1..3.
struct PolozenieSlotu {
    double szerokoscStrony = 0;
    double wysokoscStrony = 0;
    double pikseliNaMm = 0;
    double zoom = 1.0;
    int alignH = 0;
    int alignV = 0;
    double offsetX = 0;
    double offsetY = 0;
    int slot = 1;
};

// One paper prescription: frame mode 0 none, 1 frame, 2 corner crosses; drukowanie is true only
// in a print run.
struct RysunekRecepty : PolozenieSlotu {
    int przekaz = 0;
    int trybRamki = 0;
    bool kodPesel = false;
    bool drukowanie = false;
};

// One information sheet of a group of gEReceptyLista. pelnyKod prints an e-prescription's access
// code beyond its fourth character; pokazPesel prints an e-referral's PESEL line.
struct RysunekInformacji : PolozenieSlotu {
    int grupa = 0;
    int naStronie = 1;
    int ramka = 0;
    bool pelnyKod = false;
    bool pokazPesel = false;
};

// The form's top-left corner: aligned on the page, scaled by the zoom, moved by cMargX/cMargY and
// by the slot's offset; whole pixels.
QPointF PoczatekFormularza(const _ReceptyWymiary &wymiary, const PolozenieSlotu &polozenie);
// Frame mode 1: the outline, skrot pixels short on the right and at the bottom; mode 2: crosses
// of arm ramie at the corners, the left ones only in slot 1; other modes: nothing. 1-pixel pen.
void RysujRamkeFormularza(QPainter &p, double X, double Y, double Wf, double Hf, int tryb, int slot, double ramie,
                          int skrot);
// LekarzImie, a blank, LekarzaNaz; untrimmed.
QString ImieNazwiskoLekarza(const _ReceptaWystawcaInfo &profil);
// A date that is really set: valid and after 9 January 1900 (numbered blanks carry none).
bool PrawdziwaData(const QDate &data);
// "Data realizacji „od dnia”:"
QString PodpisDatyRealizacji();
// The drug's name line: the name with „nie zamieniać” and „Cito”; empty for a compounded drug.
QString NazwaLeku(const _LekInfo &lek);
// The compounding text, with an empty line and an indented „Cito” when urgent.
QString TrescReceptury(const _LekInfo &lek);
// "(<package> w op) x <count> <unit>", trimmed.
QString IloscLeku(const _LekInfo &lek);
