#include "app/UkladFolderow.h"

#include "app/UstawieniaIni.h"
#include "common/AtomicFile.h"
#include "common/OdczytPliku.h"
#include "common/ZPowodem.h"
#include "data/Globals.h"
#include "data/SchematBazy.h"

#include <QDir>
#include <QFile>

namespace {

QString zUkosnikiem(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

QString folderUstawienZainstalowany(const QString &folderDanychUzytkownika)
{
    return zUkosnikiem(folderDanychUzytkownika) + QStringLiteral("Ambrelis/kardelo/");
}

QString dataFilePrzenosny(const QString &folderProgramu)
{
    return zUkosnikiem(folderProgramu) + QStringLiteral("BazaDanych/recepty.rec");
}

} // namespace

UkladFolderow::NazwyBazLekow UkladFolderow::NazwyPlikowLekow(const QDate &data)
{
    int miesiac = data.month();
    if (miesiac % 2 == 0) {
        --miesiac;
    }
    const QString okres =
        QStringLiteral("%1_%2").arg(data.year(), 4, 10, QLatin1Char('0')).arg(miesiac, 2, 10, QLatin1Char('0'));
    return {QStringLiteral("Refundacja_") + okres + QStringLiteral(".mdb"),
            QStringLiteral("RejestrLekowER_") + okres + QStringLiteral(".mdb")};
}

bool UkladFolderow::JestPrzenosny(const QString &folderProgramu)
{
    return QFile::exists(zUkosnikiem(folderProgramu) + QStringLiteral("kardelo.ini"));
}

QString UkladFolderow::UstawPrzenosny(Konfiguracja &ustawienia, const QString &folderProgramu)
{
    ustawienia.Foldery.FolderProgramu = zUkosnikiem(folderProgramu);
    const QString folderLekow = ustawienia.Foldery.FolderProgramu + QStringLiteral("bazalekow/");
    ustawienia.Foldery.FolderUstawien = ustawienia.Foldery.FolderProgramu + QStringLiteral("inne/");
    ustawienia.Foldery.FolderDokumentow = ustawienia.Foldery.FolderUstawien;
    // Settings, previews and the database key: folders of the user's own. A folder that cannot be
    // made is not told here: the start goes on, and each read or write in it tells its failure.
    static_cast<void>(AtomicFile::makePrivateFolder(ustawienia.Foldery.FolderUstawien));
    ustawienia.Foldery.PlikUstawien = ustawienia.Foldery.FolderProgramu + QStringLiteral("kardelo.ini");
    ustawienia.Foldery.WersjaPrzenosna = true;
    return folderLekow;
}

QString UkladFolderow::UstawZainstalowany(Konfiguracja &ustawienia, const QString &folderProgramu,
                                          const QString &folderDanychUzytkownika,
                                          const QString &folderDokumentowUzytkownika)
{
    ustawienia.Foldery.FolderProgramu = zUkosnikiem(folderProgramu);
    ustawienia.Foldery.WersjaPrzenosna = false;
    ustawienia.Foldery.FolderUstawien = folderUstawienZainstalowany(folderDanychUzytkownika);
    // Settings, previews, patient exports and the database: folders of the user's own. A folder that
    // cannot be made is not told here: the start goes on, and each read or write in it tells its
    // failure.
    static_cast<void>(AtomicFile::makePrivateFolder(ustawienia.Foldery.FolderUstawien));
    // The drug bases and the ICD-9 list downloaded for the user: as private as the folder above, and
    // not told either.
    const QString folderLekow = ustawienia.Foldery.FolderUstawien + QStringLiteral("bazalekow/");
    static_cast<void>(AtomicFile::makePrivateFolder(folderLekow));
    ustawienia.Foldery.PlikUstawien = ustawienia.Foldery.FolderUstawien + QStringLiteral("kardelo.ini");
    ustawienia.Foldery.FolderDokumentow = zUkosnikiem(folderDokumentowUzytkownika) + QStringLiteral("Kardelo/");
    // Not told either, as above.
    static_cast<void>(AtomicFile::makePrivateFolder(ustawienia.Foldery.FolderDokumentow));
    return folderLekow;
}

QString UkladFolderow::PlikUstawien(const QString &folderProgramu, const QString &folderDanychUzytkownika)
{
    if (JestPrzenosny(folderProgramu))
        return zUkosnikiem(folderProgramu) + QStringLiteral("kardelo.ini");
    return folderUstawienZainstalowany(folderDanychUzytkownika) + QStringLiteral("kardelo.ini");
}

QString UkladFolderow::FolderLekow(const Konfiguracja &ustawienia, const QString &domyslny)
{
    if (ustawienia.BazaDanych.FolderLeki.isEmpty()) {
        return domyslny;
    }
    // A separator is always added, as the setting has always been used.
    return ustawienia.BazaDanych.FolderLeki + QLatin1Char('/');
}

QString UkladFolderow::DataFilePrzenosny(const Konfiguracja &ustawienia)
{
    return dataFilePrzenosny(ustawienia.Foldery.FolderProgramu);
}

QString UkladFolderow::DataFileStartu(const QString &folderProgramu, const Konfiguracja &wczytane)
{
    return JestPrzenosny(folderProgramu) ? dataFilePrzenosny(folderProgramu) : wczytane.BazaDanych.DataFile;
}

Rezultat<> UkladFolderow::UtworzZSzablonu(const QString &folderProgramu, const QString &plik, const QString &haslo)
{
    const Rezultat<QByteArray> dane = OdczytPliku::Czytaj(zUkosnikiem(folderProgramu) + QStringLiteral("tempdb"));
    // The tables are set up before the file takes its name, so a file that could not get them all
    // (a full disk, a size limit, a key that does not open it) never becomes the data file.
    const auto tabele = [&plik, &haslo](const QString &tymczasowy) -> Rezultat<> {
        if (const Rezultat<> schemat = SchematBazy::ustawNowyPlik(tymczasowy, haslo); !schemat)
            return Rezultat<>::Blad(
                QStringLiteral("Nie można utworzyć tabel bazy danych w pliku %1: %2").arg(plik, schemat.blad()));
        return {};
    };
    // Patient data: readable by its owner only from the first byte, put in place only whole, and
    // never written over a file that appeared meanwhile.
    const Rezultat<> kopia =
        dane ? AtomicFile::create(plik, *dane, AtomicFile::Mode::Private, tabele) : Rezultat<>::Blad(dane.blad());
    if (!kopia)
        return Rezultat<>::Blad(
            ZPowodem(QStringLiteral("Nie utworzono pliku z danymi z szablonu bazy danych."), kopia.blad()));
    return {};
}

Rezultat<> UkladFolderow::PrzygotujDataFile(Konfiguracja &ustawienia)
{
    const QString cel = ustawienia.Foldery.FolderDokumentow + QStringLiteral("recepty.rec");
    if (!QFile::exists(cel)) {
        if (const Rezultat<> kopia =
                UtworzZSzablonu(ustawienia.Foldery.FolderProgramu, cel, ustawienia.BazaDanych.HasloBazyDanych);
            !kopia)
            return kopia;
    }
    ustawienia.BazaDanych.DataFile = cel;
    if (const Rezultat<> zapis =
            UstawieniaIni::ZapiszOdRazu(ustawienia, QStringLiteral("BazaDanych"), QStringLiteral("DataFile"));
        !zapis)
        return Rezultat<>::Blad(UstawieniaIni::KomunikatNiezapisanych(ustawienia.Foldery.PlikUstawien, zapis.blad()));
    return {};
}
