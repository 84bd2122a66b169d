#pragma once

#include "data/PacjentInfo.h"
#include "data/ReceptaWystawcaInfo.h"

#include <QDate>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>

class TFormCreateWydruk;

// One input of a document kind as the generator creates it.
struct PoleRaportu {
    enum class Rodzaj { Edycja, Memo, Lista, Data, Etykieta };
    Rodzaj rodzaj = Rodzaj::Edycja;
    QString klucz; // the input's name; empty for a label
    QString podpis;
    bool podpisZLewej = false;
    int kolumna = 0; // the label column L of a left caption
    int szerokosc = 500;
    int wysokosc = 0; // memos
    QString domyslny;
    QStringList pozycje;          // drop-down lists
    bool pierwszaPozycja = false; // the first item chosen at first
    QDate data;                   // date pickers
    QString typSlownika;          // empty: no dictionary button
    QString podpisSlownika;
    bool bezCelu = false; // the pick writes nothing into the input
    QString nazwaPrzycisku;
    bool ukryte = false;
    bool pogrubiona = false; // labels
    int odstepPrzed = 0;
    int odstepPo = 0;
};

// One caption/value line of a document.
struct LiniaRaportu {
    QString podpis;
    QString wartosc;
    bool pogrubiony = false;
    bool ponizej = false;
    bool operator==(const LiniaRaportu &) const = default;
};

// The logic of the medical document generator: the ten kinds as tables of inputs and lines, the
// row layout of the inputs, the dictionary buttons' lists and the generation of a document in the
// builder.
class RaportGen
{
public:
    using Pola = std::function<QString(const QString &klucz)>;

    // Heights of the controls the view makes, in its pixels.
    struct Wysokosci {
        int edycja = 21;
        int lista = 21;
        int data = 21;
        int etykieta = 13;
        int ph = 13; // the text "ph" in a label's font
    };
    // Where one input goes: its caption, the input and its dictionary button (empty rectangles
    // when there is none).
    struct Miejsce {
        QRect etykieta;
        bool etykietaZPrawej = false; // right-justified in its column
        QRect pole;
        QRect przycisk;
    };

    static constexpr int kMargines = 20;
    static constexpr int kOdstep = 2;
    static constexpr int kSzerokoscPola = 500;
    static const QSize kPrzycisk;

    _ReceptaWystawcaInfo Profil;
    _PacjentInfo Pacjent;
    int Rodzaj = 0;
    int PozycjaY = 25;
    int Margines = kMargines;
    int Odstep = kOdstep;
    int SzerokoscPola = kSzerokoscPola;
    QStringList PodpisySlownikow;
    QStringList KluczeSlownikow;

    // Starts a kind: the rows from the top, no dictionary buttons.
    void UstawRodzajDokumentu(int rodzaj);
    // The window caption and the inputs of the kind (none outside 1 to 10), today from the clock.
    static QString PodpisOkna(int rodzaj);
    QList<PoleRaportu> PolaRodzaju(int rodzaj) const;
    // Places the input in the next row and moves PozycjaY under it; a dictionary button joins the
    // lists and gets its number (from 1) in *numer.
    Miejsce Rozmiesc(const PoleRaportu &pole, const Wysokosci &wysokosci, int *numer = nullptr);
    // The lines the kind writes, from the inputs' texts.
    static QList<LiniaRaportu> LinieRodzaju(int rodzaj, const Pola &tekst);
    static QString PodpisKonca(int rodzaj);
    // The window on activation: PozycjaY and four panel heights high, at most the work area's
    // height, centred in it vertically; left and width kept.
    QRect Okno(const QRect &okno, int wysokoscPanelu, const QRect &obszar) const;
    // Composes the document from the inputs' texts and hands it to the builder's preview.
    void Generuj(TFormCreateWydruk &budowniczy, const Pola &tekst) const;
};
