#pragma once

#include <QColor>
#include <QString>

// The blank layout options of one program run. Lengths are millimetres. The options kept in the
// main INI file's section [Recepta] are the program's settings globals (Skala, ReceptyRamka,
// ReceptyElementyGraf, ReceptyDrukujPogrubioneLinie, ReceptyLiniePodzialow, CentrujNaglowek,
// ReceptyStopka, ReceptyLiczba, DrukujPokwitowanie, ReceptyStos); the rest start here at every
// program start and live for the run.
struct OpcjeDrukuBlankietow {
    int RecWys = 0;
    double RecSzer = 0;
    double RecMargX = 0;
    int RecMargY = 0;
    double Odstep = 0;
    int PrzesuniecieDolnejLiniiRecept = 0;
    int WysRamkaSwiadczeniodawca = 0;
    int WysRamkaPacjent = 0;
    int WysRamkaDaneLekarz = 0;
    int WysRamkaDataWystawienia = 0;
    int SzerRamkaOddzial = 0;
    int ZwiekszRamkeDaneLekarza = 0;
    int OdstepStopka = 0;
    int OdstepRegon = 0;
    int WysokoscPolaNaLek = 0;
    int WysokoscPolaNaLekOdstep = 0;
    bool DrukujOddzial = false;
    bool DrukujNumerPWZ = false;
    bool DrukujKodPWZ_REGON_ZAKOD = false;
    bool DrukujPESEL = false;
    QString Stopka2;
    int WielkoscCzcionkiStopki = 0; // footer font of 5, 4 or 3 points
    QString PrefiksPWZ;
    QString PrefiksTELEFON;
    QColor KolorSw = Qt::black;
    QColor KolorLekarz = Qt::black;
    QColor KolorStopka = Qt::black;
    int LiczbaReceptWBloczku = 0;
    int NumeracjaBloczkow = 0;
    int OkladkaBloczka = 0;

    // A colour value as the layouts store it, 0x00BBGGRR (red in the lowest byte).
    static QColor KolorZWartosci(quint32 wartosc);
};

// The one instance of the program's run, kept by the blank-form window, which hands it to the
// settings page and the print run; the page source and every blank item get a copy.
extern OpcjeDrukuBlankietow gOpcjeDrukuBlankietow;
