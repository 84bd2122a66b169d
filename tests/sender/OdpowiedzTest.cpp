/*
 * Feeds stored platform answers and hand-built SOAP texts through AnalizaOdpowiedzi::analizuj,
 * then checks the fields it leaves in a WynikWymiany and the lines it appends to the log. Every
 * case starts from a result that poczatkowy fills with "stary..." values. An expected old value
 * therefore shows that analizuj left that field alone for that answer, and an empty expectation
 * shows that it cleared the field. The operation's flags and document count come from op, built
 * from a short tag.
 */
#include "sender/AnalizaOdpowiedzi.h"
#include "sender/WynikWymiany.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Reads a fixture from tests/sender/fixtures under the source tree and decodes its bytes as UTF-8.
QString odpowiedz(const char *plik)
{
    return QString::fromUtf8(TestSupport::readAll(TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/"))
                                                  + QString::fromLatin1(plik)));
}

// Both "skier" and "skier-anul" set skierowanie, because both start with "skier". Only
// "skier-anul" also sets skierowanieAnulowanie. "zapis" matches no tag, so it leaves every flag
// false. n becomes the document count.
RodzajOperacji op(const char *rodzaj, int n = 1)
{
    RodzajOperacji o;
    const QString r = QString::fromLatin1(rodzaj);
    o.skierowanie = r.startsWith(QLatin1String("skier"));
    o.skierowanieAnulowanie = r == QLatin1String("skier-anul");
    o.anulowanieRecepty = r == QLatin1String("anul");
    o.weryfikacja = r == QLatin1String("wer");
    o.liczbaDokumentow = n;
    return o;
}

// Clears the slots first, then marks the package key, code, Informacje and the keys of slots 1 to
// 5 with old values, so each test can tell which ones analizuj overwrote.
WynikWymiany poczatkowy()
{
    WynikWymiany w;
    w.wyczyscSloty();
    w.KluczPakietuRecept = QStringLiteral("stary klucz");
    w.KodPakietuRecept = QStringLiteral("stary kod");
    w.Informacje = QStringLiteral("stare informacje");
    for (int i = 1; i <= 5; ++i) {
        w.slot(i).KluczRecepty = QStringLiteral("stary");
    }
    return w;
}

// One row of the table: the fixture, the op tag, the document count, and the expected Status,
// StatusInfo, Komunikat, Informacje, package key, package code and slot 1 prescription key.
struct PrzypadekOdpowiedzi {
    const char *plik;
    const char *operacja;
    int n;
    const char *status;
    const char *statusInfo;
    const char *komunikat;
    const char *informacje;
    const char *klucz;
    const char *kod;
    const char *kluczRecepty1;
};

// The expected Informacje for the rules-error answer. It starts with a prescription-number header,
// and each rule block gives the rule code, an arrow with the verdict, then the message, all joined
// with CRLF and with a blank line between blocks. The &, <3> and Polish letters must come through
// unescaped.
const char *const kBledySend = "Numer recepty: 1\r\n\r\n"
                               "REG.WER.1\r\n -> NEGATYWNY\r\nBrak numeru PESEL\r\n\r\n"
                               "REG.WER.2\r\n -> NEGATYWNY\r\nZła data & godzina\r\n\r\n"
                               "REG.WER.3\r\n -> OSTRZEZENIE\r\nOstrzeżenie <3>\r\n";

TEST(Odpowiedz, ResultFieldsForEveryKindOfAnswer)
{
    // Points worth noting: a rules-error answer keeps the old package key and code but clears slot
    // 1's key. A lower-case "sukces" major code still yields ERROR. A cancellation clears the
    // package key and code. Text that is not XML gives StatusInfo " []", that is empty major and
    // minor codes around the brackets.
    const PrzypadekOdpowiedzi przypadki[] = {
        {"zapis_ok.xml",
         "zapis",
         3,
         "OK",
         "",
         "Pakiet recept zapisany",
         "stare informacje",
         "KLUCZPAKIETU123",
         "4321",
         "KLUCZ-1"},
        {"zapis_ok_z_ostrzezeniem.xml",
         "zapis",
         1,
         "OK",
         "",
         "Zapisano z uwagami",
         "Numer recepty: 1\r\n\r\nREG.1\r\n -> OSTRZEZENIE\r\nUwaga: dawka\r\n",
         "KLUCZPAKIETU123",
         "4321",
         "KLUCZ-1"},
        {"zapis_bledy_regul.xml",
         "zapis",
         2,
         "ERROR",
         "urn:csioz:p1:kod:major:BladWeryfikacji [urn:csioz:p1:kod:minor:Negatywny]",
         "Dokument nie przeszedł weryfikacji",
         kBledySend,
         "stary klucz",
         "stary kod",
         ""},
        {"zapis_sukces_mala_litera.xml",
         "zapis",
         1,
         "ERROR",
         "urn:csioz:p1:kod:major:sukces [x]",
         "Komunikat",
         "stare informacje",
         "stary klucz",
         "stary kod",
         "K1"},
        {"weryfikacja_ok.xml",
         "wer",
         2,
         "OK",
         "",
         "Recepta poprawna",
         "REG.W.5\r\n -> OSTRZEZENIE\r\nSprawdź dawkowanie\r\n",
         "stary klucz",
         "stary kod",
         ""},
        {"anulowanie_ok.xml",
         "anul",
         1,
         "OK",
         "",
         "Recepta anulowana",
         "REG.A.1\r\nPierwsza uwaga\r\nREG.A.2\r\nDruga uwaga",
         "",
         "",
         ""},
        {"skierowanie_ok.xml",
         "skier",
         1,
         "OK",
         "",
         "Skierowanie zapisane",
         "stare informacje",
         "KLUCZSKIER",
         "7777",
         "stary"},
        {"anulowanie_skierowania_blad.xml",
         "skier-anul",
         1,
         "ERROR",
         "urn:csioz:p1:kod:major:BladWeryfikacji [urn:csioz:p1:kod:minor:X]",
         "Nie anulowano",
         "REG.S.1\r\nSkierowanie zrealizowane",
         "stary klucz",
         "stary kod",
         "stary"},
        {"soap_fault.xml",
         "zapis",
         1,
         "ERROR",
         "soap:Fault",
         "Błąd uwierzytelnienia: certyfikat odrzucony",
         "stare informacje",
         "stary klucz",
         "stary kod",
         ""},
        {"soapenv_fault.xml",
         "skier",
         1,
         "ERROR",
         "soapenv:Fault",
         "urn:csioz:p1:blad:Autoryzacja",
         "Brak uprawnień do operacji",
         "stary klucz",
         "stary kod",
         "stary"},
        {"nie_xml.txt", "zapis", 1, "ERROR", " []", "", "stare informacje", "stary klucz", "stary kod", ""},
    };
    // A fresh result and log for each case, so no value left by one answer can satisfy the next
    // case's expectations.
    for (const PrzypadekOdpowiedzi &p : przypadki) {
        WynikWymiany w = poczatkowy();
        QStringList log;
        AnalizaOdpowiedzi::analizuj(odpowiedz(p.plik), op(p.operacja, p.n), w, log);
        // Labels any failure below with the fixture's name.
        SCOPED_TRACE(p.plik);
        EXPECT_EQ(w.Status, QString::fromUtf8(p.status));
        EXPECT_EQ(w.StatusInfo, QString::fromUtf8(p.statusInfo));
        EXPECT_EQ(w.Komunikat, QString::fromUtf8(p.komunikat));
        EXPECT_EQ(w.Informacje, QString::fromUtf8(p.informacje));
        EXPECT_EQ(w.KluczPakietuRecept, QString::fromUtf8(p.klucz));
        EXPECT_EQ(w.KodPakietuRecept, QString::fromUtf8(p.kod));
        EXPECT_EQ(w.slot(1).KluczRecepty, QString::fromUtf8(p.kluczRecepty1));
    }
}

// With n = 4, slots 1 to 4 are rewritten: slots 2 and 3 get the answer's keys and slot 4 is
// emptied. Slot 5 lies beyond n and keeps "stary". The log is matched line by line, so each label
// must appear as a whole entry.
TEST(Odpowiedz, PrescriptionKeysFillSlotsOneToN)
{
    WynikWymiany w = poczatkowy();
    QStringList log;
    AnalizaOdpowiedzi::analizuj(odpowiedz("zapis_ok.xml"), op("zapis", 4), w, log);
    EXPECT_EQ(w.slot(2).KluczRecepty, QStringLiteral("KLUCZ-2"));
    EXPECT_EQ(w.slot(3).KluczRecepty, QStringLiteral("KLUCZ-3"));
    EXPECT_EQ(w.slot(4).KluczRecepty, QString()); // no such prescription in the answer
    EXPECT_EQ(w.slot(5).KluczRecepty, QStringLiteral("stary"));
    EXPECT_TRUE(log.contains(QStringLiteral("---> KluczPakietuRecept: ")));
    EXPECT_TRUE(log.contains(QStringLiteral("---> Kod wyniku weryfikacji recepty:  ")));
}

// When an envelope holds both faults, soap:Fault alone sets StatusInfo and Komunikat, and the
// soapenv fault only reaches the log under "Błąd SOAP". Each log block opens with an empty line,
// then a label, then the fault text.
TEST(Odpowiedz, SoapFaultWinsOverSoapenvFault)
{
    const QString obie = QStringLiteral(
        "<e:Envelope xmlns:e=\"urn:x\" xmlns:soap=\"urn:s\" xmlns:soapenv=\"urn:t\"><soap:Body><soap:Fault>"
        "<faultstring>pierwszy</faultstring></soap:Fault></soap:Body><soapenv:Body><soapenv:Fault>"
        "<faultstring>drugi</faultstring></soapenv:Fault></soapenv:Body></e:Envelope>");
    WynikWymiany w = poczatkowy();
    QStringList log;
    AnalizaOdpowiedzi::analizuj(obie, op("zapis"), w, log);
    EXPECT_EQ(w.StatusInfo, QStringLiteral("soap:Fault"));
    EXPECT_EQ(w.Komunikat, QStringLiteral("pierwszy"));
    EXPECT_EQ(log,
              (QStringList{QString(),
                           QStringLiteral("---> Błąd: "),
                           QStringLiteral("pierwszy"),
                           QString(),
                           QStringLiteral("---> Błąd SOAP: "),
                           QStringLiteral("drugi")}));
}

} // namespace
