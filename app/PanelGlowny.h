#pragma once

#include "app/PolaczenieZBazami.h"
#include "common/Rezultat.h"
#include "data/Konfiguracja.h"
#include "data/ReceptaWystawcaInfo.h"

#include <QDate>
#include <QString>

#include <optional>

struct AktualizacjaBazy;
class TDataModuleFak;

// The state of the main window: the first activation, the folders it starts from, the drug-base
// files and their download addresses for the day the program started, and the profile list's count
// and delete mode.
class PanelGlowny
{
public:
    // Where the first activation looks for the program and the user's folders.
    struct Foldery {
        QString program;
        QString daneUzytkownika;
        QString dokumentyUzytkownika;
    };

    // The download addresses start on the maker's server of aktualizacja.
    PanelGlowny(const QDate &dzienStartu, const Konfiguracja::SekcjaAktualizacja &aktualizacja);

    // The program's folder and the user's data and documents folders of this system.
    static Foldery FolderySystemu();
    // Starts opening, in the background, the practice database that the first activation will open
    // from these folders (the file and key its settings file names), so the key derivation overlaps
    // the building of the windows.
    static void OtworzBazeZWyprzedzeniem(const Foldery &foldery);

    // True until the first activation has begun; then false for good.
    bool PierwszaAktywacja() const { return m_pierwszaAktywacja; }
    bool ZacznijPierwszaAktywacje();
    void UstawPierwszaAktywacje(bool pierwsza) { m_pierwszaAktywacja = pierwsza; }

    const Foldery &FolderyStartu() const { return m_foldery; }
    void UstawFoldery(const Foldery &foldery) { m_foldery = foldery; }
    // The program folder with a closing "/".
    QString FolderProgramuZUkosnikiem() const;

    // The drug-base files of the start's month inside the given folder (it ends with "/").
    void UstawFolderLekow(const QString &folder);
    // The download addresses of the start's month on the maker's server of aktualizacja.
    void OdswiezAdresy(const Konfiguracja::SekcjaAktualizacja &aktualizacja);

    // The help file beside the program ("Dokumentacja", F1).
    static QString PlikPomocy(const Konfiguracja::SekcjaFoldery &foldery);
    // What is said when it is not there: its name and the folder it is looked for in.
    static QString BrakPlikuPomocy(const QString &plikPomocy);

    // Profile list: the count shown and the delete mode, which only a non-empty list can enter.
    void UstawLiczbeProfili(int liczba) { m_liczbaProfili = liczba; }
    bool PrzelaczTrybUsuwania();
    void ZakonczTrybUsuwania() { m_trybUsuwania = false; }

    int LiczbaProfili() const { return m_liczbaProfili; }
    bool TrybUsuwania() const { return m_trybUsuwania; }
    // The stored profile; no value when there is none, the reason when it cannot be read.
    [[nodiscard]] static Rezultat<std::optional<_ReceptaWystawcaInfo>> Profil(TDataModuleFak &dm, int id);
    // Whether the practice database is open.
    static bool BazaPolaczona(const TDataModuleFak &dm);
    // A new profile row named "nowy profil", loaded back with its key; the message of its failure
    // says why the row could not be added.
    [[nodiscard]] static Rezultat<_ReceptaWystawcaInfo> NowyProfil(TDataModuleFak &dm);

    // The connection steps done on the data module: closing every connection, opening the two
    // drug bases, and the practice database (its schema step as aktualizacja says) with the
    // patients register.
    static void UstawKrokiModulu(PolaczenieZBazami::Kroki &kroki, TDataModuleFak &dm,
                                 const AktualizacjaBazy &aktualizacja);
    // Closes the two drug-base connections so their files can be replaced, and reopens the files
    // of the start's month afterwards (a base that does not open stays closed, as at start, and its
    // connection keeps the reason for the drug-base search to show).
    static void ZamknijBazyLekow(TDataModuleFak &dm);
    void OtworzBazyLekow(TDataModuleFak &dm) const;
    const QString &NazwaPlikuRefundacji() const { return m_nazwaPlikuRefundacji; }
    const QString &NazwaPlikuRejestru() const { return m_nazwaPlikuRejestru; }
    const QString &PlikRefundacji() const { return m_plikRefundacji; }
    const QString &PlikRejestru() const { return m_plikRejestru; }
    const QString &AdresRefundacji() const { return m_adresRefundacji; }
    const QString &AdresRejestru() const { return m_adresRejestru; }
    const QString &OpisBaz() const { return m_opisBaz; }
    const QString &KodProduktu() const { return m_kodProduktu; }

private:
    QDate m_dzienStartu; // the period of the drug bases is fixed at start
    bool m_pierwszaAktywacja = true;
    bool m_trybUsuwania = false;
    int m_liczbaProfili = 0;
    Foldery m_foldery;
    QString m_nazwaPlikuRefundacji;
    QString m_nazwaPlikuRejestru;
    QString m_plikRefundacji;
    QString m_plikRejestru;
    QString m_adresRefundacji;
    QString m_adresRejestru;
    QString m_opisBaz;
    QString m_kodProduktu;
};
