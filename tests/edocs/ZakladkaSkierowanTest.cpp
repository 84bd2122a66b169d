/*
 * Tests a referral tab that sends, previews and cancels referrals through a sender program run by
 * the fixture. The sender answers with an INI-style result and a built document that the test
 * writes beforehand through prog(). After a send, the tab stores the result on the eskierowania
 * row and renders the document into an HTML page in the exchange folder with an XSL stylesheet.
 * The EDokumentyTestowe fixture supplies the window, the database and lists of messages,
 * questions, errors and list refreshes; here page opening is only recorded. Tests check the
 * request, row updates, uncertain-send marking, remote results and that two programs sharing a
 * database never send one referral twice.
 */
#include "edocs/ZakladkaSkierowan.h"
#include "edocs/EDokumentyTestowe.h"

#include "common/Clock.h"
#include "common/Cp1250.h"
#include "common/KluczeWysylki.h"
#include "common/ZPowodem.h"
#include "data/Globals.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "data/Polaczenie.h"
#include "data/eReceptyLista.h"
#include "data/Zapytanie.h"
#include "edocs/SiatkaTestowa.h"
#include "edocs/ZakladkaERecept.h"
#include "issuing/WystawRecepte.h"
#include "support/BazaTestowa.h"
#include "support/FolderProgramuTestowy.h"
#include "support/OtwieraczTestowy.h"
#include "support/RezultatTestu.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Date carried by every seeded referral. A preview sends it unchanged (20270301), while a send
// dates the referral today.
const QDate kDzienWiersza(2027, 3, 1);
using TrybSkierowan = ZakladkaSkierowan::Tryb;

// A minimal stylesheet that prints //name, so "Anna Kos" on the page proves the built document was
// transformed.
const QByteArray kArkusz = R"xsl(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:output method="html"/>
<xsl:template match="/"><html><body><p><xsl:value-of select="//name"/></p></body></html></xsl:template>
</xsl:stylesheet>)xsl";
const QByteArray kDokumentSkierowania = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><doc><name>Anna Kos</name></doc>";

// A successful answer with a document number, access code 7788 and key KLUCZ-1. Passing an empty
// number gives the answer a preview gets.
QByteArray wynikOK(const QString &numer = QStringLiteral("ABC123"))
{
    return QStringLiteral("[Answer]\r\nStatus=OK\r\nDocumentNumer=%1\r\nKodPakietuRecept=7788\r\n"
                          "KluczPakietuRecept=KLUCZ-1\r\n")
        .arg(numer)
        .toUtf8();
}

class ZakladkaSkierowanTest : public EDokumentyTestowe
{
protected:
    ZakladkaSkierowanTest()
        : EDokumentyTestowe(QStringLiteral("_TypWystawcyDokumentu=1\r\n_CertUserPass=tajne\r\n"))
    {}

    void SetUp() override
    {
        EDokumentyTestowe::SetUp();
        // The tab is built after the fixture's SetUp so it gets the prepared window and database.
        zakladka = std::make_unique<ZakladkaSkierowan>(okno.Kontekst(), *modul, zalegle);

        zapisujOkna(interakcja);
        // Replaces page opening after the fixture's wiring, so pages are only recorded in otwarte
        // and never shown.
        interakcja.otworzStrone = [this](const QString &s) { otwarte << s; };
    }

    // Path of a file in the exchange folder, where the stylesheet and the rendered pages live.
    QString wymiana(const QString &nazwa) const
    {
        return WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery) + nazwa;
    }
    // Writes the sender's next result. With dokument false, any leftover dokument.xml is removed
    // so a previous case's document cannot be rendered.
    void odpowiedzNadawcy(const QByteArray &wynik, bool dokument = true)
    {
        TestSupport::writeAll(prog(QStringLiteral("wynik.out")), wynik);
        if (dokument)
            TestSupport::writeAll(prog(QStringLiteral("dokument.xml")), kDokumentSkierowania);
        else
            QFile::remove(prog(QStringLiteral("dokument.xml")));
    }
    // Writes the stylesheet under the file name the tab looks for, so a test can swap in broken
    // ones.
    void arkusz(const QByteArray &tekst = kArkusz)
    {
        TestSupport::writeAll(wymiana(QStringLiteral("CDA_PL_IG_1.3.1.xsl")), tekst);
    }

    // Inserts a referral with pin '1234', key 'K-9', name 'Konsultacja' and nfz 'Nie', dated
    // kDzienWiersza, and returns its new id.
    int dodajSkierowanie(int typ, const QString &status = QString(),
                         const QString &tresc = QStringLiteral("Title=Konsultacja\r\nrefundacja=Nie"),
                         const QString &numer = QString())
    {
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(
            q.wykonaj(QStringLiteral("insert into eskierowania (id_profil, id_pacjent, data, status, numer, pin, "
                                     "klucz, tresc, nazwa, nfz, typ) values (?, ?, ?, ?, ?, '1234', 'K-9', ?, "
                                     "'Konsultacja', 'Nie', ?)"),
                      {okno.Profil.ids, okno.Pacjent.idp, kDzienWiersza, status, numer, tresc, typ},
                      false));
        return int(q.ostatnieId());
    }
    // Reads a row back through the tab. On failure it records a failed expectation and returns an
    // empty row, so a test keeps running.
    WierszSkierowania wiersz(int ider)
    {
        const Rezultat<std::optional<WierszSkierowania>> w = zakladka->Wiersz(ider);
        EXPECT_TRUE(w && w->has_value());
        return w && w->has_value() ? **w : WierszSkierowania();
    }

    std::unique_ptr<ZakladkaSkierowan> zakladka;
    ZakladkaSkierowan::Interakcja interakcja;
    QStringList otwarte;
};

// Unsent enables send, edit, delete and copy; sent enables cancel, print and copy; cancelled
// enables only copy. With no patient every action is off.
TEST_F(ZakladkaSkierowanTest, ButtonStatesFollowTheStatus)
{
    SiatkaTestowa siatka;
    siatka.dodajSkierowanie(1, QStringLiteral("A"), QString());
    siatka.dodajSkierowanie(2, QStringLiteral("B"), QStringLiteral("OK"));
    siatka.dodajSkierowanie(3, QStringLiteral("C"), QStringLiteral("Anulowana"));
    const struct {
        bool pacjent;
        int wiersz;
        // wyslij, edytuj, usun, anuluj, drukuj, kopiuj
        std::array<bool, 6> stany;
    } przypadki[] = {
        {true, 0, {true, true, true, false, false, true}},
        {true, 1, {false, false, false, true, true, true}},
        {true, 2, {false, false, false, false, false, true}},
        {false, 0, {}},
        // No current row, or one past the grid: every row action is off.
        {true, -1, {}},
        {true, 3, {}},
    };
    for (const auto &p : przypadki) {
        okno.Pacjent.idp = p.pacjent ? 1 : -1;
        const auto s = zakladka->UstawPrzyciskiSkierowan(siatka, p.wiersz);
        EXPECT_EQ((std::array<bool, 6>{s.wyslij, s.edytuj, s.usun, s.anuluj, s.drukuj, s.kopiuj}), p.stany) << p.wiersz;
    }
    // An empty grid with no row turns copy off as well.
    EXPECT_EQ(zakladka->UstawPrzyciskiSkierowan(SiatkaTestowa(), -1).kopiuj, false);
}

// Sixteen menu entries, five of them "-" separators. Kind 51 at position 13 is present but
// disabled.
TEST_F(ZakladkaSkierowanTest, KindMenuHasSixteenLinesWithKind51Disabled)
{
    const auto pozycje = ZakladkaSkierowan::RodzajeSkierowan();
    ASSERT_EQ(pozycje.size(), 16);
    EXPECT_EQ(pozycje[0].podpis, QStringLiteral("do poradni specjalistycznej na konsultacje"));
    EXPECT_EQ(pozycje[0].rodzaj, 10);
    EXPECT_EQ(pozycje[2].podpis, QStringLiteral("-"));
    EXPECT_EQ(pozycje[13].rodzaj, 51);
    EXPECT_FALSE(pozycje[13].wlaczona);
    EXPECT_TRUE(pozycje[14].wlaczona);
    EXPECT_TRUE(pozycje[15].wlaczona);
    EXPECT_EQ(
        std::count_if(pozycje.begin(), pozycje.end(), [](const auto &p) { return p.podpis == QLatin1String("-"); }), 5);
}

TEST_F(ZakladkaSkierowanTest, PreviewOfAnUnsentReferralMakesAndOpensThePageAndChangesNothing)
{
    // The content has leading spaces, a value holding "#$#" and trailing blank lines. The request
    // keeps "a#$#b" as it is and ends with "refundacja=Nie".
    const int id =
        dodajSkierowanie(10, QString(), QStringLiteral("  Title=Konsultacja\r\nOpis=a#$#b\r\nrefundacja=Nie\r\n\r\n"));
    odpowiedzNadawcy(wynikOK(QString()));
    arkusz();
    zakladka->SkierowanieWyslij(TrybSkierowan::Podglad, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
    const NameValueList z = zapytanie();
    EXPECT_TRUE(z.contains(QStringLiteral("numerDokumentu")));
    // Preview sends an empty numerDokumentu, GenerowaniePodglad=Tak, the row's own date and the
    // kind as szablonSkierowania. It has no zapiszRecepte, which appears only in remote mode.
    EXPECT_EQ(z.value(QStringLiteral("numerDokumentu")), QString());
    EXPECT_EQ(z.value(QStringLiteral("GenerowaniePodglad")), QStringLiteral("Tak"));
    EXPECT_EQ(z.value(QStringLiteral("1_data_wystawienia")), QStringLiteral("20270301"));
    EXPECT_EQ(z.value(QStringLiteral("szablonSkierowania")), QStringLiteral("10"));
    EXPECT_EQ(z.value(QStringLiteral("Opis")), QStringLiteral("a#$#b"));
    EXPECT_FALSE(z.contains(QStringLiteral("zapiszRecepte")));
    EXPECT_EQ(z.lines().last(), QStringLiteral("refundacja=Nie"));
    // The preview page is skierowanie.html in the exchange folder, and it is opened.
    ASSERT_EQ(otwarte, QStringList{wymiana(QStringLiteral("skierowanie.html"))});
    EXPECT_TRUE(TestSupport::readAll(otwarte[0]).contains("Anna Kos"));
    // A preview changes nothing: the status stays empty, the pin stays '1234', the list is not
    // refreshed and no message is shown.
    const WierszSkierowania w = wiersz(id);
    EXPECT_TRUE(w.status.isEmpty());
    EXPECT_EQ(w.pin, QStringLiteral("1234"));
    EXPECT_TRUE(odswiezenia.isEmpty());
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
}

TEST_F(ZakladkaSkierowanTest, PreviewPageThatCannotBeOpenedIsNamedWithItsPath)
{
    const int id = dodajSkierowanie(10);
    odpowiedzNadawcy(wynikOK(QString()));
    arkusz();
    // The opener fails with code 3; the message comes from OtwieraczPulpitu and names the page's
    // path, and the tab adds none of its own.
    OtwieraczTestowy opener(3); // the desktop has no application for the page
    interakcja.otworzStrone = [](const QString &s) { OtwieraczPulpitu::Otworz(QUrl::fromLocalFile(s)); };
    zakladka->SkierowanieWyslij(TrybSkierowan::Podglad, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
    const QString strona = wymiana(QStringLiteral("skierowanie.html"));
    EXPECT_EQ(opener.Otwarte(), QStringList{strona});
    EXPECT_EQ(opener.Komunikaty(), QStringList{OtwieraczPulpitu::NieOtwarto(QUrl::fromLocalFile(strona), 3)});
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
    EXPECT_TRUE(QFile::exists(strona));
}

TEST_F(ZakladkaSkierowanTest, RefundedReferralNeedsAContractExceptForHospitalKinds)
{
    // Cases for a refunded referral: kind 30 sent, kind 31 sent, and kind 30 cancelled.
    const QString zRefundacja = QStringLiteral("Title=X\r\nrefundacja=Tak");
    const struct {
        int typ;
        TrybSkierowan tryb;
        bool uruchomiony;
    } przypadki[] = {
        {30, TrybSkierowan::Wyslij, false}, {31, TrybSkierowan::Wyslij, true}, {30, TrybSkierowan::Anuluj, true}};
    for (const auto &p : przypadki) {
        komunikaty.clear();
        odpowiedzNadawcy(QByteArray("[Answer]\r\nStatus=ERROR\r\n"));
        // Kind 30 sent with refund stops before the sender with kBrakUmowy. Kind 31 and the
        // cancellation run the sender, whose ERROR status is recorded in bledy, once per run.
        zakladka->SkierowanieWyslij(
            p.tryb, SiatkaTestowa::Skierowanie(*modul, dodajSkierowanie(p.typ, QString(), zRefundacja)), 0, interakcja);
        EXPECT_EQ(nadawcaUruchomiony(), p.uruchomiony) << p.typ;
        EXPECT_EQ(komunikaty, p.uruchomiony ? QStringList() : QStringList{ZakladkaSkierowan::kBrakUmowy});
        zapytanie();
    }
    EXPECT_EQ(bledy, (QStringList{QStringLiteral("ERROR"), QStringLiteral("ERROR")}));
}

TEST_F(ZakladkaSkierowanTest, SendStoresTheAnswerAndRendersThePageUnopened)
{
    const int id = dodajSkierowanie(10);
    odpowiedzNadawcy(wynikOK(QStringLiteral("AB/../12")));
    arkusz();
    zakladka->SkierowanieWyslij(TrybSkierowan::Wyslij, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
    const NameValueList z = zapytanie();
    // A send dates the request today (20270310) and carries no preview flag.
    EXPECT_EQ(z.value(QStringLiteral("1_data_wystawienia")), QStringLiteral("20270310"));
    EXPECT_FALSE(z.contains(QStringLiteral("GenerowaniePodglad")));
    const WierszSkierowania w = wiersz(id);
    EXPECT_EQ(w.status, QStringLiteral("OK"));
    EXPECT_EQ(w.numer, QStringLiteral("AB/../12"));
    // The pin comes from KodPakietuRecept, the key from KluczPakietuRecept, and the date becomes
    // today.
    EXPECT_EQ(w.pin, QStringLiteral("7788"));
    EXPECT_EQ(w.klucz, QStringLiteral("KLUCZ-1"));
    EXPECT_EQ(w.data, kDzien);
    // '/' and '.' in the number become '_' in the page name: "AB/../12" gives
    // "skierowanie_AB____12.html".
    const QString strona = wymiana(QStringLiteral("skierowanie_AB____12.html"));
    EXPECT_EQ(ZakladkaSkierowan::StronaSkierowania(gKonfiguracja.Foldery, QStringLiteral("AB/../12")), strona);
    EXPECT_TRUE(TestSupport::readAll(strona).contains("Anna Kos"));
    // After a send the page is rendered but not opened, and the list is refreshed once with -1.
    EXPECT_TRUE(otwarte.isEmpty());
    EXPECT_EQ(odswiezenia, QList<int>{-1});
    // Outside remote mode no remote result is kept.
    EXPECT_TRUE(okno.WynikiZdalne.empty());
    // Only the pages stay in the exchange folder.
    EXPECT_EQ(QDir(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery))
                  .entryList({QStringLiteral("*.txt"), QStringLiteral("*.out")}, QDir::Files),
              QStringList());
}

// A referral's result that says it could not keep the platform's warnings is told as the referral is stored,
// and its raw answer, which holds them, stays.
TEST_F(ZakladkaSkierowanTest, ASuccessTellsWhatItsResultCouldNotKeepAndLeavesTheRawAnswer)
{
    const int id = dodajSkierowanie(10);
    const QString uwaga =
        QStringLiteral("Nie udało się zachować wszystkich ostrzeżeń i komunikatów platformy P1 - wynik zapisano w "
                       "skrócie.\r\nNie można zapisać pliku /f/{A}.out: Brak wolnego miejsca na urządzeniu");
    // StatusInfo carries the note's line breaks as "#$#", encoded in cp1250; the message shown
    // turns them back into CRLF.
    odpowiedzNadawcy(wynikOK() + "StatusInfo="
                     + Cp1250::encode(QString(uwaga).replace(QStringLiteral("\r\n"), QStringLiteral("#$#"))) + "\r\n");
    // A raw answer file the sender left, which must be kept as the only .txt/.out left afterwards.
    TestSupport::writeAll(prog(QStringLiteral("odpP1.txt")), "<odpowiedz/>");
    arkusz();
    zakladka->SkierowanieWyslij(TrybSkierowan::Wyslij, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
    EXPECT_EQ(komunikaty, QStringList{uwaga});
    EXPECT_EQ(wiersz(id).status, QStringLiteral("OK"));
    EXPECT_EQ(wiersz(id).klucz, QStringLiteral("KLUCZ-1"));
    const QDir folder(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery));
    // The raw answer is kept under a name ending in _odpP1.txt.
    const QStringList odpowiedzi = folder.entryList({QStringLiteral("*_odpP1.txt")}, QDir::Files);
    EXPECT_EQ(odpowiedzi.size(), 1);
    EXPECT_EQ(folder.entryList({QStringLiteral("*.txt"), QStringLiteral("*.out")}, QDir::Files), odpowiedzi);
}

// A send that left no final result marks its referral as maybe taken by the platform only when its post
// may have begun; otherwise nothing was sent and the next send does not ask.
TEST_F(ZakladkaSkierowanTest, SendThatLeftNoFinalResultMarksTheReferralOnlyWhenItsPostMayHaveBegun)
{
    const struct {
        const char *nazwa;
        QByteArray wynik; // empty: no result file
        bool mogloPrzyjac;
    } przypadki[] = {
        {"no result file", {}, false},
        {"placeholder without the mark", "[Answer]\r\nStatus=INIT\r\n", false},
        {"marked placeholder", "[Answer]\r\nStatus=INIT\r\nWysylanie=Tak\r\n", true},
    };
    // Every question is answered "No", so the second send of an uncertain referral does not run.
    odpowiedz = false;
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        komunikaty.clear();
        pytania.clear();
        odswiezenia.clear();
        QFile::remove(prog(QStringLiteral("wynik.out")));
        if (!p.wynik.isEmpty())
            odpowiedzNadawcy(p.wynik, false);
        const int id = dodajSkierowanie(10);
        zakladka->SkierowanieWyslij(TrybSkierowan::Wyslij, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
        EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'|').toStdString();
        // The message appends kMogloPrzyjac only for the placeholder marked Wysylanie=Tak, and
        // kNicNieWyslano otherwise.
        const QString los = p.mogloPrzyjac ? WymianaZNadawca::kMogloPrzyjac : WymianaZNadawca::kNicNieWyslano;
        EXPECT_EQ(komunikaty, QStringList{WymianaZNadawca::kBrakOdpowiedzi + QStringLiteral("\r\n") + los});
        EXPECT_TRUE(wiersz(id).status.isEmpty());
        // Only the marked placeholder leaves the referral marked uncertain; in every case its
        // status stays empty.
        EXPECT_EQ(NiepewneWysylkiWBazie::Niepewna(wiersz(id)), p.mogloPrzyjac);
        // The list is refilled to show the referral as maybe taken.
        EXPECT_EQ(odswiezenia, p.mogloPrzyjac ? QList<int>{-1} : QList<int>());

        // The request file is cleared before the second send.
        QFile::remove(prog(QStringLiteral("zapytanie.bin")));
        zakladka->SkierowanieWyslij(TrybSkierowan::Wyslij, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
        // Only an uncertain referral asks kPytanieNiepewnej before sending again, and the "No"
        // answer means the sender is not run. A plain referral sends again without asking.
        EXPECT_EQ(pytania, p.mogloPrzyjac ? QStringList{WymianaZNadawca::kPytanieNiepewnej} : QStringList());
        EXPECT_EQ(nadawcaUruchomiony(), !p.mogloPrzyjac) << "\"Nie\" sends nothing";
    }
}

// The key and access code of an accepted referral whose result the sender could not write come from its error
// output: stored on the row as from a result file, the document number from its placeholder.
TEST_F(ZakladkaSkierowanTest, KeyAndAccessCodeOnTheErrorOutputAreStoredOnTheReferral)
{
    const int id = dodajSkierowanie(10);
    // The tab is rebuilt after TrybZdalny is set, so it works in remote mode.
    okno.TrybZdalny = true;
    zakladka = std::make_unique<ZakladkaSkierowan>(okno.Kontekst(), *modul, zalegle);
    arkusz();
    // A placeholder marked Wysylanie=Tak holds only the document number NR-7; the key and access
    // code come from bledy.txt.
    odpowiedzNadawcy("[Answer]\r\nStatus=INIT\r\nWysylanie=Tak\r\nDocumentNumer=NR-7\r\n");
    KluczeWysylki klucze;
    klucze.kluczPakietu = QStringLiteral("KLUCZ-S");
    klucze.kodDostepu = QStringLiteral("5566");
    TestSupport::writeAll(prog(QStringLiteral("bledy.txt")), klucze.linia().toUtf8() + "\n");
    zakladka->SkierowanieWyslij(TrybSkierowan::Wyslij, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
    EXPECT_TRUE(bledy.isEmpty());
    // The message names kKluczeBezPlikuWyniku, followed by the key and access code found.
    EXPECT_EQ(komunikaty,
              QStringList{WymianaZNadawca::kKluczeBezPlikuWyniku
                          + QStringLiteral("\r\n\r\nKlucz skierowania: KLUCZ-S\r\nKod dostępu: 5566")});
    // The row is stored as sent, just as from a result file: status OK, key, access code as pin,
    // NR-7 and today's date.
    const WierszSkierowania w = wiersz(id);
    EXPECT_EQ(w.status, QStringLiteral("OK"));
    EXPECT_EQ(w.klucz, QStringLiteral("KLUCZ-S"));
    EXPECT_EQ(w.pin, QStringLiteral("5566"));
    EXPECT_EQ(w.numer, QStringLiteral("NR-7"));
    EXPECT_EQ(w.data, kDzien);
    // Remote mode also keeps the access code in WynikiZdalne under the referral's id.
    EXPECT_EQ(okno.WynikiZdalne.at(id).Pin, QStringLiteral("5566"));
    EXPECT_TRUE(TestSupport::readAll(wymiana(QStringLiteral("skierowanie_NR-7.html"))).contains("Anna Kos"));
    EXPECT_EQ(odswiezenia, QList<int>{-1});
}

TEST_F(ZakladkaSkierowanTest, MissingStylesheetAfterASendIsNamedAndTheRowUpdated)
{
    const int id = dodajSkierowanie(10);
    odpowiedzNadawcy(wynikOK());
    // With no stylesheet, the send still updates the row to OK and names the missing file in a
    // message.
    zakladka->SkierowanieWyslij(TrybSkierowan::Wyslij, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Brak pliku [CDA_PL_IG_1.3.1.xsl]")});
    EXPECT_EQ(wiersz(id).status, QStringLiteral("OK"));

    // "OK" without the built document: row updated, no page, no message.
    komunikaty.clear();
    arkusz();
    const int drugi = dodajSkierowanie(10);
    // "OK" arrives without a document, so the row is updated but no page is made and no message is
    // shown.
    odpowiedzNadawcy(wynikOK(QStringLiteral("N2")), false);
    zakladka->SkierowanieWyslij(TrybSkierowan::Wyslij, SiatkaTestowa::Skierowanie(*modul, drugi), 0, interakcja);
    EXPECT_EQ(wiersz(drugi).status, QStringLiteral("OK"));
    EXPECT_FALSE(QFile::exists(ZakladkaSkierowan::StronaSkierowania(gKonfiguracja.Foldery, QStringLiteral("N2"))));
    EXPECT_TRUE(komunikaty.isEmpty());
}

TEST_F(ZakladkaSkierowanTest, RemoteModeKeepsThePagesOfSentReferrals)
{
    okno.TrybZdalny = true;
    arkusz();
    const int a = dodajSkierowanie(10);
    const int b = dodajSkierowanie(20);
    odpowiedzNadawcy(wynikOK(QStringLiteral("N1")));
    zakladka->SkierowanieWyslij(TrybSkierowan::Wyslij, SiatkaTestowa::Skierowanie(*modul, a), 0, interakcja);
    // In remote mode the request carries zapiszRecepte=Tak.
    EXPECT_EQ(zapytanie().value(QStringLiteral("zapiszRecepte")), QStringLiteral("Tak"));
    odpowiedzNadawcy(wynikOK(QStringLiteral("N2")));
    zakladka->SkierowanieWyslij(TrybSkierowan::Wyslij, SiatkaTestowa::Skierowanie(*modul, b), 0, interakcja);
    ASSERT_EQ(okno.WynikiZdalne.size(), 2u);
    // Each remote result is kept under its row id and holds the name, the page path and the access
    // code.
    EXPECT_EQ(okno.WynikiZdalne.at(a).Tekst1, QStringLiteral("Konsultacja"));
    EXPECT_EQ(okno.WynikiZdalne.at(a).Tekst2,
              ZakladkaSkierowan::StronaSkierowania(gKonfiguracja.Foldery, QStringLiteral("N1")));
    EXPECT_EQ(okno.WynikiZdalne.at(b).Tekst2,
              ZakladkaSkierowan::StronaSkierowania(gKonfiguracja.Foldery, QStringLiteral("N2")));
    EXPECT_EQ(okno.WynikiZdalne.at(b).Pin, QStringLiteral("7788"));

    odpowiedzNadawcy(QByteArray("[Answer]\r\nStatus=OK\r\n"));
    // The first referral is cancelled after asking kPytanieAnulowania.
    zakladka->SkierowanieWyslij(TrybSkierowan::Anuluj, SiatkaTestowa::Skierowanie(*modul, a), 0, interakcja);
    EXPECT_EQ(pytania, QStringList{ZakladkaSkierowan::kPytanieAnulowania});
    const NameValueList z = zapytanie();
    // The cancellation request carries the stored key, number and send date, and none of the
    // content fields such as Title.
    EXPECT_EQ(z.value(QStringLiteral("anulowanaReceptaKlucz")), QStringLiteral("KLUCZ-1"));
    EXPECT_EQ(z.value(QStringLiteral("anulowanaReceptaNumer")), QStringLiteral("N1"));
    EXPECT_EQ(z.value(QStringLiteral("anulowanaReceptaData")), QStringLiteral("20270310"));
    EXPECT_FALSE(z.contains(QStringLiteral("Title")));
    // The cancelled referral's remote result is removed, and b's stays.
    ASSERT_EQ(okno.WynikiZdalne.size(), 1u);
    EXPECT_EQ(okno.WynikiZdalne.count(b), 1u);
    const WierszSkierowania w = wiersz(a);
    // A cancelled row gets status Anulowana, an empty pin and today's cancellation date.
    EXPECT_EQ(w.status, QStringLiteral("Anulowana"));
    EXPECT_TRUE(w.pin.isEmpty());
    EXPECT_EQ(w.data_anulowania, kDzien);
}

TEST_F(ZakladkaSkierowanTest, RefusedCancellationOrVanishedRowStopsSilently)
{
    const int id = dodajSkierowanie(10, QStringLiteral("OK"));
    odpowiedzNadawcy(wynikOK());
    odpowiedz = false;
    // The cancellation is answered "No", and the send names an id that has no row; neither runs
    // the sender nor shows a message.
    zakladka->SkierowanieWyslij(TrybSkierowan::Anuluj, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
    zakladka->SkierowanieWyslij(TrybSkierowan::Wyslij, SiatkaTestowa::Skierowanie(*modul, id + 100), 0, interakcja);
    EXPECT_FALSE(nadawcaUruchomiony());
    EXPECT_TRUE(komunikaty.isEmpty());
    EXPECT_EQ(wiersz(id).status, QStringLiteral("OK"));
}

// A sent referral without its key is never cancelled with an empty one: refused before any request.
TEST_F(ZakladkaSkierowanTest, CancelOfASentReferralWithoutItsKeyIsRefusedBeforeAnyRequest)
{
    const int id = dodajSkierowanie(10, QStringLiteral("OK"));
    // The key is emptied on a sent referral before it is cancelled.
    jednaWartosc(QStringLiteral("update eskierowania set klucz = '' where ider = ?"), {id});
    odpowiedzNadawcy(wynikOK());
    zakladka->SkierowanieWyslij(TrybSkierowan::Anuluj, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
    EXPECT_EQ(pytania, QStringList{ZakladkaSkierowan::kPytanieAnulowania});
    EXPECT_EQ(komunikaty, QStringList{ZakladkaSkierowan::kBrakKluczaSkierowania});
    EXPECT_FALSE(nadawcaUruchomiony());
    // It is refused after the question and before any request, so no file appears in the exchange
    // folder and the row and list stay unchanged.
    EXPECT_EQ(QDir(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery)).entryList(QDir::Files), QStringList());
    EXPECT_EQ(wiersz(id).status, QStringLiteral("OK"));
    EXPECT_TRUE(odswiezenia.isEmpty());
}

TEST_F(ZakladkaSkierowanTest, UnsafeOrBrokenStylesheetGivesNoPageAndNoMessage)
{
    const QString zapis = katalog.filePath(QStringLiteral("zapisany.txt"));
    // Three stylesheets: one not well formed, one writing a file through xsl:document, and one
    // reading through document() from a URL.
    const QByteArray przypadki[] = {
        "<xsl:stylesheet",
        QStringLiteral(R"xsl(<xsl:stylesheet version="1.1" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:template match="/"><xsl:document href="%1">x</xsl:document><html/></xsl:template></xsl:stylesheet>)xsl")
            .arg(zapis)
            .toUtf8(),
        R"xsl(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:template match="/"><html><xsl:value-of select="document('http://127.0.0.1:9/x.xml')"/></html></xsl:template>
</xsl:stylesheet>)xsl",
    };
    const int id = dodajSkierowanie(10);
    for (const QByteArray &tekst : przypadki) {
        arkusz(tekst);
        odpowiedzNadawcy(wynikOK(QString()));
        zakladka->SkierowanieWyslij(TrybSkierowan::Podglad, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
        // None of them yields a preview page.
        EXPECT_FALSE(QFile::exists(wymiana(QStringLiteral("skierowanie.html")))) << tekst.constData();
    }
    // The file the second stylesheet names is never written.
    EXPECT_FALSE(QFile::exists(zapis));
    EXPECT_TRUE(otwarte.isEmpty());
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
}

TEST_F(ZakladkaSkierowanTest, PrintoutTakesOnlyASentReferral)
{
    // A sent referral of kind 20 is loaded into the print list as one group with its key and pin,
    // holding one item with its content and the kind as text.
    const int wyslane = dodajSkierowanie(20, QStringLiteral("OK"), QStringLiteral("Title=Badanie"));
    ASSERT_TRUE(WartoscRezultatu(zakladka->SkierowanieDrukuj(wyslane)));
    ASSERT_EQ(gEReceptyLista.LiczbaGrup(), 1);
    EXPECT_EQ(gEReceptyLista.Grupa(0).klucz, QStringLiteral("K-9"));
    EXPECT_EQ(gEReceptyLista.Grupa(0).pin, QStringLiteral("1234"));
    ASSERT_EQ(gEReceptyLista.LiczbaPozycji(0), 1);
    EXPECT_EQ(gEReceptyLista.Pozycja(0, 0).opis, QStringLiteral("Title=Badanie"));
    EXPECT_EQ(gEReceptyLista.Pozycja(0, 0).typ, QStringLiteral("20"));

    // An unsent referral returns false and leaves the print list with no group.
    EXPECT_FALSE(WartoscRezultatu(zakladka->SkierowanieDrukuj(dodajSkierowanie(20))));
    EXPECT_EQ(gEReceptyLista.LiczbaGrup(), 0);
}

TEST_F(ZakladkaSkierowanTest, NewAndEditedReferralsAreUnsentAndDatedToday)
{
    // A new referral keeps its kind and nfz, is dated today, and gets the name " Lab " trimmed to
    // "Lab".
    const int id = WartoscRezultatu(
        zakladka->DodajSkierowanie(21, QStringLiteral(" Lab "), QStringLiteral("Tak"), QStringLiteral("a=1")));
    ASSERT_GT(id, 0);
    WierszSkierowania w = wiersz(id);
    EXPECT_EQ(w.typ, 21);
    EXPECT_EQ(w.nazwa, QStringLiteral("Lab"));
    EXPECT_EQ(w.nfz, QStringLiteral("Tak"));
    EXPECT_EQ(w.data, kDzien);

    const int stare = dodajSkierowanie(30);
    SiatkaTestowa siatka;
    siatka.dodajSkierowanie(stare, QStringLiteral("X"), QString());
    const Rezultat<std::optional<WczytanyWiersz<WierszSkierowania>>> doEdycji = zakladka->WierszDoEdycji(siatka, 0, {});
    ASSERT_TRUE(doEdycji && doEdycji->has_value());
    int ider = -1;
    // Unlike a prescription edit, saving an edited referral dates it today; it keeps the kind,
    // replaces the content and clears the pin.
    EdytorSkierowania::ZapisSkierowania zapis = zakladka->ZapisEdycjiSkierowania(**doEdycji, ider);
    ASSERT_TRUE(Udany(zapis.Zapisz({QStringLiteral("Nowy"), QStringLiteral("Nie"), QStringLiteral("b=2")})));
    w = wiersz(stare);
    EXPECT_EQ(w.data, kDzien);
    EXPECT_EQ(w.typ, 30);
    EXPECT_EQ(w.tresc, QStringLiteral("b=2"));
    EXPECT_TRUE(w.pin.isEmpty());
    // Cell 3 holds the status; once it shows OK, the row is no longer offered for editing.
    siatka.wiersze[0].komorki[3] = QStringLiteral("OK");
    EXPECT_FALSE(WartoscRezultatu(zakladka->WierszDoEdycji(siatka, 0, {})).has_value());
}

// Another program sends the referral, or claims it for a send, after its editor opened: the save,
// and one after it, is refused and nothing typed is written over the referral.
TEST_F(ZakladkaSkierowanTest, AReferralSentOrClaimedAfterItsEditorOpenedIsNotSaved)
{
    // A second connection to the same database file acts as the other program.
    Polaczenie inny;
    ASSERT_TRUE(Udany(inny.otworz(plik, TDataModuleFak::DomyslneHasloBazy(), false)));
    const struct {
        const char *opis;
        QString status, klucz;
    } przypadki[] = {
        {"claimed", QString(), NiepewneWysylkiWBazie::kZnacznik},
        {"sent", QStringLiteral("OK"), QStringLiteral("KLUCZ-1")},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        const int id = dodajSkierowanie(10);
        SiatkaTestowa siatka;
        siatka.dodajSkierowanie(id, QStringLiteral("X"), QString());
        const auto doEdycji = zakladka->WierszDoEdycji(siatka, 0, {});
        ASSERT_TRUE(doEdycji && doEdycji->has_value());
        int ider = -1;
        EdytorSkierowania::ZapisSkierowania zapis = zakladka->ZapisEdycjiSkierowania(**doEdycji, ider);
        Zapytanie q(&inny);
        // The other program marks the row claimed or sent after the editor has loaded it.
        ASSERT_TRUE(Udany(q.wykonaj(QStringLiteral("update eskierowania set status = ?, klucz = ? where ider = ?"),
                                    {p.status, p.klucz, id},
                                    false)));

        const QString odmowa =
            ZPowodem(QStringLiteral("Nie udało się zapisać skierowania."), ZakladkaERecept::kWyslanyWMiedzyczasie);
        const Rezultat<ZmianaWiersza> zapisane =
            zapis.Zapisz({QStringLiteral("Kontrola"), QStringLiteral("Nie"), QStringLiteral("Title=Kontrola")});
        ASSERT_FALSE(zapisane);
        EXPECT_EQ(zapisane.blad(), odmowa);
        // A later overwrite is refused with the same reason as the save.
        const Rezultat<ZmianaWiersza> nadpisane = zapis.Nadpisz();
        ASSERT_FALSE(nadpisane);
        EXPECT_EQ(nadpisane.blad(), odmowa);
        // The row keeps its seeded name and exactly the other program's status and key.
        EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from eskierowania where ider = ? and nazwa = "
                                              "'Konsultacja' and coalesce(status, '') = ? and klucz = ?"),
                               {id, p.status, p.klucz})
                      .toInt(),
                  1);
    }
}

// A successful answer without the referral's key: the referral is not stored as sent; it stays marked as an
// uncertain send, and the message names it.
TEST_F(ZakladkaSkierowanTest, ASendAnsweredWithoutTheKeyLeavesTheReferralUncertain)
{
    const int id = dodajSkierowanie(10);
    // A successful answer without KluczPakietuRecept.
    odpowiedzNadawcy("[Answer]\r\nStatus=OK\r\nDocumentNumer=ABC123\r\nKodPakietuRecept=7788\r\n");
    arkusz();
    zakladka->SkierowanieWyslij(TrybSkierowan::Wyslij, SiatkaTestowa::Skierowanie(*modul, id), 0, interakcja);
    // The message names the document number ABC123 from the answer.
    EXPECT_EQ(komunikaty, QStringList{ZakladkaSkierowan::kBezKluczaSkierowania.arg(QStringLiteral("ABC123"))});
    const WierszSkierowania w = wiersz(id);
    // The row keeps an empty status but is marked uncertain, and the list is refreshed once with
    // -1.
    EXPECT_TRUE(w.status.isEmpty());
    EXPECT_TRUE(NiepewneWysylkiWBazie::Niepewna(w));
    EXPECT_EQ(odswiezenia, QList<int>{-1});
}

// Two programs on one data file send or cancel the same referral, the second while the first one's sender
// runs, with a list filled before: the referral is claimed before the sender starts (a program killed then
// leaves it marked), so the second program sends and cancels nothing, says so and refills its list.
TEST_F(ZakladkaSkierowanTest, TwoProgramsNeverSendOrCancelTheSameReferralTwice)
{
    const struct {
        const char *opis;
        TrybSkierowan tryb;
        QString status; // before
        QString komunikat;
        QString statusPo;
    } przypadki[] = {
        {"send", TrybSkierowan::Wyslij, QString(), ZakladkaSkierowan::kWysylkaWInnymProgramie, QStringLiteral("OK")},
        {"cancellation",
         TrybSkierowan::Anuluj,
         QStringLiteral("OK"),
         ZakladkaSkierowan::kAnulowanieWInnymProgramie,
         QStringLiteral("Anulowana")},
    };
    odpowiedz = true;
    // Opens the second program's connection, drugi, on the same database.
    ASSERT_TRUE(polaczDrugi());
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        const int id = dodajSkierowanie(10, p.status);
        odpowiedzNadawcy(wynikOK());
        arkusz();
        // The second program works from this list, filled before either send starts.
        const SiatkaTestowa lista = SiatkaTestowa::Skierowanie(*modul, id);
        QStringList komunikatyDrugiego;
        QList<int> odswiezeniaDrugiego;
        ZakladkaSkierowan::Interakcja interakcjaDrugiego = interakcja;
        interakcjaDrugiego.komunikat = [&komunikatyDrugiego](const QString &t) { komunikatyDrugiego << t; };
        interakcjaDrugiego.odswiezListe = [&odswiezeniaDrugiego](int ider) { odswiezeniaDrugiego << ider; };
        int uruchomienia = 0;
        // Runs when the first program's waiting window is shown. On its first showing it checks
        // that the row is already claimed, then runs a second tab on the other connection. A
        // second showing would raise uruchomienia above 1.
        WymianaZNadawca::OknoOczekiwania = [&](bool widoczne) {
            if (!widoczne || ++uruchomienia > 1)
                return;
            const std::optional<WierszSkierowania> teraz = WartoscRezultatu(ESkierowaniaWBazie::Wczytaj(drugi, id));
            ASSERT_TRUE(teraz.has_value());
            // A send is claimed through the uncertain-send marker, and a cancellation through the
            // status that AnulowanieNiepewne recognises.
            EXPECT_TRUE(p.tryb == TrybSkierowan::Wyslij ? NiepewneWysylkiWBazie::Niepewna(*teraz)
                                                        : NiepewneWysylkiWBazie::AnulowanieNiepewne(teraz->status));
            ZakladkaSkierowan(okno.Kontekst(), drugi, zalegleDrugiego)
                .SkierowanieWyslij(p.tryb, lista, 0, interakcjaDrugiego);
        };
        zakladka->SkierowanieWyslij(p.tryb, lista, 0, interakcja);
        // One showing means the second program never reached its own sender.
        EXPECT_EQ(uruchomienia, 1);
        // The second program names the other program's send or cancellation and refreshes its list
        // for this referral's id.
        EXPECT_EQ(komunikatyDrugiego, QStringList{p.komunikat});
        EXPECT_EQ(odswiezeniaDrugiego, QList<int>{id});
        // The first program completes: the status becomes OK for a send or Anulowana for a
        // cancellation.
        EXPECT_EQ(wiersz(id).status, p.statusPo);
    }
}

} // namespace
