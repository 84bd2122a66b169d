#include "data/Globals.h"

#include "common/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <zip.h>

QString &gFolderProgramu = gKonfiguracja.Foldery.FolderProgramu;
QString &gFolderUstawien = gKonfiguracja.Foldery.FolderUstawien;
QString &gFolderDokumentow = gKonfiguracja.Foldery.FolderDokumentow;
QString &gPlikUstawien = gKonfiguracja.Foldery.PlikUstawien;
QString &gPlikICD9 = gKonfiguracja.Foldery.PlikICD9;
bool &gWersjaPrzenosna = gKonfiguracja.Foldery.WersjaPrzenosna;

const QStringList gMiesiace = {
    QStringLiteral("stycznia"),
    QStringLiteral("lutego"),
    QStringLiteral("marca"),
    QStringLiteral("kwietnia"),
    QStringLiteral("maja"),
    QStringLiteral("czerwca"),
    QStringLiteral("lipca"),
    QStringLiteral("sierpnia"),
    QStringLiteral("września"),
    QStringLiteral("października"),
    QStringLiteral("listopada"),
    QStringLiteral("grudnia"),
};

AmUstawienia amUstawienia;

QString &gWersjaProgramu = gKonfiguracja.Foldery.WersjaProgramu;
QString &DataFile = gKonfiguracja.BazaDanych.DataFile;
QString &FolderLeki = gKonfiguracja.BazaDanych.FolderLeki;
QString &HasloBazyDanych = gKonfiguracja.BazaDanych.HasloBazyDanych;
int &LastAkt = gKonfiguracja.Ustawienia.LastAkt;
bool &NowaWersjaCheck = gKonfiguracja.Ustawienia.NowaWersjaCheck;
bool &gWylaczBLR = gKonfiguracja.Ustawienia.WylaczBLR;
bool &gRecepturyWszystkieProfile = gKonfiguracja.Ustawienia.RecepturyWszystkieProfile;
int &gInterlinia = gKonfiguracja.Ustawienia.Interlinia;
QString &DomyslnyOddzialNFZ = gKonfiguracja.Ustawienia.DomyslnyOddzialNFZ;
QString &DomyslnyJM = gKonfiguracja.Ustawienia.DomyslnyJM;
int &gKomunikatWolneRecepty = gKonfiguracja.Ustawienia.KomunikatWolneRecepty;
bool &gWspolnePuleRecept = gKonfiguracja.Ustawienia.WspolnePuleRecept;
bool &gBlokuj100Proc = gKonfiguracja.Ustawienia.Blokuj100Proc;
int &gDomyslnyProfil = gKonfiguracja.Ustawienia.DomyslnyProfil;
int &gSelectBaza = gKonfiguracja.Ustawienia.SelectBaza;
bool &gEwusAktive = gKonfiguracja.Ustawienia.EwusAktive;
QString &gEwusUser = gKonfiguracja.Ustawienia.EwusUser;
QString &gEwusDomain = gKonfiguracja.Ustawienia.EwusDomain;
QString &gEwusType = gKonfiguracja.Ustawienia.EwusType;
QString &gEwusidWSD = gKonfiguracja.Ustawienia.EwusidWSD;
QString &gEwusHaslo = gKonfiguracja.Ustawienia.EwusHaslo;
bool &gEwusAutoCheck = gKonfiguracja.Ustawienia.EwusAutoCheck;
QString &gEwusFolder = gKonfiguracja.Ustawienia.EwusFolder;
bool &gEwusWersja3 = gKonfiguracja.Ustawienia.EwusWersja3;
bool &gEwusTest = gKonfiguracja.Ustawienia.EwusTest;
bool &NadrukRecept = gKonfiguracja.Ustawienia.NadrukRecept;
QString &SMTPSerwer = gKonfiguracja.Poczta.SMTPSerwer;
QString &SMTPUser = gKonfiguracja.Poczta.SMTPUser;
QString &SMTPPass = gKonfiguracja.Poczta.SMTPPass;
int &SMTPPort = gKonfiguracja.Poczta.SMTPPort;
QString &SMTPOd = gKonfiguracja.Poczta.SMTPOd;
QString &SMTPEmail = gKonfiguracja.Poczta.SMTPEmail;
QString &ReceptyPath = gKonfiguracja.Recepta.ReceptyPath;
bool &gProponujAktualizacjeLekarzy = gKonfiguracja.Foldery.ProponujAktualizacjeLekarzy;
QString &ReceptyStopka = gKonfiguracja.Recepta.ReceptyStopka;
bool &ReceptyRamka = gKonfiguracja.Recepta.ReceptyRamka;
bool &DrukujPokwitowanie = gKonfiguracja.Recepta.DrukujPokwitowanie;
int &Skala = gKonfiguracja.Recepta.Skala;
int &ReceptyLiczba = gKonfiguracja.Recepta.ReceptyLiczba;
int &ReceptyStos = gKonfiguracja.Recepta.ReceptyStos;
bool &ReceptyDrukujPrzekladka = gKonfiguracja.Recepta.ReceptyDrukujPrzekladka;
bool &gNadrukujBold = gKonfiguracja.Recepta.NadrukujBold;
bool &ReceptyElementyGraf = gKonfiguracja.Recepta.ReceptyElementyGraf;
bool &ReceptyDrukujPogrubioneLinie = gKonfiguracja.Recepta.ReceptyDrukujPogrubioneLinie;
bool &ReceptyLiniePodzialow = gKonfiguracja.Recepta.ReceptyLiniePodzialow;
bool &CentrujNaglowek = gKonfiguracja.Recepta.CentrujNaglowek;
int &gRecDrukUkladKartki = gKonfiguracja.Wydruk.RecDrukUkladKartki;
int &gRecDrukAlignV = gKonfiguracja.Wydruk.RecDrukAlignV;
int &gRecDrukAlignH = gKonfiguracja.Wydruk.RecDrukAlignH;
int &gRecDrukIloscRecept = gKonfiguracja.Wydruk.RecDrukIloscRecept;
QString &gDrukarka = gKonfiguracja.Wydruk.Drukarka;
QString &gDrukarkaPodajnik = gKonfiguracja.Wydruk.DrukarkaPodajnik;
int &gRecDrukRamka = gKonfiguracja.Wydruk.RecDrukRamka;
bool &gRecDrukPeselKod = gKonfiguracja.Wydruk.RecDrukPeselKod;
bool &gRecDrukPeselWithPin = gKonfiguracja.Wydruk.RecDrukPeselWithPin;
bool &gShowPacjentaAdres = gKonfiguracja.Wydruk.ShowPacjentaAdres;
bool &gShowPacjentaTelefon = gKonfiguracja.Wydruk.ShowPacjentaTelefon;
bool &gShowBadaniaWykonane = gKonfiguracja.Wydruk.ShowBadaniaWykonane;
bool &gShowWynikiBadan = gKonfiguracja.Wydruk.ShowWynikiBadan;
bool &gShowZalaczniki = gKonfiguracja.Wydruk.ShowZalaczniki;
bool &gRecNadruk = gKonfiguracja.Wydruk.RecNadruk;
bool &gLekarzDaneNadruk = gKonfiguracja.Wydruk.LekarzDaneNadruk;
bool &gLekarzKodNadruk = gKonfiguracja.Wydruk.LekarzKodNadruk;
bool &gSWDaneNadruk = gKonfiguracja.Wydruk.SWDaneNadruk;
bool &gSWKodNadruk = gKonfiguracja.Wydruk.SWKodNadruk;

void UstawieniaDomyslne()
{
    gKonfiguracja.UstawDomyslne();
}

QString KodRefundacjiRW()
{
    return QStringLiteral("RW");
}
QString KodRefundacjiRS()
{
    return QStringLiteral("RS");
}
QString KodRefundacjiRL()
{
    return QStringLiteral("RL");
}

bool JestKodemRefundacji(const QString &baza)
{
    return baza == KodRefundacjiRW() || baza == KodRefundacjiRS() || baza == KodRefundacjiRL();
}

QString EtykietaRefundacji(const QString &baza)
{
    if (baza == KodRefundacjiRL()) {
        return QStringLiteral("Ref.\r\nLEKI");
    }
    if (baza == KodRefundacjiRS()) {
        return QStringLiteral("Ref.\r\nSSPŻ");
    }
    if (baza == KodRefundacjiRW()) {
        return QStringLiteral("Ref.\r\nWyroby med.");
    }
    return baza;
}

QString DataSlownie(const QDate &date)
{
    // An invalid date has no month to look up.
    if (!date.isValid()) {
        return QString();
    }
    return QString::number(date.day()) + QLatin1Char(' ') + gMiesiace.at(date.month() - 1) + QLatin1Char(' ')
           + QString::number(date.year()).rightJustified(4, QLatin1Char('0')) + QStringLiteral(" r.");
}

QString PolaczZSeparatorem(const QString &text, const QString &separator, const QString &prefix, const QString &part)
{
    if (part.trimmed().isEmpty()) {
        return text;
    }
    if (text.isEmpty()) {
        return prefix + part;
    }
    return text + separator + prefix + part;
}

namespace {

constexpr zip_uint64_t kMaxEntrySize = 64ull * 1024 * 1024;

QString fail(QString *error, const QString &message)
{
    if (error) {
        *error = message;
    }
    return QString();
}

} // namespace

QString RozpakujPlikXML(const QString &archivePath, QString *error)
{
    if (error) {
        error->clear();
    }
    int zipError = 0;
    zip_t *archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &zipError);
    if (!archive) {
        return fail(error, QStringLiteral("Plik %1 nie jest prawidłowym archiwum ZIP.").arg(archivePath));
    }
    const auto closeArchive = qScopeGuard([archive] { zip_discard(archive); });

    if (zip_get_num_entries(archive, 0) <= 0) {
        return QString();
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, 0, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        return fail(error, QStringLiteral("Nie można odczytać archiwum %1.").arg(archivePath));
    }
    // A folder as the first entry holds no file to unpack.
    if ((stat.valid & ZIP_STAT_NAME) && QByteArray(stat.name).endsWith('/')) {
        return fail(error, QStringLiteral("Archiwum %1 nie zawiera pliku XML.").arg(archivePath));
    }
    if (stat.size > kMaxEntrySize) {
        return fail(error, QStringLiteral("Plik w archiwum %1 jest zbyt duży.").arg(archivePath));
    }

    QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
    zip_file_t *entry = zip_fopen_index(archive, 0, 0);
    if (!entry) {
        return fail(error, QStringLiteral("Nie można odczytać archiwum %1.").arg(archivePath));
    }
    const zip_int64_t read = zip_fread(entry, data.data(), stat.size);
    zip_fclose(entry);
    if (read < 0 || zip_uint64_t(read) != stat.size) {
        return fail(error, QStringLiteral("Archiwum %1 jest uszkodzone.").arg(archivePath));
    }

    const QString folder = gFolderDokumentow + QStringLiteral("pliki_xml/");
    if (!QDir().mkpath(folder)) {
        return fail(error, QStringLiteral("Nie można utworzyć folderu %1.").arg(folder));
    }
    const QString target = folder + QStringLiteral("plik_recepty.xml");
    QString writeError;
    if (!AtomicFile::write(target, data, AtomicFile::Mode::Normal, &writeError)) {
        return fail(error, writeError);
    }
    return target;
}
