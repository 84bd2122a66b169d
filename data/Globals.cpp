#include "data/Globals.h"

#include "common/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <zip.h>

QString gFolderProgramu;
QString gFolderUstawien;
QString gFolderDokumentow;
QString gPlikUstawien;
QString gPlikICD9;
bool gWersjaPrzenosna = false;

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

QString gWersjaProgramu;
QString DataFile;
QString FolderLeki;
QString HasloBazyDanych;
int LastAkt;
bool NowaWersjaCheck;
bool gWylaczBLR;
bool gRecepturyWszystkieProfile;
int gInterlinia;
QString DomyslnyOddzialNFZ;
QString DomyslnyJM;
int gKomunikatWolneRecepty;
bool gWspolnePuleRecept;
bool gBlokuj100Proc;
int gDomyslnyProfil;
int gSelectBaza;
bool gEwusAktive;
QString gEwusUser;
QString gEwusDomain;
QString gEwusType;
QString gEwusidWSD;
QString gEwusHaslo;
bool gEwusAutoCheck;
QString gEwusFolder;
bool gEwusWersja3;
bool gEwusTest;
bool NadrukRecept;
QString SMTPSerwer;
QString SMTPUser;
QString SMTPPass;
int SMTPPort;
QString SMTPOd;
QString SMTPEmail;
QString ReceptyPath;
bool gProponujAktualizacjeLekarzy = false;
QString ReceptyStopka;
bool ReceptyRamka;
bool DrukujPokwitowanie;
int Skala;
int ReceptyLiczba;
int ReceptyStos;
bool ReceptyDrukujPrzekladka;
bool gNadrukujBold;
bool ReceptyElementyGraf;
bool ReceptyDrukujPogrubioneLinie;
bool ReceptyLiniePodzialow;
bool CentrujNaglowek;
int gRecDrukUkladKartki;
int gRecDrukAlignV;
int gRecDrukAlignH;
int gRecDrukIloscRecept;
QString gDrukarka;
QString gDrukarkaPodajnik;
int gRecDrukRamka;
bool gRecDrukPeselKod;
bool gRecDrukPeselWithPin;
bool gShowPacjentaAdres;
bool gShowPacjentaTelefon;
bool gShowBadaniaWykonane;
bool gShowWynikiBadan;
bool gShowZalaczniki;
bool gRecNadruk;
bool gLekarzDaneNadruk;
bool gLekarzKodNadruk;
bool gSWDaneNadruk;
bool gSWKodNadruk;

void UstawieniaDomyslne()
{
    DataFile.clear();
    FolderLeki.clear();
    HasloBazyDanych = QStringLiteral("vexor");

    LastAkt = 0;
    NowaWersjaCheck = false;
    gWylaczBLR = false;
    gRecepturyWszystkieProfile = true;
    gInterlinia = 10;
    DomyslnyOddzialNFZ.clear();
    DomyslnyJM = QStringLiteral("OP");
    gKomunikatWolneRecepty = 0;
    gWspolnePuleRecept = false;
    gBlokuj100Proc = false;
    gDomyslnyProfil = 0;
    gSelectBaza = 2;
    gEwusAktive = false;
    gEwusUser.clear();
    gEwusDomain.clear();
    gEwusType.clear();
    gEwusidWSD.clear();
    gEwusHaslo.clear();
    gEwusAutoCheck = true;
    gEwusFolder.clear();
    gEwusWersja3 = false;
    gEwusTest = false;
    NadrukRecept = false;

    SMTPSerwer.clear();
    SMTPUser.clear();
    SMTPPass.clear();
    SMTPPort = 25;
    SMTPOd = QStringLiteral("nazwa wysyłającego e-mail");
    SMTPEmail = QStringLiteral("zwrotny adres e-mail");

    ReceptyPath.clear();
    ReceptyStopka = QStringLiteral("wydruk własny");
    ReceptyRamka = false;
    DrukujPokwitowanie = true;
    Skala = 100;
    ReceptyLiczba = 1;
    ReceptyStos = 1;
    ReceptyDrukujPrzekladka = false;
    gNadrukujBold = true;
    ReceptyElementyGraf = true;
    ReceptyDrukujPogrubioneLinie = false;
    ReceptyLiniePodzialow = true;
    CentrujNaglowek = false;

    gRecDrukUkladKartki = 1;
    gRecDrukAlignV = 1;
    gRecDrukAlignH = 0;
    gRecDrukIloscRecept = 1;
    gDrukarka.clear();
    gDrukarkaPodajnik.clear();
    gRecDrukRamka = 2;
    gRecDrukPeselKod = true;
    gRecDrukPeselWithPin = false;
    gShowPacjentaAdres = true;
    gShowPacjentaTelefon = true;
    gShowBadaniaWykonane = true;
    gShowWynikiBadan = true;
    gShowZalaczniki = true;
    gRecNadruk = false;
    gLekarzDaneNadruk = true;
    gLekarzKodNadruk = true;
    gSWDaneNadruk = true;
    gSWKodNadruk = true;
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
