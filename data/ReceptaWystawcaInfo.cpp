/*
 * Tells whether a profile's e-prescription data lacks a payer code, and fills a profile with fixed
 * sample values for previews.
 */
#include "data/ReceptaWystawcaInfo.h"

#include "common/NameValueList.h"
#include "common/PlikiWymiany.h"

// The code is read from the Name=Value lines of ereceptadane. A missing or empty code, or one
// whose first character is X in either case ("x01"), counts as none. A code that begins with a
// space does not count as none, because the space trims to empty, not "X".
bool _ReceptaWystawcaInfo::BrakKoduPlatnika() const
{
    const QString kod = NameValueList(ereceptadane).value(PlikiWymiany::Zapytanie::refundacja_kod_platnika_autora);
    if (kod.isEmpty())
        return true;
    return kod.left(1).trimmed().toUpper() == QLatin1String("X");
}

void PrzykladowyWystawca(_ReceptaWystawcaInfo &wystawca, int id)
{
    wystawca.ids = id;
    wystawca.nazwa1 = QStringLiteral("Przychodnia Rodzinna \"Zdrowie\"");
    wystawca.nazwa2 = QStringLiteral("Niepubliczny Zakład Opieki Zdrowotnej");
    wystawca.nazwa3 = QStringLiteral("ul. Lipowa 7");
    wystawca.nazwa4 = QStringLiteral("00-950 Warszawa");
    wystawca.nazwa5 = QStringLiteral("REGON: 123456785");
    wystawca.nazwa6 = QStringLiteral("NIP: 5260001246");
    wystawca.ID_OU_SW = QStringLiteral("123456785");
    // Stamp and logo are emptied so the preview shows none left over from the profile passed in.
    wystawca.Pieczatka.clear();
    wystawca.logoBadanie.clear();
    wystawca.LekarzImie = QStringLiteral("Anna");
    wystawca.LekarzaNaz = QStringLiteral("Nowak");
    wystawca.LekarzPWZ = QStringLiteral("1234567");
    wystawca.LekarzSpecjalizacja = QStringLiteral("choroby wewnętrzne, medycyna rodzinna");
    wystawca.LekarzTelefon = QStringLiteral("tel. 22 123 45 67");
}
