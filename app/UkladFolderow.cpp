#include "app/UkladFolderow.h"

#include "app/UstawieniaIni.h"
#include "data/Globals.h"

#include <QDir>
#include <QFile>

namespace {

QString zUkosnikiem(const QString &folder)
{
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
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

QString UkladFolderow::UstawPrzenosny(const QString &folderProgramu)
{
    gFolderProgramu = zUkosnikiem(folderProgramu);
    const QString folderLekow = gFolderProgramu + QStringLiteral("bazalekow/");
    gFolderUstawien = gFolderProgramu + QStringLiteral("inne/");
    gFolderDokumentow = gFolderUstawien;
    QDir().mkpath(gFolderUstawien);
    gPlikUstawien = gFolderProgramu + QStringLiteral("kardelo.ini");
    gWersjaPrzenosna = true;
    return folderLekow;
}

QString UkladFolderow::UstawZainstalowany(const QString &folderProgramu, const QString &folderDanychUzytkownika,
                                          const QString &folderDokumentowUzytkownika)
{
    gFolderProgramu = zUkosnikiem(folderProgramu);
    gWersjaPrzenosna = false;
    gFolderUstawien = zUkosnikiem(folderDanychUzytkownika) + QStringLiteral("Ambrelis/kardelo/");
    QDir().mkpath(gFolderUstawien);
    QDir().mkpath(gFolderUstawien + QStringLiteral("bazalekow"));
    const QString folderLekow = gFolderUstawien + QStringLiteral("bazalekow/");
    gPlikUstawien = gFolderUstawien + QStringLiteral("kardelo.ini");
    gFolderDokumentow = zUkosnikiem(folderDokumentowUzytkownika) + QStringLiteral("Kardelo/");
    QDir().mkpath(gFolderDokumentow);
    return folderLekow;
}

QString UkladFolderow::FolderLekow(const QString &domyslny)
{
    if (FolderLeki.isEmpty()) {
        return domyslny;
    }
    // A separator is always added, as the setting has always been used.
    return FolderLeki + QLatin1Char('/');
}

QString UkladFolderow::DataFilePrzenosny()
{
    return gFolderProgramu + QStringLiteral("BazaDanych/recepty.rec");
}

bool UkladFolderow::PrzygotujDataFile(QString *komunikat)
{
    const QString cel = gFolderDokumentow + QStringLiteral("recepty.rec");
    if (!QFile::exists(cel)) {
        // QFile::copy never overwrites an existing target.
        if (!QFile::copy(gFolderProgramu + QStringLiteral("tempdb"), cel)) {
            return false;
        }
        // Patient data: readable by its owner only.
        QFile::setPermissions(cel, QFile::ReadOwner | QFile::WriteOwner);
    }
    DataFile = cel;
    QString blad;
    if (!UstawieniaIni::ZapiszDataFile(gPlikUstawien, DataFile, &blad) && komunikat)
        *komunikat = QStringLiteral("Nie można zapisać ustawień programu w pliku [") + gPlikUstawien
                     + QStringLiteral("]!\n\n") + blad;
    return true;
}
