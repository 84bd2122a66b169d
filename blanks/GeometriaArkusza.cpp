/*
 * Works out blank geometry for the settings page from printer metrics, and sets the program's
 * printer up for three or six blanks a sheet. Wyznacz does only arithmetic on a MetrykiDrukarki.
 * WyznaczDlaDrukarki first turns the printer's orientation and then passes its metrics to Wyznacz.
 * ZmienLiczbeRecept sets printer and paper when the count changes.
 */
#include "blanks/GeometriaArkusza.h"

#include "data/Globals.h"
#include "data/PlikZestawow.h"
#include "platform/DrukarkaProgramu.h"
#include "printouts/PO_Podajniki.h"

namespace GeometriaArkusza {

namespace {

const QString kWyznaczone = QStringLiteral("Wyznaczone parametry to:\r\n\r\n- szerokość recepty\r\n- odstęp pierwszej "
                                           "recepty z lewej\r\n- odstępy pomiędzy receptami\r\n- odstęp pierwszej "
                                           "recepty od góry.");

double DwaMiejsca(double v)
{
    // Rounds to two decimals, half up for positive values: 3.456 gives int(345.6 + 0.5) = 346,
    // which is 3.46. Negative values are cut toward zero.
    return int(v / 0.01 + 0.5) * 0.01;
}

} // namespace

ParametryRecepty Wyznacz(int margines, int receptNaKartce, int wysokosc, const MetrykiDrukarki &m)
{
    ParametryRecepty wynik;
    const bool szesc = receptNaKartce == 6;
    // Pixels per millimetre from the horizontal resolution in dots per inch: 600 dpi gives 600 /
    // 2.54 * 0.1 ≈ 23.62.
    const double mmpx = m.LOGPIXELSX / 2.54 * 0.1;
    double X = margines;
    double G = 2.0 * margines;
    const double H = wysokosc;
    // For six a sheet, a blank taller than half the page in pixels cannot make two rows. The
    // function returns with zapisz false, so no edit is changed.
    if (szesc && H * mmpx > m.VERTRES * 0.5) {
        wynik.komunikaty << QStringLiteral("Wybrano opcję drukowania 6 recept na kartce. Zmień ustawienia drukarki i "
                                           "wybierz papier formatu A3 lub ustawiona wartość w polu wysokość recepty "
                                           "jest zbyt duża!");
        return wynik;
    }

    // Top margin: the row, or the pair of rows, centred on the paper.
    const double wolne = szesc ? (m.PHYSICALHEIGHT / 2 - H * mmpx) * 0.5 : (m.PHYSICALHEIGHT - H * mmpx) * 0.5;
    double Y = 0;
    // When the blank does not fit, Y stays 0, but the left geometry is still computed and written
    // along with the message.
    if (wolne <= 0) {
        wynik.komunikaty << (szesc ? QStringLiteral("Wysokość recepty jest zbyt duża. Nie zmieści się 6 recept na "
                                                    "stronie.")
                                   : QStringLiteral("Ustawiona wysokość recepty jest zbyt duża. Nie zmieści się na "
                                                    "stronie."));
    } else if (m.PHYSICALOFFSETY <= 0) {
        Y = wolne / mmpx;
    } else {
        // The printer's origin starts below its top strip, so the strip is taken off the free
        // space; the result never goes below 0.
        const double d = wolne - m.PHYSICALOFFSETY;
        Y = d > 0 ? d / mmpx : 0;
    }
    wynik.RecMargY = int(Y);

    // Left margin and gap: the wider unprintable strip counts on both sides.
    double o = m.PHYSICALOFFSETX;
    if (o > 0) {
        const double prawy = m.PHYSICALWIDTH - m.HORZRES - o;
        double a = 0;
        // When the right strip is wider, a is the difference the first blank moves right by, and o
        // becomes that wider strip.
        if (o < prawy) {
            a = prawy - o;
            o = prawy;
        }
        // Example with mmpx 10, both strips 40 px and margines 6: 60 ≥ 40, so e = 20, X = 20 / 10
        // = 2 mm and G = 60 * 2 / 10 = 12 mm.
        if (margines * mmpx >= o) {
            const double e = margines * mmpx - o;
            X = (a + e) / mmpx;
            G = (o + e) * 2 / mmpx;
        } else {
            X = a / mmpx;
            G = o * 2 / mmpx;
        }
    }
    // Printable width less two margins and two gaps, split over three columns and turned into
    // millimetres; six a sheet is also three columns.
    const double W = (m.HORZRES - (2 * X * mmpx + 2 * G * mmpx)) / 3 / mmpx;

    wynik.zapisz = true;
    wynik.RecMargX = DwaMiejsca(X);
    wynik.Odstep = DwaMiejsca(G);
    wynik.RecSzer = DwaMiejsca(W);
    if (szesc && wynik.RecSzer < 70)
        wynik.komunikaty << QStringLiteral("Szerokość recepty jest mniejsza niż 70mm. Sprawdź czy w ustawieniach "
                                           "drukarki wybrano papier A3!");
    // A strip under one pixel counts as none, so the message leaves out the printer margin.
    if (o < 1)
        wynik.komunikaty << kWyznaczone;
    else
        wynik.komunikaty << kWyznaczone + QStringLiteral("\r\n\r\n(funkcja uwzględnia także margines drukarki: ")
                                + LiczbaNaTekst(o / mmpx, 2) + QStringLiteral(").");
    return wynik;
}

ParametryRecepty WyznaczDlaDrukarki(int margines, int indeksLiczbyRecept, int wysokosc)
{
    // Only indexes 1 and 2 are computed; any other index returns just the message, with zapisz
    // false.
    if (indeksLiczbyRecept != 1 && indeksLiczbyRecept != 2) {
        ParametryRecepty wynik;
        wynik.komunikaty << QStringLiteral(
            "Parametry wyznaczane są tylko gdy na jednej kartce mają być 3 lub 6 recept!");
        return wynik;
    }
    const bool szesc = indeksLiczbyRecept == 2;
    PO_Podajniki().UstawOrientacje(szesc);
    return Wyznacz(margines, szesc ? 6 : 3, wysokosc, MetrykiDrukarki::Z(DrukarkaProgramu()));
}

int ZmienLiczbeRecept(int indeks, const QString &drukarka, const std::function<bool(const QString &pytanie)> &zapytaj)
{
    PO_Podajniki podajniki;
    // A printer that is not installed leaves the current one and is named by nothing.
    const QString nazwa = podajniki.UstawDrukarke(drukarka, QString()) ? drukarka : QString();
    if (indeks == 1) {
        // Index 1 always sets A4; index 0, or any index other than 1 or 2, changes no paper.
        podajniki.UstawPapier(drukarka, QStringLiteral("DRUKIREC_A4"), 210, 297);
    } else if (indeks == 2) {
        QStringList papiery;
        podajniki.PobierzPapiery(nazwa, papiery);
        // The A3 check uses the installed name, which is empty when the setting named no installed
        // printer. Answering "Nie" returns 1, so the box falls back to three a sheet.
        if (!papiery.contains(QStringLiteral("A3"), Qt::CaseInsensitive)
            && !zapytaj(QStringLiteral("Drukarka [") + nazwa
                        + QStringLiteral("] nie obsługuje papieru A3. Czy mimo to zmienić liczbę recept na 6?"))) {
            return 1;
        }
        podajniki.UstawPapier(drukarka, QStringLiteral("DRUKIREC_A3"), 297, 420);
    }
    return indeks;
}

} // namespace GeometriaArkusza
