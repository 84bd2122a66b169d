/*
 * Tests how WysylkaERecept sends, verifies and cancels e-prescriptions. The tests use the base
 * fixture's database, program folder and a started sender that answers from files written
 * beforehand, such as wynik.out. Each test adds rows to erecepty3 and mirrors them in a test grid.
 * It then runs a button handler whose Interakcja callbacks record messages, questions and list
 * refreshes, and finally reads the rows back. ZmienLinie's line checks are also tested on their
 * own. Further tests cover sends whose outcome is uncertain, keys taken from the error output, two
 * programs sharing one data file, and how the printout is grouped.
 */
#include "edocs/WysylkaERecept.h"
#include "edocs/EDokumentyTestowe.h"

#include "common/Clock.h"
#include "common/Cp1250.h"
#include "common/KluczeWysylki.h"
#include "common/ZPowodem.h"
#include "data/Globals.h"
#include "data/LinieEReceptWBazie.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "data/eReceptyLista.h"
#include "edocs/PrzebiegWymiany.h"
#include "edocs/PytanieONiepewnej.h"
#include "edocs/SiatkaTestowa.h"
#include "edocs/ZakladkaERecept.h"
#include "edocs/ZalegleWyniki.h"
#include "issuing/KomorkiEDokumentow.h"
#include "issuing/WystawRecepte.h"
#include "support/BazaTestowa.h"
#include "support/FolderProgramuTestowy.h"
#include "support/RezultatTestu.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using Tryb = WysylkaERecept::Tryb;

// Builds one stored line of a generic Rp prescription in CRLF key=value form: the given drug, 1
// mg, one package, 100% paid, empty EAN. dodatki is appended as is after these keys; to change a
// base key, callers edit the returned text instead, as the refund test does.
QString lek(const QString &nazwa, const QString &dodatki = QString())
{
    return QStringLiteral("receptaTyp=Rp\r\nreceptaRodzaj=G\r\nlek_nazwa=%1\r\nlek_dawka=1 mg\r\nlek_liczba=1\r\n"
                          "lek_odplatnosc=100%\r\nlek_ean=\r\n")
               .arg(nazwa)
           + dodatki;
}

// Fixture holding the grid the handlers read and the callbacks they report through, on top of the
// base fixture's database and program folder.
class WysylkaEReceptTest : public EDokumentyTestowe
{
protected:
    void SetUp() override
    {
        EDokumentyTestowe::SetUp();
        // The base fixture wires interakcja's callbacks; choosing a patient is made a no-op, so no
        // test waits on it.
        zapisujOkna(interakcja);
        interakcja.wybierzPacjenta = [] {};
    }

    // The started sender answers with this file's contents, so writing it before a send fixes the
    // result the send reads.
    void odpowiedzNadawcy(const QByteArray &wynik) { TestSupport::writeAll(prog(QStringLiteral("wynik.out")), wynik); }

    // Inserts one row for the window's profile and patient with pin 1234, prescription key KR and
    // number NR. It then appends the row to the grid with its status, its date as dd-MM-yyyy, and
    // the package key as an extra cell and as the row key. It returns the new ider. Grid rows
    // follow the order of adding, so tests pick rows by that order.
    int dodajLinie(const QString &tresc, const QString &status = QString(), const QDate &data = kDzien,
                   const QString &pakiet = QString())
    {
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(
            q.wykonaj(QStringLiteral("insert into erecepty3 (id_profil, id_pacjent, data, status, typ, rodzaj, "
                                     "nazwa, tresc, pin, kluczPakiet, KluczRecepty, idrecepty) values (?, ?, ?, "
                                     "?, 'Rp', 'G', 'Lek', ?, '1234', ?, 'KR', 'NR')"),
                      {okno.Profil.ids, okno.Pacjent.idp, data, status, tresc, pakiet},
                      false));
        // ostatnieId gives the ider generated by the insert just run.
        const int id = int(q.ostatnieId());
        // The grid is filled here as a list refill would fill it; the handlers only see what this
        // grid holds.
        siatka.dodajRecepte(id, status, data.toString(QStringLiteral("dd-MM-yyyy")));
        siatka.wiersze.last().komorki << pakiet;
        siatka.wiersze.last().klucz = pakiet;
        return id;
    }
    // Reads the row back; a failed read or a missing row fails the test, and the result is then an
    // empty WierszERecepty, so the checks that follow see empty fields.
    WierszERecepty wiersz(int ider)
    {
        const Rezultat<std::optional<WierszERecepty>> w = LinieEReceptWBazie::Wczytaj(*modul, ider);
        EXPECT_TRUE(w && w->has_value());
        return w && w->has_value() ? **w : WierszERecepty();
    }
    // Each call builds a fresh WysylkaERecept on the window's context, the database and the shared
    // pickup zalegle, as one click would; wybrany is the grid row index.
    void wyslij(Tryb tryb, int wybrany)
    {
        WysylkaERecept(okno.Kontekst(), *modul, zalegle).ButtonSendEReceptaClick(tryb, siatka, wybrany, interakcja);
    }

    SiatkaTestowa siatka;
    WysylkaERecept::Interakcja interakcja;
};

TEST_F(WysylkaEReceptTest, SendAllTakesFiveLinesAndLeavesTheNewestUnsent)
{
    QList<int> id;
    for (int i = 1; i <= 6; ++i)
        id << dodajLinie(lek(QStringLiteral("Lek %1").arg(i)));
    // The answer has one numbered section per prescription, in request order, giving each its
    // document number and key.
    QByteArray wynik = "[Answer]\r\nStatus=OK\r\nKluczPakietuRecept=PAK\r\nKodPakietuRecept=4321\r\n";
    for (int i = 1; i <= 5; ++i)
        wynik += QStringLiteral("[Answer_%1]\r\nNumerRecepty=N%1\r\nKluczRecepty=K%1\r\n").arg(i).toUtf8();
    odpowiedzNadawcy(wynik);
    wyslij(Tryb::WyslijWszystkie, 0);
    const NameValueList z = zapytanie();
    // Six lines exist, but only five go out: the sixth, added last, is left out.
    EXPECT_EQ(z.value(QStringLiteral("recepty_ilosc")), QStringLiteral("5"));
    EXPECT_EQ(z.value(QStringLiteral("weryfikacja")), QStringLiteral("Nie"));
    EXPECT_EQ(z.value(QStringLiteral("5_lek_nazwa")), QStringLiteral("Lek 5"));
    EXPECT_FALSE(z.contains(QStringLiteral("6_lek_nazwa")));
    EXPECT_EQ(z.value(QStringLiteral("1_dbid")), QString::number(id[0]));
    // An empty EAN is sent as thirteen zeros, and with no IDRL given no lek_idrl key is written.
    EXPECT_EQ(z.value(QStringLiteral("1_lek_ean")), QStringLiteral("0000000000000"));
    EXPECT_FALSE(z.contains(QStringLiteral("1_lek_idrl")));
    // The over-five notice comes first, then the success message with package key and access code.
    ASSERT_EQ(komunikaty.size(), 2);
    EXPECT_EQ(komunikaty[0], WysylkaERecept::kPonadPiec);
    EXPECT_EQ(komunikaty[1], QStringLiteral("E-recepty zostały wystawiona\r\nKod pakietu: PAK\r\nKod dostępu: 4321"));
    for (int i = 0; i < 5; ++i) {
        const WierszERecepty w = wiersz(id[i]);
        EXPECT_EQ(w.status, QStringLiteral("OK"));
        EXPECT_EQ(w.idrecepty, QStringLiteral("N%1").arg(i + 1));
        EXPECT_EQ(w.KluczRecepty, QStringLiteral("K%1").arg(i + 1));
        EXPECT_EQ(w.pin, QStringLiteral("4321"));
        EXPECT_EQ(w.kluczPakiet, QStringLiteral("PAK"));
    }
    EXPECT_TRUE(wiersz(id[5]).status.isEmpty());
    // The list is refreshed once, with the first line's id.
    EXPECT_EQ(odswiezenia, QList<int>{id[0]});
}

TEST_F(WysylkaEReceptTest, SentRowIsNotSentOrVerifiedAgain)
{
    dodajLinie(lek(QStringLiteral("A")), QStringLiteral("OK"));
    // A row already marked OK is refused with kWyslana both in a one-line send and in a
    // verification.
    for (Tryb tryb : {Tryb::WyslijJedna, Tryb::Weryfikuj}) {
        komunikaty.clear();
        wyslij(tryb, 0);
        EXPECT_EQ(komunikaty, QStringList{WysylkaERecept::kWyslana});
    }
    // Neither attempt starts the sender.
    EXPECT_FALSE(nadawcaUruchomiony());
}

TEST_F(WysylkaEReceptTest, RefundChecksStopTheWholeRequest)
{
    // Line A alone would pass; line B, with refund R and a profile that names no branch, stops the
    // request for both lines.
    dodajLinie(lek(QStringLiteral("A")));
    dodajLinie(
        lek(QStringLiteral("B")).replace(QStringLiteral("lek_odplatnosc=100%"), QStringLiteral("lek_odplatnosc=R")));
    okno.Profil.ereceptadane = QStringLiteral("nrKsiegiRejestrowejNumer=01\r\n_TypWystawcyDokumentu=1\r\n"
                                              "refundacja_kod_platnika_autora=x\r\n");
    wyslij(Tryb::WyslijWszystkie, 0);
    // The profile and patient values are set back after the send; the checks below read only what
    // that send left.
    okno.Profil.ereceptadane = kProfilWysylki;
    okno.Pacjent.oddzialNFZ = QStringLiteral("05");
    okno.Pacjent.pesel = QStringLiteral("44051401359");
    ASSERT_EQ(komunikaty.size(), 1);
    // Exactly one message is shown, naming the missing branch in the profile settings.
    EXPECT_TRUE(komunikaty[0].contains(QStringLiteral("w ustawieniach profilu nie określono Oddziału NFZ")));
    EXPECT_FALSE(nadawcaUruchomiony());
    // No request file is written when a check refuses the request.
    EXPECT_TRUE(QDir(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery)).entryList(QDir::Files).isEmpty());
}

TEST_F(WysylkaEReceptTest, RefundNeedsThePatientsBranch)
{
    // An empty payment level counts as other than 100%, so the patient's branch is checked, and a
    // branch of 17 is refused.
    NameValueList linia(QStringLiteral("lek_nazwa=X\r\nlek_odplatnosc=\r\n"));
    _PacjentInfo pacjent = okno.Pacjent;
    pacjent.oddzialNFZ = QStringLiteral("17");
    EXPECT_EQ(
        WysylkaERecept::ZmienLinie(linia, 1, QString(), okno.Profil, pacjent, kDzien),
        QStringLiteral("Recepta ma odpłatność inną niż 100% a nie określono prawidłowego Oddziału NFZ pacjenta.\r\n"
                       "Popraw dane pacjenta i wskaż prawidłowy numer Oddziału NFZ!"));
}

// One ZmienLinie case. opis names it in the trace, dodatki is appended to a base line, profil
// replaces the profile's e-prescription data, and komunikat is the expected refusal, empty when
// the line is accepted. dzis is passed as today and defaults to kDzien.
struct PrzypadekLinii {
    const char *opis;
    QString dodatki;
    QString profil;
    QString komunikat;
    QStringList oczekiwane; // key=value lines the changed line holds
    QStringList brak;       // keys it lacks
    QDate dzis = EDokumentyTestowe::kDzien;
};

TEST_F(WysylkaEReceptTest, LineChangesAndChecks)
{
    // Issuer's home address keys; together with a phone number they satisfy pro auctore and pro
    // familiae lines.
    const QString adres =
        QStringLiteral("miasto_zamieszkania_wystawcy=Łódź\r\nkod_pocztowy_zamieszkania_wystawcy=90-001\r\n"
                       "ulica_zamieszkania_wystawcy=Długa\r\nnumerDomu_zamieszkania_wystawcy=1\r\n");
    const QString brakAdresu =
        QStringLiteral("Dla recept [pro auctore | pro familiae] wymagane jest podanie adresu "
                       "zamieszkania wystawcy recepty oraz numeru telefonu.\r\n\r\nWypełnij sekcje "
                       "[Adres zamieszkania wystawcy recept] w ustawieniach profilu!");
    const QString zlaData =
        QStringLiteral("Recepta na lek: [X] ma nieprawidłową datę realizacji (data realizacji musi być "
                       "późniejsza niż dziś)!");
    const QString bezWielkosci =
        ZPowodem(QStringLiteral("Nie można wysłać leku [X]."),
                 QStringLiteral("Wypełnij pole Opakowanie -> [Wielkość] - w to pole można wprowadzić tylko liczbę!"));
    // In the 365-day cases the end date is the start plus 365 days. For example, 2027-03-01 plus
    // 365 days is 2028-02-29, because 2028 has a 29 February. From today, 2027-03-10, the same
    // rule gives 2028-03-09.
    const std::vector<PrzypadekLinii> przypadki = {
        {"refund R, payer X",
         QStringLiteral("lek_odplatnosc=R"),
         QStringLiteral("refundacja_kod_platnika_autora=X"),
         QStringLiteral(
             "Recepta ma odpłatność inną niż 100% a w ustawieniach profilu nie określono Oddziału NFZ z którym "
             "podpisano umowę na wystawianie recep refundowanych.\r\nPopraw dane w ustawieniach profilu!"),
         {},
         {}},
        {"pro auctore without flat number",
         QStringLiteral("receptaZWPAPF=1"),
         adres + QStringLiteral("numerTelefonu_zamieszkania_wystawcy=600"),
         QString(),
         {},
         {}},
        {"pro familiae without phone", QStringLiteral("receptaZWPAPF=2"), adres, brakAdresu, {}, {}},
        {"realisation today", QStringLiteral("data_realizacji=20270310"), QString(), zlaData, {}, {}},
        {"realisation not a date", QStringLiteral("data_realizacji=2027-3-1"), QString(), zlaData, {}, {}},
        {"365 days from 2030-01-10",
         QStringLiteral("recepta365=T\r\ndata_realizacji=20300110"),
         QString(),
         QString(),
         {QStringLiteral("data_realizacji_do=20310110"),
          QStringLiteral("data_realizacji_do_display=10 stycznia 2031 r."),
          QStringLiteral("data_wystawienia=20270310")},
         {}},
        {"365 days over a leap day",
         QStringLiteral("recepta365=T\r\ndata_realizacji=20270301"),
         QString(),
         QString(),
         {QStringLiteral("data_realizacji_do=20280229")},
         {},
         QDate(2027, 2, 20)},
        {"365 days from today",
         QStringLiteral("recepta365=T"),
         QString(),
         QString(),
         {QStringLiteral("data_realizacji_do=20280309")},
         {}},
        {"not a 365-day line",
         QStringLiteral("data_realizacji=20270401\r\ndata_realizacji_do=x"),
         QString(),
         QString(),
         {QStringLiteral("data_realizacji_do_display=9 marca 2028 r.")},
         {QStringLiteral("data_realizacji_do")}},
        {"package 3 tabl.",
         QStringLiteral("lek_opakowanie=3 tabl."),
         QString(),
         QString(),
         {QStringLiteral("lek_opakowanieWielkosc=3"), QStringLiteral("lek_opakowanieWielkoscJednostka=tabl.")},
         {QStringLiteral("lek_opakowanie")}},
        {"package tabl",
         QStringLiteral("lek_opakowanie=tabl"),
         QString(),
         QString(),
         {QStringLiteral("lek_opakowanieWielkosc=1"), QStringLiteral("lek_opakowanieWielkoscJednostka=tabl")},
         {}},
        {"package x tabl",
         QStringLiteral("lek_opakowanie=x tabl"),
         QString(),
         QString(),
         {QStringLiteral("lek_opakowanieWielkosc=1"), QStringLiteral("lek_opakowanieWielkoscJednostka=x tabl")},
         {}},
        {"package 20",
         QStringLiteral("lek_opakowanie=20"),
         QString(),
         QString(),
         {QStringLiteral("lek_opakowanieWielkosc=20")},
         {QStringLiteral("lek_opakowanie"), QStringLiteral("lek_opakowanieWielkoscJednostka")}},
        {"package 0", QStringLiteral("lek_opakowanie=0"), QString(), bezWielkosci, {}, {}},
        {"package -5 ml", QStringLiteral("lek_opakowanie=-5 ml"), QString(), bezWielkosci, {}, {}},
        {"size in words",
         QStringLiteral("lek_opakowanieWielkosc=dwadzieścia\r\nlek_opakowanieWielkoscJednostka=g"),
         QString(),
         bezWielkosci,
         {},
         {}},
        {"size 99999999999",
         QStringLiteral("lek_opakowanieWielkosc=99999999999\r\nlek_opakowanieWielkoscJednostka=g"),
         QString(),
         bezWielkosci,
         {},
         {}},
        {"size of a compounded drug is not read",
         QStringLiteral("receptaRodzaj=R\r\nlek_opakowanieWielkosc=0\r\nlek_receptura_opakowanie_ilosc=1"),
         QString(),
         QString(),
         {},
         {}},
    };
    // Each case starts from a drug line with one package, 100% payment and a real EAN.
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        NameValueList linia(
            QStringLiteral("lek_nazwa=X\r\nlek_liczba=1\r\nlek_odplatnosc=100%\r\nlek_ean=5909990733620\r\n")
            + p.dodatki);
        // A case that changes the payment level sets it over the base line's 100% value rather
        // than leaning on the appended line.
        if (p.dodatki.startsWith(QLatin1String("lek_odplatnosc")))
            linia.setValue(QStringLiteral("lek_odplatnosc"),
                           NameValueList(p.dodatki).value(QStringLiteral("lek_odplatnosc")));
        _ReceptaWystawcaInfo profil = okno.Profil;
        profil.ereceptadane = p.profil;
        // The id 7 and the IDRL passed here must come back as dbid and lek_idrl whenever the line
        // is accepted.
        const QString komunikat =
            WysylkaERecept::ZmienLinie(linia, 7, QStringLiteral("IDRL"), profil, okno.Pacjent, p.dzis);
        EXPECT_EQ(komunikat, p.komunikat);
        for (const QString &l : p.oczekiwane)
            EXPECT_TRUE(linia.lines().contains(l)) << l.toStdString() << "\n" << linia.text().toStdString();
        for (const QString &k : p.brak)
            EXPECT_FALSE(linia.contains(k)) << k.toStdString();
        if (komunikat.isEmpty()) {
            EXPECT_EQ(linia.value(QStringLiteral("dbid")), QStringLiteral("7"));
            EXPECT_EQ(linia.value(QStringLiteral("lek_idrl")), QStringLiteral("IDRL"));
        }
    }
}

// A stored line whose number of packages is no number greater than zero is refused at the send and
// at the verification, as one with no package size is, before any request goes out; a compounded
// drug is held to the same rule for its number of containers, and its number of packages is not read.
TEST_F(WysylkaEReceptTest, StoredNumberOfPackagesThatIsNoNumberIsRefusedAtSendAndVerification)
{
    // Refusal for a package count that is not a number greater than zero.
    const QString odmowa = ZPowodem(QStringLiteral("Nie można wysłać leku [X]."),
                                    QStringLiteral("Wypełnij pole Liczba opakowań - w to pole można wprowadzić tylko "
                                                   "liczbę większą od zera!"));
    // The compounded drug's refusal names its own field.
    const QString odmowaReceptury =
        ZPowodem(QStringLiteral("Nie można wysłać leku [X]."),
                 QStringLiteral("Wypełnij pole Liczba - w to pole można wprowadzić tylko liczbę większą od zera!"));
    // One case: the prescription kind, the count text or nullptr for no such line, and whether
    // ZmienLinie accepts it.
    const struct {
        const char *rodzaj;
        const char *liczba; // nullptr: no line of it at all
        bool przyjeta;
    } przypadki[] = {
        {"G", "1", true},    {"G", "3", true},      {"G", "1,5", true},  {"W", "2", true},      {"S", "0,5", true},
        {"G", "0", false},   {"G", "-1", false},    {"G", "0,0", false}, {"G", "abc", false},   {"G", "1 op.", false},
        {"G", "", false},    {"G", "kaps.", false}, {"W", "0", false},   {"S", "kaps.", false}, {"G", nullptr, false},
        {"R", "1", true},    {"R", "2,5", true},    {"R", "01", true},   {"R", "0", false},     {"R", "0,0", false},
        {"R", "abc", false}, {"R", "1 op.", false}, {"R", "", false},    {"R", nullptr, false},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(std::string(p.rodzaj) + " [" + (p.liczba ? p.liczba : "none") + "]");
        const bool receptura = QByteArray(p.rodzaj) == "R";
        QString tresc = QStringLiteral("receptaTyp=Rp\r\nreceptaRodzaj=%1\r\nlek_nazwa=X\r\nlek_odplatnosc=100%\r\n"
                                       "lek_ean=\r\n")
                            .arg(QLatin1String(p.rodzaj));
        // A compounded line carries the number of packages its editor hides; it is not read.
        if (receptura)
            tresc += QStringLiteral("lek_liczba=kaps.\r\n");
        if (p.liczba)
            tresc +=
                QStringLiteral("%1=%2\r\n")
                    .arg(receptura ? QStringLiteral("lek_receptura_opakowanie_ilosc") : QStringLiteral("lek_liczba"),
                         QString::fromUtf8(p.liczba));
        NameValueList linia(tresc);
        const QString oczekiwana = receptura ? odmowaReceptury : odmowa;
        // The line check alone comes first; only refused cases go on to a stored row.
        EXPECT_EQ(WysylkaERecept::ZmienLinie(linia, 7, QString(), okno.Profil, okno.Pacjent, kDzien),
                  p.przyjeta ? QString() : oczekiwana);
        if (p.przyjeta)
            continue;
        // The grid is cleared so that row 0 is this case's line.
        siatka.wiersze.clear();
        const int id = dodajLinie(tresc);
        for (const Tryb tryb : {Tryb::WyslijJedna, Tryb::Weryfikuj, Tryb::WyslijWszystkie}) {
            komunikaty.clear();
            wyslij(tryb, 0);
            // Each mode, including send-all, refuses with the same single message before the
            // sender starts.
            EXPECT_EQ(komunikaty, QStringList{oczekiwana});
            EXPECT_FALSE(nadawcaUruchomiony());
            // Status and package key stay empty: the row was neither marked sent nor claimed.
            EXPECT_TRUE(wiersz(id).status.isEmpty());
            EXPECT_TRUE(wiersz(id).kluczPakiet.isEmpty());
        }
        Zapytanie q(&modul->ADOBaza);
        // The row is deleted so later cases start from a table without it.
        ASSERT_TRUE(q.wykonaj(QStringLiteral("delete from erecepty3 where ider = ?"), {id}, false));
    }
}

TEST_F(WysylkaEReceptTest, VerificationChangesNothing)
{
    // A verification sends weryfikacja=Tak, reports kZweryfikowana, and leaves the row's status
    // and the list untouched.
    const int id = dodajLinie(lek(QStringLiteral("A")));
    odpowiedzNadawcy("[Answer]\r\nStatus=OK\r\n");
    wyslij(Tryb::Weryfikuj, 0);
    EXPECT_EQ(zapytanie().value(QStringLiteral("weryfikacja")), QStringLiteral("Tak"));
    EXPECT_EQ(komunikaty, QStringList{WysylkaERecept::kZweryfikowana});
    EXPECT_TRUE(wiersz(id).status.isEmpty());
    EXPECT_TRUE(odswiezenia.isEmpty());
}

// A send that left no final result: what the sender's files say decides whether its lines are marked as
// maybe taken by the platform (so the next send asks, and the refilled list shows them so) or nothing was
// sent; never a bare "INIT" window. The platform's raw answer of such a run stays, named in the message.
TEST_F(WysylkaEReceptTest, SendThatLeftNoFinalResultMarksItsLinesOnlyWhenItsPostMayHaveBegun)
{
    // One case: wynik is the contents of wynik.out, awaria writes the crash marker file, and bledy
    // is the sender's error output. mogloPrzyjac says whether the line should end up marked as
    // maybe taken.
    const struct {
        const char *nazwa;
        QByteArray wynik; // empty: no result file
        bool awaria;
        QByteArray bledy;
        bool mogloPrzyjac;
        bool odpowiedzP1 = false; // the sender left the platform's raw answer
    } przypadki[] = {
        {"no result file", {}, false, {}, false},
        {"crashed before writing anything", {}, true, {}, false},
        {"placeholder without the mark", "[Answer]\r\nStatus=INIT\r\n", false, {}, false},
        {"marked placeholder", "[Answer]\r\nStatus=INIT\r\nWysylanie=Tak\r\n", false, {}, true},
        {"marked placeholder, a reason on the error output",
         "[Answer]\r\nStatus=INIT\r\nWysylanie=Tak\r\n",
         false,
         "Przerwano\n",
         true},
        {"result file that cannot be read", QByteArray("[Answer]\0Status=OK\0", 19), false, {}, true},
        {"result file that cannot be read beside the platform's answer",
         QByteArray("[Answer]\0Status=OK\0", 19),
         false,
         {},
         true,
         true},
    };
    // Questions are answered no from here on, which the second send below depends on.
    odpowiedz = false;
    const QDir folder(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery));
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        komunikaty.clear();
        pytania.clear();
        odswiezenia.clear();
        // The previous case's sender files are removed, so each case sees only its own.
        QFile::remove(prog(QStringLiteral("wynik.out")));
        QFile::remove(prog(QStringLiteral("awaria")));
        QFile::remove(prog(QStringLiteral("bledy.txt")));
        QFile::remove(prog(QStringLiteral("odpP1.txt")));
        if (!p.wynik.isEmpty())
            odpowiedzNadawcy(p.wynik);
        if (p.awaria)
            TestSupport::writeAll(prog(QStringLiteral("awaria")), "");
        if (!p.bledy.isEmpty())
            TestSupport::writeAll(prog(QStringLiteral("bledy.txt")), p.bledy);
        if (p.odpowiedzP1)
            TestSupport::writeAll(prog(QStringLiteral("odpP1.txt")), "<odpowiedz/>");
        const int id = dodajLinie(lek(QStringLiteral("A")));
        // The row just added is the grid's last; rows of earlier cases stay in the grid.
        const int wybrany = int(siatka.wiersze.size()) - 1;
        wyslij(Tryb::WyslijJedna, wybrany);
        EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'|').toStdString();
        ASSERT_EQ(komunikaty.size(), 1);
        const QString los = p.mogloPrzyjac ? WymianaZNadawca::kMogloPrzyjac : WymianaZNadawca::kNicNieWyslano;
        // A result file that cannot be read gives its reason under what was not done; the sender's own
        // reason comes last. A sender a signal ended before it wrote anything is told so, as no answer was awaited.
        const QString poczatek = p.wynik.contains('\0') ? ZPowodem(WymianaZNadawca::kBrakOdpowiedzi,
                                                                   QStringLiteral("Nie można odczytać pliku "))
                                 : p.awaria ? WymianaZNadawca::kPrzerwany.arg(SIGABRT) + QStringLiteral("\r\n") + los
                                            : WymianaZNadawca::kBrakOdpowiedzi + QStringLiteral("\r\n") + los;
        EXPECT_TRUE(komunikaty[0].startsWith(poczatek)) << komunikaty[0].toStdString();
        EXPECT_TRUE(komunikaty[0].contains(los)) << komunikaty[0].toStdString();
        // The sender's own reason "Przerwano" closes the message only when the case wrote an error
        // output.
        EXPECT_EQ(komunikaty[0].endsWith(ZPowodem(los, QStringLiteral("Przerwano"))), !p.bledy.isEmpty());
        EXPECT_TRUE(wiersz(id).status.isEmpty());
        // The status stays empty either way; only a run that may have been taken marks the line
        // uncertain and refreshes the list.
        EXPECT_EQ(NiepewneWysylkiWBazie::Niepewna(wiersz(id)), p.mogloPrzyjac);
        EXPECT_EQ(odswiezenia, p.mogloPrzyjac ? QList<int>{id} : QList<int>());
        // The run's files are gone with it, but for the platform's answer of a run whose result is unknown.
        const QStringList pliki = folder.entryList(QDir::Files);
        if (p.odpowiedzP1) {
            // The kept raw answer is the only file left; the message names its path last, and it
            // is removed so the next case starts with an empty folder.
            ASSERT_EQ(pliki.size(), 1);
            EXPECT_TRUE(pliki[0].endsWith(QStringLiteral("_odpP1.txt"))) << pliki[0].toStdString();
            EXPECT_TRUE(komunikaty[0].endsWith(los + QStringLiteral("\r\n")
                                               + WymianaZNadawca::kZachowanaOdpowiedz.arg(folder.filePath(pliki[0]))))
                << komunikaty[0].toStdString();
            QFile::remove(folder.filePath(pliki[0]));
        } else {
            EXPECT_EQ(pliki, QStringList());
        }

        // Removed before the second send, whose start is then checked with nadawcaUruchomiony.
        QFile::remove(prog(QStringLiteral("zapytanie.bin")));
        // The list as refilled after the send.
        siatka.wiersze[wybrany].klucz = wiersz(id).kluczPakiet;
        siatka.wiersze[wybrany].niepewny = p.mogloPrzyjac;
        wyslij(Tryb::WyslijJedna, wybrany);
        // An uncertain line asks the PytanieONiepewnej question for its row; answered no, nothing
        // is sent, while an unmarked line is sent without any question.
        EXPECT_EQ(pytania, p.mogloPrzyjac ? QStringList{PytanieONiepewnej(wiersz(id))} : QStringList());
        EXPECT_EQ(nadawcaUruchomiony(), !p.mogloPrzyjac) << "\"Nie\" sends nothing";
    }
}

// The sender could not write the result of an accepted send and printed its keys on the error output: they
// are stored on the lines as from a result file (the document numbers from its placeholder), the lines
// show as sent with their access code, and the user is told the result file could not be written. A line
// whose key the keys line lacks stays uncertain and is named.
TEST_F(WysylkaEReceptTest, KeysOnTheErrorOutputAreStoredOnTheLines)
{
    const int a = dodajLinie(lek(QStringLiteral("Pierwszy")));
    const int b = dodajLinie(lek(QStringLiteral("Drugi")));
    // In remote mode the stored results also go to WynikiZdalne, checked below.
    okno.TrybZdalny = true;
    // The placeholder gives the document numbers N1 and N2 but no keys; the keys come only from
    // the error output.
    odpowiedzNadawcy("[Answer]\r\nStatus=INIT\r\nWysylanie=Tak\r\n[Answer_1]\r\nNumerRecepty=N1\r\n"
                     "[Answer_2]\r\nNumerRecepty=N2\r\n");
    KluczeWysylki klucze;
    klucze.kluczPakietu = QStringLiteral("PAK");
    klucze.kodDostepu = QStringLiteral("987654");
    klucze.kluczeRecept.insert(2, QStringLiteral("K2"));
    TestSupport::writeAll(prog(QStringLiteral("bledy.txt")),
                          "Nie można zapisać pliku wyniku\n" + klucze.linia().toUtf8() + "\n");
    wyslij(Tryb::WyslijWszystkie, 0);
    EXPECT_TRUE(bledy.isEmpty());
    EXPECT_EQ(
        komunikaty,
        (QStringList{QStringLiteral("E-recepty zostały wystawiona\r\nKod pakietu: PAK\r\nKod dostępu: 987654\r\n\r\n")
                         + WymianaZNadawca::kKluczeBezPlikuWyniku,
                     WysylkaERecept::kBezKluczaRecepty
                         + QStringLiteral("\r\n\r\nPierwszy 1 mg, 1 op. po , Odpłatność: "
                                          "100%\r\nNumer recepty: N1\r\n\r\n")
                         + WysylkaERecept::kSprawdzBezKlucza}))
        << komunikaty.join(u'|').toStdString();
    const WierszERecepty w = wiersz(b);
    EXPECT_EQ(w.status, QStringLiteral("OK"));
    EXPECT_EQ(w.pin, QStringLiteral("987654"));
    EXPECT_EQ(w.kluczPakiet, QStringLiteral("PAK"));
    EXPECT_EQ(w.KluczRecepty, QStringLiteral("K2"));
    EXPECT_EQ(w.idrecepty, QStringLiteral("N2"));
    EXPECT_EQ(w.data, kDzien);
    // The remote result holds the pin 9876, while the row holds the full access code 987654.
    EXPECT_EQ(okno.WynikiZdalne.at(b).Pin, QStringLiteral("9876"));
    const WierszERecepty bezKlucza = wiersz(a);
    EXPECT_TRUE(bezKlucza.status.isEmpty());
    // Line a keeps an empty status, is marked uncertain, gets no remote result, and is the only
    // one refreshed.
    EXPECT_TRUE(NiepewneWysylkiWBazie::Niepewna(bezKlucza));
    EXPECT_EQ(okno.WynikiZdalne.count(a), 0u);
    EXPECT_EQ(odswiezenia, QList<int>{a});
    // No file of the run is left in the request folder.
    EXPECT_EQ(QDir(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery)).entryList(QDir::Files), QStringList());
}

// A row deleted while its send ran cannot take its keys: the others are stored, and the user is told that its
// document was issued once and its row deleted, with the patient, its number, key, access code and package key, and
// the file its result is kept in for good.
TEST_F(WysylkaEReceptTest, RowGoneBeforeTheAnswerIsNamedAfterTheOthersAreStored)
{
    const int a = dodajLinie(lek(QStringLiteral("Pierwszy")));
    const int b = dodajLinie(lek(QStringLiteral("Drugi")));
    okno.TrybZdalny = true;
    odpowiedzNadawcy(
        "[Answer]\r\nStatus=OK\r\nKluczPakietuRecept=PAK\r\nKodPakietuRecept=987654\r\n"
        "[Answer_1]\r\nNumerRecepty=N1\r\nKluczRecepty=K1\r\n[Answer_2]\r\nNumerRecepty=N2\r\nKluczRecepty=K2\r\n");
    // The hook gets true when the waiting window shows, while the sender runs; deleting row b then
    // removes it before the answer is stored.
    WymianaZNadawca::OknoOczekiwania = [this, b](bool widoczne) {
        if (widoczne)
            jednaWartosc(QStringLiteral("delete from erecepty3 where ider = ?"), {b});
    };
    wyslij(Tryb::WyslijWszystkie, 0);
    EXPECT_EQ(wiersz(a).status, QStringLiteral("OK"));
    ASSERT_EQ(komunikaty.size(), 2);
    // The second message starts with kUsunietyZListy and the fixture patient's name and PESEL, and
    // names the deleted line's drug.
    EXPECT_TRUE(komunikaty[1].startsWith(PrzebiegWymiany::kUsunietyZListy
                                         + QStringLiteral("\r\n\r\nPacjent: Anna Kos, PESEL: 44051401359\r\n\r\n")))
        << komunikaty[1].toStdString();
    EXPECT_TRUE(komunikaty[1].contains(QStringLiteral("Drugi 1 mg")));
    // This run's claim file stays; from its request path, SciezkaNiezapisanegoWyniku gives the
    // file the result is kept in, which the message names with native separators.
    const QStringList zajecia =
        QDir(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery)).entryList({QStringLiteral("*.zajecie")});
    ASSERT_EQ(zajecia.size(), 1);
    const QString zachowany = PlikiPrzebiegu::SciezkaNiezapisanegoWyniku(
        ZajecieWierszy::SciezkaZapytania(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery) + zajecia[0]));
    EXPECT_TRUE(komunikaty[1].endsWith(
        QStringLiteral("\r\nNumer: N2\r\nKlucz: K2\r\n\r\nKod dostępu: 987654\r\nKod pakietu: PAK\r\n\r\n")
        + PrzebiegWymiany::kWynikWPliku.arg(QDir::toNativeSeparators(zachowany))))
        << komunikaty[1].toStdString();
    // The message does not carry kDwukrotnie, and it does not mention the stored line a.
    EXPECT_FALSE(komunikaty[1].contains(PrzebiegWymiany::kDwukrotnie));
    EXPECT_FALSE(komunikaty[1].contains(QStringLiteral("Pierwszy")));
    // Only line a, which was stored, has a remote result.
    ASSERT_EQ(okno.WynikiZdalne.size(), 1u);
    EXPECT_EQ(okno.WynikiZdalne.at(a).Pin, QStringLiteral("9876"));

    // The next refill tells neither line again (the stored one is this send's own); no row can take the
    // kept result any more, so its claim goes, and the file the message named stays.
    komunikaty.clear();
    // Dokoncz, the pickup a refill runs, reports no change and tells nothing; afterwards the
    // folder holds only the kept result file, its claim gone.
    EXPECT_FALSE(zalegle.Dokoncz(*modul, gKonfiguracja.Foldery, [this](const QString &t) { komunikaty << t; }).zmiana);
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
    EXPECT_EQ(QDir(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery)).entryList(QDir::Files | QDir::Hidden),
              QStringList{QFileInfo(zachowany).fileName()});
}

// The question about lines whose last send may have been taken, in a send of every line, names each of them
// with the number of the document it went out as, and only them. "Nie" sends the other lines without them,
// and the user is told which lines were left out.
TEST_F(WysylkaEReceptTest, ResendQuestionNamesTheLinesItAsksAboutAndNoSendsTheOthers)
{
    // Two lines are marked uncertain through their package key column, one by kZnacznik alone and
    // one by kZnacznik with a suffix; each gets a document number, and the grid flags both.
    const int niepewna =
        dodajLinie(lek(QStringLiteral("Niepewny")), QString(), kDzien, NiepewneWysylkiWBazie::kZnacznik);
    siatka.wiersze.last().niepewny = true;
    jednaWartosc(QStringLiteral("update erecepty3 set idrecepty = 'N0' where ider = ?"), {niepewna});
    const int druga = dodajLinie(
        lek(QStringLiteral("Drugi")), QString(), kDzien, NiepewneWysylkiWBazie::kZnacznik + QStringLiteral(":2"));
    siatka.wiersze.last().niepewny = true;
    jednaWartosc(QStringLiteral("update erecepty3 set idrecepty = 'N7' where ider = ?"), {druga});
    const int zwykla = dodajLinie(lek(QStringLiteral("Zwykly")));
    odpowiedzNadawcy("[Answer]\r\nStatus=OK\r\nKluczPakietuRecept=PAK\r\nKodPakietuRecept=987654\r\n"
                     "[Answer_1]\r\nNumerRecepty=N1\r\nKluczRecepty=K1\r\n");
    // The question about uncertain lines is answered no.
    odpowiedz = false;
    wyslij(Tryb::WyslijWszystkie, 0);
    const QString linie = QStringLiteral("Niepewny 1 mg, 1 op. po , Odpłatność: 100%\r\nNumer recepty: N0\r\n"
                                         "Drugi 1 mg, 1 op. po , Odpłatność: 100%\r\nNumer recepty: N7");
    // One question lists both uncertain lines in grid order, each with its description and
    // document number.
    EXPECT_EQ(pytania.join(u'|').toStdString(),
              (QStringLiteral("Poprzednia wysyłka mogła zostać przyjęta przez platformę:\r\n\r\n") + linie
               + QStringLiteral("\r\n\r\nCzy mimo to wysłać ponownie?"))
                  .toStdString());
    ASSERT_FALSE(komunikaty.isEmpty());
    // The first message starts with kPominieteNiepewne and repeats the same list; the request then
    // holds only the ordinary line, which ends up OK.
    EXPECT_EQ(komunikaty[0].toStdString(),
              (WysylkaERecept::kPominieteNiepewne + QStringLiteral("\r\n\r\n") + linie).toStdString());
    const NameValueList z = zapytanie();
    EXPECT_EQ(z.value(QStringLiteral("recepty_ilosc")), QStringLiteral("1"));
    EXPECT_EQ(z.value(QStringLiteral("1_dbid")), QString::number(zwykla));
    EXPECT_EQ(wiersz(zwykla).status, QStringLiteral("OK"));
    // The left-out lines stay uncertain and keep the marker at the start of their key.
    for (const int id : {niepewna, druga}) {
        EXPECT_TRUE(NiepewneWysylkiWBazie::Niepewna(wiersz(id)));
        EXPECT_TRUE(wiersz(id).kluczPakiet.startsWith(NiepewneWysylkiWBazie::kZnacznik));
    }

    // Only such lines left: nothing is sent, and nothing is said beyond the question.
    komunikaty.clear();
    pytania.clear();
    // Removing the last grid row drops the ordinary line, leaving only the two uncertain ones.
    siatka.wiersze.removeLast();
    wyslij(Tryb::WyslijWszystkie, 0);
    // The question is kPytanieNiepewnych filled with the same list.
    EXPECT_EQ(pytania, QStringList{WysylkaERecept::kPytanieNiepewnych.arg(linie)});
    EXPECT_TRUE(komunikaty.isEmpty()) << komunikaty.join(u'|').toStdString();
    EXPECT_FALSE(nadawcaUruchomiony());
}

TEST_F(WysylkaEReceptTest, CancelAsksOnlyForASentRow)
{
    dodajLinie(lek(QStringLiteral("A")));
    dodajLinie(lek(QStringLiteral("B")), QStringLiteral("Anulowana"));
    const int wyslana = dodajLinie(lek(QStringLiteral("C")), QStringLiteral("OK"));
    WysylkaERecept wysylka(okno.Kontekst(), *modul, zalegle);
    // Row 0 is unsent and row 1 cancelled; both get kTylkoWyslana without any question.
    wysylka.ButtonAnulujRecepteClick(siatka, 0, interakcja);
    wysylka.ButtonAnulujRecepteClick(siatka, 1, interakcja);
    EXPECT_EQ(komunikaty, (QStringList{WysylkaERecept::kTylkoWyslana, WysylkaERecept::kTylkoWyslana}));
    EXPECT_TRUE(pytania.isEmpty());
    odpowiedz = false;
    // The sent row asks kPytanieAnulowania; answered no, the sender never starts.
    wysylka.ButtonAnulujRecepteClick(siatka, 2, interakcja);
    EXPECT_EQ(pytania, QStringList{WysylkaERecept::kPytanieAnulowania});
    EXPECT_FALSE(nadawcaUruchomiony());

    odpowiedz = true;
    okno.TrybZdalny = true;
    // A remote result for the sent row, which the cancel must remove.
    okno.WynikiZdalne[wyslana] = DaneLek{};
    odpowiedzNadawcy("[Answer]\r\nStatus=OK\r\n");
    wysylka.ButtonAnulujRecepteClick(siatka, 2, interakcja);
    const NameValueList z = zapytanie();
    EXPECT_EQ(z.value(QStringLiteral("anulowanieRecepty")), QStringLiteral("Tak"));
    // The cancel request carries the row's stored key KR and number NR, and its date as yyyyMMdd.
    EXPECT_EQ(z.value(QStringLiteral("anulowanaReceptaKlucz")), QStringLiteral("KR"));
    EXPECT_EQ(z.value(QStringLiteral("anulowanaReceptaNumer")), QStringLiteral("NR"));
    EXPECT_EQ(z.value(QStringLiteral("anulowanaReceptaData")), QStringLiteral("20270310"));
    const WierszERecepty w = wiersz(wyslana);
    // After the cancel the status is Anulowana, the pin is cleared, the remote result is gone and
    // the row is refreshed.
    EXPECT_EQ(w.status, QStringLiteral("Anulowana"));
    EXPECT_TRUE(w.pin.isEmpty());
    EXPECT_TRUE(okno.WynikiZdalne.empty());
    EXPECT_EQ(odswiezenia, QList<int>{wyslana});
}

// A result that says what it could not keep (the platform's warnings, in the sender's short form) is told
// with the success of every operation, and its raw answer, which holds them, stays; without such a word
// the raw answer goes.
TEST_F(WysylkaEReceptTest, ASuccessTellsWhatItsResultCouldNotKeepAndLeavesTheRawAnswer)
{
    // In the result's StatusInfo the note's line breaks are written as #$# and the text is encoded
    // as CP1250; the expected message shows it with CRLF again.
    const QString uwaga =
        QStringLiteral("Nie udało się zachować wszystkich ostrzeżeń i komunikatów platformy P1 - wynik zapisano w "
                       "skrócie.\r\nNie można zapisać pliku /f/{A}.out: Plik zbyt duży\r\nPełna odpowiedź "
                       "platformy P1 jest w pliku /f/{A}_odpP1.txt");
    enum class Operacja { Wyslij, Weryfikuj, Anuluj };
    const struct {
        const char *nazwa;
        Operacja operacja;
        QString sukces; // empty: the operation says nothing of its own
    } przypadki[] = {
        {"send",
         Operacja::Wyslij,
         QStringLiteral("E-recepty zostały wystawiona\r\nKod pakietu: PAK\r\nKod dostępu: 4321")},
        {"verification", Operacja::Weryfikuj, WysylkaERecept::kZweryfikowana},
        {"cancellation", Operacja::Anuluj, QString()},
    };
    const QDir folder(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery));
    // Written once for all cases; the sender leaves this raw answer in every run.
    TestSupport::writeAll(prog(QStringLiteral("odpP1.txt")), "<odpowiedz/>");
    for (const auto &p : przypadki) {
        for (const bool zUwaga : {false, true}) {
            SCOPED_TRACE(std::string(p.nazwa) + (zUwaga ? ", short result" : ", whole result"));
            komunikaty.clear();
            // Without the note, StatusInfo is left empty.
            const QString statusInfo =
                zUwaga ? QString(uwaga).replace(QStringLiteral("\r\n"), QStringLiteral("#$#")) : QString();
            odpowiedzNadawcy(Cp1250::encode(QStringLiteral("[Answer]\r\nStatus=OK\r\nStatusInfo=%1\r\n"
                                                           "KluczPakietuRecept=PAK\r\nKodPakietuRecept=4321\r\n"
                                                           "[Answer_1]\r\nNumerRecepty=N1\r\nKluczRecepty=K1\r\n")
                                                .arg(statusInfo)));
            const bool anuluj = p.operacja == Operacja::Anuluj;
            // A cancel needs a row already sent; the other operations take an unsent one.
            dodajLinie(lek(QStringLiteral("A")), anuluj ? QStringLiteral("OK") : QString());
            const int wybrany = int(siatka.wiersze.size()) - 1;
            if (anuluj)
                WysylkaERecept(okno.Kontekst(), *modul, zalegle).ButtonAnulujRecepteClick(siatka, wybrany, interakcja);
            else
                wyslij(p.operacja == Operacja::Weryfikuj ? Tryb::Weryfikuj : Tryb::WyslijJedna, wybrany);
            EXPECT_TRUE(bledy.isEmpty()) << bledy.join(u'|').toStdString();
            QStringList oczekiwane;
            // The success message gets the note after a blank line; the cancel, which has no
            // success message of its own, shows the note alone, or nothing at all.
            if (!p.sukces.isEmpty())
                oczekiwane << p.sukces + (zUwaga ? QStringLiteral("\r\n\r\n") + uwaga : QString());
            else if (zUwaga)
                oczekiwane << uwaga;
            EXPECT_EQ(komunikaty, oczekiwane);
            const QStringList odpowiedzi = folder.entryList({QStringLiteral("*_odpP1.txt")}, QDir::Files);
            // Only the raw answer stays, and only when the note is present; it is the sole .out or
            // .txt file left, and it is removed so the next case counts from zero.
            EXPECT_EQ(odpowiedzi.size(), zUwaga ? 1 : 0);
            EXPECT_EQ(folder.entryList({QStringLiteral("*.out"), QStringLiteral("*.txt")}, QDir::Files), odpowiedzi);
            for (const QString &plik : odpowiedzi)
                QFile::remove(folder.filePath(plik));
        }
    }
}

// A sent row without its prescription key (the result or the keys line lacked it) is never cancelled with an
// empty key: after the question it is refused before any request is written, and the row stays sent.
TEST_F(WysylkaEReceptTest, CancelOfASentRowWithoutItsKeyIsRefusedBeforeAnyRequest)
{
    // An empty key and a key of spaces are both treated as missing.
    for (const QString &klucz : {QString(), QStringLiteral("  ")}) {
        SCOPED_TRACE(klucz.size());
        komunikaty.clear();
        pytania.clear();
        const int wyslana = dodajLinie(lek(QStringLiteral("C")), QStringLiteral("OK"));
        // The row's prescription key is overwritten with the case's key.
        jednaWartosc(QStringLiteral("update erecepty3 set KluczRecepty = ? where ider = ?"), {klucz, wyslana});
        odpowiedzNadawcy("[Answer]\r\nStatus=OK\r\n");
        WysylkaERecept(okno.Kontekst(), *modul, zalegle)
            .ButtonAnulujRecepteClick(siatka, int(siatka.wiersze.size()) - 1, interakcja);
        // The question is still asked; the refusal kBrakKluczaRecepty comes after it. No sender
        // starts, no request file is written, the row stays OK and nothing is refreshed.
        EXPECT_EQ(pytania, QStringList{WysylkaERecept::kPytanieAnulowania});
        EXPECT_EQ(komunikaty, QStringList{WysylkaERecept::kBrakKluczaRecepty});
        EXPECT_FALSE(nadawcaUruchomiony());
        EXPECT_EQ(QDir(WymianaZNadawca::FolderZapytan(gKonfiguracja.Foldery)).entryList(QDir::Files), QStringList());
        EXPECT_EQ(wiersz(wyslana).status, QStringLiteral("OK"));
        EXPECT_TRUE(odswiezenia.isEmpty());
    }
}

// Another program on the same data file: the fixture's second connection, with a list of its own filled
// before the first program began.
class DrugiProgram
{
public:
    // Uses the fixture's second connection and a copy of the fixture's grid. Its callbacks record
    // messages, answer every question yes, record an error's status text only, and record
    // refreshes.
    DrugiProgram(WystawRecepte &okno, TDataModuleFak &polaczenie, const SiatkaTestowa &lista)
        : modul(polaczenie)
        , siatka(lista)
        , okno_(okno)
    {
        interakcja.komunikat = [this](const QString &t) { komunikaty << t; };
        interakcja.pytanie = [this](const QString &t) {
            pytania << t;
            return true;
        };
        interakcja.pokazBlad = [this](const QString &status, const QVector<WymianaZNadawca::Wiersz> &) {
            komunikaty << status;
        };
        interakcja.wybierzPacjenta = [] {};
        interakcja.odswiezListe = [this](int ider) { odswiezenia << ider; };
    }

    // Always acts on row 0 of its own grid.
    void wyslij(WysylkaERecept::Tryb tryb)
    {
        WysylkaERecept(okno_.Kontekst(), modul, zalegle).ButtonSendEReceptaClick(tryb, siatka, 0, interakcja);
    }
    void anuluj() { WysylkaERecept(okno_.Kontekst(), modul, zalegle).ButtonAnulujRecepteClick(siatka, 0, interakcja); }
    // Deletes row 0 of the prescriptions grid with the confirmation answered yes. It records an
    // empty string on success, otherwise the error text, so each delete adds exactly one entry to
    // komunikaty.
    void usun()
    {
        const Rezultat<> usunieto =
            ZakladkaERecept(okno_.Kontekst(), modul)
                .UsunKlawiszem(
                    KomorkiEDokumentow::Siatka::Recepty, siatka, 0, {}, [](const QString &) { return true; });
        komunikaty << (usunieto ? QString() : usunieto.blad());
    }

    // The second connection's data module, owned by the fixture.
    TDataModuleFak &modul;
    // This program's own pickup.
    ZalegleWyniki zalegle;
    // Copied at construction, so it shows the line as it was before the first program acted.
    SiatkaTestowa siatka;
    WysylkaERecept::Interakcja interakcja;
    QStringList komunikaty, pytania;
    QList<int> odswiezenia;

private:
    // The fixture's window, shared by both programs, whose context each command is built from.
    WystawRecepte &okno_;
};

// Two programs on one data file send, cancel and delete the same line, one while the other's sender runs or
// after it has ended, with a list filled before. The line is claimed before the sender starts, so the
// second program never sends, cancels or deletes it again: it says so and refills its list. The first
// program's result is stored once.
TEST_F(WysylkaEReceptTest, TwoProgramsNeverSendCancelOrDeleteTheSameLineTwice)
{
    enum class Akcja { WyslijJedna, WyslijWszystkie, Anuluj, Usun };
    const struct {
        const char *opis;
        QString status;    // of the line before
        QString klucz;     // its key column before
        Akcja pierwszy;    // the first program's command, answered OK
        Akcja drugi;       // the second program's
        bool wTrakcie;     // while the first program's sender runs, else after it ended
        QString komunikat; // what the second program is told
        QString statusPo;
    } przypadki[] = {
        {"send, and send one meanwhile",
         QString(),
         QString(),
         Akcja::WyslijJedna,
         Akcja::WyslijJedna,
         true,
         WysylkaERecept::kWysylkaWInnymProgramie,
         QStringLiteral("OK")},
        {"send, and send all meanwhile",
         QString(),
         QString(),
         Akcja::WyslijJedna,
         Akcja::WyslijWszystkie,
         true,
         WysylkaERecept::kWysylkaWInnymProgramie,
         QStringLiteral("OK")},
        {"send, and delete meanwhile",
         QString(),
         QString(),
         Akcja::WyslijJedna,
         Akcja::Usun,
         true,
         ZakladkaERecept::kUsuniecieWInnymProgramie,
         QStringLiteral("OK")},
        {"send all, and send one after",
         QString(),
         QString(),
         Akcja::WyslijWszystkie,
         Akcja::WyslijJedna,
         false,
         WysylkaERecept::kWysylkaWInnymProgramie,
         QStringLiteral("OK")},
        {"send, and delete after",
         QString(),
         QString(),
         Akcja::WyslijJedna,
         Akcja::Usun,
         false,
         ZakladkaERecept::kUsuniecieWInnymProgramie,
         QStringLiteral("OK")},
        {"uncertain line sent again by both",
         QString(),
         NiepewneWysylkiWBazie::kZnacznik,
         Akcja::WyslijJedna,
         Akcja::WyslijJedna,
         true,
         WysylkaERecept::kWysylkaWInnymProgramie,
         QStringLiteral("OK")},
        {"delete, and send after",
         QString(),
         QString(),
         Akcja::Usun,
         Akcja::WyslijJedna,
         false,
         WysylkaERecept::kWysylkaWInnymProgramie,
         QString()},
        {"cancel, and cancel meanwhile",
         QStringLiteral("OK"),
         QStringLiteral("PAK"),
         Akcja::Anuluj,
         Akcja::Anuluj,
         true,
         WysylkaERecept::kAnulowanieWInnymProgramie,
         QStringLiteral("Anulowana")},
        {"cancel, and cancel after",
         QStringLiteral("OK"),
         QStringLiteral("PAK"),
         Akcja::Anuluj,
         Akcja::Anuluj,
         false,
         WysylkaERecept::kAnulowanieWInnymProgramie,
         QStringLiteral("Anulowana")},
    };
    // One answer serves every case: the first program's send gets package key PAK-A and
    // prescription key K-A.
    odpowiedzNadawcy("[Answer]\r\nStatus=OK\r\nKluczPakietuRecept=PAK-A\r\nKodPakietuRecept=4321\r\n"
                     "[Answer_1]\r\nNumerRecepty=N1\r\nKluczRecepty=K-A\r\n");
    // Opens the fixture's second connection, which DrugiProgram works on.
    ASSERT_TRUE(polaczDrugi());
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        siatka.wiersze.clear();
        komunikaty.clear();
        // The line gets the case's status and key column; the grid's uncertain flag is worked out
        // from the same two values.
        const int id = dodajLinie(lek(QStringLiteral("A")), p.status, kDzien, p.klucz);
        siatka.wiersze[0].niepewny = NiepewneWysylkiWBazie::Niepewna(p.status, p.klucz);
        // Built after the line is added, so its grid copy holds the line.
        DrugiProgram drugi(okno, EDokumentyTestowe::drugi, siatka);
        // Runs an action as the first program, when program is null, on the fixture's grid, or as
        // the second program on its own grid.
        const auto wykonaj = [&](Akcja a, DrugiProgram *program) {
            SiatkaTestowa &s = program ? program->siatka : siatka;
            switch (a) {
            case Akcja::WyslijJedna:
            case Akcja::WyslijWszystkie: {
                const Tryb tryb = a == Akcja::WyslijJedna ? Tryb::WyslijJedna : Tryb::WyslijWszystkie;
                program ? program->wyslij(tryb) : wyslij(tryb, 0);
                break;
            }
            case Akcja::Anuluj:
                program ? program->anuluj()
                        : WysylkaERecept(okno.Kontekst(), *modul, zalegle).ButtonAnulujRecepteClick(s, 0, interakcja);
                break;
            case Akcja::Usun:
                if (program) {
                    program->usun();
                } else {
                    EXPECT_TRUE(
                        Udany(ZakladkaERecept(okno.Kontekst(), *modul)
                                  .UsunKlawiszem(KomorkiEDokumentow::Siatka::Recepty, s, 0, {}, [](const QString &) {
                                      return true;
                                  })));
                }
                break;
            }
        };
        int uruchomienia = 0;
        // The hook runs when the waiting window shows or hides. Only the first showing, in a case
        // marked wTrakcie, acts on it.
        WymianaZNadawca::OknoOczekiwania = [&](bool widoczne) {
            if (!widoczne || ++uruchomienia > 1 || !p.wTrakcie)
                return;
            // While the sender runs, the line is marked in the file: a program killed now leaves it so.
            const std::optional<WierszERecepty> teraz = WartoscRezultatu(LinieEReceptWBazie::Wczytaj(drugi.modul, id));
            ASSERT_TRUE(teraz.has_value());
            EXPECT_TRUE(p.pierwszy == Akcja::Anuluj ? NiepewneWysylkiWBazie::AnulowanieNiepewne(teraz->status)
                                                    : NiepewneWysylkiWBazie::Niepewna(*teraz));
            // The second program acts here while the first one's sender is still running.
            wykonaj(p.drugi, &drugi);
        };
        wykonaj(p.pierwszy, nullptr);
        // Otherwise the second program acts only after the first one's command has returned.
        if (!p.wTrakcie)
            wykonaj(p.drugi, &drugi);
        // The hook is cleared so later cases and tests do not run it.
        WymianaZNadawca::OknoOczekiwania = nullptr;
        // The first program's send or cancel starts exactly one waiting window, and its delete
        // none; the second program adds none.
        EXPECT_EQ(uruchomienia, p.pierwszy == Akcja::Usun ? 0 : 1) << "the second program sent nothing";
        EXPECT_EQ(drugi.komunikaty, QStringList{p.komunikat});
        // The second program's list is refilled once, except after its own delete, which gives no
        // refresh.
        EXPECT_EQ(drugi.odswiezenia.size(), p.drugi == Akcja::Usun ? 0 : 1) << "its list is refilled";
        const Rezultat<std::optional<WierszERecepty>> po = LinieEReceptWBazie::Wczytaj(*modul, id);
        ASSERT_TRUE(po);
        // After a delete by the first program the row is gone; otherwise it has the expected
        // status, and an unsent line holds K-A, the first program's result, stored once.
        EXPECT_EQ(po->has_value(), !p.statusPo.isEmpty());
        if (po->has_value()) {
            EXPECT_EQ((*po)->status, p.statusPo);
            if (p.status.isEmpty()) {
                EXPECT_EQ((*po)->KluczRecepty, QStringLiteral("K-A"));
            }
        }
    }
}

TEST_F(WysylkaEReceptTest, PrintoutGroupsByDayOrPackageNewestFirst)
{
    ZakladkaERecept zakladka(okno.Kontekst(), *modul);
    // Three lines in package P1, then two in P2 and a cancelled line in P2, all on the same day.
    for (int i = 0; i < 3; ++i)
        dodajLinie(lek(QStringLiteral("A%1").arg(i)), QStringLiteral("OK"), kDzien, QStringLiteral("P1"));
    dodajLinie(lek(QStringLiteral("B0")), QStringLiteral("OK"), kDzien, QStringLiteral("P2"));
    dodajLinie(lek(QStringLiteral("B1")), QStringLiteral("OK"), kDzien, QStringLiteral("P2"));
    dodajLinie(lek(QStringLiteral("X")), QStringLiteral("Anulowana"), kDzien, QStringLiteral("P2"));
    // Why nothing is printed; empty when the print dialog opens.
    const auto brakWydruku = [&](bool poPakiecie, int wiersz) {
        return WartoscRezultatu(zakladka.DrukujReceptyElektroniczne(poPakiecie, siatka, wiersz));
    };
    // By day, from row 0: two groups.
    ASSERT_EQ(brakWydruku(false, 0), QString());
    EXPECT_EQ(gEReceptyLista.LiczbaGrup(), 2);
    // By package, from row 3, which belongs to P2: one group of two lines with the newest, B1,
    // first; the cancelled line is left out, and the description marks full payment.
    ASSERT_EQ(brakWydruku(true, 3), QString());
    ASSERT_EQ(gEReceptyLista.LiczbaGrup(), 1);
    ASSERT_EQ(gEReceptyLista.LiczbaPozycji(0), 2);
    EXPECT_TRUE(gEReceptyLista.Pozycja(0, 0).opis.startsWith(QStringLiteral("B1")));
    EXPECT_TRUE(gEReceptyLista.Pozycja(0, 0).opis.contains(QStringLiteral("(pełnopłatne)")));

    // A package of 5: its three newest lines, then the other two.
    siatka.wiersze.clear();
    // The earlier lines stay in the database; only rows of package P5 are grouped in the next
    // printout.
    for (int i = 0; i < 5; ++i)
        dodajLinie(lek(QStringLiteral("C%1").arg(i)), QStringLiteral("OK"), kDzien.addDays(-1), QStringLiteral("P5"));
    ASSERT_EQ(brakWydruku(true, 0), QString());
    ASSERT_EQ(gEReceptyLista.LiczbaGrup(), 2);
    EXPECT_EQ(gEReceptyLista.LiczbaPozycji(0), 3);
    EXPECT_EQ(gEReceptyLista.LiczbaPozycji(1), 2);
    EXPECT_TRUE(gEReceptyLista.Pozycja(0, 0).opis.startsWith(QStringLiteral("C4")));

    siatka.wiersze.clear();
    // A row dated 2020-01-01 with no package key: by day there is nothing for that date, so a
    // reason is given.
    siatka.dodajRecepte(1, QStringLiteral("OK"), QStringLiteral("01-01-2020"));
    EXPECT_EQ(brakWydruku(false, 0), QStringLiteral("Brak recept do wydruku z dnia: 01-01-2020"));
    // By package no group is filled, yet no reason is given.
    EXPECT_EQ(brakWydruku(true, 0), QString());
    EXPECT_EQ(gEReceptyLista.LiczbaGrup(), 0);
    // A row index of -1 gives a reason.
    EXPECT_FALSE(brakWydruku(true, -1).isEmpty());
}

} // namespace
