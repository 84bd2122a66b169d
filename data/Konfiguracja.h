#pragma once

#include "common/Rezultat.h"
#include "data/DomyslneHasloBazy.h"
#include "data/ReceptyWymiary.h"

#include <QMap>
#include <QString>

#include <functional>

// The program's settings, one member per key of the main INI file "kardelo.ini", grouped by the
// file's sections, plus the folders and run-time values the program works out at start. A member
// is named after its key, without the key's leading "g" where it has one ("gInterlinia" ->
// Ustawienia.Interlinia). UstawieniaIni fills it and writes it back; logic gets it (or a section)
// handed in and tests build their own.
//
// The member initializers are the settings' defaults, the one place they are written: a
// default-built object holds what a missing "kardelo.ini" gives, the reader falls back on them
// for a missing key, and tests start from them.
struct Konfiguracja {
    // Not settings: the folders and files chosen by the layout at the first activation (paths end
    // with "/"), the program version and a per-run choice.
    struct SekcjaFoldery {
        QString FolderProgramu;
        QString FolderUstawien;
        QString FolderDokumentow;
        QString PlikUstawien;
        QString PlikICD9;
        bool WersjaPrzenosna = false;
        QString WersjaProgramu; // "5.3.3.0"; set by the main window's constructor
        // Offer updates of a doctor's name and licence number while a number file is read;
        // never stored, off at every start.
        bool ProponujAktualizacjeLekarzy = false;
        // The settings file could not be read at start: the program runs on the defaults and leaves
        // the file as it was, so what is changed lasts for this run only.
        bool UstawieniaNieodczytane = false;
    };

    struct SekcjaBazaDanych {
        QString DataFile;   // full path of the practice database; written at once by its commands
        QString FolderLeki; // drug-base folder chosen by the user (installed layout only)
        QString HasloBazyDanych = QString::fromLatin1(kDomyslneHasloBazy); // key of the practice database
    };

    struct SekcjaUstawienia {
        int LastAkt = 0;
        bool NowaWersjaCheck = false;
        bool WylaczBLR = false;
        bool RecepturyWszystkieProfile = true;
        int Interlinia = 10;
        QString DomyslnyOddzialNFZ;
        QString DomyslnyJM = QStringLiteral("OP");
        int KomunikatWolneRecepty = 0;
        bool WspolnePuleRecept = false;
        bool Blokuj100Proc = false;
        int DomyslnyProfil = 0;
        int SelectBaza = 2;
        bool EwusAktive = false;
        QString EwusUser;
        QString EwusDomain;
        QString EwusType;
        QString EwusidWSD;
        // Never written to the INI: kept in the desktop keyring where one runs, else in memory for the run.
        QString EwusHaslo;
        bool EwusAutoCheck = true;
        QString EwusFolder;
        bool EwusWersja3 = false;
        QString EwusHostTestowy = DomyslnyHostEwus();
        QString EwusHostProdukcyjny = DomyslnyHostEwus();
        QString EwusHostPrzestrzeni = DomyslnyHostPrzestrzeniEwus();
        QString EwusUsluga = DomyslnaUslugaEwus();
        bool NadrukRecept = false; // read only, never written back
    };

    struct SekcjaPoczta {
        QString SMTPSerwer;
        QString SMTPUser;
        QString SMTPPass; // kept like EwusHaslo, never in the INI
        int SMTPPort = 25;
        QString SMTPOd = QStringLiteral("nazwa wysyłającego e-mail");
        QString SMTPEmail = QStringLiteral("zwrotny adres e-mail");
    };

    struct SekcjaRecepta {
        QString ReceptyPath;
        QString ReceptyStopka = QStringLiteral("wydruk własny");
        bool ReceptyRamka = false;
        bool DrukujPokwitowanie = true;
        int Skala = 100;
        int ReceptyLiczba = 1;
        // Stacking choice of the blank-form dialog, 0 "nie", 1 and 2 the two "tak" choices.
        int ReceptyStos = 1;
        bool ReceptyDrukujPrzekladka = false;
        bool NadrukujBold = true;
        bool ReceptyElementyGraf = true;
        bool ReceptyDrukujPogrubioneLinie = false;
        bool ReceptyLiniePodzialow = true;
        bool CentrujNaglowek = false;
    };

    struct SekcjaWydruk {
        int RecDrukUkladKartki = 1;
        int RecDrukAlignV = 1;
        int RecDrukAlignH = 0;
        int RecDrukIloscRecept = 1;
        QString Drukarka;
        QString DrukarkaPodajnik;
        int RecDrukRamka = 2;
        bool RecDrukPeselKod = true;
        bool RecDrukPeselWithPin = false;
        bool ShowPacjentaAdres = true;
        bool ShowPacjentaTelefon = true;
        bool ShowBadaniaWykonane = true;
        bool ShowWynikiBadan = true;
        bool ShowZalaczniki = true;
        bool RecNadruk = false;
        bool LekarzDaneNadruk = true;
        bool LekarzKodNadruk = true;
        bool SWDaneNadruk = true;
        bool SWKodNadruk = true;
    };

    struct SekcjaAktualizacja {
        QString Serwer = DomyslnySerwerProducenta(); // the maker's server
        QString PlikCA;  // PEM file of CA certificates trusted beside the system ones; empty: none
        int Sprawdz = 0; // day number of the next start-up version check, 0: not set; written at once
    };

    struct SekcjaReceptyFiltr {
        // The item of a profile whose key is missing, not a number or out of 0..2:
        // "dzisiaj + ostatnia wizyta".
        static constexpr int DomyslnyFiltr = 1;
        // Key Profil_<id>: the e-prescription date filter item of the profile with that id, as
        // stored (the prescription window limits it to 0..2); written at once.
        QMap<int, int> Profil;
    };

    SekcjaFoldery Foldery;
    SekcjaBazaDanych BazaDanych;
    SekcjaUstawienia Ustawienia;
    SekcjaPoczta Poczta;
    SekcjaRecepta Recepta;
    SekcjaWydruk Wydruk;
    // Sections Nadruk1..Nadruk3: the three overprint dimension sets.
    _ReceptyWymiary ReceptyWymiary1{1};
    _ReceptyWymiary ReceptyWymiary2{2};
    _ReceptyWymiary ReceptyWymiary3{3};
    SekcjaAktualizacja Aktualizacja;
    SekcjaReceptyFiltr ReceptyFiltr;

    // Overprint set 0..2 (any other index: the first).
    _ReceptyWymiary &Zestaw(int indeks);
    const _ReceptyWymiary &Zestaw(int indeks) const;

    // Every INI setting at the default of a missing key (as a default-built object holds it);
    // folders and overprint sets as they are.
    void UstawDomyslne();

    static QString DomyslnyHostEwus() { return QStringLiteral("https://ewus.nfz.gov.pl"); }
    static QString DomyslnyHostPrzestrzeniEwus() { return QStringLiteral("http://xml.kamsoft.pl"); }
    static QString DomyslnaUslugaEwus() { return QStringLiteral("nfz.gov.pl/ws/broker/cwu"); }
    static QString DomyslnySerwerProducenta() { return QStringLiteral("https://aktualizacje.kardelo.invalid"); }
    // Where the maker's server is set (the key, its section and the settings file), for a failure on
    // an address made from it, which a server mistyped explains.
    QString GdzieSerwerProducenta() const;

    // Stores one key at once, from the object given, in its settings file, keeping every other line
    // of the file: the keys their commands write the moment they change (DataFile, Sprawdz and
    // ReceptyFiltr's Profil_<id>) rather than at close. The start-up plugs in the settings file's
    // writer; without it nothing is stored.
    inline static std::function<Rezultat<>(const Konfiguracja &ustawienia, const QString &sekcja, const QString &klucz)>
        ZapiszKluczOdRazu;
};

// The program's one instance, owned by start-up and handed down to the logic that reads settings.
extern Konfiguracja gKonfiguracja;
