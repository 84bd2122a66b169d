#pragma once

#include "data/Konfiguracja.h"

#include <QDate>
#include <QString>
#include <QStringList>

// Program-wide state of Kardelo: the month names, small shared helpers and, under their old names,
// the members of the program's settings object gKonfiguracja (each name below refers to the
// member of the same name without its "g"), for the code that does not take the object yet.

// Folders and files, set at the first activation. Paths end with "/".
extern QString &gFolderProgramu;
extern QString &gFolderUstawien;
extern QString &gFolderDokumentow;
extern QString &gPlikUstawien;
extern QString &gPlikICD9;
extern bool &gWersjaPrzenosna;

// The twelve month names in the genitive, "stycznia" … "grudnia".
extern const QStringList gMiesiace;

// Page-footer settings of the documents printed through the document builder.
struct AmUstawienia {
    QString stopkaTekst;
    QString stopkaObraz;
    int stopkaTekstWyrownanie = 2; // centred
    int stopkaObrazWyrownanie = 1; // left
};
extern AmUstawienia amUstawienia;

// Codes of the three refund lists of the national refund base.
QString KodRefundacjiRW();
QString KodRefundacjiRS();
QString KodRefundacjiRL();
bool JestKodemRefundacji(const QString &baza);
QString EtykietaRefundacji(const QString &baza);

// "5 marca 2024 r."
QString DataSlownie(const QDate &date);

// Appends prefix + part to text with the separator, skipping a part that is blank.
QString PolaczZSeparatorem(const QString &text, const QString &separator, const QString &prefix, const QString &part);

// Unpacks the first entry of a ZIP archive (the health fund's XMZ number file) to
// gFolderDokumentow + "pliki_xml/plik_recepty.xml" and returns that path. An archive without
// entries gives "" and no error; a file that is not a readable archive, a folder as the first
// entry or an entry over 64 MiB gives "" with the reason in error, and the old target stays as it was.
QString RozpakujPlikXML(const QString &archivePath, QString *error = nullptr);

// The program version, "5.3.3.0"; set by the main window's constructor.
extern QString &gWersjaProgramu;

// --- Settings of the main INI file "kardelo.ini", one variable per key, named after the key.
// Until the main window's first activation reads the file, texts are empty, numbers 0 and flags false.

// [BazaDanych]
extern QString &DataFile;        // full path of the practice database; written at once by its commands
extern QString &FolderLeki;      // drug-base folder chosen by the user (installed layout only)
extern QString &HasloBazyDanych; // key of the practice database, default "vexor"

// [Ustawienia]
extern int &LastAkt;
extern bool &NowaWersjaCheck;
extern bool &gWylaczBLR;
extern bool &gRecepturyWszystkieProfile;
extern int &gInterlinia;
extern QString &DomyslnyOddzialNFZ;
extern QString &DomyslnyJM;
extern int &gKomunikatWolneRecepty;
extern bool &gWspolnePuleRecept;
extern bool &gBlokuj100Proc;
extern int &gDomyslnyProfil;
extern int &gSelectBaza;
extern bool &gEwusAktive;
extern QString &gEwusUser;
extern QString &gEwusDomain;
extern QString &gEwusType;
extern QString &gEwusidWSD;
// Never written to the INI: kept in the desktop keyring where one runs, else in memory for the run.
extern QString &gEwusHaslo;
extern bool &gEwusAutoCheck;
extern QString &gEwusFolder;
extern bool &gEwusWersja3;
// Test service of eWUŚ chosen explicitly; the test login "QWRZ8" still switches to it as well.
extern bool &gEwusTest;
extern bool &NadrukRecept; // read only, never written back

// The fixed eWUŚ test login.
inline constexpr const char *kEwusLoginTestowy = "QWRZ8";

// [Poczta]
extern QString &SMTPSerwer;
extern QString &SMTPUser;
extern QString &SMTPPass; // kept like gEwusHaslo, never in the INI
extern int &SMTPPort;
extern QString &SMTPOd;
extern QString &SMTPEmail;

// [Recepta]
extern QString &ReceptyPath;
extern QString &ReceptyStopka;
extern bool &ReceptyRamka;
extern bool &DrukujPokwitowanie;
extern int &Skala;
extern int &ReceptyLiczba;
// Stacking choice of the blank-form dialog, 0 "nie", 1 and 2 the two "tak" choices.
extern int &ReceptyStos;
extern bool &ReceptyDrukujPrzekladka;
extern bool &gNadrukujBold;
extern bool &ReceptyElementyGraf;
extern bool &ReceptyDrukujPogrubioneLinie;
extern bool &ReceptyLiniePodzialow;
extern bool &CentrujNaglowek;

// Offer updates of a doctor's name and licence number while a number file is read; never stored,
// off at every start.
extern bool &gProponujAktualizacjeLekarzy;

// [Wydruk]
extern int &gRecDrukUkladKartki;
extern int &gRecDrukAlignV;
extern int &gRecDrukAlignH;
extern int &gRecDrukIloscRecept;
extern QString &gDrukarka;
extern QString &gDrukarkaPodajnik;
extern int &gRecDrukRamka;
extern bool &gRecDrukPeselKod;
extern bool &gRecDrukPeselWithPin;
extern bool &gShowPacjentaAdres;
extern bool &gShowPacjentaTelefon;
extern bool &gShowBadaniaWykonane;
extern bool &gShowWynikiBadan;
extern bool &gShowZalaczniki;
extern bool &gRecNadruk;
extern bool &gLekarzDaneNadruk;
extern bool &gLekarzKodNadruk;
extern bool &gSWDaneNadruk;
extern bool &gSWKodNadruk;

// Puts every setting above to its INI default (tests, and the reader before a file is read).
void UstawieniaDomyslne();
