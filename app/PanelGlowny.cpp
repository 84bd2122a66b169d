#include "app/PanelGlowny.h"

#include "app/AdresyBazLekow.h"
#include "app/SprawdzanieWersji.h"
#include "app/UkladFolderow.h"
#include "app/UstawieniaIni.h"
#include "common/IniFile.h"
#include "data/Konfiguracja.h"
#include "data/OtwarcieZWyprzedzeniem.h"
#include "data/TDataModuleFak.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

PanelGlowny::PanelGlowny(const QDate &dzienStartu)
    : m_dzienStartu(dzienStartu)
    , m_opisBaz(AdresyBazLekow::OpisBaz())
    , m_kodProduktu(SprawdzanieWersji::KodProduktu())
{
    const auto nazwy = UkladFolderow::NazwyPlikowLekow(m_dzienStartu);
    m_nazwaPlikuRefundacji = nazwy.refundacja;
    m_nazwaPlikuRejestru = nazwy.rejestr;
    OdswiezAdresy();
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
    if (UkladFolderow::JestPrzenosny(foldery.program)) {
        ustawienia.Foldery.FolderProgramu = QDir(foldery.program).filePath(QString());
        ustawienia.BazaDanych.DataFile = UkladFolderow::DataFilePrzenosny(ustawienia);
    }
    OtwarcieZWyprzedzeniem::Zacznij(ustawienia.BazaDanych.DataFile, ustawienia.BazaDanych.HasloBazyDanych);
}

bool PanelGlowny::ZacznijPierwszaAktywacje()
{
    const bool pierwsza = m_pierwszaAktywacja;
    m_pierwszaAktywacja = false;
    return pierwsza;
}

QString PanelGlowny::FolderProgramuZUkosnikiem() const
{
    const QString &folder = m_foldery.program;
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void PanelGlowny::UstawFolderLekow(const QString &folder)
{
    m_plikRefundacji = folder + m_nazwaPlikuRefundacji;
    m_plikRejestru = folder + m_nazwaPlikuRejestru;
}

void PanelGlowny::OdswiezAdresy()
{
    m_adresRefundacji = AdresyBazLekow::AdresRefundacji(m_dzienStartu);
    m_adresRejestru = AdresyBazLekow::AdresRejestru(m_dzienStartu);
}

bool PanelGlowny::PrzelaczTrybUsuwania()
{
    if (m_liczbaProfili > 0) {
        m_trybUsuwania = !m_trybUsuwania;
    }
    return m_trybUsuwania;
}

_ReceptaWystawcaInfo PanelGlowny::Profil(TDataModuleFak &dm, int id)
{
    _ReceptaWystawcaInfo profil;
    dm.WczytajProfil(profil, id, false);
    return profil;
}

_ReceptaWystawcaInfo PanelGlowny::NowyProfil(TDataModuleFak &dm)
{
    _ReceptaWystawcaInfo profil;
    profil.PROFIL_NAZWA = QStringLiteral("nowy profil");
    dm.WczytajProfil(profil, -1, true);
    return profil;
}

bool PanelGlowny::UsunProfil(TDataModuleFak &dm, int id, QString &komunikat)
{
    if (dm.UsunProfil(id))
        return true;
    komunikat = dm.blad();
    return false;
}
