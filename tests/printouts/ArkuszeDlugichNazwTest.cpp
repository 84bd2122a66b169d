#include "data/eReceptyLista.h"
#include "fakes/DrukarkiFake.h"
#include "printouts/DrukowanieRecept.h"
#include "printouts/Rendery.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// One word of so many letters, Polish ones among them.
QString slowo(int dlugosc)
{
    return QStringLiteral("Żółćgęśjaźń").repeated(dlugosc).left(dlugosc);
}

// A surname of so many letters, in one word.
QString nazwisko(int dlugosc)
{
    return QStringLiteral("Brzęczyszczykiewicz").repeated(dlugosc).left(dlugosc);
}

// Words of a street or a practice making up so many characters.
QString slowa(int dlugosc)
{
    return QStringLiteral("Niepubliczny Zakład Opieki Zdrowotnej ").repeated(dlugosc).left(dlugosc).trimmed();
}

// A patient and a profile of ordinary names.
void Zwykle(DrukowanieRecept &druk)
{
    druk.Pacjent.imie = QStringLiteral("Jan");
    druk.Pacjent.nazwisko = QStringLiteral("Kowalski");
    druk.Pacjent.pesel = QStringLiteral("85020312345");
    druk.Pacjent.telefon = QStringLiteral("501502503");
    druk.Pacjent.ulica = QStringLiteral("Polna");
    druk.Pacjent.numerDomu = QStringLiteral("7");
    druk.Pacjent.kod = QStringLiteral("30-001");
    druk.Pacjent.miejscowosc = QStringLiteral("Kraków");
    druk.Profil.ereceptadane =
        QStringLiteral("_TypWystawcyDokumentu=1\r\nnazwa_praktyki=Gabinet Lekarski\r\ntel_praktyki=123456789\r\n"
                       "ulica_praktyki_miejsce_pracy=Długa\r\nnumerDomu_praktyki_miejsce_pracy=1\r\n"
                       "kod_pocztowy_praktyki_miejsce_pracy=30-002\r\nmiasto_praktyki_miejsce_pracy=Kraków\r\n"
                       "imie1Pracownik=Anna\r\nnazwiskoPracownik=Nowak\r\nidPracownikaExt=1234567\r\n");
}

// The profile's e-prescription settings with the keys given set to tekst: the first line of a key
// wins.
void UstawWProfilu(DrukowanieRecept &druk, const QStringList &klucze, const QString &tekst)
{
    for (const QString &klucz : klucze)
        druk.Profil.ereceptadane.prepend(klucz + QLatin1Char('=') + tekst + QStringLiteral("\r\n"));
}

// The lines that may run long, each made so many characters long.
const struct {
    const char *opis;
    std::function<void(DrukowanieRecept &, int)> dlugie;
} kDlugieWiersze[] = {
    {"the patient's surname, one word", [](DrukowanieRecept &d, int n) { d.Pacjent.nazwisko = nazwisko(n); }},
    {"the patient's first name and surname, one word each",
     [](DrukowanieRecept &d, int n) {
         d.Pacjent.imie = slowo(n);
         d.Pacjent.nazwisko = nazwisko(n);
     }},
    {"the patient's address",
     [](DrukowanieRecept &d, int n) {
         d.Pacjent.ulica = slowa(n);
         d.Pacjent.numerDomu = slowo(n);
         d.Pacjent.miejscowosc = slowa(n);
     }},
    {"the doctor's names",
     [](DrukowanieRecept &d, int n) {
         UstawWProfilu(d, {QStringLiteral("imie1Pracownik"), QStringLiteral("nazwiskoPracownik")}, slowo(n));
     }},
    {"the practice",
     [](DrukowanieRecept &d, int n) { UstawWProfilu(d, {QStringLiteral("nazwa_praktyki")}, slowa(n)); }},
    {"the practice's street",
     [](DrukowanieRecept &d, int n) { UstawWProfilu(d, {QStringLiteral("ulica_praktyki_miejsce_pracy")}, slowo(n)); }},
};

// Two groups, so that a page carries two sheets side by side.
void DwaArkusze(bool skierowanie)
{
    const QString zapis = QStringLiteral("Code=1234 Poradnia Kardiologiczna\r\nPilne=Tak\r\nTresc=Ból w klatce\r\n"
                                         "Rozpoznanie1=I20\r\nBadania=EKG\r\n");
    for (int i = 0; i < 2; ++i) {
        const QString klucz = QStringLiteral("1111222233334444555566667777888899990000123%1").arg(i);
        gEReceptyLista.Dodaj(klucz,
                             QStringLiteral("1234ABCD"),
                             QStringLiteral("20240305"),
                             QStringLiteral("05-03-2024"),
                             QStringLiteral("20240310"),
                             true,
                             QString(),
                             skierowanie ? zapis : QStringLiteral("Apap tabletki 20 szt."),
                             skierowanie ? klucz
                                         : QStringLiteral("9999888877776666555544443333222211110000000%1").arg(i),
                             skierowanie ? QStringLiteral("SKIER") : QStringLiteral("Rp"));
    }
}

// The words that pass the edge of the sheet they start on: sheets of 98 x 200 mm side by side
// from the corner of the printable area, 5 mm from the paper's edges.
QStringList PozaArkuszem(const QList<Rendery::Slowo> &slowa)
{
    constexpr double margines = 5, szerokosc = 98, wysokosc = 200, tolerancja = 0.1;
    QStringList poza;
    for (const Rendery::Slowo &s : slowa) {
        const double lewa = margines + szerokosc * std::clamp(int((s.x0 - margines) / szerokosc), 0, 1);
        if (s.x0 < lewa - tolerancja || s.x1 > lewa + szerokosc + tolerancja || s.y0 < margines - tolerancja
            || s.y1 > margines + wysokosc + tolerancja)
            poza << QStringLiteral("%1 (%2..%3 mm, %4..%5 mm)").arg(s.tekst).arg(s.x0).arg(s.x1).arg(s.y0).arg(s.y1);
    }
    return poza;
}

} // namespace

// Both information sheets, two a page as a print run lays them out, with a name, address or
// practice line as long as the editors let it be (the patient register holds 200 characters) and
// longer: every word stays inside its own sheet, and a word too long for a line is broken, not cut.
TEST(ArkuszeDlugichNazw, EveryTextStaysInsideItsSheetWhateverTheLengthOfALine)
{
    for (const bool skierowanie : {false, true}) {
        for (const auto &wiersz : kDlugieWiersze) {
            for (const int dlugosc : {106, 200, 300}) {
                SCOPED_TRACE(testing::Message()
                             << (skierowanie ? "e-referral, " : "e-prescription, ") << wiersz.opis << ", " << dlugosc);
                DrukarkiFake &fake = DrukarkiFake::Zainstaluj();
                gEReceptyLista.Wyczysc();
                DwaArkusze(skierowanie);
                Konfiguracja ustawienia;
                DrukowanieRecept druk{ustawienia};
                druk.Komunikat = [](const QString &tekst) { ADD_FAILURE() << qPrintable(tekst); };
                Zwykle(druk);
                wiersz.dlugie(druk, dlugosc);
                druk.UstawWydruk(skierowanie, !skierowanie, true);
                ASSERT_EQ(druk.NaKartce(), 2);
                EXPECT_FALSE(druk.Drukuj());
                ASSERT_EQ(fake.zadania.size(), 1);
                QTemporaryDir katalog;
                const QString pdf = katalog.filePath(QStringLiteral("arkusze.pdf"));
                ASSERT_TRUE(TestSupport::writeAll(pdf, fake.zadania[0].pdf));
                const QList<Rendery::Slowo> slowaStrony = Rendery::SlowaPdf(pdf);
                ASSERT_FALSE(slowaStrony.isEmpty());
                EXPECT_EQ(PozaArkuszem(slowaStrony).join(QLatin1Char('\n')).toStdString(), "");
                QString calosc;
                for (const Rendery::Slowo &s : slowaStrony)
                    calosc += s.tekst;
                EXPECT_EQ(calosc.count(druk.Pacjent.nazwisko), 2) << "the patient's whole surname on each sheet";
            }
        }
    }
    gEReceptyLista.Wyczysc();
}
