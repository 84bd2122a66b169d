#include "DokumentyFixture.h"

#include "sender/PlikZapytania.h"
#include "sender/PlikiWyniku.h"
#include "sender/RequestReader.h"
#include "sender/WynikWymiany.h"

#include "common/Cp1250.h"
#include "common/IniFile.h"
#include "common/PlikiWymiany.h"
#include "edocs/PlikiPrzebiegu.h"
#include "edocs/WymianaZNadawca.h"

#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace Z = PlikiWymiany::Zapytanie;
namespace D = PlikiWymiany::Dokument;
namespace W = PlikiWymiany::Wynik;

// The request written to a file the way Kardelo writes it and read back through the sender's reader; every
// line comes back as it was written.
RequestFields przezPlik(const NameValueList &zapytanie, bool utf8)
{
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("{R}.txt"));
    TestSupport::writeAll(plik, PlikZapytania::zakoduj(zapytanie, utf8));
    PlikZapytania odczyt;
    EXPECT_TRUE(odczyt.wczytaj(plik));
    EXPECT_EQ(odczyt.utf8(), utf8);
    EXPECT_EQ(odczyt.lista().lines(), zapytanie.lines());
    RequestFields pola;
    // Every key holds some value, valid or not: the fields are compared, not the reader's verdict.
    static_cast<void>(RequestReader::czytajDane(odczyt.lista(), QStringLiteral("1_"), pola));
    return pola;
}

// Every key of the shared definition reaches the reader: written with some value into a request file, it
// changes what the reader reads (in a prescription cancellation or in a referral, as the key belongs).
TEST(PlikiWymiany, EveryRequestKeyTravelsThroughTheFileIntoTheReader)
{
    const NameValueList bazy[] = {
        DokumentyFixture::zapytanie(
            {{Z::anulowanieRecepty, QStringLiteral("Tak")}, {Z::platforma_testowa, QStringLiteral("Tak")}}),
        DokumentyFixture::zapytanie({{Z::skierowanie, QStringLiteral("Tak")},
                                     {Z::skierowanieAnulowanie, QStringLiteral("Tak")},
                                     {Z::platforma_testowa, QStringLiteral("Tak")}}),
        DokumentyFixture::zapytanie({{Z::idRolaBiznesowa, QString()}, {Z::platforma_testowa, QStringLiteral("Tak")}}),
    };
    // Read by the document filler from the list itself (the parts of a compounded drug), not by the reader.
    const QStringList wypelniacz{D::klucz(1, D::lek_receptura_liczba), D::klucz(1, D::lek_receptura_podsumuj)};
    const QStringList wartosci{
        QStringLiteral("Tak"), QStringLiteral("T"), QStringLiteral("2"), QStringLiteral("1234-Nazwa ąę")};
    QStringList klucze;
    for (QLatin1String k : Z::wszystkie) {
        klucze << k;
    }
    for (QLatin1String k : D::wszystkie) {
        klucze << D::klucz(1, k);
    }
    for (const QString &klucz : klucze) {
        bool przeczytany = false;
        for (const NameValueList &baza : bazy) {
            NameValueList bezKlucza = baza;
            bezKlucza.setValue(klucz, QString());
            const RequestFields przed = przezPlik(bezKlucza, false);
            for (const QString &wartosc : wartosci) {
                NameValueList z = bezKlucza;
                z.setValue(klucz, wartosc);
                przeczytany = przeczytany || !(przezPlik(z, false) == przed) || !(przezPlik(z, true) == przed);
            }
        }
        EXPECT_TRUE(przeczytany || wypelniacz.contains(klucz)) << klucz.toStdString();
    }
}

TEST(PlikiWymiany, ResultFileCarriesTheSharedKeys)
{
    QTemporaryDir dir;
    const QString zapytanie = dir.filePath(QStringLiteral("{R}.txt"));
    WynikWymiany w;
    w.Status = QStringLiteral("OK");
    w.Komunikat = QStringLiteral("Zapisano");
    w.Informacje = QString(600, QLatin1Char('i'));
    w.KluczPakietuRecept = QStringLiteral("KP");
    w.KodPakietuRecept = QStringLiteral("1234");
    w.DocumentNumer = QStringLiteral("DN");
    w.liczbaDokumentow = 2;
    w.wyczyscSloty();
    w.slot(2).NumerRecepty = QStringLiteral("NR2");
    w.slot(2).KluczRecepty = QStringLiteral("KR2");
    for (bool utf8 : {false, true}) {
        ASSERT_TRUE(PlikiWyniku::zapiszWynik(zapytanie, w, QStringLiteral("5.3.3.0"), utf8));
        const QByteArray dane = TestSupport::readAll(PlikiWyniku::sciezkaWyniku(zapytanie));
        ASSERT_EQ(dane.startsWith("\xEF\xBB\xBF"), utf8);
        IniFile ini;
        ini.setText(utf8 ? QString::fromUtf8(dane.mid(3)) : Cp1250::decode(dane));
        const QString a = W::sekcja;
        EXPECT_EQ(ini.readString(a, W::Status), w.Status);
        EXPECT_EQ(ini.readString(a, W::StatusInfo), QString());
        EXPECT_EQ(ini.readString(a, W::Komunikat), w.Komunikat);
        EXPECT_EQ(ini.readString(a, W::Wersja), QStringLiteral("5.3.3.0"));
        EXPECT_EQ(ini.readInteger(a, W::Informacje_num, -1), 2);
        EXPECT_EQ(ini.readString(a, W::informacje(1)) + ini.readString(a, W::informacje(2)), w.Informacje);
        EXPECT_EQ(ini.readString(a, W::KluczPakietuRecept), w.KluczPakietuRecept);
        EXPECT_EQ(ini.readString(a, W::KodPakietuRecept), w.KodPakietuRecept);
        EXPECT_EQ(ini.readString(a, W::DocumentNumer), w.DocumentNumer);
        EXPECT_EQ(ini.readString(W::sekcjaDokumentu(2), W::NumerRecepty), QStringLiteral("NR2"));
        EXPECT_EQ(ini.readInteger(W::sekcjaDokumentu(2), W::NumerReceptyWPakiecie, -1), 2);
        EXPECT_EQ(ini.readString(W::sekcjaDokumentu(2), W::KluczRecepty), QStringLiteral("KR2"));
    }
}

// Both programs name an exchange's files alike, whatever dots the request's name or its folder hold: the result,
// the raw answer and the room reserve Vesperin writes stand where Kardelo looks for them, and the result Vesperin
// wrote beside a request is the one Kardelo reads.
TEST(PlikiWymiany, BothProgramsNameTheExchangeFilesAlike)
{
    const struct {
        QString zapytanie;
        QString rdzen;
        QString rezerwa;
    } kNazwy[] = {
        {QStringLiteral("/w/{R}.txt"), QStringLiteral("/w/{R}"), QStringLiteral("/w/.{R}.out.rezerwa")},
        {QStringLiteral("/w/{R}.v2.final.txt"),
         QStringLiteral("/w/{R}.v2.final"),
         QStringLiteral("/w/.{R}.v2.final.out.rezerwa")},
        {QStringLiteral("/w.x/zapytanie"),
         QStringLiteral("/w.x/zapytanie"),
         QStringLiteral("/w.x/.zapytanie.out.rezerwa")},
        {QStringLiteral("wzgledne.a.txt"), QStringLiteral("wzgledne.a"), QStringLiteral(".wzgledne.a.out.rezerwa")},
    };
    for (const auto &n : kNazwy) {
        SCOPED_TRACE(n.zapytanie.toStdString());
        EXPECT_EQ(PlikiWyniku::sciezkaWyniku(n.zapytanie), n.rdzen + QStringLiteral(".out"));
        EXPECT_EQ(PlikiPrzebiegu::SciezkaWyniku(n.zapytanie), n.rdzen + QStringLiteral(".out"));
        EXPECT_EQ(PlikiWyniku::sciezkaOdpowiedzi(n.zapytanie), n.rdzen + QStringLiteral("_odpP1.txt"));
        EXPECT_EQ(PlikiPrzebiegu::SciezkaOdpowiedzi(n.zapytanie), n.rdzen + QStringLiteral("_odpP1.txt"));
        EXPECT_EQ(PlikiWyniku::sciezkaRezerwy(n.zapytanie), n.rezerwa);
    }
    QTemporaryDir dir;
    const QString zapytanie = dir.filePath(QStringLiteral("{R}.v2.final.txt"));
    WynikWymiany w;
    w.Status = QStringLiteral("OK");
    w.KluczPakietuRecept = QStringLiteral("KP");
    ASSERT_TRUE(PlikiWyniku::zapiszWynik(zapytanie, w, QStringLiteral("5.3.3.0")));
    const Rezultat<WymianaZNadawca::Wynik> odczyt = WymianaZNadawca::CzytajWynik(zapytanie);
    ASSERT_TRUE(odczyt) << odczyt.blad().toStdString();
    EXPECT_EQ(odczyt->KluczPakietuRecept, QStringLiteral("KP"));
}

} // namespace
