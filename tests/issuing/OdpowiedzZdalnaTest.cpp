/*
 * Tests the exchange with another program. Its base64 text is decoded to bytes, split into lines
 * and read as case-blind key=value pairs, which fill a patient record and set the Drukuj, Auto and
 * TylkoSkierowania flags. OdpowiedzZdalna turns the issued drug texts into the reply, and the
 * reply is checked byte for byte.
 */
#include "issuing/OdpowiedzZdalna.h"
#include "common/Cp1250.h"
#include "common/NameValueList.h"
#include "edocs/OpisyLekow.h"
#include "edocs/WynikiZdalne.h"
#include "issuing/DaneZdalne.h"

#include <gtest/gtest.h>

namespace {

// Encodes through CP1250 before base64, so the tests go through the same decode-and-split path
// that DekodujBase64 and Linie give real input.
QString base64(const QString &tekst)
{
    return QString::fromLatin1(Cp1250::encode(tekst).toBase64());
}

} // namespace

TEST(DaneZdalne, Base64GroupsAndTails)
{
    // Only whole four-character groups count: "QUJ" gives nothing and the unpadded tail of
    // "QUJDRA" is dropped. A padded group ends only itself, so "QUJDREU=QUJD" goes on to
    // "ABCDEABC", and characters outside the alphabet, as in "****", decode to zero bytes.
    const struct {
        QString argument;
        QByteArray bajty;
    } przypadki[] = {
        {{}, {}},
        {QStringLiteral("QUJ"), {}},
        {QStringLiteral("QUJD"), "ABC"},
        {QStringLiteral("QUJDRA"), "ABC"},
        {QStringLiteral("QUJDRA=="), "ABCD"},
        {QStringLiteral("QUJDREU="), "ABCDE"},
        {QStringLiteral("QUJDREU=QUJD"), "ABCDEABC"},
        {QStringLiteral("****"), QByteArray(3, '\0')},
    };
    for (const auto &p : przypadki)
        EXPECT_EQ(DaneZdalne::DekodujBase64(p.argument), p.bajty) << qPrintable(p.argument);
}

TEST(DaneZdalne, KeysIgnoreCaseAndTheFirstLineWins)
{
    // The text mixes CRLF, a bare LF and a bare CR, which gives five lines; "NFZ" has no "=" and a
    // control character trails the surname.
    const QStringList linie = DaneZdalne::Linie(
        DaneZdalne::DekodujBase64(base64(QStringLiteral("plec=K\r\nNAZ=Żółć\x01\nPLEC=M\rIMIE=Ala\r\nNFZ"))));
    ASSERT_EQ(linie.size(), 5);
    const DaneZdalne dane(linie);
    // Both "plec" and "PLEC" are present; lookup ignores the key's case and the first line wins,
    // so the result is K and not M.
    EXPECT_EQ(dane.Wartosc(QStringLiteral("PLEC")), QStringLiteral("K"));
    EXPECT_EQ(dane.Wartosc(QStringLiteral("naz")), QStringLiteral("Żółć"));
    EXPECT_EQ(dane.Wartosc(QStringLiteral("IMIE")), QStringLiteral("Ala"));
    EXPECT_EQ(dane.Wartosc(QStringLiteral("NFZ")), QString());
    _PacjentInfo p;
    dane.WypelnijPacjenta(p);
    // The patient gets the mapped sex, F for K, and the surname without its trailing control
    // character.
    EXPECT_EQ(p.plec, QStringLiteral("F"));
    EXPECT_EQ(p.nazwisko, QStringLiteral("Żółć"));
    EXPECT_EQ(p.idp, -1);
}

// Another program's values come without the blanks and control characters around them.
TEST(DaneZdalne, PatientValuesAreTrimmed)
{
    const DaneZdalne dane(DaneZdalne::Linie(DaneZdalne::DekodujBase64(base64(QStringLiteral(
        "PESEL= 80010112345 \r\nIMIE=\tJan\r\nNAZ=Kowalski  \r\nMSC=Warszawa \r\nUL= Przykładowa\t\r\n"
        "ULNRDOMU=5 \r\nPLEC=M \r\nUR=01-01-1980 \r\nTEL= 600100200\r\nNFZ=07 \r\nKOD=00-950\t\r\n"
        "INNYDOK_TYP= 2 \r\nINNYDOK_PANSTWO= Niemcy \r\nINNYDOK_NUMER=\tAB 12 \r\n")))));
    _PacjentInfo p;
    dane.WypelnijPacjenta(p);
    EXPECT_EQ(QStringList({p.pesel, p.imie, p.nazwisko, p.miejscowosc, p.ulica, p.numerDomu, p.plec, p.data_ur,
                           p.telefon, p.oddzialNFZ, p.kod, p.inny_dokument_panstwo, p.inny_dokument_numer})
                  .join(u'|'),
              QStringLiteral("80010112345|Jan|Kowalski|Warszawa|Przykładowa|5|M|01-01-1980|600100200|07|00-950|Niemcy|"
                             "AB 12"));
    EXPECT_EQ(p.inny_dokument_typ, 2);
}

TEST(DaneZdalne, SexDocumentTypeAndAuto)
{
    // Only capital K and M are recognised; small letters and any other letter give an empty
    // result.
    const struct {
        QString wartosc, plec;
    } plci[] = {{QStringLiteral("K"), QStringLiteral("F")},
                {QStringLiteral("M"), QStringLiteral("M")},
                {QStringLiteral("k"), {}},
                {QStringLiteral("m"), {}},
                {QStringLiteral("X"), {}}};
    for (const auto &p : plci)
        EXPECT_EQ(DaneZdalne::Plec(p.wartosc), p.plec) << qPrintable(p.wartosc);
    // Text that is not a number, and empty text, give document type 0; a leading blank is
    // accepted, as " 5" gives 5.
    EXPECT_EQ(DaneZdalne::TypDokumentu(QStringLiteral("abc")), 0);
    EXPECT_EQ(DaneZdalne::TypDokumentu(QString()), 0);
    EXPECT_EQ(DaneZdalne::TypDokumentu(QStringLiteral(" 5")), 5);
    // AUTO keys ignore case. The value 10 turns on Drukuj, 20 turns on Auto but not Drukuj, and 30
    // does not turn on Auto.
    EXPECT_TRUE(DaneZdalne({QStringLiteral("auto=10")}).Drukuj());
    EXPECT_TRUE(DaneZdalne({QStringLiteral("AUTO=20")}).Auto());
    EXPECT_FALSE(DaneZdalne({QStringLiteral("AUTO=20")}).Drukuj());
    EXPECT_FALSE(DaneZdalne({QStringLiteral("AUTO=30")}).Auto());
    // The value is compared with case, so only "Tak" turns on TylkoSkierowania.
    EXPECT_TRUE(DaneZdalne({QStringLiteral("SKIEROWANIE=Tak")}).TylkoSkierowania());
    EXPECT_FALSE(DaneZdalne({QStringLiteral("SKIEROWANIE=tak")}).TylkoSkierowania());
}

TEST(OdpowiedzZdalna, AnswersByteForByte)
{
    const NameValueList lek1(QStringLiteral("receptaRodzaj=G\nlek_nazwa=Apap\nlek_liczba=1\nlek_opakowanie=10 tabl.\n"
                                            "lek_odplatnosc=100%"));
    const NameValueList lek2(QStringLiteral("receptaRodzaj=W\nlek_nazwa=Pasek\nlek_liczba=2\nlek_opakowanie=50 szt.\n"
                                            "lek_odplatnosc=B"));
    MyIntWithStrList paczka;
    // Entry 12 is added before entry 11, yet the reply lists entry 11 (Apap) first.
    DodajDaneLek(paczka,
                 12,
                 OpisyLekow::OpisLeku(lek2, false, false, false),
                 OpisyLekow::OpisLeku(lek2, true, false, false),
                 QStringLiteral("4321xyz"));
    DodajDaneLek(paczka,
                 11,
                 OpisyLekow::OpisLeku(lek1, false, false, false),
                 OpisyLekow::OpisLeku(lek1, true, false, false),
                 QStringLiteral("4321xyz"));
    MyIntWithStrList jeden;
    // A one-entry list that reuses entry 11's two texts under key 5 with another PIN.
    DodajDaneLek(jeden, 5, paczka.at(11).Tekst1, paczka.at(11).Tekst2, QStringLiteral("9876"));

    const QString blokA = QStringLiteral("Apap\r\n1 op. po 10 tabl.\r\nOdpłatność: 100%\r\nPIN: 4321\r\n\r\n")
                          + QStringLiteral("Pasek\r\n2 op. po 50 szt.\r\nOdpłatność: B");
    // With nothing to report the reply is empty, but in referral mode it is a single CRLF. Printed
    // lines come first and sent ones follow the ZALECENIA heading.
    const struct {
        const char *nazwa;
        QStringList s, l;
        MyIntWithStrList m;
        bool skierowania;
        QString tekst;
    } przypadki[] = {
        {"nothing", {}, {}, {}, false, QString()},
        {"referral nothing sent", {}, {}, {}, true, QStringLiteral("\r\n")},
        {"package of two",
         {},
         {},
         paczka,
         false,
         QStringLiteral(
             "Apap\r\n1 op. po 10 tabl.\r\nOdpłatność: 100%\r\nPIN: 4321\r\n\r\nPasek\r\n2 op. po 50 szt.\r\n"
             "Odpłatność: B\r\nPIN: 4321\r\n\r\n\r\n\r\nZALECENIA\r\n"
             "Apap, 1 op. po 10 tabl., Odpłatność: 100%\r\nPIN: 4321\r\n"
             "Pasek, 2 op. po 50 szt., Odpłatność: B\r\nPIN: 4321\r\n\r\n\r\n")},
        {"printed and sent",
         {QStringLiteral("Rp.\r\nApap")},
         {QStringLiteral("Apap 1 op.")},
         jeden,
         false,
         QStringLiteral(
             "Rp.\r\nApap\r\n\r\n\r\nApap\r\n1 op. po 10 tabl.\r\nOdpłatność: 100%\r\nPIN: 9876\r\n\r\n\r\n\r\n"
             "ZALECENIA\r\nApap 1 op.\r\n\r\n"
             "Apap, 1 op. po 10 tabl., Odpłatność: 100%\r\nPIN: 9876\r\n\r\n\r\n")},
        {"referral layout",
         {},
         {},
         jeden,
         true,
         QStringLiteral("Name:Apap\r\n1 op. po 10 tabl.\r\nOdpłatność: 100%\r\n\r\n File:Apap, 1 op. po 10 tabl., "
                        "Odpłatność: 100%\r\n Pin:9876\r\n\r\n")},
    };
    for (const auto &p : przypadki) {
        QStringList s = p.s;
        // Zbuduj appends to the list it is given, so each case works on a copy of p.s.
        OdpowiedzZdalna::Zbuduj(s, p.l, p.m, p.skierowania);
        EXPECT_EQ(OdpowiedzZdalna::Tekst(s), p.tekst) << p.nazwa;
    }
    // TekstWynikowRecept without the referral layout starts with the same per-drug blocks that
    // Zbuduj writes.
    EXPECT_TRUE(OdpowiedzZdalna::TekstWynikowRecept(paczka, false).startsWith(blokA));
}
