#pragma once

#include <QDate>
#include <QList>
#include <QString>

// What the drug-line editor shows of one e-prescription line: the values of its controls, free
// of any widget. The record codec reads a stored line into it and writes it back.
struct PozycjaLeku {
    // One row of the ingredient grid of a compounded drug.
    struct Skladnik {
        QString nazwa;
        QString uwaga;
        QString ilosc;
        QString jednostka;
        QString id;
        bool operator==(const Skladnik &) const = default;
    };

    QString typ = QStringLiteral("Rp");   // "Rp" or "Rpw"
    QString rodzaj = QStringLiteral("G"); // "G", "W", "S" or "R"

    bool rpw = false; // "Recepta Rpw" ticked
    bool rpwWidoczny = true;
    bool psychotrop = false; // "Lek psychotropowy" ticked
    bool psychotropWidoczny = true;
    int rodzajRecepty = 0; // 0 "zwykła", 1 "pro auctore", 2 "pro familia"

    QString iloscSubChemT; // total quantity of the chemical substance
    QString jednostka;     // its unit

    QString ean;
    QString nazwa;
    QString postac;
    QString dawka;
    QString opakWielkosc;
    QString opakJedWielkosc;
    QString ilosc = QStringLiteral("1"); // number of packs
    QString dawkowanie;

    QString odplatnosc = QStringLiteral("100%");
    int powod = -1;      // payer entry, -1 none
    int uprawnienia = 0; // entitlement entry, 0 "X"
    QString numerDokumentu;
    int typDokumentu = 0; // 0 "Karta EKUZ", 1 "Certyfikat", 2 "Poświadczenie NFZ"

    bool wazna365 = false;
    bool nieZamieniac = false;
    bool dataRealizacji = false; // "data realizacji" ticked
    QDate data;                  // the picker's date

    QString informacjaDlaOsobyWydajacej;
    QString recepturaIlosc;
    QString recepturaJednostka;
    QString recepturaOpakowanie;
    QString recepturaOpakowanieIlosc = QStringLiteral("1");
    QString recepturaPodsumuj;
    QList<Skladnik> skladniki;

    bool operator==(const PozycjaLeku &) const = default;

    // Rpw is possible for every kind but a medical device.
    bool RpwMozliwa() const { return rodzaj != QLatin1String("W"); }
    bool JestRpw() const { return rpw && RpwMozliwa(); }
    bool JestPsychotropem() const { return !JestRpw() && psychotropWidoczny && psychotrop; }
    // "nie zamieniać" is offered for ready and compounded drugs only.
    bool NieZamieniacWidoczne() const { return rodzaj == QLatin1String("G") || rodzaj == QLatin1String("R"); }
    bool Refundowany() const { return odplatnosc != QLatin1String("100%"); }
    // The entitlement box is shown only while the payer is "NFZ".
    bool UprawnieniaWidoczne() const { return Refundowany() && powod == 0; }
};
