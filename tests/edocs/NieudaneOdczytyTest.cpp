/*
 * Parameterised tests that make each database read or write of the prescription window, its
 * e-document tabs, the set import and the register editors fail, then check what the user was
 * told. The fixture inserts one sent prescription line and shows it as row 0 of a test grid, so
 * places that need an existing line reach their query. For reads a table is dropped, and the
 * message must start with the program's database message and carry more text after it. For writes
 * a temporary trigger aborts one event on one table, and the message must contain the database
 * message built around the trigger's reason. A last test checks that failed reads leave the grids
 * and lists empty.
 */
#include "blanks/DrukRecept.h"
#include "blanks/ImportZestawow.h"
#include "data/KomunikatBazy.h"
#include "data/ReceptyWBazie.h"
#include "edocs/EDokumentyTestowe.h"
#include "edocs/SiatkaTestowa.h"
#include "edocs/WysylkaERecept.h"
#include "edocs/ZakladkaERecept.h"
#include "edocs/ZakladkaSkierowan.h"
#include "edocs/ZalegleWyniki.h"
#include "issuing/DaneRecepty.h"
#include "issuing/WystawRecepte.h"
#include "registers/BazaLekarzy.h"
#include "registers/BazaSwiadczeniodawcow.h"
#include "registers/LekDodaj.h"
#include "registers/LekarzDodaj.h"
#include "registers/SwiadczeniodawcaDodaj.h"
#include "registers/Wniosek.h"
#include "support/BazaTestowa.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>

// Every read that shows a list or looks a row up, made to fail by a dropped table: the user is
// told with the program's database message, and no empty list or "not found" stands in its place.
// Every write of the prescription window and its e-document tabs, refused by a trigger: the user is
// told with the program's database message and the database's reason.
namespace {

// The provider and doctor editors of the import are never reached: the lookups fail first.
class OknaImportu : public ImportZestawow::Okna
{
public:
    // Each text passed to Komunikat, in order.
    QStringList komunikaty;

    // Every yes/no question of the import is answered yes, so no lookup is skipped by a refusal.
    bool ZapytajTakNie(const QString &) override { return true; }
    void Komunikat(const QString &tekst) override { komunikaty << tekst; }
    bool NowySwiadczeniodawca(const QString &, const QString &, const QString &) override { return false; }
    bool NowyLekarz(const QString &, const QString &, const QString &, const QString &, bool) override { return false; }
    // Declining the summary leaves no sets chosen for import.
    bool Podsumowanie(const ImportPul::Podsumowanie &, QList<int> &) override { return false; }
};

// Fixture shared by the read and write suites. Its members are lent to each place through
// Srodowisko.
class NieudaneOdczyty : public EDokumentyTestowe
{
protected:
    void SetUp() override
    {
        // The base setup has to run first, because the insert below uses modul, the window's
        // profile and its patient.
        EDokumentyTestowe::SetUp();
        Zapytanie q(&modul->ADOBaza);
        // One line already sent ('OK', with a prescription key) for the window's profile and
        // patient on kDzien. Its id becomes row 0 of siatka.
        ASSERT_TRUE(q.wykonaj(QStringLiteral("insert into erecepty3 (id_profil, id_pacjent, data, status, typ, "
                                             "rodzaj, nazwa, tresc, pin, KluczRecepty) values (?, ?, ?, 'OK', 'Rp', "
                                             "'R', 'Maść', 'lek_nazwa=Maść', '1', 'KL-R1')"),
                              {okno.IdProfilu, okno.Pacjent.idp, kDzien},
                              false));
        // The grid row carries the new id, an empty status and the day as dd-MM-yyyy. Places that
        // take row 0 or siatka.Id(0) work on this line.
        siatka.dodajRecepte(int(q.ostatnieId()), QString(), kDzien.toString(QStringLiteral("dd-MM-yyyy")));
        // Points the day copy at kDzien, so PowielDzien looks up the day that holds the line.
        okno.DataDoPowielenia = kDzien.toString(QStringLiteral("dd-MM-yyyy"));
    }

    SiatkaTestowa siatka;
    OknaImportu oknaImportu;
    _Wniosek wniosek;
    PamiecSwiadczeniodawcy pamiec;
};

// What a read works on: the fixture's database, window state and import state.
struct Srodowisko {
    // Plain references to fixture members. A Srodowisko is built fresh for each place call and
    // must not outlive the fixture.
    TDataModuleFak &dm;
    WystawRecepte &okno;
    const SiatkaTestowa &siatka;
    OknaImportu &oknaImportu;
    _Wniosek &wniosek;
    PamiecSwiadczeniodawcy &pamiec;
    ZalegleWyniki &zalegle;
};

// What a place told the user after its read failed (empty: nothing).
using Odczyt = std::function<QString(const Srodowisko &t)>;

template <typename T>
QString powod(const Rezultat<T> &r)
{
    // Empty on success, the error text on failure. A place that wrongly succeeds gives an empty
    // string, and the size check in the read test then fails.
    return r ? QString() : r.blad();
}

// The messages of a send or a cancellation, every question answered "Tak".
struct InterakcjaWysylki {
    // Every message the send or cancel path shows, in order.
    QStringList komunikaty;
    WysylkaERecept::Interakcja interakcja()
    {
        WysylkaERecept::Interakcja i;
        i.komunikat = [this](const QString &k) { komunikaty << k; };
        // Every question is confirmed, so the path goes on to its database step instead of
        // stopping at a question.
        i.pytanie = [](const QString &) { return true; };
        // The error view, the patient choice and the list refresh do nothing here. Only plain
        // messages are checked.
        i.pokazBlad = [](const QString &, const QVector<WymianaZNadawca::Wiersz> &) {};
        i.wybierzPacjenta = [] {};
        i.odswiezListe = [](int) {};
        return i;
    }
};

struct Miejsce {
    const char *nazwa;
    // The table the place's read depends on.
    const char *tabela; // dropped before the read
    Odczyt odczyt;
};

class NieudanyOdczyt : public NieudaneOdczyty, public ::testing::WithParamInterface<Miejsce>
{
public:
    // Feeds ValuesIn below. Each entry becomes one test instance named after nazwa.
    static const Miejsce kMiejsca[];
};

const Miejsce NieudanyOdczyt::kMiejsca[] = {
    {"EPrescriptionGrid", "erecepty3", [](const Srodowisko &t) { return powod(t.okno.OdswiezERecepty(-1, 0)); }},
    {"EReferralGrid", "eskierowania", [](const Srodowisko &t) { return powod(t.okno.OdswiezSkierowania(-1)); }},
    {"LineToEdit",
     "erecepty3",
     [](const Srodowisko &t) {
         // Edits row 0 of the fixture grid, so the lookup of that line's text is the read that
         // fails.
         return powod(ZakladkaERecept(t.okno.Kontekst(), t.dm).LiniaDoEdycji(t.siatka, 0, {}));
     }},
    {"CompoundedHistory",
     "erecepty3",
     [](const Srodowisko &t) {
         return powod(ZakladkaERecept(t.okno.Kontekst(), t.dm).WczytajHistorieReceptur(false));
     }},
    {"CopyOfTheDay",
     "erecepty3",
     [](const Srodowisko &t) {
         // The confirmation always answers yes, so the copy goes on to read the day set in SetUp.
         return powod(ZakladkaERecept(t.okno.Kontekst(), t.dm).PowielDzien([](const QString &) { return true; }));
     }},
    {"PrintOfTheDay",
     "erecepty3",
     [](const Srodowisko &t) {
         // Printing row 0 needs the day's lines read from the dropped table.
         return powod(ZakladkaERecept(t.okno.Kontekst(), t.dm).DrukujReceptyElektroniczne(false, t.siatka, 0));
     }},
    {"SendOfAllLines",
     "erecepty3",
     [](const Srodowisko &t) {
         // Sending reports only through the interaction, so the joined messages ("a|b") are what
         // the user was told.
         InterakcjaWysylki i;
         WysylkaERecept(t.okno.Kontekst(), t.dm, t.zalegle)
             .ButtonSendEReceptaClick(WysylkaERecept::Tryb::WyslijWszystkie, t.siatka, -1, i.interakcja());
         return i.komunikaty.join(QLatin1Char('|'));
     }},
    {"CancelOfALine",
     "erecepty3",
     [](const Srodowisko &t) {
         // Its own grid with a line marked 'OK', so the cancel path treats it as sent and goes on
         // to the read.
         SiatkaTestowa wyslana;
         wyslana.dodajRecepte(
             1, QStringLiteral("OK"), EDokumentyTestowe::kDzien.toString(QStringLiteral("dd-MM-yyyy")));
         InterakcjaWysylki i;
         WysylkaERecept(t.okno.Kontekst(), t.dm, t.zalegle).ButtonAnulujRecepteClick(wyslana, 0, i.interakcja());
         return i.komunikaty.join(QLatin1Char('|'));
     }},
    {"ReferralPrint",
     "eskierowania",
     [](const Srodowisko &t) {
         // The referral id does not matter: its table is dropped before the lookup.
         return powod(ZakladkaSkierowan(t.okno.Kontekst(), t.dm, t.zalegle).SkierowanieDrukuj(1));
     }},
    {"ImportProviderOfTheContract",
     "DANE_JEDNOSTKI",
     [](const Srodowisko &t) {
         // Filled by the call only on success. Here only the error is kept.
         _DaneRecepty z;
         return powod(ImportZestawow(t.dm, t.oknaImportu, t.wniosek, t.pamiec)
                          .WczytajSwiadczeniodawceZUmowy(z, QStringLiteral("123456785"), QStringLiteral("01")));
     }},
    {"ImportProviderCheck",
     "DANE_JEDNOSTKI",
     [](const Srodowisko &t) {
         return powod(ImportZestawow(t.dm, t.oknaImportu, t.wniosek, t.pamiec)
                          .SprawdzSwiadczeniodawceWBazie(
                              QStringLiteral("123456785"), QString(), QStringLiteral("X"), QStringLiteral("X")));
     }},
    {"ImportProviderByName",
     "DANE_JEDNOSTKI",
     [](const Srodowisko &t) {
         // A lookup by name only, with no number, still has to hit the dropped provider table.
         return powod(ImportZestawow(t.dm, t.oknaImportu, t.wniosek, t.pamiec)
                          .WczytajSwiadczeniodawceZNazwy(QStringLiteral("Zdrowie")));
     }},
    {"BlankFormSets",
     "ZESTAWY_RECEPT",
     [](const Srodowisko &t) { return powod(DrukRecept(t.dm).OdswiezListeZestawow(-1)); }},
    {"DoctorEditor", "LEKARZE", [](const Srodowisko &t) { return powod(LekarzDodaj(t.dm).Przygotuj(1, true)); }},
    {"ProviderEditor",
     "DANE_JEDNOSTKI",
     [](const Srodowisko &t) { return powod(SwiadczeniodawcaDodaj(t.dm).Przygotuj(1)); }},
    {"OwnDrugEditor",
     "D_LEKI_BAZA",
     [](const Srodowisko &t) { return powod(LekDodaj(t.dm, gKonfiguracja).Przygotuj(1)); }},
    {"DrugTemplate",
     "D_LEKI_BAZA",
     [](const Srodowisko &t) {
         DaneRecepty d;
         // The stop callback answers false, so the group load is not cut short before its read.
         return powod(d.DodajLekiZGrupy(t.dm, QStringLiteral("Kardiologia"), [] { return false; }));
     }},
};

TEST_P(NieudanyOdczyt, IsToldAndShowsNoEmptyList)
{
    const Miejsce &m = GetParam();
    Zapytanie q(&modul->ADOBaza);
    // A failed drop stops the instance here, so a later pass cannot come from a table that was
    // never removed.
    ASSERT_TRUE(Udany(q.wykonaj(QStringLiteral("drop table ") + QString::fromLatin1(m.tabela), {}, false)));
    // The Srodowisko is built in place from the fixture's members and lives only for this call.
    const QString powiedziano = m.odczyt({*modul, okno, siatka, oknaImportu, wniosek, pamiec, zalegle});
    EXPECT_TRUE(powiedziano.startsWith(KomunikatBleduBazy())) << qPrintable(powiedziano);
    // Rules out a bare prefix: the database's own reason has to follow the program's message.
    EXPECT_GT(powiedziano.size(), KomunikatBleduBazy().size()) << "the database's reason follows";
}

// The name generator appends each place's nazwa to the instance name, e.g.
// Miejsca/NieudanyOdczyt.IsToldAndShowsNoEmptyList/LineToEdit.
INSTANTIATE_TEST_SUITE_P(Miejsca, NieudanyOdczyt, ::testing::ValuesIn(NieudanyOdczyt::kMiejsca),
                         [](const auto &info) { return std::string(info.param.nazwa); });

// --- writes

const QString kPowodOdmowy = QStringLiteral("zablokowane");

// The messages of a referral exchange, every question answered "Tak".
struct InterakcjaWysylkiSkierowan {
    // Every message of the referral tab, in order.
    QStringList komunikaty;
    ZakladkaSkierowan::Interakcja interakcja()
    {
        ZakladkaSkierowan::Interakcja i;
        i.komunikat = [this](const QString &k) { komunikaty << k; };
        i.pytanie = [](const QString &) { return true; };
        i.pokazBlad = [](const QString &, const QVector<WymianaZNadawca::Wiersz> &) {};
        // The page that the referral tab would open is ignored.
        i.otworzStrone = [](const QString &) {};
        i.odswiezListe = [](int) {};
        return i;
    }
};

// Inserts a referral of type 10 with the given status, key KL-1 and number NR-1 for the window's
// profile and patient, and returns its id. EXPECT is used because the googletest ASSERT macros can
// only be used in functions returning void.
int skierowanieDoZapisu(TDataModuleFak &dm, const Srodowisko &t, const QString &status)
{
    Zapytanie q(&dm.ADOBaza);
    EXPECT_TRUE(Udany(q.wykonaj(QStringLiteral("insert into eskierowania (id_profil, id_pacjent, data, typ, nazwa, "
                                               "tresc, status, pin, klucz, numer) values (?, ?, ?, 10, 'Poradnia', "
                                               "'Title=Poradnia', ?, '', 'KL-1', 'NR-1')"),
                                {t.okno.Profil.ids, t.okno.Pacjent.idp, EDokumentyTestowe::kDzien, status},
                                false)));
    // The id of the insert above. It is taken from this same query object.
    return int(q.ostatnieId());
}

// Inserts an unsent line (empty status, no pin) with full payment and returns its id. Send and
// delete places need such a line; the fixture's line is already sent.
int liniaDoWyslania(TDataModuleFak &dm, const Srodowisko &t)
{
    Zapytanie q(&dm.ADOBaza);
    EXPECT_TRUE(
        Udany(q.wykonaj(QStringLiteral("insert into erecepty3 (id_profil, id_pacjent, data, status, typ, rodzaj, "
                                       "nazwa, tresc, pin) values (?, ?, ?, '', 'Rp', 'G', 'Apap', ?, '')"),
                        {t.okno.Profil.ids,
                         t.okno.Pacjent.idp,
                         EDokumentyTestowe::kDzien,
                         QStringLiteral("lek_nazwa=Apap\r\nlek_liczba=1\r\nlek_odplatnosc=100%\r\n")},
                        false)));
    return int(q.ostatnieId());
}

// The stand-in sender answers with this result file; empty: it leaves none.
void wynikNadawcyTestowego(const QString &wynik)
{
    // The answer file is read from the program folder under a fixed name.
    const QString plik = gKonfiguracja.Foldery.FolderProgramu + QStringLiteral("wynik.out");
    // Removed first so an answer left by an earlier place cannot be read by this one. An empty
    // wynik leaves the sender without an answer.
    QFile::remove(plik);
    if (!wynik.isEmpty()) {
        ASSERT_TRUE(TestSupport::writeAll(plik, wynik.toUtf8()));
    }
}

// A paper prescription of the patient, unprinted, in the window's list.
void receptaNaLiscie(const Srodowisko &t)
{
    // The 19-digit number and the single drug are just enough for ReceptyWBazie::Zapisz to store a
    // printable prescription.
    _ReceptaInfo r;
    r.numer = QStringLiteral("0000000000000000001");
    r.data = EDokumentyTestowe::kDzien;
    _LekInfo lek;
    lek.nazwa = QStringLiteral("Apap");
    r.DodajLek(lek);
    ASSERT_TRUE(Udany(ReceptyWBazie::Zapisz(t.dm, t.okno.Pacjent.idp, r)));
    // Reloads the window's paper list so DrukujRecepty finds the new prescription.
    ASSERT_TRUE(Udany(t.okno.OdswiezRecepty(0, false)));
}

struct MiejsceZapisu {
    const char *nazwa;
    // Put after "before" in the trigger, so "update of status" fires only when the status column
    // is updated.
    const char *zdarzenie; // refused by the trigger
    const char *tabela;
    // Returns the joined messages for send places, or powod(...) for direct calls.
    Odczyt zapis; // what the place told the user
};

class NieudanyZapis : public NieudaneOdczyty, public ::testing::WithParamInterface<MiejsceZapisu>
{
public:
    static const MiejsceZapisu kMiejsca[];
};

const MiejsceZapisu NieudanyZapis::kMiejsca[] = {
    {"NewELine",
     "insert",
     "erecepty3",
     [](const Srodowisko &t) {
         // A new line of kind G, typ Rp; the insert is what the trigger refuses.
         return powod(ZakladkaERecept(t.okno.Kontekst(), t.dm)
                          .DodajLinie(QStringLiteral("G"),
                                      NameValueList(QStringLiteral("lek_nazwa=Apap")),
                                      QStringLiteral("Rp")));
     }},
    {"EditedELine",
     "update",
     "erecepty3",
     [](const Srodowisko &t) {
         const auto w = *WartoscRezultatu(LinieEReceptWBazie::WczytajZeStanem(t.dm, t.siatka.Id(0)));
         // Passed by reference to ZapisEdycjiLinii, starting at -1.
         int ider = -1;
         DaneLeku::ZapisLinii zapis = ZakladkaERecept(t.okno.Kontekst(), t.dm).ZapisEdycjiLinii(w, ider);
         // Saving the edited line issues the update that the trigger refuses.
         return powod(zapis.Zapisz({NameValueList(QStringLiteral("lek_nazwa=Apap")), QStringLiteral("Rp")}));
     }},
    {"CopiedELine",
     "insert",
     "erecepty3",
     [](const Srodowisko &t) { return powod(ZakladkaERecept(t.okno.Kontekst(), t.dm).Powiel(t.siatka.Id(0))); }},
    {"CopiedDay",
     "insert",
     "erecepty3",
     [](const Srodowisko &t) {
         return powod(ZakladkaERecept(t.okno.Kontekst(), t.dm).PowielDzien([](const QString &) { return true; }));
     }},
    {"DeletedELine",
     "delete",
     "erecepty3",
     [](const Srodowisko &t) {
         // A fresh unsent line in its own grid, since deleting needs an unsent line. The trigger
         // blocks only delete, so the helper's insert still succeeds.
         SiatkaTestowa siatka;
         siatka.dodajRecepte(liniaDoWyslania(t.dm, t), QString());
         return powod(
             ZakladkaERecept(t.okno.Kontekst(), t.dm)
                 .UsunWybranaPozycje(
                     KomorkiEDokumentow::Siatka::Recepty, siatka, 0, true, {}, [](const QString &) { return true; }));
     }},
    {"DeleteKeyOnAReferral",
     "delete",
     "eskierowania",
     [](const Srodowisko &t) {
         // An unsent referral (empty status) in a referral grid, removed through the delete-key
         // path.
         SiatkaTestowa siatka = SiatkaTestowa::Skierowanie(t.dm, skierowanieDoZapisu(t.dm, t, QString()));
         return powod(ZakladkaERecept(t.okno.Kontekst(), t.dm)
                          .UsunKlawiszem(KomorkiEDokumentow::Siatka::Skierowania, siatka, 0, {}, [](const QString &) {
                              return true;
                          }));
     }},
    {"NewReferral",
     "insert",
     "eskierowania",
     [](const Srodowisko &t) {
         // Type 10 and the same fields as the insert helper. The insert is refused.
         return powod(
             ZakladkaSkierowan(t.okno.Kontekst(), t.dm, t.zalegle)
                 .DodajSkierowanie(10, QStringLiteral("Poradnia"), QStringLiteral("Nie"), QStringLiteral("a=1")));
     }},
    {"EditedReferral",
     "update",
     "eskierowania",
     [](const Srodowisko &t) {
         const auto w =
             *WartoscRezultatu(ESkierowaniaWBazie::WczytajZeStanem(t.dm, skierowanieDoZapisu(t.dm, t, QString())));
         int ider = -1;
         EdytorSkierowania::ZapisSkierowania zapis =
             ZakladkaSkierowan(t.okno.Kontekst(), t.dm, t.zalegle).ZapisEdycjiSkierowania(w, ider);
         // Changing only the last field from a=1 to a=2 is enough to issue the refused update.
         return powod(zapis.Zapisz({QStringLiteral("Poradnia"), QStringLiteral("Nie"), QStringLiteral("a=2")}));
     }},
    {"SentReferralStored",
     "update of status",
     "eskierowania",
     [](const Srodowisko &t) {
         // The insert succeeds because the trigger fires only on updates of status.
         const int ider = skierowanieDoZapisu(t.dm, t, QString());
         // An OK answer with a number, a package code and a key makes the tab store the sent
         // state. That status update is what gets refused.
         wynikNadawcyTestowego(QStringLiteral("[Answer]\r\nStatus=OK\r\nDocumentNumer=NR-2\r\nKodPakietuRecept=4321\r\n"
                                              "KluczPakietuRecept=KL-2\r\n"));
         InterakcjaWysylkiSkierowan i;
         ZakladkaSkierowan(t.okno.Kontekst(), t.dm, t.zalegle)
             .SkierowanieWyslij(
                 ZakladkaSkierowan::Tryb::Wyslij, SiatkaTestowa::Skierowanie(t.dm, ider), 0, i.interakcja());
         return i.komunikaty.join(QLatin1Char('|'));
     }},
    {"ReferralSendThatMayHaveGoneOutMarked",
     "update",
     "eskierowania",
     [](const Srodowisko &t) {
         const int ider = skierowanieDoZapisu(t.dm, t, QString());
         // INIT with Wysylanie=Tak is an answer after which the send may have gone out, so the tab
         // marks the referral by an update, which is refused.
         wynikNadawcyTestowego(QStringLiteral("[Answer]\r\nStatus=INIT\r\nWysylanie=Tak\r\n"));
         InterakcjaWysylkiSkierowan i;
         ZakladkaSkierowan(t.okno.Kontekst(), t.dm, t.zalegle)
             .SkierowanieWyslij(
                 ZakladkaSkierowan::Tryb::Wyslij, SiatkaTestowa::Skierowanie(t.dm, ider), 0, i.interakcja());
         return i.komunikaty.join(QLatin1Char('|'));
     }},
    {"ESendThatMayHaveGoneOutMarked",
     "update",
     "erecepty3",
     [](const Srodowisko &t) {
         SiatkaTestowa siatka;
         siatka.dodajRecepte(liniaDoWyslania(t.dm, t), QString());
         // The same uncertain answer for a line sent with the window's send-all.
         wynikNadawcyTestowego(QStringLiteral("[Answer]\r\nStatus=INIT\r\nWysylanie=Tak\r\n"));
         InterakcjaWysylki i;
         WysylkaERecept(t.okno.Kontekst(), t.dm, t.zalegle)
             .ButtonSendEReceptaClick(WysylkaERecept::Tryb::WyslijWszystkie, siatka, -1, i.interakcja());
         return i.komunikaty.join(QLatin1Char('|'));
     }},
    {"SentELineStored",
     "update of status",
     "erecepty3",
     [](const Srodowisko &t) {
         SiatkaTestowa siatka;
         siatka.dodajRecepte(liniaDoWyslania(t.dm, t), QString());
         // A package answer plus an Answer_1 section giving the first line its number and key.
         // Storing them updates the line's status, which is refused.
         wynikNadawcyTestowego(QStringLiteral("[Answer]\r\nStatus=OK\r\nKluczPakietuRecept=PAK\r\nKodPakietuRecept=4321"
                                              "\r\n[Answer_1]\r\nNumerRecepty=N1\r\nKluczRecepty=K1\r\n"));
         InterakcjaWysylki i;
         WysylkaERecept(t.okno.Kontekst(), t.dm, t.zalegle)
             .ButtonSendEReceptaClick(WysylkaERecept::Tryb::WyslijWszystkie, siatka, -1, i.interakcja());
         return i.komunikaty.join(QLatin1Char('|'));
     }},
    {"CancelledELineStored",
     "update",
     "erecepty3",
     [](const Srodowisko &t) {
         SiatkaTestowa wyslana;
         // The fixture's sent line, marked 'OK', so cancelling goes ahead. The OK answer below
         // then leads to the refused update.
         wyslana.dodajRecepte(
             t.siatka.Id(0), QStringLiteral("OK"), EDokumentyTestowe::kDzien.toString(QStringLiteral("dd-MM-yyyy")));
         wynikNadawcyTestowego(QStringLiteral("[Answer]\r\nStatus=OK\r\n"));
         InterakcjaWysylki i;
         WysylkaERecept(t.okno.Kontekst(), t.dm, t.zalegle).ButtonAnulujRecepteClick(wyslana, 0, i.interakcja());
         return i.komunikaty.join(QLatin1Char('|'));
     }},
    {"PrintedPaperPrescriptionMarked",
     "update",
     "D_RECEPTA",
     [](const Srodowisko &t) {
         receptaNaLiscie(t);
         QStringList komunikaty;
         WystawRecepte::Drukowanie druk;
         // Reports the paper printout as done, so the window goes on to mark the prescription
         // printed in D_RECEPTA.
         druk.drukuj = [](const _ReceptaWystawcaInfo &, const _PacjentInfo &, const _ReceptyLista &, bool, bool) {
             return true;
         };
         druk.komunikat = [&komunikaty](const QString &k) { komunikaty << k; };
         // Printing itself is expected to report success. The refused mark has to show up only in
         // the collected messages.
         EXPECT_TRUE(t.okno.DrukujRecepty(druk));
         return komunikaty.join(QLatin1Char('|'));
     }},
    {"ProfilePasswordHash",
     "update",
     "D_SWIAD",
     [](const Srodowisko &t) {
         // Storing the profile's password hash updates D_SWIAD.
         return powod(WystawRecepte::ZapiszSkrotHasla(t.dm, t.okno.Profil.ids, QStringLiteral("skrot"), QString()));
     }},
};

TEST_P(NieudanyZapis, IsToldWithTheDatabaseMessageAndItsReason)
{
    const MiejsceZapisu &z = GetParam();
    Zapytanie q(&modul->ADOBaza);
    // A temp trigger belongs to this connection. With zdarzenie "update" and tabela "erecepty3"
    // the statement is "create temp trigger blokada before update on erecepty3 begin select
    // raise(abort, 'zablokowane'); end".
    ASSERT_TRUE(Udany(q.wykonaj(QStringLiteral("create temp trigger blokada before %1 on %2 begin "
                                               "select raise(abort, '%3'); end")
                                    .arg(QLatin1String(z.zdarzenie), QLatin1String(z.tabela), kPowodOdmowy),
                                {},
                                false)));
    // Same call shape as the read test, so both suites share the fixture's members.
    const QString powiedziano = z.zapis({*modul, okno, siatka, oknaImportu, wniosek, pamiec, zalegle});
    // Checked with contains, not startsWith: send places join several messages, and the refusal
    // may come after others.
    EXPECT_TRUE(powiedziano.contains(
        KomunikatBleduBazy(QStringLiteral("zapis narusza więzy spójności bazy danych (%1)").arg(kPowodOdmowy))))
        << qPrintable(powiedziano);
}

INSTANTIATE_TEST_SUITE_P(Miejsca, NieudanyZapis, ::testing::ValuesIn(NieudanyZapis::kMiejsca),
                         [](const auto &info) { return std::string(info.param.nazwa); });

// The grids of the prescription window and the registers' lists hold no rows after the failure,
// so nothing of another patient or filter stays shown as if it were read.
TEST_F(NieudaneOdczyty, GridsHoldNoRowsAfterAFailedRead)
{
    // Before the drop the refresh succeeds (-1 here) and the grid holds the SetUp line.
    ASSERT_EQ(WartoscRezultatu(okno.OdswiezERecepty(-1, 0)), -1);
    ASSERT_EQ(okno.ModelERecept.rowCount(), 1);
    Zapytanie q(&modul->ADOBaza);
    ASSERT_TRUE(q.wykonaj(QStringLiteral("drop table erecepty3"), {}, false));
    // After the drop the refresh fails, and the model and the unsent count are both cleared rather
    // than kept from the last good read.
    EXPECT_FALSE(okno.OdswiezERecepty(-1, 0));
    EXPECT_EQ(okno.ModelERecept.rowCount(), 0);
    EXPECT_EQ(okno.LiczbaNiewyslanych, 0);

    BazaLekarzy lekarze(*modul);
    ASSERT_TRUE(q.wykonaj(QStringLiteral("drop table LEKARZE"), {}, false));
    // Changing the filter rereads the dropped doctors table. The result carries a non-empty error,
    // and the list is left empty.
    const Rezultat<> odczyt = lekarze.ZmianaFiltru();
    EXPECT_FALSE(odczyt);
    EXPECT_FALSE(odczyt.blad().isEmpty());
    EXPECT_TRUE(lekarze.Pusta());
}

} // namespace
