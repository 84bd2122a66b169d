/*
 * Answers the printer queries and sends jobs through the CUPS client API on the default server
 * connection. Each query opens the named destination and its capability info through CelCups,
 * which frees both when it goes out of scope, so no CUPS object outlives a call. Printer names
 * travel as queue or queue/instance: nazwaCelu builds them and CelCups splits them again. Drukuj
 * calls Podajniki to turn the job's tray number back into a media-source keyword.
 */
#include "platform/DrukarkiCups.h"

#include <QFile>

#include <cups/cups.h>

namespace {

// A printer of the CUPS server with its capabilities; empty when the printer is unknown.
class CelCups
{
public:
    explicit CelCups(const QString &nazwa)
    {
        // An empty name leaves both pointers null, so jest is false and CUPS is not asked.
        if (nazwa.isEmpty()) {
            return;
        }
        // "name/instance" names an instance of a queue.
        const QByteArray kolejka = nazwa.section(QLatin1Char('/'), 0, 0).toUtf8();
        const QByteArray instancja = nazwa.section(QLatin1Char('/'), 1).toUtf8();
        // A null instance asks for the queue itself.
        m_cel = cupsGetNamedDest(
            CUPS_HTTP_DEFAULT, kolejka.constData(), instancja.isEmpty() ? nullptr : instancja.constData());
        if (m_cel) {
            m_info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, m_cel);
        }
    }
    ~CelCups()
    {
        cupsFreeDestInfo(m_info);
        if (m_cel) {
            cupsFreeDests(1, m_cel);
        }
    }
    // Copying is forbidden because two owners would free the same destination and info twice.
    CelCups(const CelCups &) = delete;
    CelCups &operator=(const CelCups &) = delete;

    // A query needs both: the destination to address, and its info for the supported and default
    // values.
    bool jest() const { return m_cel && m_info; }
    cups_dest_t *cel() const { return m_cel; }
    cups_dinfo_t *info() const { return m_info; }

private:
    cups_dest_t *m_cel = nullptr;
    cups_dinfo_t *m_info = nullptr;
};

QString nazwaCelu(const cups_dest_t &cel)
{
    QString nazwa = QString::fromUtf8(cel.name);
    if (cel.instance) {
        nazwa += QLatin1Char('/') + QString::fromUtf8(cel.instance);
    }
    return nazwa;
}

int rozdzielczoscDomyslna(const CelCups &c)
{
    ipp_attribute_t *a = cupsFindDestDefault(CUPS_HTTP_DEFAULT, c.cel(), c.info(), "printer-resolution");
    if (!a) {
        // 300 dpi is used when the printer names no default resolution or gives one that is not
        // positive.
        return 300;
    }
    int y = 0;
    ipp_res_t jednostka = IPP_RES_PER_INCH;
    const int x = ippGetResolution(a, 0, &y, &jednostka);
    if (x <= 0) {
        return 300;
    }
    // Dots per centimetre become dots per inch, truncated: 118 per cm gives 299.
    return jednostka == IPP_RES_PER_CM ? int(x * 2.54) : x;
}

} // namespace

QStringList DrukarkiCups::Drukarki()
{
    cups_dest_t *cele = nullptr;
    const int liczba = cupsGetDests2(CUPS_HTTP_DEFAULT, &cele);
    QStringList nazwy;
    for (int i = 0; i < liczba; ++i) {
        nazwy << nazwaCelu(cele[i]);
    }
    // The names are copied into QStrings before the destinations they come from are freed.
    cupsFreeDests(liczba, cele);
    return nazwy;
}

QString DrukarkiCups::DomyslnaDrukarka()
{
    // A null name and a null instance ask CUPS for its default destination; when there is none,
    // the name is empty.
    cups_dest_t *cel = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!cel) {
        return {};
    }
    const QString nazwa = nazwaCelu(*cel);
    cupsFreeDests(1, cel);
    return nazwa;
}

UstawieniaDrukarki DrukarkiCups::Domyslne(const QString &drukarka)
{
    UstawieniaDrukarki u;
    // The name is set even for an unknown printer, which then keeps every other field at its
    // default.
    u.nazwa = drukarka;
    const CelCups c(drukarka);
    if (!c.jest()) {
        return u;
    }
    u.rozdzielczosc = rozdzielczoscDomyslna(c);
    cups_size_t rozmiar{};
    // Paper and margins are set only when a positive default size is found. Example: 21000 by
    // 29700 becomes 210 by 297 mm, and FuzzyMatch lets Qt map a size close to a standard paper
    // onto that paper.
    if (cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, c.cel(), c.info(), 0, &rozmiar) && rozmiar.width > 0
        && rozmiar.length > 0) {
        // CUPS gives sizes and margins in hundredths of a millimetre.
        u.papier = QPageSize(QSizeF(rozmiar.width / 100.0, rozmiar.length / 100.0),
                             QPageSize::Millimeter,
                             QString(),
                             QPageSize::FuzzyMatch);
        u.marginesy =
            QMarginsF(rozmiar.left / 100.0, rozmiar.top / 100.0, rozmiar.right / 100.0, rozmiar.bottom / 100.0);
    }
    return u;
}

bool DrukarkiCups::Papiery(const QString &drukarka, QStringList &papiery)
{
    papiery.clear();
    const CelCups c(drukarka);
    if (!c.jest()) {
        return false;
    }
    const int liczba = cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, c.cel(), c.info(), 0);
    for (int i = 0; i < liczba; ++i) {
        cups_size_t rozmiar{};
        if (!cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, c.cel(), c.info(), i, 0, &rozmiar)) {
            // One unreadable entry discards the whole list, so callers never get a partial list.
            papiery.clear();
            return false;
        }
        const char *nazwa = cupsLocalizeDestMedia(CUPS_HTTP_DEFAULT, c.cel(), c.info(), 0, &rozmiar);
        // The media keyword is used when CUPS has no localised name for it.
        papiery << QString::fromUtf8(nazwa ? nazwa : rozmiar.media);
    }
    return !papiery.isEmpty();
}

bool DrukarkiCups::Podajniki(const QString &drukarka, QList<PodajnikDrukarki> &podajniki)
{
    podajniki.clear();
    const CelCups c(drukarka);
    if (!c.jest()) {
        return false;
    }
    ipp_attribute_t *zrodla = cupsFindDestSupported(CUPS_HTTP_DEFAULT, c.cel(), c.info(), "media-source");
    // A printer without media-source support gives no trays, and the function returns false.
    const int liczba = zrodla ? ippGetCount(zrodla) : 0;
    for (int i = 0; i < liczba; ++i) {
        const char *slowo = ippGetString(zrodla, i, nullptr);
        if (!slowo) {
            continue;
        }
        const char *nazwa = cupsLocalizeDestValue(CUPS_HTTP_DEFAULT, c.cel(), c.info(), "media-source", slowo);
        // Each number is the value's position plus one, and skipped values still count, so a null
        // keyword leaves a gap. Drukuj matches trays by these same numbers.
        podajniki << PodajnikDrukarki{i + 1, QString::fromUtf8(nazwa ? nazwa : slowo), QString::fromUtf8(slowo)};
    }
    return !podajniki.isEmpty();
}

Rezultat<> DrukarkiCups::Drukuj(const ZadanieDruku &zadanie)
{
    cups_option_t *opcje = nullptr;
    // Every job is a single copy. A tray number of 0 or less adds no tray option, so the printer
    // makes its own choice.
    int liczbaOpcji = cupsAddOption("copies", "1", 0, &opcje);
    if (zadanie.podajnik > 0) {
        QList<PodajnikDrukarki> podajniki;
        Podajniki(zadanie.drukarka, podajniki);
        for (const PodajnikDrukarki &p : podajniki) {
            // A number with no matching tray adds nothing, so the job still goes to the printer's
            // default tray.
            if (p.numer == zadanie.podajnik) {
                liczbaOpcji = cupsAddOption("media-source", p.slowo.toUtf8().constData(), liczbaOpcji, &opcje);
            }
        }
    }
    const QByteArray drukarka = zadanie.drukarka.toUtf8();
    // The PDF path is encoded the way the file system expects, while the printer name and title
    // are sent as UTF-8.
    const QByteArray plik = QFile::encodeName(zadanie.plikPdf);
    const QByteArray tytul = zadanie.tytul.toUtf8();
    const int zlecenie = cupsPrintFile2(
        CUPS_HTTP_DEFAULT, drukarka.constData(), plik.constData(), tytul.constData(), liczbaOpcji, opcje);
    // The options are freed before the result is checked. A job number of 0 means CUPS did not
    // take the job, and its last error text becomes the reason.
    cupsFreeOptions(liczbaOpcji, opcje);
    if (zlecenie == 0) {
        return Rezultat<>::Blad(QString::fromUtf8(cupsLastErrorString()));
    }
    return {};
}
