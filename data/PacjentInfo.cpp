/*
 * Implements the derived views of _PacjentInfo: address and document texts assembled from its
 * fields, the birth date, age and gender taken from the PESEL or data_ur, and the age marks shown
 * beside a patient's name. Apart from Wyczysc and PrzykladowyPacjent, every function only reads
 * the struct, the validators and the clock. WiekPacjenta builds on OpisWiekuPacjenta, which builds
 * on OpisWieku and SlowoLata.
 */
#include "data/PacjentInfo.h"

#include "common/Clock.h"
#include "data/Walidatory.h"

// Assigning a fresh _PacjentInfo restores every member initializer (idp -1, uprawnienia and
// przewlekle "X", both flags false, document type 0). oddzialNFZ has no initializer, so it is set
// to "X" afterwards.
void _PacjentInfo::Wyczysc()
{
    *this = _PacjentInfo();
    oddzialNFZ = QStringLiteral("X");
}

QString _PacjentInfo::Panstwo() const
{
    return panstwo.isEmpty() ? QStringLiteral("POLSKA") : panstwo;
}

QString _PacjentInfo::Poczta() const
{
    return poczta.isEmpty() ? miejscowosc : poczta;
}

QString _PacjentInfo::ImieNazwisko() const
{
    return (imie + QLatin1Char(' ') + nazwisko).trimmed();
}

QString _PacjentInfo::AdresPelny() const
{
    return (kod + QLatin1Char(' ') + miejscowosc + QStringLiteral(", ") + ulica + QLatin1Char(' ') + numerDomu
            + QLatin1Char(' ') + mumerMieszkania)
        .trimmed();
}

// House and flat numbers are joined with a slash only when both hold more than blanks; otherwise
// whichever one is present is used. Example: ulica "Długa", numerDomu "5", mumerMieszkania "3"
// gives "Długa 5/3", and with no flat number it gives "Długa 5".
QString _PacjentInfo::UlicaINumer() const
{
    QString numer;
    if (!numerDomu.trimmed().isEmpty() && !mumerMieszkania.trimmed().isEmpty())
        numer = numerDomu + QLatin1Char('/') + mumerMieszkania;
    else
        numer = (numerDomu + QLatin1Char(' ') + mumerMieszkania).trimmed();
    return (ulica + QLatin1Char(' ') + numer).trimmed();
}

QString _PacjentInfo::KodIMiejscowosc() const
{
    return (kod + QLatin1Char(' ') + miejscowosc).trimmed();
}

bool _PacjentInfo::MaDokumentTozsamosci() const
{
    return inny_dokument_typ > 0 && !inny_dokument_panstwo.isEmpty() && !inny_dokument_numer.isEmpty();
}

// Display name for inny_dokument_typ. Any type outside 1–5, including 0, gives an empty name.
static QString NazwaDokumentu(int typ)
{
    switch (typ) {
    case 1:
        return QStringLiteral("ID");
    case 2:
        return QStringLiteral("Dowód osobisty");
    case 3:
        return QStringLiteral("Prawo jazdy");
    case 4:
        return QStringLiteral("Książeczka żeglarska");
    case 5:
        return QStringLiteral("Paszport");
    default:
        return QString();
    }
}

// format picks the shape: 1 is the name; 2 is the name and number; 3 is the name, number and
// country in parentheses, or empty when no country is stored; 4 is the number and country; 5 is
// the country alone; any other value is empty. Example: typ 5, numer "AB123", panstwo "DE", format
// 3 gives "Paszport: AB123 (DE)".
QString _PacjentInfo::DokumentTekst(int format) const
{
    const QString nazwa = NazwaDokumentu(inny_dokument_typ);
    const QString numerIPanstwo = inny_dokument_numer + QStringLiteral(" (") + inny_dokument_panstwo + QLatin1Char(')');
    switch (format) {
    case 1:
        return nazwa;
    case 2:
        return nazwa + QStringLiteral(": ") + inny_dokument_numer;
    case 3:
        return inny_dokument_panstwo.isEmpty() ? QString() : nazwa + QStringLiteral(": ") + numerIPanstwo;
    case 4:
        return numerIPanstwo;
    case 5:
        return inny_dokument_panstwo;
    default:
        return QString();
    }
}

QString _PacjentInfo::DataUrodzenia(QString *komunikat) const
{
    QDate zPeselu;
    int plecZPeselu = 0;
    // A PESEL that SprawdzPesel accepts (result 1) wins over data_ur, so the text date is
    // consulted only when the PESEL yields no date.
    if (SprawdzPesel(pesel, zPeselu, plecZPeselu) == 1)
        return zPeselu.toString(QStringLiteral("yyyyMMdd"));
    if (data_ur.isEmpty())
        return QString();
    // The fixed length lets the fields be cut by position: day 0–1, month 3–4, year 6–9. The
    // separators at 2 and 5 are not checked, so "15/05/1980" reads the same as "15-05-1980".
    if (data_ur.size() != 10) {
        if (komunikat)
            *komunikat = QStringLiteral("Data urodzenia pacjenta musi składać się z 10 znaków");
        return QString();
    }
    bool okD = false, okM = false, okR = false;
    const int dzien = data_ur.mid(0, 2).toInt(&okD);
    const int miesiac = data_ur.mid(3, 2).toInt(&okM);
    const int rok = data_ur.mid(6, 4).toInt(&okR);
    // QDate rejects impossible days, so "31-02-2000" parses as numbers but fails isValid and
    // yields the format message, while "15-05-1980" yields "19800515".
    const QDate data(rok, miesiac, dzien);
    if (okD && okM && okR && data.isValid())
        return data.toString(QStringLiteral("yyyyMMdd"));
    if (komunikat)
        *komunikat = QStringLiteral("Data urodzenia pacjenta [") + data_ur
                     + QStringLiteral("] ma niepoprawny format lub została źle podana.");
    return QString();
}

int _PacjentInfo::WiekLat() const
{
    const QDate urodzony = DataZTekstu(data_ur);
    const QDate dzis = Clock::today();
    // -1 marks a birth date that cannot be read and also one that is today or later. Only data_ur
    // is read here, never the PESEL.
    if (!urodzony.isValid() || urodzony >= dzis)
        return -1;
    int lata = 0, miesiace = 0, dni = 0;
    ObliczWiek(urodzony, dzis, lata, miesiace, dni);
    return lata;
}

QString _PacjentInfo::Plec() const
{
    // Only the three known codes are kept from plec; anything else, empty included, falls back to
    // what PlecZPesel derives.
    if (plec == QLatin1String("F") || plec == QLatin1String("M") || plec == QLatin1String("UN"))
        return plec;
    return PlecZPesel(pesel);
}

QString _PacjentInfo::PlecSlownie() const
{
    // The gender is read from the PESEL alone, so plec does not affect this text. A PESEL that
    // gives neither F nor M yields an empty text.
    const QString zPeselu = PlecZPesel(pesel);
    if (zPeselu == QLatin1String("F"))
        return QStringLiteral("żeńska");
    if (zPeselu == QLatin1String("M"))
        return QStringLiteral("męska");
    return QString();
}

// Fields not assigned here keep whatever pacjent held before.
void PrzykladowyPacjent(_PacjentInfo &pacjent, int id)
{
    pacjent.idp = id;
    pacjent.pesel = QStringLiteral("80051512341");
    pacjent.data_ur = QStringLiteral("15-05-1980");
    pacjent.imie = QStringLiteral("Jan");
    pacjent.nazwisko = QStringLiteral("Kowalski");
    pacjent.kod = QStringLiteral("00-950");
    pacjent.miejscowosc = QStringLiteral("Warszawa");
    pacjent.ulica = QStringLiteral("ul. Przykładowa");
    pacjent.numerDomu = QStringLiteral("12");
    pacjent.mumerMieszkania.clear();
    pacjent.telefon.clear();
    pacjent.panstwo.clear();
    pacjent.plec.clear();
    pacjent.poczta.clear();
    pacjent.uprawnienia = QStringLiteral("S");
    pacjent.oddzialNFZ = QStringLiteral("11");
    pacjent.przewlekle = QStringLiteral("X");
    pacjent.proF = true;
    pacjent.proA = false;
}

// Polish plural for years: "lata" when the last digit is 2–4 and the last two digits are not
// 12–14, otherwise "lat". So 22 gives "lata", while 12 and 25 give "lat". OpisWieku calls this
// only for ages of 3 or more.
static QString SlowoLata(int lata)
{
    const int jednosci = lata % 10;
    const int setki = lata % 100;
    if (jednosci >= 2 && jednosci <= 4 && !(setki >= 12 && setki <= 14))
        return QStringLiteral("lata");
    return QStringLiteral("lat");
}

static QString OpisWieku(const QDate &urodzony, bool ograniczony)
{
    int lata = 0, miesiace = 0, dni = 0;
    const QDate dzis = Clock::today();
    // A birth date of today or later skips ObliczWiek and leaves every count at 0, which prints "
    // (0 mies.)".
    if (urodzony < dzis)
        ObliczWiek(urodzony, dzis, lata, miesiace, dni);
    // Under three years the age is given in months: 2 years and 4 months gives " (28 mies.)".
    if (lata < 3)
        return QStringLiteral(" (") + QString::number(12 * lata + miesiace) + QStringLiteral(" mies.)");
    // The limited form hides ages 18–64 entirely and never appends SENIOR. Unlimited, an age of 82
    // gives " (82 lata)" followed by the red HTML mark.
    if (ograniczony && lata >= 18 && lata <= 64)
        return QString();
    QString opis = QStringLiteral(" (") + QString::number(lata) + QLatin1Char(' ') + SlowoLata(lata) + QLatin1Char(')');
    if (!ograniczony && lata >= 75)
        opis += QStringLiteral(" | <FONT color=\"#FF0000\">SENIOR</FONT>");
    return opis;
}

QString OpisWiekuPacjenta(const _PacjentInfo &pacjent, bool ograniczony)
{
    const QDate urodzony = DataZTekstu(pacjent.data_ur);
    // A data_ur that DataZTekstu cannot read yields no mark; unlike DataUrodzenia, this never
    // consults the PESEL.
    return urodzony.isValid() ? OpisWieku(urodzony, ograniczony) : QString();
}

QString WiekPacjenta(const _PacjentInfo &pacjent, bool ograniczony)
{
    return pacjent.imie + QLatin1Char(' ') + pacjent.nazwisko + OpisWiekuPacjenta(pacjent, ograniczony);
}
