#include "registers/UsuwanieProfilu.h"
#include "edocs/EDokumentyTestowe.h"

#include "common/BlokadaPliku.h"
#include "common/ZPowodem.h"
#include "data/ESkierowaniaWBazie.h"
#include "data/LinieEReceptWBazie.h"
#include "data/Zapytanie.h"
#include "edocs/PlikiPrzebiegu.h"
#include "edocs/WymianaZNadawca.h"
#include "edocs/ZajecieWierszy.h"
#include "edocs/ZalegleWyniki.h"
#include "registers/OznaczoneDokumenty.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"
#include "support/ZachowanaWartosc.h"

#include <gtest/gtest.h>

#include <optional>

// Named: the test files of a folder are built together.
namespace UsuwanieProfiluPodWysylka {

using Rodzaj = ZajecieWierszy::Rodzaj;

// A second program deletes the profile "P" while a run of the first program holds one of its documents, and after
// that run has ended; its profile delete has the pickup hooked in as the start-up does.
class UsuwanieProfiluTest : public EDokumentyTestowe
{
protected:
    void SetUp() override
    {
        EDokumentyTestowe::SetUp();
        ASSERT_TRUE(polaczDrugi());
    }

    // A row of the kind's table under the profile: unsent for a send, sent with its keys for a cancellation (or
    // with the status given).
    int dodaj(Rodzaj r, const QString &status, int idProfilu = -1)
    {
        if (idProfilu < 0)
            idProfilu = okno.Profil.ids;
        const QString klucz = status.isEmpty() ? QString() : QStringLiteral("PAK0");
        Zapytanie q(&modul->ADOBaza);
        if (jestLinia(r))
            EXPECT_TRUE(Udany(q.wykonaj(QStringLiteral("insert into erecepty3 (id_profil, id_pacjent, data, status, "
                                                       "typ, rodzaj, nazwa, tresc, pin, kluczPakiet, KluczRecepty, "
                                                       "idrecepty) values (?, ?, ?, ?, 'Rp', 'G', 'Apap', "
                                                       "'lek_nazwa=Apap', '', ?, 'KR0', 'NR0')"),
                                        {idProfilu, okno.Pacjent.idp, kDzien, status, klucz},
                                        false)));
        else
            EXPECT_TRUE(Udany(q.wykonaj(QStringLiteral("insert into eskierowania (id_profil, id_pacjent, data, typ, "
                                                       "nazwa, nfz, tresc, status, pin, klucz, numer) values (?, ?, "
                                                       "?, 30, 'Konsultacja', '', 'Title=Konsultacja', ?, '', ?, "
                                                       "'NS0')"),
                                        {idProfilu, okno.Pacjent.idp, kDzien, status, klucz},
                                        false)));
        return int(q.ostatnieId());
    }
    int dodaj(Rodzaj r) { return dodaj(r, jestWysylka(r) ? QString() : QStringLiteral("OK")); }

    // The second program's delete of the profile, every question answered with odpowiedz unless pytanie is given.
    Rezultat<bool> usun(const UsuwanieProfilu::Pytanie &pytanie = {})
    {
        komunikaty.clear();
        pytania.clear();
        const auto zapisanePytanie = [this](const QString &t) {
            pytania << t;
            return odpowiedz;
        };
        return UsuwanieProfilu::Usun(drugi,
                                     okno.Profil.ids,
                                     pytanie ? pytanie : UsuwanieProfilu::Pytanie(zapisanePytanie),
                                     [this](const QString &t) { komunikaty << t; });
    }

    int liczba(const QString &sql)
    {
        Zapytanie q(&drugi.ADOBaza);
        EXPECT_TRUE(Udany(q.wykonaj(sql, {okno.Profil.ids})));
        return q.liczba(QStringLiteral("n"), -1);
    }
    bool jestProfil() { return liczba(QStringLiteral("select count(*) as n from D_SWIAD where ids = ?")) == 1; }

    // The second program's pickup, as a list refill runs it.
    void odbierz()
    {
        (void)zalegleDrugiego.Dokoncz(
            drugi, gKonfiguracja.Foldery, [](const QString &) {}, ZalegleWyniki::Tryb::PrzyOdswiezeniu);
    }

    TestSupport::ZachowanaWartosc<decltype(OznaczoneDokumenty::TrwajaceWysylki)> trwajaceWysylki{
        OznaczoneDokumenty::TrwajaceWysylki, [this](TDataModuleFak &dm, const OznaczoneDokumenty::Komunikat &k) {
            return zalegleDrugiego.Dokoncz(dm, gKonfiguracja.Foldery, k).niezakonczone();
        }};
};

QString odmowa(const char *dokument)
{
    return ZPowodem(QStringLiteral("Nie usunięto profilu."),
                    UsuwanieProfilu::kDokumentyWysylane + QStringLiteral("\r\n\r\n") + QString::fromUtf8(dokument));
}

// The question with the lines of the counts.
QString pytanie(const QString &liczby)
{
    return UsuwanieProfilu::kEDokumentyPoUsunieciu + QStringLiteral("\r\n") + liczby
           + QStringLiteral("\r\n\r\nCzy mimo to chcesz usunąć ten profil?");
}

const QString kNiepewny =
    QStringLiteral("- takie, których wysyłka lub anulowanie mogły zostać przyjęte przez platformę: 1");

const struct {
    const char *opis;
    Rodzaj rodzaj;
    const char *dokument; // as the refusal names it
} kTrwajace[] = {
    {"a line sent", Rodzaj::WysylkaLinii, "E-recepta: Apap (numer: NR0), pacjent: Kos Anna"},
    {"a line cancelled", Rodzaj::AnulowanieLinii, "E-recepta: Apap (numer: NR0) - anulowanie, pacjent: Kos Anna"},
    {"a referral sent", Rodzaj::WysylkaSkierowania, "E-skierowanie: Konsultacja (numer: NS0), pacjent: Kos Anna"},
    {"a referral cancelled",
     Rodzaj::AnulowanieSkierowania,
     "E-skierowanie: Konsultacja (numer: NS0) - anulowanie, pacjent: Kos Anna"},
};

// A profile whose line or referral a live run sends or cancels is not deleted and nothing is asked: the user is
// told that another program sends it now, with the document named, and the row keeps the run's claim. Once that run
// has ended with the row left marked, the delete asks, saying the profile has such a document ("Nie" keeps it).
TEST_F(UsuwanieProfiluTest, AProfileWhoseDocumentALiveRunHoldsIsNotDeletedAndTheDocumentIsNamed)
{
    for (const auto &p : kTrwajace) {
        SCOPED_TRACE(p.opis);
        const int id = dodaj(p.rodzaj);
        std::optional<ZajecieWierszy> pierwszy = trwajaca(p.rodzaj, id);
        const QString zajeta = oznaczenie(p.rodzaj, id);
        odpowiedz = true;

        EXPECT_FALSE(WartoscRezultatu(usun()));
        EXPECT_EQ(komunikaty.join(u'|').toStdString(), odmowa(p.dokument).toStdString());
        EXPECT_EQ(pytania.join(u'|').toStdString(), "");
        EXPECT_TRUE(jestProfil());
        EXPECT_EQ(oznaczenie(p.rodzaj, id), zajeta) << "the row still holds the first program's claim";

        // The first program ended while its sender ran; the second one's refill picks its claim up.
        pierwszy.reset();
        odbierz();
        odpowiedz = false;
        EXPECT_FALSE(WartoscRezultatu(usun()));
        EXPECT_EQ(pytania.join(u'|').toStdString(), pytanie(kNiepewny).toStdString());
        EXPECT_EQ(komunikaty.join(u'|').toStdString(), "");
        EXPECT_TRUE(jestProfil());

        // The next case's profile has only its own row.
        Zapytanie q(&modul->ADOBaza);
        ASSERT_TRUE(Udany(
            q.wykonaj(QStringLiteral("delete from %1 where ider = ?")
                          .arg(jestLinia(p.rodzaj) ? QStringLiteral("erecepty3") : QStringLiteral("eskierowania")),
                      {id},
                      false)));
    }
}

// A run whose claim the delete's pickup cannot judge may be live: here its lock cannot be taken, as the exchange
// folder reads as a share whose locks stay on one computer. The profile delete is refused as for a live run, without
// a question, and names the document.
TEST_F(UsuwanieProfiluTest, AClaimTheDeletesPickupCannotJudgeRefusesTheDelete)
{
    for (const auto &p : kTrwajace) {
        SCOPED_TRACE(p.opis);
        const int id = dodaj(p.rodzaj);
        std::optional<ZajecieWierszy> pierwszy = trwajaca(p.rodzaj, id);
        const QString zajeta = oznaczenie(p.rodzaj, id);
        odpowiedz = true;
        {
            const TestSupport::ZachowanaWartosc typ(BlokadaPliku::TypSystemuPlikow,
                                                    std::optional<unsigned long>(0xFF534D42));
            EXPECT_FALSE(WartoscRezultatu(usun()));
        }
        EXPECT_EQ(pytania.join(u'|').toStdString(), "");
        ASSERT_FALSE(komunikaty.isEmpty());
        EXPECT_EQ(komunikaty.last().toStdString(), odmowa(p.dokument).toStdString());
        EXPECT_TRUE(jestProfil());
        EXPECT_EQ(oznaczenie(p.rodzaj, id), zajeta) << "the row still holds the run's claim";

        // The next case's profile has only its own row.
        ASSERT_TRUE(Udany(pierwszy->Zwolnij()));
        ASSERT_TRUE(Udany(pierwszy->Usun()));
        ASSERT_TRUE(Udany(PlikiPrzebiegu::Sprzataj(folder + pierwszy->Przebieg() + QStringLiteral(".txt"))));
        Zapytanie q(&modul->ADOBaza);
        ASSERT_TRUE(Udany(
            q.wykonaj(QStringLiteral("delete from %1 where ider = ?")
                          .arg(jestLinia(p.rodzaj) ? QStringLiteral("erecepty3") : QStringLiteral("eskierowania")),
                      {id},
                      false)));
    }
}

// A run that claims one of the profile's documents while the delete's pickup runs is one the pickup did not see
// end: the delete is refused without a question as for any live run, and names the document.
TEST_F(UsuwanieProfiluTest, ARunThatClaimsWhileTheDeletesPickupRunsRefusesTheDelete)
{
    const int id = dodaj(Rodzaj::WysylkaLinii);
    std::optional<ZajecieWierszy> nowa;
    OznaczoneDokumenty::TrwajaceWysylki = [&](TDataModuleFak &dm, const OznaczoneDokumenty::Komunikat &k) {
        const QSet<QString> trwajace = zalegleDrugiego.Dokoncz(dm, gKonfiguracja.Foldery, k).trwajace;
        std::optional<ZajecieWierszy> przebieg = trwajaca(Rodzaj::WysylkaLinii, id);
        nowa.emplace(std::move(*przebieg));
        return OznaczoneDokumenty::Niezakonczone{trwajace, {}, {}};
    };
    odpowiedz = true;
    EXPECT_FALSE(WartoscRezultatu(usun()));
    EXPECT_EQ(pytania.join(u'|').toStdString(), "");
    EXPECT_EQ(komunikaty.join(u'|').toStdString(),
              odmowa("E-recepta: Apap (numer: NR0), pacjent: Kos Anna").toStdString());
    EXPECT_TRUE(jestProfil());
}

// The question counts the profile's documents issued and those a run that ended may have issued or cancelled (not
// another profile's, nor those unsent or cancelled). The delete goes only while no other run has claimed one of its
// documents since the question: such a delete is refused and told, and nothing goes. A delete takes the profile only;
// its documents stay in the data file.
TEST_F(UsuwanieProfiluTest, TheQuestionCountsIssuedAndPossiblyTakenDocumentsAndTheDeleteKeepsThem)
{
    dodaj(Rodzaj::AnulowanieLinii, QStringLiteral("OK"));
    dodaj(Rodzaj::AnulowanieSkierowania, QStringLiteral("OK"));
    dodaj(Rodzaj::AnulowanieLinii, QStringLiteral("Anulowana"));
    dodaj(Rodzaj::AnulowanieLinii, QStringLiteral("OK"), okno.Profil.ids + 100);
    const int zwykla = dodaj(Rodzaj::WysylkaLinii);
    {
        // A run that ended with its line marked, its claim picked up already: its lock beside the data file went.
        ZajecieWierszy zakonczona(*modul, Rodzaj::WysylkaLinii);
        zakonczona.Dodaj(dodaj(Rodzaj::WysylkaLinii), QString());
        ASSERT_TRUE(WartoscRezultatu(zakonczona.Zajmij()));
        ASSERT_TRUE(Udany(zakonczona.Usun()));
    }
    const QString oczekiwane = pytanie(QStringLiteral("- wystawione w systemie P1: 2\r\n") + kNiepewny);
    std::optional<ZajecieWierszy> nowa;
    const auto wMiedzyczasie = [&](const QString &t) {
        pytania << t;
        nowa.emplace(*modul, Rodzaj::WysylkaLinii);
        nowa->Dodaj(zwykla, QString());
        EXPECT_TRUE(WartoscRezultatu(nowa->Zajmij()));
        return true;
    };
    EXPECT_FALSE(WartoscRezultatu(usun(wMiedzyczasie)));
    EXPECT_EQ(pytania.join(u'|').toStdString(), oczekiwane.toStdString());
    EXPECT_EQ(komunikaty.join(u'|').toStdString(), UsuwanieProfilu::kWysylkaWMiedzyczasie.toStdString());
    EXPECT_TRUE(jestProfil());

    // That run gave its line back; now the delete goes, and the profile's five rows stay.
    ASSERT_TRUE(nowa.has_value());
    ASSERT_TRUE(Udany(nowa->Zwolnij()));
    ASSERT_TRUE(Udany(nowa->Usun()));
    odpowiedz = true;
    EXPECT_TRUE(WartoscRezultatu(usun()));
    EXPECT_EQ(pytania.join(u'|').toStdString(), oczekiwane.toStdString());
    EXPECT_EQ(komunikaty.join(u'|').toStdString(), "");
    EXPECT_FALSE(jestProfil());
    EXPECT_EQ(liczba(QStringLiteral("select (select count(*) from erecepty3 where id_profil = ?1) + (select count(*) "
                                    "from eskierowania where id_profil = ?1) as n")),
              5);
}

} // namespace UsuwanieProfiluPodWysylka
