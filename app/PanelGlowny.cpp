/*
 * Holds the main window's state and the steps it runs on the data module. The drug-base file names
 * and download addresses come from the start day alone, so they stay fixed for the whole run.
 * UstawFolderLekow must run before OtworzBazyLekow, which opens the paths it builds. The static
 * helpers wrap the data module's profile and connection calls and turn their failures into
 * Rezultat messages.
 */
#include "app/PanelGlowny.h"

#include "app/AdresyBazLekow.h"
#include "app/SprawdzanieWersji.h"
#include "app/UkladFolderow.h"
#include "app/UstawieniaIni.h"
#include "common/IniFile.h"
#include "data/KomunikatBazy.h"
#include "data/Konfiguracja.h"
#include "data/OtwarcieZWyprzedzeniem.h"
#include "data/ProfilePuleWBazie.h"
#include "data/TDataModuleFak.h"

#include <QFileInfo>
#include <QStandardPaths>

PanelGlowny::PanelGlowny(const QDate &dzienStartu, const Konfiguracja::SekcjaAktualizacja &aktualizacja)
    : m_dzienStartu(dzienStartu)
    , m_opisBaz(AdresyBazLekow::OpisBaz())
    , m_kodProduktu(SprawdzanieWersji::KodProduktu())
{
    // The names are worked out once here. The addresses are rebuilt by OdswiezAdresy when the
    // update section changes, always for the same start day.
    const auto nazwy = UkladFolderow::NazwyPlikowLekow(m_dzienStartu);
    m_nazwaPlikuRefundacji = nazwy.refundacja;
    m_nazwaPlikuRejestru = nazwy.rejestr;
    OdswiezAdresy(aktualizacja);
}

PanelGlowny::Foldery PanelGlowny::FolderySystemu()
{
    // Where the running executable lies, as Qt finds it, but usable before the application exists.
    return {QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath(),
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)};
}

void PanelGlowny::OtworzBazeZWyprzedzeniem(const Foldery &foldery)
{
    Konfiguracja ustawienia;
    IniFile ini(UkladFolderow::PlikUstawien(foldery.program, foldery.daneUzytkownika));
    // A missing or unreadable file: the first activation makes or chooses the database itself.
    if (!ini.load())
        return;
    UstawieniaIni::WczytajBazeDanych(ini, ustawienia);
    // Only the database section of the settings is read, which is enough to name the file and its
    // key.
    OtwarcieZWyprzedzeniem::Zacznij(UkladFolderow::DataFileStartu(foldery.program, ustawienia),
                                    ustawienia.BazaDanych.HasloBazyDanych);
}

bool PanelGlowny::ZacznijPierwszaAktywacje()
{
    // Returns true only on the first call and clears the flag, so the first-activation work runs
    // once.
    const bool pierwsza = m_pierwszaAktywacja;
    m_pierwszaAktywacja = false;
    return pierwsza;
}

QString PanelGlowny::PlikPomocy(const Konfiguracja::SekcjaFoldery &foldery)
{
    // Plain concatenation: FolderProgramu must already end with "/".
    return foldery.FolderProgramu + QStringLiteral("help.chm");
}

QString PanelGlowny::BrakPlikuPomocy(const QString &plikPomocy)
{
    return QStringLiteral("Brak pliku pomocy [help.chm].\n\nPlik pomocy jest szukany w folderze programu [%1].")
        .arg(QFileInfo(plikPomocy).absolutePath());
}

QString PanelGlowny::FolderProgramuZUkosnikiem() const
{
    const QString &folder = m_foldery.program;
    // Before UstawFoldery the program folder is empty, so this returns "/".
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void PanelGlowny::UstawFolderLekow(const QString &folder)
{
    m_plikRefundacji = folder + m_nazwaPlikuRefundacji;
    m_plikRejestru = folder + m_nazwaPlikuRejestru;
}

void PanelGlowny::OdswiezAdresy(const Konfiguracja::SekcjaAktualizacja &aktualizacja)
{
    m_adresRefundacji = AdresyBazLekow::AdresRefundacji(aktualizacja, m_dzienStartu);
    m_adresRejestru = AdresyBazLekow::AdresRejestru(aktualizacja, m_dzienStartu);
}

bool PanelGlowny::PrzelaczTrybUsuwania()
{
    // Only a non-empty list can enter delete mode. Leaving it is also blocked while the count is
    // 0, so ZakonczTrybUsuwania is the way out then.
    if (m_liczbaProfili > 0) {
        m_trybUsuwania = !m_trybUsuwania;
    }
    return m_trybUsuwania;
}

bool PanelGlowny::BazaPolaczona(const TDataModuleFak &dm)
{
    return dm.ADOBaza.polaczona();
}

Rezultat<std::optional<_ReceptaWystawcaInfo>> PanelGlowny::Profil(TDataModuleFak &dm, int id)
{
    _ReceptaWystawcaInfo profil;
    if (Rezultat<> r = dm.WczytajProfil(profil, id, false); !r)
        return Rezultat<std::optional<_ReceptaWystawcaInfo>>::Blad(r.blad());
    // WczytajProfil leaves ids at -1 when no row has that id, which becomes "no profile" rather
    // than an error.
    if (profil.ids == -1)
        return std::optional<_ReceptaWystawcaInfo>();
    return std::optional<_ReceptaWystawcaInfo>(std::move(profil));
}

Rezultat<_ReceptaWystawcaInfo> PanelGlowny::NowyProfil(TDataModuleFak &dm)
{
    _ReceptaWystawcaInfo profil;
    profil.PROFIL_NAZWA = QStringLiteral("nowy profil");
    // DodajProfil fills profil, so the returned record is the row as stored.
    if (const Rezultat<> dodanie = ProfilePuleWBazie::DodajProfil(dm, profil); !dodanie)
        return Rezultat<_ReceptaWystawcaInfo>::Blad(
            KomunikatZPowodem(QStringLiteral("Nie udało się dodać nowego profilu w bazie danych."), dodanie.blad()));
    return profil;
}

void PanelGlowny::UstawKrokiModulu(PolaczenieZBazami::Kroki &kroki, TDataModuleFak &dm,
                                   const AktualizacjaBazy &aktualizacja)
{
    // Every step captures dm by reference, so the data module must outlive kroki. aktualizacja is
    // captured by value.
    kroki.zamknijWszystkie = [&dm] { dm.RozlaczWszystko(); };
    kroki.otworzRejestr = [&dm](const QString &plik) { return dm.PolaczLeki(plik); };
    kroki.otworzRefundacje = [&dm](const QString &plik) { return dm.PolaczLekiRefundacja(plik); };
    kroki.otworzBaze = [&dm, aktualizacja](const QString &plik, const QString &haslo) {
        if (Rezultat<> polaczenie = dm.PolaczBaze(plik, haslo, aktualizacja); !polaczenie)
            return polaczenie;
        // The patients query is refreshed only after the database connected, and its failure
        // becomes the step's result.
        return dm.ADOQueryPacjenci.odswiez();
    };
}

void PanelGlowny::ZamknijBazyLekow(TDataModuleFak &dm)
{
    dm.ADOLekiRefundacja.zamknij();
    dm.ADOLeki.zamknij();
}

void PanelGlowny::OtworzBazyLekow(TDataModuleFak &dm) const
{
    // Not told here, after a download the user started: a base that does not open stays closed and
    // its connection keeps the reason, which the next search in the drug base shows.
    static_cast<void>(dm.PolaczLekiRefundacja(m_plikRefundacji));
    // The results are dropped on purpose. Each connection keeps its own failure reason for the
    // drug-base search to show.
    static_cast<void>(dm.PolaczLeki(m_plikRejestru));
}
