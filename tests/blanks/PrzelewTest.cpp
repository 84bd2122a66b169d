/*
 * Tests the transfer-slip data helpers and the slip form's PDF output. The plain tests call
 * _PrzelewDane, SymbolWaluty and _Blankiet directly. The PrzelewPdf fixture installs a fake
 * printer backend, pins the form's screen-DPI hook to 96 and replaces its preview hook with one
 * that writes the form to a PDF in a temporary directory. Each PokazPrzelew call therefore
 * produces a file, which Rendery reads back as text, page count or pixels. TearDown clears the
 * preview hook and the backend, and the fixture member restores the DPI hook, so nothing set here
 * carries into later tests.
 */
#include "WydrukDoPliku.h"
#include "blanks/Blankiet.h"
#include "blanks/PrzelewDane.h"
#include "blanks/TFormPrzelew.h"
#include "fakes/DrukarkiFake.h"
#include "printouts/Rendery.h"
#include "support/ZachowanaWartosc.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a record with only amount and currency set, the two fields the amount-in-words and
// amount-text helpers are given here.
_PrzelewDane Kwota(double kwota, const QString &waluta)
{
    _PrzelewDane d;
    d.kwota = kwota;
    d.waluta = waluta;
    return d;
}

// Slip pages of a record drawn through the page composition into a 300-dpi PDF.
class PrzelewPdf : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Zainstaluj returns a reference that is kept as a pointer, because the preview lambda
        // dereferences it later during PokazPrzelew.
        fake = &DrukarkiFake::Zainstaluj();
        // A fixed 96 replaces the machine's screen DPI for the form, so the results do not depend
        // on the host display.
        TFormPrzelew::DpiEkranu = [] { return 96.0; };
        // Counts each preview and writes the form to a file instead of showing it. The lambda
        // reads pdf only when it runs, so pdf can be set on the line after this one.
        TFormPrzelew::Podglad = [this](TFormPrzelew &f) {
            ++podglady;
            return WydrukDoPliku(f, *fake, pdf);
        };
        pdf = katalog.filePath(QStringLiteral("przelew.pdf"));
    }
    void TearDown() override
    {
        // Cleared because the lambda captures this fixture's this pointer, which is gone once the
        // test ends.
        TFormPrzelew::Podglad = nullptr;
        DrukarkiBackend::Ustaw(nullptr);
    }

    // Renders one record through the preview hook and returns the PDF's text with runs of
    // whitespace collapsed to single spaces, so expected strings can span drawn lines.
    QString Tekst(const _PrzelewDane &d)
    {
        TFormPrzelew f;
        f.UstawDane(d);
        f.PokazPrzelew();
        return Rendery::TekstPdf(pdf).simplified();
    }

    QTemporaryDir katalog;
    QString pdf;
    int podglady = 0;
    DrukarkiFake *fake = nullptr;
    // The hook's own value comes back whatever the test does.
    TestSupport::ZachowanaWartosc<std::function<double()>> dpiEkranu{TFormPrzelew::DpiEkranu};
};

} // namespace

TEST(PrzelewDane, AmountInWordsAndCurrencySigns)
{
    // The cents appear as a two-digit fraction over 100, and a whole amount gets 00/100; a
    // negative amount gets a leading word before the spelled digits.
    EXPECT_EQ(Kwota(1234.56, QStringLiteral("PLN")).KwotaSlownie(), QStringLiteral("jed*dwa*trz*czt* zł 56/100"));
    EXPECT_EQ(Kwota(-5.25, QStringLiteral("PLN")).KwotaSlownie(), QStringLiteral("minus pie* zł 25/100"));
    EXPECT_EQ(Kwota(100, QStringLiteral("EUR")).KwotaSlownie(), QStringLiteral("jed*zer*zer* € 00/100"));
    // A zero amount gives empty text rather than a formatted zero; nonzero text uses a comma as
    // the decimal separator.
    EXPECT_EQ(Kwota(0, QStringLiteral("PLN")).KwotaTekst(), QString());
    EXPECT_EQ(Kwota(-5.25, QStringLiteral("PLN")).KwotaTekst(), QStringLiteral("-5,25"));
    // Currency codes match in either letter case, and an unknown code (CHF here) comes back
    // unchanged.
    const QList<QPair<QString, QString>> waluty = {
        {"pln", "zł"}, {"USD", "$"}, {"EUR", "€"}, {"usd", "$"}, {"CHF", "CHF"}};
    for (const auto &w : waluty)
        EXPECT_EQ(SymbolWaluty(w.first), w.second) << qPrintable(w.first);
}

TEST(PrzelewDane, AccountForms)
{
    const struct {
        const char *rachunek;
        const char *cyfry;
        const char *format;
    } przypadki[] = {
        {"12 3456 7890 1234 5678 9012 3456", "12345678901234567890123456", "12 3456 7890 1234 5678 9012 3456 "},
        {"PL12345678901234567890123456", "12345678901234567890123456", "12 3456 7890 1234 5678 9012 3456 "},
        {"pl 12 3456 7890 1234 5678 9012 3456", "12345678901234567890123456", "12 3456 7890 1234 5678 9012 3456 "},
        {"1234567890123456789012345", "1234567890123456789012345", "00 0000 0000 0000 0000 0000 0000"},
        {"", "", "00 0000 0000 0000 0000 0000 0000"},
    };
    // Each raw form is set on both accounts. The digits-only form drops spaces and a PL prefix in
    // either case, and false returns the raw text. A 26-digit account is grouped with a trailing
    // space, while a 25-digit or empty one gives the all-zero pattern without it.
    for (const auto &p : przypadki) {
        _PrzelewDane d;
        d.rachunek_odbiorcy = QString::fromUtf8(p.rachunek);
        d.rachunek_zleceniodawcy = QString::fromUtf8(p.rachunek);
        EXPECT_EQ(d.RachunekOdbiorcy(true), QString::fromUtf8(p.cyfry)) << p.rachunek;
        EXPECT_EQ(d.RachunekZleceniodawcy(true), QString::fromUtf8(p.cyfry)) << p.rachunek;
        EXPECT_EQ(d.RachunekOdbiorcy(false), QString::fromUtf8(p.rachunek));
        EXPECT_EQ(d.FormatujRachunek(), QString::fromUtf8(p.format)) << p.rachunek;
        // After FormatujRachunek the same grouped text is expected in rachunek_odbiorcy_format.
        EXPECT_EQ(d.rachunek_odbiorcy_format, QString::fromUtf8(p.format));
    }
    _PrzelewDane d;
    d.nip_platnika = QStringLiteral("123-456-32-18");
    // Hyphens are dropped from the NIP, leaving 10 digits.
    EXPECT_EQ(d.NipPlatnika(), QStringLiteral("1234563218"));
}

TEST(PrzelewDane, BoxedTextIsCutAtItsCountFromItsStart)
{
    QTemporaryDir katalog;
    const QString plik = katalog.filePath(QStringLiteral("kratki.pdf"));
    const struct {
        int start, ile;
        bool calosc;
        const char *tekst;
    } przypadki[] = {{3, 3, false, "C D E"}, {28, 2, false, "b c"}, {1, 2, true, "ABCDEFGHIJKLMNOPQRSTUVWXYZabcd"}};
    for (const auto &p : przypadki) {
        {
            QPdfWriter pdf(plik);
            pdf.setResolution(300);
            QPainter painter(&pdf);
            painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
            _Blankiet::PiszWKratkach(
                painter, 100, 100, 59, p.start, p.ile, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcd"), p.calosc);
        }
        EXPECT_EQ(Rendery::TekstPdf(plik).simplified(), QString::fromUtf8(p.tekst)) << p.tekst;
    }
}

TEST_F(PrzelewPdf, CopyModesPlaceTheirCaptions)
{
    _PrzelewDane d;
    d.nazwa_odbiorcy = QStringLiteral("Urząd Miasta");
    d.rachunek_odbiorcy = QStringLiteral("12 3456 7890 1234 5678 9012 3456");
    d.kwota = 12.5;
    d.waluta = QStringLiteral("PLN");
    const QString instytucja = QStringLiteral("odcinek dla instytucji przyjmującej zlecenie");
    const QString wplacajacy = QStringLiteral("odcinek dla wpłacającego");
    const QString dowod = QStringLiteral("Dowód / Pokwitowanie dla zleceniodawcy");
    const struct {
        int tryb;
        bool instytucja, wplacajacy, dowod;
    } przypadki[] = {{0, true, true, false}, {1, true, false, true}, {2, true, false, false}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.tryb);
        d.tryb_kopii = p.tryb;
        const QString tekst = Tekst(d);
        EXPECT_EQ(tekst.contains(instytucja), p.instytucja);
        EXPECT_EQ(tekst.contains(wplacajacy), p.wplacajacy);
        EXPECT_EQ(tekst.contains(dowod), p.dowod);
        EXPECT_TRUE(tekst.contains(QStringLiteral("jed*dwa* zł 50/100")));
        // Mode 0 is expected to show the recipient-continuation caption twice, and the other modes
        // once.
        EXPECT_EQ(tekst.count(QStringLiteral("nazwa odbiorcy cd.")), p.tryb == 0 ? 2 : 1);
        // The recipient account number is expected in the extracted text only in mode 1.
        EXPECT_EQ(tekst.contains(QStringLiteral("12 3456 7890 1234 5678 9012 3456")), p.tryb == 1) << "stub";
    }
    // Each Tekst call overwrites the same file, so only the last pass's PDF is counted; it has one
    // page.
    EXPECT_EQ(Rendery::LiczbaStron(pdf), 1);
    d.forma_wplaty = 2;
    d.tryb_kopii = 2;
    // simplified() trims the literal's outer spaces, so the bare caption is what is searched.
    EXPECT_TRUE(Tekst(d).contains(QStringLiteral(" numer rachunku zleceniodawcy ").simplified()));
}

TEST_F(PrzelewPdf, StubShowsTheAddresseeBesideTheSlip)
{
    _PrzelewDane d;
    d.tryb_kopii = 1;
    // After simplified(), the CRLF in the addressee becomes one space, as the expected line shows.
    d.adresat = QStringLiteral("Jan Kowalski\r\nul. Długa 5");
    const QString tekst = Tekst(d);
    EXPECT_TRUE(tekst.contains(QStringLiteral("Adresat: Jan Kowalski ul. Długa 5"))) << qPrintable(tekst);
    d.tryb_kopii = 0;
    EXPECT_FALSE(Tekst(d).contains(QStringLiteral("Adresat:")));
    // One preview per Tekst call, so the hook ran twice.
    EXPECT_EQ(podglady, 2);
}

TEST_F(PrzelewPdf, SocialInsuranceSlipCutsItsFields)
{
    _PrzelewDane d;
    d.rodzaj_wydruku = 2;
    // 60 characters in total: the first 54 are expected in both copies and the six J characters
    // are expected to be cut.
    d.nazwa_zleceniodawcy = QString(54, QLatin1Char('Q')) + QStringLiteral("JJJJJJ");
    d.nip_platnika = QStringLiteral("123-456-32-18");
    d.kwota = -7;
    d.waluta = QStringLiteral("PLN");
    const QString tekst = Tekst(d);
    for (const QString &s : {QStringLiteral("odcinek dla banku"),
                             QStringLiteral("odcinek dla płatnika"),
                             QStringLiteral("Zakład Ubezpieczeń Społecznych"),
                             QStringLiteral("minus sie* zł 00/100")})
        EXPECT_TRUE(tekst.contains(s)) << qPrintable(s);
    EXPECT_FALSE(tekst.contains(QLatin1Char('J'))) << "the six characters past 54 are dropped";
    EXPECT_EQ(tekst.count(QLatin1Char('Q')), 2 * 54) << "both copies";
    // The extracted text separates each NIP digit with a space.
    EXPECT_TRUE(tekst.contains(QStringLiteral("1 2 3 4 5 6 3 2 1 8"))) << "NIP without hyphens";
}

TEST_F(PrzelewPdf, ColoursTellTheCopiesAndTheTextLayer)
{
    // Renders at 50 dpi and turns millimetres into pixels by mm*50/25.4; for example, 96.5 mm
    // gives int(189.96) = 189 and 54.5 mm gives 107.
    const auto Piksel = [this](const _PrzelewDane &d, double xMm, double yMm) {
        TFormPrzelew f;
        f.UstawDane(d);
        f.PokazPrzelew();
        const QImage strona = Rendery::StronaPdf(pdf, 50);
        return QColor(strona.pixel(int(xMm * 50 / 25.4), int(yMm * 50 / 25.4)));
    };
    // Inside the field block above the first row: 5 mm printer strip + 31.5 mm + 8 mm across and
    // 32.5 mm + 2 mm down, and 126 mm lower for the lower copy.
    _PrzelewDane zus;
    zus.rodzaj_wydruku = 2;
    EXPECT_EQ(Piksel(zus, 5 + 31.5 + 60, 5 + 32.5 + 17), QColor(252, 200, 183)) << "pink bank copy";
    EXPECT_EQ(Piksel(zus, 5 + 31.5 + 60, 5 + 32.5 + 126 + 17), QColor(227, 226, 225)) << "grey payer copy";
    _PrzelewDane bank;
    EXPECT_EQ(Piksel(bank, 5 + 31.5 + 60, 5 + 32.5 + 2), QColor(252, 200, 183));
    // With tylko_tekst set, the same point that was pink is expected to be white.
    bank.tylko_tekst = true;
    EXPECT_EQ(Piksel(bank, 5 + 31.5 + 60, 5 + 32.5 + 2), QColor(Qt::white)) << "text layer only";
}
