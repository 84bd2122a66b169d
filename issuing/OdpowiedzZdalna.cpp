/*
 * Formats result entries (Tekst1, Tekst2 and Pin of each id) as CR LF text. Zbuduj appends to a
 * summary list either the referral block, or a multi-line prescription block, a "ZALECENIA"
 * heading, the drug lines and a one-line-per-entry block. Tekst then turns that list into the
 * final text, so it reads whatever Zbuduj appended before it.
 */
#include "issuing/OdpowiedzZdalna.h"

#include "common/Przytnij.h"

namespace OdpowiedzZdalna {

namespace {

const QString kKoniecLinii = QStringLiteral("\r\n");

} // namespace

QString TekstWynikowSkierowan(const MyIntWithStrList &wyniki)
{
    QString tekst;
    for (const auto &[id, dane] : wyniki)
        tekst += QStringLiteral("Name:") + dane.Tekst1 + QStringLiteral(" File:") + dane.Tekst2
                 + QStringLiteral(" Pin:") + dane.Pin + kKoniecLinii;
    return tekst;
}

QString TekstWynikowRecept(const MyIntWithStrList &wyniki, bool jednaLinia)
{
    QString tekst;
    for (const auto &[id, dane] : wyniki) {
        if (jednaLinia) {
            tekst += dane.Tekst2;
            if (!dane.Pin.isEmpty())
                tekst += QStringLiteral("PIN: ") + dane.Pin;
            tekst += kKoniecLinii;
            continue;
        }
        tekst += dane.Tekst1;
        if (!dane.Pin.isEmpty())
            tekst = Teksty::Przytnij(tekst) + QStringLiteral("\r\nPIN: ") + dane.Pin + QStringLiteral("\r\n\r\n");
    }
    // The closing CR LF is added even for an empty map, so no results still give one line end.
    return tekst + kKoniecLinii;
}

void Zbuduj(QStringList &s, const QStringList &l, const MyIntWithStrList &m, bool tylkoSkierowania)
{
    if (tylkoSkierowania) {
        // Referral mode ignores the drug lines. It appends an item even when m is empty, which
        // Tekst turns into a bare CR LF.
        s << TekstWynikowSkierowan(m);
        return;
    }
    if (!m.empty()) {
        // The separator goes in only after existing items, so the summary never opens with a blank
        // line.
        if (!s.isEmpty())
            s << kKoniecLinii;
        s << TekstWynikowRecept(m, false);
    }
    if (!l.isEmpty() || !m.empty())
        s << QStringLiteral("ZALECENIA");
    if (!l.isEmpty())
        s << l.join(kKoniecLinii) + kKoniecLinii;
    if (!m.empty())
        s << TekstWynikowRecept(m, true);
}

QString Tekst(const QStringList &s)
{
    QString tekst;
    for (const QString &pozycja : s)
        tekst += pozycja + kKoniecLinii;
    return tekst;
}

} // namespace OdpowiedzZdalna
