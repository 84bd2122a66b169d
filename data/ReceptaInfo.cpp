/*
 * Implements the prescription record's drug-list texts, searches and edits over its leki list.
 * OpisLekow and LekiWJednejLinii both join their lines with CRLF and trim the result. ZnajdzLek
 * and UsunLek work through addresses of elements of leki, so their pointers only hold while the
 * list is unchanged. The kind helpers treat only the exact text "Rpw" as special.
 */
#include "data/ReceptaInfo.h"

#include "common/Clock.h"

#include <QStringList>

static const QString kCrLf = QStringLiteral("\r\n");

// Both dates come from Clock::today() when the object is built, so a new prescription is issued
// and realised today until the caller sets otherwise.
_ReceptaInfo::_ReceptaInfo()
    : data(Clock::today())
    , data_realizacji(Clock::today())
{}

bool _ReceptaInfo::ZawieraReceptureLubPsychotrop() const
{
    for (const _LekInfo &lek : leki) {
        if (lek.receptura || lek.psychotrop)
            return true;
    }
    return false;
}

QString _ReceptaInfo::OpisLekow() const
{
    QStringList linie;
    for (const _LekInfo &lek : leki) {
        linie << lek.nazwa << QStringLiteral("Odpłatność: ") + lek.odplatnosc;
        if (lek.receptura) {
            linie << QStringLiteral("/*") << lek.trescRecptury << QStringLiteral("*/");
        } else {
            for (const QString &czesc : {lek.PostacIDawka(), lek.OpakowanieIIlosc(), lek.Dawakowanie}) {
                if (!czesc.trimmed().isEmpty())
                    linie << czesc;
            }
        }
        linie << QString();
    }
    return linie.join(kCrLf).trimmed();
}

// Without details the dosage follows the name after "  |  ", so name "A" and dosage "1x1" give "A
// |  1x1". With details the non-blank form and pack parts, and then the dosage, are each added
// after ", ". An empty dosage adds nothing.
QString _ReceptaInfo::LekiWJednejLinii(bool zeSzczegolami) const
{
    QStringList linie;
    for (const _LekInfo &lek : leki) {
        QString linia = lek.nazwa;
        QString separator = QStringLiteral("  |  ");
        if (zeSzczegolami) {
            for (const QString &czesc : {lek.PostacIDawka(), lek.OpakowanieIIlosc()}) {
                if (!czesc.trimmed().isEmpty())
                    linia += QStringLiteral(", ") + czesc;
            }
            separator = QStringLiteral(", ");
        }
        if (!lek.Dawakowanie.isEmpty())
            linia += separator + lek.Dawakowanie;
        linie << linia;
    }
    return linie.join(kCrLf).trimmed();
}

void _ReceptaInfo::DodajLek(const _LekInfo &lek)
{
    leki.append(lek);
}

// The pointer is into leki, so any later append or removal on this record may leave it dangling.
_LekInfo *_ReceptaInfo::ZnajdzLek(int idl)
{
    for (_LekInfo &lek : leki) {
        if (lek.idl == idl)
            return &lek;
    }
    return nullptr;
}

int _ReceptaInfo::LiczbaLekow() const
{
    return int(leki.size());
}

// The index must lie in 0 .. LiczbaLekow() - 1.
_LekInfo &_ReceptaInfo::Lek(int index)
{
    return leki[index];
}

const _LekInfo &_ReceptaInfo::Lek(int index) const
{
    return leki[index];
}

// Matching is by address, so lek must point into this record's own leki; a pointer into a copy, or
// nullptr, matches nothing and the call does nothing.
void _ReceptaInfo::UsunLek(const _LekInfo *lek)
{
    for (qsizetype i = 0; i < leki.size(); ++i) {
        if (&leki.at(i) == lek) {
            leki.removeAt(i);
            return;
        }
    }
}

bool IsRpw(const _ReceptaInfo &recepta)
{
    // The comparison is case-sensitive, so "rpw" is not Rpw.
    return recepta.typRecepty == QLatin1String("Rpw");
}

QString TekstTypuRecepty(const _ReceptaInfo &recepta)
{
    return IsRpw(recepta) ? QStringLiteral("Rpw") : QString();
}
