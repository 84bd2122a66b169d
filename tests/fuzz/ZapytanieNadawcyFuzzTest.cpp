#include "sender/PlikZapytania.h"
#include "sender/RequestReader.h"

#include "LosoweLinie.h"
#include "common/NameValueList.h"

#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

// Random request files made of the keys and values a request is made of, broken encodings and line ends
// mixed in.
QByteArray losoweZapytanie(std::mt19937 &gen)
{
    static const QByteArray klucze[] = {
        "recepty_ilosc",
        "platforma_testowa",
        "skierowanie",
        "anulowanieRecepty",
        "weryfikacja",
        "birthPacjent",
        "CertTLS",
        "CertTLSPass",
        "1_lek_nazwa",
        "2_lek_ilosc",
        "6_lek_dawkowanie",
        "0_lek_EAN",
        "1_data_realizacji_do",
        "1_lek_refundacja",
        "_TypWystawcyDokumentu",
        "GenerowaniePodglad",
        "zapiszRecepte",
        "Code",
        "1_",
        "",
    };
    static const QByteArray wartosci[] = {
        "1",
        "5",
        "6",
        "0",
        "-1",
        "2147483648",
        "Tak",
        "Nie",
        "T",
        "20260415",
        "2026-02-30",
        "#$#",
        "\xEF\xBB\xBF",
        "\xC5\x81\xC3",
        "\xa3\xf3\x81\x98",
        " ",
        "\t",
        "=",
        "\x00",
        "x#$#y",
        "99999999999999999999",
    };
    static const QByteArray konce[] = {"\r\n", "\n", "\r", "", "\r\n\r\n"};
    return LosoweLinie(gen, klucze, wartosci, konce, {.bom = 3, .linie = 30, .bezRownasia = 6, .wartosci = 3});
}

// Any request file is read and every document's fields are filled without a fault; a request the reader
// accepts names one to five documents; writing a read request and reading it again gives the same list.
TEST(ZapytanieNadawcyFuzz, AnyRequestFileIsReadAndWrittenBackTheSame)
{
    QTemporaryDir dir;
    const QString sciezka = dir.filePath(QStringLiteral("{Z}.txt"));
    std::mt19937 gen(20261214);
    for (int proba = 0; proba < 400; ++proba) {
        const QByteArray dane = losoweZapytanie(gen);
        ASSERT_TRUE(TestSupport::writeAll(sciezka, dane));
        PlikZapytania plik;
        ASSERT_TRUE(plik.wczytaj(sciezka)) << dane.toHex().constData();
        RequestFields pola;
        const Rezultat<> odczyt = RequestReader::czytajDane(plik.lista(), QStringLiteral("1_"), pola);
        if (odczyt) {
            ASSERT_GE(pola.recepty_ilosc, 1) << dane.toHex().constData();
            ASSERT_LE(pola.recepty_ilosc, 5) << dane.toHex().constData();
        } else {
            ASSERT_FALSE(odczyt.blad().isEmpty());
        }
        for (int k = 1; k <= 6; ++k) {
            RequestFields dokument = pola;
            static_cast<void>(RequestReader::czytajDane(plik.lista(), QString::number(k) + QLatin1Char('_'), dokument));
        }
        // Written once, the text is the request's own form: reading and writing it again changes nothing.
        const QByteArray zapisany = PlikZapytania::zakoduj(plik.lista(), plik.utf8());
        ASSERT_TRUE(TestSupport::writeAll(sciezka, zapisany));
        PlikZapytania ponownie;
        ASSERT_TRUE(ponownie.wczytaj(sciezka));
        ASSERT_EQ(ponownie.utf8(), plik.utf8()) << dane.toHex().constData();
        ASSERT_EQ(PlikZapytania::zakoduj(ponownie.lista(), ponownie.utf8()), zapisany) << dane.toHex().constData();
    }
}

} // namespace
