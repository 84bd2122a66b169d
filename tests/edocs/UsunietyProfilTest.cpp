/*
 * Checks that once a second connection has deleted the document profile "P", every action the
 * first program can still take from its open window on that profile is refused with the
 * deleted-profile message: adding, copying or editing a prescription line or referral, and sending
 * or cancelling one. SetUp inserts four rows under the profile, loads editors for the two unsent
 * ones, and only then deletes the profile, so the editors hold data from before the delete. The
 * single test walks a table of cases. Each case returns a refusal text, or returns empty when the
 * window reports through komunikaty itself. After each case it checks the messages, that no sender
 * started, the row count and each row's mark.
 */
#include "edocs/EDokumentyTestowe.h"

#include "data/ESkierowaniaWBazie.h"
#include "data/LinieEReceptWBazie.h"
#include "data/ProfilDokumentu.h"
#include "data/Zapytanie.h"
#include "edocs/SiatkaTestowa.h"
#include "edocs/WysylkaERecept.h"
#include "edocs/ZakladkaERecept.h"
#include "edocs/ZakladkaSkierowan.h"
#include "registers/UsuwanieProfilu.h"
#include "support/RezultatTestu.h"

#include <gtest/gtest.h>

#include <functional>

// Named: the test files of a folder are built together.
namespace UsunietyProfil {

using Rodzaj = ZajecieWierszy::Rodzaj;

// The first program's prescription window stays open on the profile "P" while a second program deletes it ("Tak"
// at the question with the counts).
class UsunietyProfilTest : public EDokumentyTestowe
{
protected:
    void SetUp() override
    {
        // The base setup runs first because the rest uses modul, okno, kDzien and the message
        // lists it provides.
        EDokumentyTestowe::SetUp();
        // drugi stands for the other program: it performs the delete, and liczbaWierszy and the
        // final reads go through it.
        ASSERT_TRUE(polaczDrugi());
        zapisujOkna(interakcja);
        zapisujOkna(interakcjaSkierowan);
        // These hooks are replaced with no-ops so the send and cancel paths can call them without
        // doing anything.
        interakcja.wybierzPacjenta = [] {};
        interakcjaSkierowan.otworzStrone = [](const QString &) {};
        // The rows are inserted before the delete, so they belong to the deleted profile; their
        // ids feed both the cases and the mark checks.
        linia = dodaj(Rodzaj::WysylkaLinii);
        wyslanaLinia = dodaj(Rodzaj::AnulowanieLinii);
        skierowanie = dodaj(Rodzaj::WysylkaSkierowania);
        wyslaneSkierowanie = dodaj(Rodzaj::AnulowanieSkierowania);
        // The editors opened before the delete.
        doEdycjiLinii = WartoscRezultatu(LinieEReceptWBazie::WczytajZeStanem(*modul, linia));
        doEdycjiSkierowania = WartoscRezultatu(ESkierowaniaWBazie::WczytajZeStanem(*modul, skierowanie));
        // Asserting here keeps the edit cases from dereferencing an empty optional.
        ASSERT_TRUE(doEdycjiLinii.has_value() && doEdycjiSkierowania.has_value());
        odpowiedz = true;
        // The question callback always answers yes and the message callback drops its text, so the
        // delete goes past the counts question.
        ASSERT_TRUE(WartoscRezultatu(UsuwanieProfilu::Usun(
            drugi, okno.Profil.ids, [](const QString &) { return true; }, [](const QString &) {})));
        // Confirms through modul, the first program's connection, that the profile now reads as
        // deleted.
        ASSERT_TRUE(ProfilDokumentu::Usuniety(*modul, okno.Profil.ids));
    }

    // A row of the profile: unsent for a send, sent with its keys for a cancellation.
    int dodaj(Rodzaj r)
    {
        // For example, WysylkaLinii stores an empty status and key (unsent), while AnulowanieLinii
        // stores "OK" and "PAK0" (sent); this matches the marks expected after each case.
        const QString status = jestWysylka(r) ? QString() : QStringLiteral("OK");
        const QString klucz = jestWysylka(r) ? QString() : QStringLiteral("PAK0");
        Zapytanie q(&modul->ADOBaza);
        // Lines go to erecepty3 with lek as their content, and referrals go to eskierowania.
        if (jestLinia(r))
            EXPECT_TRUE(Udany(q.wykonaj(QStringLiteral("insert into erecepty3 (id_profil, id_pacjent, data, status, "
                                                       "typ, rodzaj, nazwa, tresc, pin, kluczPakiet, KluczRecepty, "
                                                       "idrecepty) values (?, ?, ?, ?, 'Rp', 'G', 'Apap', ?, '', ?, "
                                                       "'KR0', 'NR0')"),
                                        {okno.Profil.ids, okno.Pacjent.idp, kDzien, status, lek, klucz},
                                        false)));
        else
            EXPECT_TRUE(Udany(q.wykonaj(QStringLiteral("insert into eskierowania (id_profil, id_pacjent, data, typ, "
                                                       "nazwa, nfz, tresc, status, pin, klucz, numer) values (?, ?, "
                                                       "?, 30, 'Konsultacja', 'Nie', 'Title=Konsultacja', ?, '', ?, "
                                                       "'NS0')"),
                                        {okno.Profil.ids, okno.Pacjent.idp, kDzien, status, klucz},
                                        false)));
        return int(q.ostatnieId());
    }

    // The first program's list of the one row.
    SiatkaTestowa lista(Rodzaj r, int id)
    {
        // Referrals use the shared factory; a line's grid gets the same status that dodaj stored
        // and is then refilled from the database.
        if (!jestLinia(r))
            return SiatkaTestowa::Skierowanie(*modul, id);
        SiatkaTestowa siatka;
        siatka.dodajRecepte(id, jestWysylka(r) ? QString() : QStringLiteral("OK"));
        siatka.OdswiezERecepty(*modul);
        return siatka;
    }

    // Each call builds a fresh tab over the first program's context, so no tab state carries from
    // one case to the next.
    ZakladkaERecept zakladka() { return ZakladkaERecept(okno.Kontekst(), *modul); }
    ZakladkaSkierowan skierowania() { return ZakladkaSkierowan(okno.Kontekst(), *modul, zalegle); }
    WysylkaERecept wysylka() { return WysylkaERecept(okno.Kontekst(), *modul, zalegle); }

    // Sums both tables through the second connection; -1 is the fallback given to liczba if n
    // cannot be read.
    int liczbaWierszy()
    {
        Zapytanie q(&drugi.ADOBaza);
        EXPECT_TRUE(Udany(q.wykonaj(QStringLiteral("select (select count(*) from erecepty3) + (select count(*) from "
                                                   "eskierowania) as n"))));
        return q.liczba(QStringLiteral("n"), -1);
    }

    // The same text is stored by dodaj and parsed for the new-line case.
    const QString lek = QStringLiteral("receptaTyp=Rp\r\nreceptaRodzaj=G\r\nlek_nazwa=Apap\r\nlek_dawka=1 mg\r\n"
                                       "lek_liczba=1\r\nlek_odplatnosc=100%\r\nlek_ean=\r\n");
    // These stay -1 until SetUp fills them with inserted ids.
    int linia = -1, wyslanaLinia = -1, skierowanie = -1, wyslaneSkierowanie = -1;
    std::optional<WczytanyWiersz<WierszERecepty>> doEdycjiLinii;
    std::optional<WczytanyWiersz<WierszSkierowania>> doEdycjiSkierowania;
    WysylkaERecept::Interakcja interakcja;
    ZakladkaSkierowan::Interakcja interakcjaSkierowan;
};

// What the first program does in its open window, and what is not done, as the window names it.
struct Przypadek {
    // Used as the SCOPED_TRACE label.
    const char *opis;
    // The action text that KomunikatUsuniecia combines with the profile name to form the expected
    // message.
    const char *nieZrobiono;
    std::function<QString()> wykonaj; // what the window is told by the logic, or empty
};

// Each write of a new line, a copy, a new referral and an edit's save is refused with the profile named as deleted
// in another program; so is the claim before a send or a cancellation, which never starts the sender. No row is
// added, and a row claimed by none keeps its marked column.
TEST_F(UsunietyProfilTest, NoRowIsSavedOrClaimedUnderAProfileAnotherProgramDeletedAndTheWindowSaysSo)
{
    // Write cases return their refusal through Odmowa. Send and cancel cases return empty because
    // their window reports into komunikaty.
    const Przypadek przypadki[] = {
        {"a new line",
         "Nie udało się zapisać pozycji e-recepty.",
         [this] {
             return Odmowa(zakladka().DodajLinie(QStringLiteral("G"), NameValueList(lek), QStringLiteral("Rp")));
         }},
        {"a copy of a line (\"Powiel\")",
         "Nie powielono pozycji e-recepty.",
         [this] { return Odmowa(zakladka().Powiel(wyslanaLinia)); }},
        {"a new referral",
         "Nie udało się zapisać skierowania.",
         [this] {
             return Odmowa(skierowania().DodajSkierowanie(
                 10, QStringLiteral("Poradnia"), QStringLiteral("Nie"), QStringLiteral("a=1")));
         }},
        {"an edited line",
         "Nie udało się zapisać pozycji e-recepty.",
         [this] {
             // Out parameter for the saved row's id; it starts at -1.
             int ider = -1;
             DaneLeku::ZapisLinii zapis = zakladka().ZapisEdycjiLinii(*doEdycjiLinii, ider);
             // The edited name "Nowy" must never reach the row: after the loop, the line must
             // still read "Apap".
             return Odmowa(zapis.Zapisz({NameValueList(QStringLiteral("lek_nazwa=Nowy")), QStringLiteral("Rp")}));
         }},
        {"an edited referral",
         "Nie udało się zapisać skierowania.",
         [this] {
             int ider = -1;
             EdytorSkierowania::ZapisSkierowania zapis =
                 skierowania().ZapisEdycjiSkierowania(*doEdycjiSkierowania, ider);
             // A refused save leaves tresc as "Title=Konsultacja", which is checked after the
             // loop.
             return Odmowa(zapis.Zapisz({QStringLiteral("Nowy"), QStringLiteral("Nie"), QStringLiteral("b=2")}));
         }},
        {"a line sent (\"Wyślij jedną\")",
         "Nie wysłano recept.",
         [this] {
             // Index 0 selects the single row that lista built.
             wysylka().ButtonSendEReceptaClick(
                 WysylkaERecept::Tryb::WyslijJedna, lista(Rodzaj::WysylkaLinii, linia), 0, interakcja);
             return QString();
         }},
        {"a line cancelled",
         "Nie anulowano recepty.",
         [this] {
             wysylka().ButtonAnulujRecepteClick(lista(Rodzaj::AnulowanieLinii, wyslanaLinia), 0, interakcja);
             return QString();
         }},
        {"a referral sent",
         "Nie wysłano skierowania.",
         [this] {
             skierowania().SkierowanieWyslij(ZakladkaSkierowan::Tryb::Wyslij,
                                             lista(Rodzaj::WysylkaSkierowania, skierowanie),
                                             0,
                                             interakcjaSkierowan);
             return QString();
         }},
        {"a referral cancelled",
         "Nie anulowano skierowania.",
         [this] {
             skierowania().SkierowanieWyslij(ZakladkaSkierowan::Tryb::Anuluj,
                                             lista(Rodzaj::AnulowanieSkierowania, wyslaneSkierowanie),
                                             0,
                                             interakcjaSkierowan);
             return QString();
         }},
    };
    // Counted once before any case; every case must leave the total unchanged.
    const int wierszy = liczbaWierszy();
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Cleared so each case is judged on its own messages only.
        komunikaty.clear();
        const QString odmowa = p.wykonaj();
        if (!odmowa.isEmpty())
            komunikaty << odmowa;
        // Joining with '|' makes a second or duplicated message fail the comparison instead of
        // matching.
        EXPECT_EQ(
            komunikaty.join(u'|').toStdString(),
            ProfilDokumentu::KomunikatUsuniecia(QString::fromUtf8(p.nieZrobiono), QStringLiteral("P")).toStdString());
        // A refused claim must never start the sender.
        EXPECT_FALSE(nadawcaUruchomiony());
        EXPECT_EQ(liczbaWierszy(), wierszy);
        // The unsent rows keep an empty mark and the sent ones keep "OK", so no refused claim
        // wrote its mark.
        EXPECT_EQ(oznaczenie(Rodzaj::WysylkaLinii, linia), QString());
        EXPECT_EQ(oznaczenie(Rodzaj::AnulowanieLinii, wyslanaLinia), QStringLiteral("OK"));
        EXPECT_EQ(oznaczenie(Rodzaj::WysylkaSkierowania, skierowanie), QString());
        EXPECT_EQ(oznaczenie(Rodzaj::AnulowanieSkierowania, wyslaneSkierowanie), QStringLiteral("OK"));
    }
    // value_or yields an empty row if the read fails, so a failed read also fails this comparison.
    EXPECT_EQ(WartoscRezultatu(LinieEReceptWBazie::Wczytaj(drugi, linia)).value_or(WierszERecepty()).nazwa,
              QStringLiteral("Apap"));
    EXPECT_EQ(WartoscRezultatu(ESkierowaniaWBazie::Wczytaj(drugi, skierowanie)).value_or(WierszSkierowania()).tresc,
              QStringLiteral("Title=Konsultacja"));
}

} // namespace UsunietyProfil
