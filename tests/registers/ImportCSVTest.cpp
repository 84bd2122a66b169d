#include "registers/ImportCSV.h"

#include "PacjenciTestowi.h"
#include "common/Cp1250.h"
#include "registers/BazaPacjentow.h"
#include "registers/EksportCSV.h"

#include <gtest/gtest.h>

using PacjenciTestowi::Pesel;

namespace {

// Header: Imię;Nazwisko;PESEL;Adres;Ulica;Dom;Lokal;Telefon;NFZ
class ImportCSVTest : public BazaPacjentowTestowa
{
protected:
    void SetUp() override
    {
        BazaPacjentowTestowa::SetUp();
        import = std::make_unique<ImportCSV>(modul->ADOBaza);
        import->Przygotuj();
        import->Plik = katalog.filePath(QStringLiteral("pacjenci.csv"));
        mapuj({1, 2, 3, 4, 4, 5, 6, 7, 8, 9});
        import->Czesci = {ImportCSV::CalePole, ImportCSV::CalePole, ImportCSV::PrzedSpacja, ImportCSV::PoSpacji};
    }

    void mapuj(const std::array<int, ImportCSV::LiczbaPol> &mapowanie) { import->Mapowanie = mapowanie; }

    void zapisz(const QByteArray &bajty) { ASSERT_TRUE(TestSupport::writeAll(import->Plik, bajty)); }

    // The cp1250 fixture: quoted fields, doubled quotes, CR-only and LF-only line ends, a
    // 10-character PESEL, a duplicate PESEL, a blank and a short line.
    void zapiszPlikAnsi()
    {
        const QString tekst =
            QStringLiteral("Imię;Nazwisko;PESEL;Adres;Ulica;Dom;Lokal;Telefon;NFZ\r\n"
                           "Zofia;Żółkiewska;%1;\"90-001 Łódź\";\"Ogrodowa \"\"Zielona\"\"\";1;2;600;05\r"
                           "Jan;\"Nowak; junior\";%2;00-950 Warszawa;Długa;5;;;07\n"
                           "Ewa;Krótka;850101123;00-001 Kraków;Polna;3;;;06\r\n"
                           "\r\n"
                           "Adam;Śliwa;%3;62-800 Kalisz\r\n"
                           "Zofia;Żółkiewska;%1;90-001 Łódź;Inna;9;;;05\r\n")
                .arg(Pesel(QDate(1985, 1, 1), 123, 4), Pesel(QDate(2004, 5, 14), 14, 5), QStringLiteral("99999999999"));
        zapisz(Cp1250::encode(tekst));
    }

    ImportCSV::Wynik importuj(ImportCSV::Podsumowanie &p, bool podglad = false, int przerwijPo = -1)
    {
        QString komunikat;
        int pokazane = 0;
        podglady.clear();
        return import->ImportujDane(
            podglad,
            [&](const QString &tekst) {
                podglady << tekst;
                return ++pokazane != przerwijPo;
            },
            p,
            komunikat);
    }

    QString wiersz(const QString &nazwisko)
    {
        return jednaWartosc(QStringLiteral("select imie || '|' || pesel || '|' || data_ur || '|' || kod || '|' || "
                                           "miejscowosc || '|' || ulica || '|' || numerDomu || '|' || "
                                           "mumerMieszkania || '|' || telefon || '|' || oddzialNFZ || '|' || "
                                           "uprawnienia from D_PACJENT where nazwisko=?"),
                            {nazwisko})
            .toString();
    }

    std::unique_ptr<ImportCSV> import;
    QStringList podglady;
};

} // namespace

TEST_F(ImportCSVTest, AnsiFileUnderPeselUniquenessThenTheSameFileAgain)
{
    zapiszPlikAnsi();
    QStringList naglowek;
    ASSERT_EQ(import->WczytajNaglowek(naglowek), ImportCSV::Naglowek::Wczytany);
    EXPECT_EQ(naglowek.at(0), QStringLiteral("Imię"));
    EXPECT_EQ(naglowek.size(), 9);

    ImportCSV::Podsumowanie p;
    ASSERT_EQ(importuj(p), ImportCSV::Wynik::Zakonczony);
    EXPECT_EQ(p.rekordy, 4) << "the 10-character PESEL counts nowhere, the blank line is skipped";
    EXPECT_EQ(p.wstawione, 3);
    EXPECT_EQ(p.odrzucone, 1);
    EXPECT_EQ(p.Tekst(),
              QStringLiteral("Dane zostały wczytane:\n\nLiczba rekordów: 4\n\nWstawiono: 3\n\n"
                             "Odrzucono [PESEL już jest w bazie]: 1"));
    EXPECT_EQ(wiersz(QStringLiteral("Żółkiewska")),
              QStringLiteral("Zofia|%1|01-01-1985|90-001|Łódź|Ogrodowa \"Zielona\"|1|2|600|05|")
                  .arg(Pesel(QDate(1985, 1, 1), 123, 4)));
    EXPECT_EQ(wiersz(QStringLiteral("Nowak; junior")),
              QStringLiteral("Jan|%1|14-05-2004|00-950|Warszawa|Długa|5|||07|").arg(Pesel(QDate(2004, 5, 14), 14, 5)));
    EXPECT_EQ(wiersz(QStringLiteral("Śliwa")), QStringLiteral("Adam|99999999999||62-800|Kalisz||||||")) << "short line";

    ASSERT_EQ(importuj(p), ImportCSV::Wynik::Zakonczony);
    EXPECT_EQ(p.wstawione, 0);
    EXPECT_EQ(p.odrzucone, 4);
    EXPECT_EQ(liczbaPacjentow(), 3);
}

TEST_F(ImportCSVTest, SecondUniquenessChecksShortPeselsByNameStreetAndPlace)
{
    import->Unikatowosc = 1;
    zapisz(Cp1250::encode(QStringLiteral("a;b;c;d;e\r\n"
                                         "Ewa;Krótka;850101123;00-001 Kraków;Polna\r\n"
                                         "Ewa;Krótka;;00-001 Kraków;Polna\r\n"
                                         "Ewa;Krótka;;00-001 Kraków;Leśna\r\n")));
    ImportCSV::Podsumowanie p;
    ASSERT_EQ(importuj(p), ImportCSV::Wynik::Zakonczony);
    EXPECT_EQ(p.rekordy, 3);
    EXPECT_EQ(p.wstawione, 2);
    EXPECT_EQ(p.odrzucone, 1);
}

TEST_F(ImportCSVTest, ProgramsOwnUtf8ExportComesBackWithPolishLetters)
{
    const QString pesel = Pesel(QDate(1990, 7, 3), 55, 2);
    dodaj(QStringLiteral("Źdźbło-Łęcka"), QStringLiteral("Ćma"), pesel);
    BazaPacjentow lista(modul->ADOBaza, modul->ADOQueryPacjenci);
    ASSERT_TRUE(lista.ZmianaFiltru());
    QString blad;
    ASSERT_TRUE(EksportCSV::Zapisz(modul->ADOQueryPacjenci, import->Plik, 2, blad)) << qPrintable(blad);
    ASSERT_TRUE(lista.Usun(0));

    // LP;imie;nazwisko;pesel;data_ur;kod;miejscowosc;ulica;numerDomu;mumerMieszkania;telefon
    mapuj({2, 3, 4, 6, 7, 8, 9, 10, 11, 13});
    import->Czesci = {};
    ImportCSV::Podsumowanie p;
    ASSERT_EQ(importuj(p), ImportCSV::Wynik::Zakonczony);
    EXPECT_EQ(p.wstawione, 1);
    EXPECT_EQ(wiersz(QStringLiteral("Źdźbło-Łęcka")),
              QStringLiteral("Ćma|%1|03-07-1990||Łódź|||||05 - Łodzki|").arg(pesel));
}

TEST_F(ImportCSVTest, PreviewShowsRecordsAndCancelOnTheFirstWritesNothing)
{
    zapiszPlikAnsi();
    ImportCSV::Podsumowanie p;
    EXPECT_EQ(importuj(p, true, 1), ImportCSV::Wynik::Przerwany);
    ASSERT_EQ(podglady.size(), 1);
    EXPECT_EQ(podglady.first(),
              QStringLiteral("Imię: Zofia\nNazwisko: Żółkiewska\nPESEL: %1\nData urodzenia: 01-01-1985\nKod: 90-001"
                             "\nMiejscowość: Łódź\nUlica: Ogrodowa \"Zielona\"\nNumer domu: 1\nNumer mieszkania: 2"
                             "\nTelefon: 600\n\nKliknij OK aby zobaczyć nastęny rekord.")
                  .arg(Pesel(QDate(1985, 1, 1), 123, 4)));
    EXPECT_EQ(importuj(p, true), ImportCSV::Wynik::Zakonczony);
    EXPECT_EQ(podglady.size(), 4);
    EXPECT_FALSE(podglady.at(2).contains(QLatin1String("Data urodzenia"))) << "invalid PESEL";
    EXPECT_EQ(liczbaPacjentow(), 0);
}

TEST_F(ImportCSVTest, FailedInsertIsCountedApartAndTheOtherRowsStay)
{
    zapiszPlikAnsi();
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("create trigger odrzuc before insert on D_PACJENT when new.nazwisko = "
                                            "'Śliwa' begin select raise(abort, 'odrzucony'); end"));
    ImportCSV::Podsumowanie p;
    ASSERT_EQ(importuj(p), ImportCSV::Wynik::Zakonczony);
    EXPECT_EQ(p.wstawione, 2);
    EXPECT_EQ(p.bledy, 1);
    EXPECT_TRUE(p.Tekst().endsWith(QStringLiteral("\n\nNie zapisano (błąd bazy danych): 1")));
    EXPECT_EQ(liczbaPacjentow(), 2);
}

TEST_F(ImportCSVTest, MissingEmptyAndUnmappedFiles)
{
    ImportCSV::Podsumowanie p;
    QString komunikat;
    const auto nic = [](const QString &) { return true; };
    import->Plik.clear();
    EXPECT_EQ(import->ImportujDane(false, nic, p, komunikat), ImportCSV::Wynik::BrakNazwy);
    EXPECT_EQ(komunikat, QStringLiteral("Wskaż plik z danymi!"));
    import->Plik = katalog.filePath(QStringLiteral("brak.csv"));
    EXPECT_EQ(import->ImportujDane(false, nic, p, komunikat), ImportCSV::Wynik::BrakPliku);
    EXPECT_EQ(komunikat, QStringLiteral("Nie można otworzyć pliku: ") + import->Plik);
    QStringList naglowek;
    EXPECT_EQ(import->WczytajNaglowek(naglowek), ImportCSV::Naglowek::BrakPliku);

    import->Plik = katalog.filePath(QStringLiteral("pusty.csv"));
    ASSERT_TRUE(TestSupport::writeAll(import->Plik, QByteArray()));
    EXPECT_EQ(import->WczytajNaglowek(naglowek), ImportCSV::Naglowek::Pusty);

    import->Plik = katalog.filePath(QStringLiteral("pacjenci.csv"));
    zapiszPlikAnsi();
    mapuj({1, 2, 0, 0, 0, 0, 0, 0, 0, 0});
    ASSERT_EQ(import->ImportujDane(false, nic, p, komunikat), ImportCSV::Wynik::Zakonczony);
    EXPECT_EQ(p.rekordy, 0) << "no PESEL mapped under PESEL uniqueness";
    import->Przygotuj();
    EXPECT_TRUE(import->Plik.isEmpty());
    EXPECT_EQ(import->Mapowanie[ImportCSV::Imie], 0);
    EXPECT_EQ(import->Czesci[ImportCSV::CzescKod], ImportCSV::PrzedSpacja) << "splits stay";
}

TEST(ImportCSVCzesc, SplitOptions)
{
    struct Przypadek {
        QString wartosc;
        int opcja;
        QString wynik;
    };
    const QString dlugi = QString(1100, QLatin1Char('x'));
    const QList<Przypadek> przypadki = {{"00-950 Nowe Miasto", ImportCSV::CalePole, "00-950 Nowe Miasto"},
                                        {"00-950 Nowe Miasto", ImportCSV::PrzedSpacja, "00-950"},
                                        {"00-950 Nowe Miasto", ImportCSV::PoSpacji, "Nowe Miasto"},
                                        {"Warszawa", ImportCSV::PrzedSpacja, "Warszawa"},
                                        {"Warszawa", ImportCSV::PoSpacji, "Warszawa"},
                                        {"a " + dlugi, ImportCSV::PoSpacji, dlugi.left(1024)}};
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(ImportCSV::CzescPola(p.wartosc, p.opcja), p.wynik) << qPrintable(p.wartosc.left(20));
}

TEST(ImportCSVLinie, EncodingAndLineEnds)
{
    EXPECT_EQ(ImportCSV::Linie(QByteArray("a\r\nb\rc\nd")), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(ImportCSV::Linie(QByteArray("a\r\n")), QStringList({"a"}));
    EXPECT_EQ(ImportCSV::Linie(QByteArray("\xEF\xBB\xBFx;\xC5\x81")), QStringList({"x;Ł"}));
    EXPECT_EQ(ImportCSV::Linie(QByteArray("\xC5\x81\xC3\xB3")), QStringList({"Łó"}));
    EXPECT_EQ(ImportCSV::Linie(QByteArray("\xA3\xF3")), QStringList({"Łó"})) << "cp1250";
}
