#pragma once

#include "data/LekInfo.h"

#include <QString>

// Rules of one drug line of a paper prescription in the prescription editor: which controls
// are shown, the checks that accept or refuse the line, its fill, and the amount in words.
class RegulyLeku
{
public:
    // The drug-line controls and the prescription facts the rules read.
    struct Linia {
        bool rpw = false;                  // the prescription is Rpw
        bool receptura = false;            // "Lek recepturowy" ticked
        bool psychotropZaznaczony = false; // "Lek psychotropowy" ticked
        bool dodawanie = true;             // "&Dodaj" (true) or "Zmień wybrany" (false)
        int n = 0;                         // lines of the prescription before the operation
        bool zawieraSpecjalny = false;     // some line is compounded or psychotropic

        QString nazwa;
        QString dawkowanie;
        QString postac;
        QString dawka;
        QString wOpakowaniu;
        QString jm;
        QString ilosc;
        bool cito = false;
        bool nieZamieniac = false;
        QString slownie; // the amount-in-words edit
        QString trescReceptury;
        bool djZaznaczona = false;
        QString dj;
        bool ddZaznaczona = false;
        QString dd;
        QString odplatnosc = QStringLiteral("100%");

        bool Psychotrop() const { return psychotropZaznaczony && !receptura; }
        bool Specjalny() const { return receptura || Psychotrop(); }
    };

    struct Widocznosc {
        bool sklad = false;    // composition memo
        bool daneLeku = false; // dosage, "Postać", "Dawka", "W opakowaniu", "JM", "Ilość", "nie zamieniać"
        bool cito = false;
        bool slownie = false;    // amount in words, calculator, unit
        bool dawkiMax = false;   // "Przekroczona DJ", "Przekroczona DD" and their edits
        bool psychotrop = false; // "Lek psychotropowy"
        bool operator==(const Widocznosc &) const = default;
    };

    static Widocznosc Pokaz(bool rpw, bool receptura, bool psychotropZaznaczony);

    // Empty when the line is accepted and lek filled (idl untouched); otherwise the message of
    // the first failing check, with lek unchanged, and in pole the field it refuses (objectName;
    // the list of drugs for a refusal of the line's place on the prescription).
    static QString PobierzLek(const Linia &linia, _LekInfo &lek, QString *pole = nullptr);

    // The text of the amount-in-words edit for the calculator's text and the unit.
    static QString IloscSlownie(const QString &kalkulator, const QString &jednostka);

private:
    struct Odmowa {
        QString komunikat;
        QString pole;
    };
    static Odmowa Sprawdz(const Linia &linia);
    static void Wypelnij(const Linia &linia, _LekInfo &lek);
};
