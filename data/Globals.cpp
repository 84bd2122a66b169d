/*
 * Shared constants and small text helpers: the month names in the genitive used by DataSlownie,
 * the three refund-list codes with their printed labels, a separator join, and unpacking the first
 * entry of a ZIP archive into the documents folder. RozpakujPlikXML checks the entry fully before
 * writing anything. It reads the entry's size, rejects folders and oversized entries, and reads
 * the whole entry into memory. Only then does it create the private folder and write the file.
 */
#include "data/Globals.h"

#include "common/AtomicFile.h"

#include <QFile>
#include <QScopeGuard>

#include <zip.h>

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

// Each known code maps to a two-line label split by CR LF; any other text, an empty one included,
// comes back unchanged.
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
    // Example: 5 March 2024 gives "5 marca 2024 r.". Month 3 picks index 2 of gMiesiace, and the
    // year is padded to four digits, so year 5 reads "0005".
    return QString::number(date.day()) + QLatin1Char(' ') + gMiesiace.at(date.month() - 1) + QLatin1Char(' ')
           + QString::number(date.year()).rightJustified(4, QLatin1Char('0')) + QStringLiteral(" r.");
}

// Example: text "Kraków", separator ", ", prefix "ul. ", part "Długa" gives "Kraków, ul. Długa".
// With an empty text the result is "ul. Długa" with no leading separator, and a part of only
// blanks returns text untouched.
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

// Upper bound of 64 MiB on the entry, checked before a buffer of the entry's size is allocated.
constexpr zip_uint64_t kMaxEntrySize = 64ull * 1024 * 1024;

Rezultat<QString> fail(const QString &message)
{
    return Rezultat<QString>::Blad(message);
}

} // namespace

Rezultat<QString> RozpakujPlikXML(const QString &archivePath, const Konfiguracja::SekcjaFoldery &foldery)
{
    int zipError = 0;
    zip_t *archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &zipError);
    if (!archive) {
        return fail(QStringLiteral("Plik %1 nie jest prawidłowym archiwum ZIP.").arg(archivePath));
    }
    // zip_discard closes the archive without writing anything back, on every return path below.
    const auto closeArchive = qScopeGuard([archive] { zip_discard(archive); });

    // An archive with no entries, or whose count cannot be read (a negative result), is not an
    // error: the empty path is returned.
    if (zip_get_num_entries(archive, 0) <= 0) {
        return QString();
    }
    zip_stat_t stat;
    zip_stat_init(&stat);
    // Only entry 0 is looked at; without a known size the buffer below could not be sized.
    if (zip_stat_index(archive, 0, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
        return fail(QStringLiteral("Nie można odczytać archiwum %1.").arg(archivePath));
    }
    // A folder as the first entry holds no file to unpack.
    if ((stat.valid & ZIP_STAT_NAME) && QByteArray(stat.name).endsWith('/')) {
        return fail(QStringLiteral("Archiwum %1 nie zawiera pliku XML.").arg(archivePath));
    }
    if (stat.size > kMaxEntrySize) {
        return fail(QStringLiteral("Plik w archiwum %1 jest zbyt duży.").arg(archivePath));
    }

    QByteArray data(qsizetype(stat.size), Qt::Uninitialized);
    zip_file_t *entry = zip_fopen_index(archive, 0, 0);
    if (!entry) {
        return fail(QStringLiteral("Nie można odczytać archiwum %1.").arg(archivePath));
    }
    const zip_int64_t read = zip_fread(entry, data.data(), stat.size);
    zip_fclose(entry);
    // A short read counts as a damaged archive, so a truncated entry is never written out.
    if (read < 0 || zip_uint64_t(read) != stat.size) {
        return fail(QStringLiteral("Archiwum %1 jest uszkodzone.").arg(archivePath));
    }

    const QString folder = foldery.FolderDokumentow + QStringLiteral("pliki_xml/");
    // The prescription holds patient data: a folder and a file of the user's own.
    if (const Rezultat<> made = AtomicFile::makePrivateFolder(folder); !made) {
        return fail(made.blad());
    }
    const QString target = folder + QStringLiteral("plik_recepty.xml");
    if (const Rezultat<> written = AtomicFile::write(target, data, AtomicFile::Mode::Private); !written) {
        return fail(written.blad());
    }
    return target;
}
