/*
 * Tests a prescription tab against a test database. It covers button states read from the grid
 * row's status, the colour and alignment of cells, keeping the filter for each profile, the picker
 * kind, and adding, editing, copying and deleting lines in the erecepty3 table. The fixture loads
 * a profile, inserts one patient and builds the tab from the window's context. It fixes the clock
 * at kDzis 09:00 and routes every confirmation through a lambda that records the question and
 * returns a chosen answer. Tests seed rows with direct SQL and a test grid, call the tab, then
 * check the result and the table.
 */
#include "edocs/ZakladkaERecept.h"

#include "common/Clock.h"
#include "common/IniFile.h"
#include "data/KomunikatBazy.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "data/Polaczenie.h"
#include "data/Zapytanie.h"
#include "edocs/SiatkaTestowa.h"
#include "issuing/BazaLekow.h"
#include "issuing/WystawRecepte.h"
#include "support/BazaTestowa.h"
#include "support/RezultatTestu.h"
#include "support/ZachowanaWartosc.h"

#include <gtest/gtest.h>

namespace {

// Fixed "today": every line that is added, copied or whose day is copied must carry this date.
const QDate kDzis(2027, 3, 10);
using Stan = ZakladkaERecept::StanPrzyciskow;
using Siatka = KomorkiEDokumentow::Siatka;

class ZakladkaEReceptTest : public BazaTestowa
{
protected:
    void SetUp() override
    {
        BazaTestowa::SetUp();
        // The fixed clock is installed before anything that dates a line runs, and TearDown
        // removes it so later tests do not see it.
        Clock::setInstance(&zegar);
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = QStringLiteral("P");
        // Loads the profile named "P"; its ids becomes id_profil for every row that dodajLinie
        // seeds by default.
        EXPECT_TRUE(modul->WczytajProfil(p, -1, true));
        okno.Profil = p;
        okno.IdProfilu = p.ids;
        // The patient id comes from the insert, so every seeded row belongs to this patient.
        okno.Pacjent.idp = dodajPacjenta();
        // Built only after the profile and patient are set on the window, because the tab takes
        // the window's context.
        zakladka = std::make_unique<ZakladkaERecept>(okno.Kontekst(), *modul);
        // Records each question text and answers with odpowiedz, so a test can set odpowiedz to
        // false to act as the user answering "No".
        pytanie = [this](const QString &t) {
            pytania << t;
            return odpowiedz;
        };
    }
    void TearDown() override
    {
        // Clears the global clock before the base teardown, so no later test runs on the fixed
        // date.
        Clock::setInstance(nullptr);
        BazaTestowa::TearDown();
    }

    int dodajPacjenta()
    {
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(
            q.wykonaj(QStringLiteral("insert into D_PACJENT (imie, nazwisko) values ('Jan', 'Nowak')"), {}, false));
        return int(q.ostatnieId());
    }

    // Inserts one line with typ 'Rp' and pin 'P1' fixed. idProfil -2 means "the current profile",
    // and any other value lets a test seed a line that belongs to another profile.
    int dodajLinie(const QDate &data, const QString &status, const QString &rodzaj = QStringLiteral("G"),
                   const QString &nazwa = QStringLiteral("Lek"), const QString &tresc = QStringLiteral("lek_liczba=1"),
                   int idProfil = -2)
    {
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(q.wykonaj(
            QStringLiteral("insert into erecepty3 (id_profil, id_pacjent, data, status, typ, rodzaj, "
                           "nazwa, tresc, pin) values (?, ?, ?, ?, 'Rp', ?, ?, ?, 'P1')"),
            {idProfil == -2 ? okno.Profil.ids : idProfil, okno.Pacjent.idp, data, status, rodzaj, nazwa, tresc},
            false));
        return int(q.ostatnieId());
    }

    // Runs a query that returns a single value and reads it as an int, mostly for select count(*).
    int liczba(const QString &sql, const QVariantList &parametry = {}) { return jednaWartosc(sql, parametry).toInt(); }

    // 9:00 on kDzis, so the dates the tab writes from the clock equal kDzis.
    FixedClock zegar{QDateTime(kDzis, QTime(9, 0))};
    WystawRecepte okno{*DataModuleFak, gKonfiguracja};
    std::unique_ptr<ZakladkaERecept> zakladka;
    SiatkaTestowa siatka;
    ZakladkaERecept::Pytanie pytanie;
    QStringList pytania;
    // Answer given to every question; true unless a test changes it.
    bool odpowiedz = true;
};

// One row of the button-state table: the grid statuses, the unsent count, the current row and the
// expected states and captions.
struct StanOczekiwany {
    const char *opis;
    bool pacjent;
    QStringList statusy;
    // Copied into LiczbaNiewyslanych; the "Wyślij [n]" caption shows this number whatever the row
    // states are.
    int niewyslane;
    // Current grid row: -1 for none, and a value equal to the row count for a row past the grid.
    int wiersz;
    // wyslijJedna, weryfikacja, edytuj, usun, anuluj, drukuj, drukujPakiet, powiel, wszystkie, dzien
    std::array<bool, 10> stany;
    QString podpisWszystkie;
    // Caption of the copy-the-day action; empty whenever that action is off.
    QString podpisDnia;
};

TEST_F(ZakladkaEReceptTest, ButtonStatesFollowTheStatusOfTheRow)
{
    // The cases run from a missing patient to a row past the grid. The "no patient" case keeps
    // every action off even though a row exists, but its send caption still counts 1.
    const StanOczekiwany przypadki[] = {
        {"no patient", false, {QString()}, 1, 0, {}, QStringLiteral("Wyślij [1]"), QString()},
        {"empty list", true, {}, 0, -1, {}, QStringLiteral("Wyślij [0]"), QString()},
        {"one unsent row",
         true,
         {QString()},
         1,
         0,
         {true, true, true, true, false, false, false, true, false, false},
         QStringLiteral("Wyślij [1]"),
         QString()},
        {"3 unsent, a sent row selected",
         true,
         {QString(), QString(), QStringLiteral("OK"), QString()},
         3,
         2,
         {false, false, false, false, true, true, true, true, true, true},
         QStringLiteral("Wyślij [3]"),
         QStringLiteral("Powiel wszystkie recepty z dnia: 01-03-2027")},
        {"cancelled row",
         true,
         {QStringLiteral("Anulowana")},
         0,
         0,
         {false, false, false, false, false, false, false, true, false, false},
         QStringLiteral("Wyślij [0]"),
         QString()},
        {"unsent rows, none current: only sending all",
         true,
         {QString(), QString()},
         2,
         -1,
         {false, false, false, false, false, false, false, false, true, false},
         QStringLiteral("Wyślij [2]"),
         QString()},
        {"a row past the grid",
         true,
         {QString()},
         1,
         1,
         {false, false, false, false, false, false, false, false, false, false},
         QStringLiteral("Wyślij [1]"),
         QString()},
    };
    // Each case rebuilds the grid from scratch with ids 1..n, so no rows carry over between cases.
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        siatka.wiersze.clear();
        for (int i = 0; i < p.statusy.size(); ++i)
            siatka.dodajRecepte(i + 1, p.statusy[i]);
        // -1 stands for "no patient", which turns every row action off.
        okno.Pacjent.idp = p.pacjent ? 1 : -1;
        okno.LiczbaNiewyslanych = p.niewyslane;
        // Pre-filled with a stale value to prove the call overwrites it: the date of the selected
        // day when the day action is on, and empty otherwise.
        okno.DataDoPowielenia = QStringLiteral("stale");
        const Stan s = zakladka->UstawPrzyciskiERecept(siatka, p.wiersz);
        // Flattened in the order of StanOczekiwany's comment, so a whole case is compared in one
        // step.
        const std::array<bool, 10> stany{s.wyslijJedna,
                                         s.weryfikacja,
                                         s.edytuj,
                                         s.usun,
                                         s.anuluj,
                                         s.drukuj,
                                         s.drukujPakiet,
                                         s.powiel,
                                         s.wszystkie,
                                         s.dzien};
        EXPECT_EQ(stany, p.stany);
        EXPECT_EQ(s.podpisWszystkie, p.podpisWszystkie);
        EXPECT_EQ(s.podpisDnia, p.podpisDnia);
        // When the day action is on, the day to copy is the selected row's date, the same one
        // shown in the day caption.
        EXPECT_EQ(okno.DataDoPowielenia, p.stany[9] ? QStringLiteral("01-03-2027") : QString());
    }
}

TEST_F(ZakladkaEReceptTest, ColoursAndAlignmentOfBothGrids)
{
    // Colour of an ordinary unsent data cell, used as the baseline for cells that must not be
    // coloured.
    const QColor tekst = KomorkiEDokumentow::KolorTekstu(Siatka::Recepty, 1, 0, QString());
    // Status "OK" turns a cell green and "Anulowana" turns it red, and this holds in both grids.
    EXPECT_EQ(KomorkiEDokumentow::KolorTekstu(Siatka::Recepty, 1, 4, QStringLiteral("OK")), QColor(0, 128, 0));
    EXPECT_EQ(KomorkiEDokumentow::KolorTekstu(Siatka::Skierowania, 2, 0, QStringLiteral("Anulowana")),
              QColor(255, 0, 0));
    // Row 0 gets no status colour, and a status other than "OK" or "Anulowana" (here "Błąd") gets
    // none either.
    EXPECT_EQ(KomorkiEDokumentow::KolorTekstu(Siatka::Recepty, 0, 6, QStringLiteral("OK")), tekst);
    EXPECT_EQ(KomorkiEDokumentow::KolorTekstu(Siatka::Recepty, 1, 6, QStringLiteral("Błąd")), tekst);
    // An unsent row whose last send may have been taken: dark orange, the whole row.
    EXPECT_EQ(KomorkiEDokumentow::KolorTekstu(Siatka::Recepty, 1, 0, QString(), true), QColor(204, 102, 0));
    EXPECT_EQ(KomorkiEDokumentow::KolorTekstu(Siatka::Skierowania, 3, 4, QString(), true), QColor(204, 102, 0));
    // The dark orange for an uncertain send covers any column of a data row in either grid, but
    // never row 0.
    EXPECT_EQ(KomorkiEDokumentow::KolorTekstu(Siatka::Recepty, 0, 6, QString(), true), tekst);

    // Expected horizontal alignment for each grid, row and column; the vertical part is always
    // centred and is added in the check below.
    const struct {
        Siatka siatka;
        int wiersz, kolumna;
        Qt::Alignment poziomo;
    } przypadki[] = {
        {Siatka::Recepty, 0, 4, Qt::AlignHCenter},
        {Siatka::Recepty, 1, 0, Qt::AlignRight},
        {Siatka::Recepty, 1, 3, Qt::AlignHCenter},
        {Siatka::Recepty, 1, 4, Qt::AlignLeft},
        {Siatka::Recepty, 1, 7, Qt::AlignHCenter},
        {Siatka::Recepty, 1, 8, Qt::AlignLeft},
        {Siatka::Skierowania, 0, 1, Qt::AlignHCenter},
        {Siatka::Skierowania, 2, 0, Qt::AlignRight},
        {Siatka::Skierowania, 2, 1, Qt::AlignLeft},
        {Siatka::Skierowania, 2, 5, Qt::AlignHCenter},
    };
    for (const auto &p : przypadki) {
        EXPECT_EQ(KomorkiEDokumentow::WyrownanieKomorek(p.siatka, p.wiersz, p.kolumna), p.poziomo | Qt::AlignVCenter)
            << p.wiersz << "," << p.kolumna;
    }
}

// A filter is stored under its profile id and written through ZapiszKluczOdRazu straight away,
// leaving the entries of other profiles untouched.
TEST_F(ZakladkaEReceptTest, FilterIsKeptForTheProfileAndStoredAtOnce)
{
    QStringList zapisane;
    // Swaps in a recording hook for ZapiszKluczOdRazu. Because it reads the settings' value when
    // the write happens, it proves the map already held the new filter at that moment.
    const TestSupport::ZachowanaWartosc<decltype(Konfiguracja::ZapiszKluczOdRazu)> zapis(
        Konfiguracja::ZapiszKluczOdRazu, [&](const Konfiguracja &u, const QString &sekcja, const QString &klucz) {
            zapisane << sekcja + QLatin1Char('/') + klucz + QLatin1Char('=')
                            + QString::number(u.ReceptyFiltr.Profil.value(okno.IdProfilu, -1));
            return Rezultat<>();
        });
    Konfiguracja ustawienia;
    // An entry for another profile (99) must survive the save.
    ustawienia.ReceptyFiltr.Profil.insert(99, 0);
    zakladka->ZapiszFiltr(ustawienia, 2);
    const QString id = QString::number(okno.IdProfilu);
    EXPECT_EQ(ustawienia.ReceptyFiltr.Profil, (QMap<int, int>{{99, 0}, {okno.IdProfilu, 2}}));
    // Exactly one write, under section ReceptyFiltr and key Profil_<id>, carrying the value 2 that
    // was just set.
    EXPECT_EQ(zapisane, QStringList{QStringLiteral("ReceptyFiltr/Profil_") + id + QStringLiteral("=2")});
}

// RodzajWyboru maps 'G', 'W' and 'S' to 0, 1 and 2. ZmieniaTyp is true only when the picker's
// current restriction differs from that kind: for example 'W' with TylkoWyroby already set gives
// false, so no new search runs.
TEST_F(ZakladkaEReceptTest, PickerSearchesAgainOnlyWhenItsKindChanges)
{
    const struct {
        char rodzaj;
        bool wyroby, srodki, odswiez;
        int typ;
    } przypadki[] = {
        {'G', false, false, false, 0},
        {'G', true, false, true, 0},
        {'G', false, true, true, 0},
        {'W', false, false, true, 1},
        {'W', true, false, false, 1},
        {'S', true, false, true, 2},
        {'S', false, true, false, 2},
    };
    for (const auto &p : przypadki) {
        // A fresh picker for each case, so restrictions never carry over.
        BazaLekow wybor;
        wybor.TylkoWyroby = p.wyroby;
        wybor.TylkoSrodkiSpozywcze = p.srodki;
        EXPECT_EQ(ZakladkaERecept::RodzajWyboru(QLatin1Char(p.rodzaj)), p.typ);
        EXPECT_EQ(wybor.ZmieniaTyp(ZakladkaERecept::RodzajWyboru(QLatin1Char(p.rodzaj))), p.odswiez) << p.rodzaj;
    }
}

TEST_F(ZakladkaEReceptTest, NewLineIsAnUnsentRowDatedTodayAndEmptiesTheHistory)
{
    // History is filled and marked loaded first, to prove that adding a line empties it and marks
    // it not loaded.
    okno.HistoriaReceptur.Add(QStringLiteral("x"), QStringLiteral("y"));
    okno.HistoriaReceptur.Wczytano = true;
    // The name comes from lek_nazwa with its spaces trimmed (" Maść " becomes "Maść"). The content
    // is stored as given, plus a trailing CRLF.
    const int ider = WartoscRezultatu(zakladka->DodajLinie(
        QStringLiteral("R"), NameValueList(QStringLiteral("lek_nazwa= Maść \r\nlek_liczba=2")), QStringLiteral("Rpw")));
    ASSERT_GT(ider, 0);
    const Rezultat<std::optional<WierszERecepty>> wczytany = LinieEReceptWBazie::Wczytaj(*modul, ider);
    ASSERT_TRUE(wczytany && wczytany->has_value());
    const WierszERecepty &w = **wczytany;
    EXPECT_EQ(w.data, kDzis);
    EXPECT_EQ(w.nazwa, QStringLiteral("Maść"));
    EXPECT_EQ(w.typ, QStringLiteral("Rpw"));
    EXPECT_EQ(w.rodzaj, QStringLiteral("R"));
    EXPECT_EQ(w.tresc, QStringLiteral("lek_nazwa= Maść \r\nlek_liczba=2\r\n"));
    EXPECT_EQ(w.id_profil, okno.Profil.ids);
    EXPECT_EQ(w.id_pacjent, okno.Pacjent.idp);
    EXPECT_FALSE(okno.HistoriaReceptur.Wczytano);
    EXPECT_EQ(okno.HistoriaReceptur.Count(), 0);
}

// Dropping the table makes every write fail: DodajLinie returns a failure with a non-empty
// message, and Powiel fails too.
TEST_F(ZakladkaEReceptTest, FailedInsertComesBackAsAFailure)
{
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("drop table erecepty3"), false));
    const Rezultat<int> dodano = zakladka->DodajLinie(QStringLiteral("G"), NameValueList(), QStringLiteral("Rp"));
    EXPECT_FALSE(dodano);
    EXPECT_FALSE(dodano.blad().isEmpty());
    EXPECT_FALSE(zakladka->Powiel(1));
}

TEST_F(ZakladkaEReceptTest, HistoryResetsTheRefundAndKeepsTheFirstOfEachName)
{
    // Seeds four lines: an older sent line of kind R with refund fields, an unsent R line, a G
    // line, and an R line of another profile.
    dodajLinie(
        kDzis.addDays(-5),
        QStringLiteral("OK"),
        QStringLiteral("R"),
        QStringLiteral("Maść A"),
        QStringLiteral("lek_nazwa=Maść A\r\nlek_odplatnosc=30%\r\nlek_refundacja_powod=P\r\n"
                       "lek_refundacja_uprawnienia=X\r\nlek_refundacja_dokument=D\r\nlek_refundacja_dokument_typ=2"));
    dodajLinie(kDzis, QString(), QStringLiteral("R"), QStringLiteral("maść b"), QStringLiteral("lek_nazwa=maść b"));
    dodajLinie(kDzis, QString(), QStringLiteral("G"), QStringLiteral("Gotowy"));
    dodajLinie(
        kDzis, QString(), QStringLiteral("R"), QStringLiteral("Obcy"), QStringLiteral("x=1"), okno.Profil.ids + 100);

    // With false, only the two R lines of this profile enter the history. Their refund fields are
    // dropped, lek_odplatnosc is forced to 100% and lek_refundacja_dokument_typ to 0.
    ASSERT_TRUE(zakladka->WczytajHistorieReceptur(false));
    ASSERT_TRUE(okno.HistoriaReceptur.Wczytano);
    ASSERT_EQ(okno.HistoriaReceptur.Count(), 2);
    EXPECT_EQ(okno.HistoriaReceptur.KeyAt(0), QStringLiteral("Maść A"));
    EXPECT_EQ(okno.HistoriaReceptur.KeyAt(1), QStringLiteral("maść b"));
    EXPECT_EQ(okno.HistoriaReceptur.ValueAt(0),
              QStringLiteral("lek_nazwa=Maść A\r\nlek_odplatnosc=100%\r\nlek_refundacja_dokument_typ=0\r\n"));
    EXPECT_EQ(okno.HistoriaReceptur.ValueAt(1),
              QStringLiteral("lek_nazwa=maść b\r\nlek_odplatnosc=100%\r\nlek_refundacja_dokument_typ=0\r\n"));

    okno.HistoriaReceptur.Clear();
    // Loading with true lets one more of the seeded lines in, giving three entries.
    ASSERT_TRUE(zakladka->WczytajHistorieReceptur(true));
    EXPECT_EQ(okno.HistoriaReceptur.Count(), 3);
}

TEST_F(ZakladkaEReceptTest, EditKeepsTheDateAndSentRowsAreNotEdited)
{
    // An unsent line dated 30 days back, whose date must survive the edit.
    const int stara = dodajLinie(kDzis.addDays(-30), QString());
    const int wyslana = dodajLinie(kDzis, QStringLiteral("OK"));
    siatka.dodajRecepte(wyslana, QStringLiteral("OK"));
    siatka.dodajRecepte(stara, QString());
    // The sent row at index 0 and the "no row" index -1 both give nothing to edit.
    EXPECT_FALSE(WartoscRezultatu(zakladka->LiniaDoEdycji(siatka, 0, {})).has_value());
    EXPECT_FALSE(WartoscRezultatu(zakladka->LiniaDoEdycji(siatka, -1, {})).has_value());
    const Rezultat<std::optional<WczytanyWiersz<WierszERecepty>>> doEdycji = zakladka->LiniaDoEdycji(siatka, 1, {});
    ASSERT_TRUE(doEdycji && doEdycji->has_value());
    const WczytanyWiersz<WierszERecepty> linia = **doEdycji;
    int ider = -1;
    // Builds the save for the loaded line; ider is passed in for the tab to fill.
    DaneLeku::ZapisLinii zapis = zakladka->ZapisEdycjiLinii(linia, ider);
    ASSERT_TRUE(Udany(zapis.Zapisz({NameValueList(QStringLiteral("lek_nazwa=Nowy ")), QStringLiteral("Rpw")})));
    const Rezultat<std::optional<WierszERecepty>> wczytany = LinieEReceptWBazie::Wczytaj(*modul, stara);
    ASSERT_TRUE(wczytany && wczytany->has_value());
    const WierszERecepty &w = **wczytany;
    // Editing keeps the line's original date, trims the name, stores the new type and clears the
    // pin that was seeded as 'P1'.
    EXPECT_EQ(w.data, kDzis.addDays(-30));
    EXPECT_EQ(w.nazwa, QStringLiteral("Nowy"));
    EXPECT_EQ(w.typ, QStringLiteral("Rpw"));
    EXPECT_TRUE(w.pin.isEmpty());
    EXPECT_EQ(w.tresc, QStringLiteral("lek_nazwa=Nowy \r\n"));
}

// Another program sends the line, or claims it for a send, after its editor opened: the save, and
// one after it, is refused and nothing typed is written over the line.
TEST_F(ZakladkaEReceptTest, ALineSentOrClaimedAfterItsEditorOpenedIsNotSaved)
{
    // A second connection to the same database file acts as the other program.
    Polaczenie inny;
    ASSERT_TRUE(Udany(inny.otworz(plik, TDataModuleFak::DomyslneHasloBazy(), false)));
    const struct {
        const char *opis;
        QString status, kluczPakiet;
    } przypadki[] = {
        {"claimed", QString(), NiepewneWysylkiWBazie::kZnacznik},
        {"sent", QStringLiteral("OK"), QStringLiteral("PAKIET-1")},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        const int id = dodajLinie(kDzis, QString());
        SiatkaTestowa wiersze;
        wiersze.dodajRecepte(id, QString());
        const auto doEdycji = zakladka->LiniaDoEdycji(wiersze, 0, {});
        ASSERT_TRUE(doEdycji && doEdycji->has_value());
        int ider = -1;
        DaneLeku::ZapisLinii zapis = zakladka->ZapisEdycjiLinii(**doEdycji, ider);
        Zapytanie q(&inny);
        // The other program changes the row after the editor has loaded it and before any save.
        ASSERT_TRUE(Udany(q.wykonaj(QStringLiteral("update erecepty3 set status = ?, kluczPakiet = ? where ider = ?"),
                                    {p.status, p.kluczPakiet, id},
                                    false)));

        const QString odmowa = ZPowodem(QStringLiteral("Nie udało się zapisać pozycji e-recepty."),
                                        ZakladkaERecept::kWyslanyWMiedzyczasie);
        const Rezultat<ZmianaWiersza> zapisana =
            zapis.Zapisz({NameValueList(QStringLiteral("lek_nazwa=Nowy")), QStringLiteral("Rp")});
        ASSERT_FALSE(zapisana);
        EXPECT_EQ(zapisana.blad(), odmowa);
        // A later overwrite is refused with the same reason, so it cannot bypass the check that
        // refused the save.
        const Rezultat<ZmianaWiersza> nadpisana = zapis.Nadpisz();
        ASSERT_FALSE(nadpisana);
        EXPECT_EQ(nadpisana.blad(), odmowa);
        // The row still has its seeded name 'Lek' and exactly the other program's status and key.
        EXPECT_EQ(liczba(QStringLiteral("select count(*) from erecepty3 where ider = ? and nazwa = 'Lek' and "
                                        "coalesce(status, '') = ? and kluczPakiet = ?"),
                         {id, p.status, p.kluczPakiet}),
                  1);
    }
}

TEST_F(ZakladkaEReceptTest, DeleteTakesTheOnlyLineWhateverTheCurrentRow)
{
    // One unsent row whose fourth cell is "4"; that cell's text is the one shown in brackets in
    // the question.
    const int id = dodajLinie(kDzis, QString());
    siatka.dodajRecepte(id, QString(), QStringLiteral("01-03-2027"), QStringLiteral("4"));
    okno.LiczbaNiewyslanych = 0;
    // Current row 5 lies past the grid, yet the only row is still the one asked about and deleted.
    EXPECT_TRUE(WartoscRezultatu(zakladka->UsunWybranaPozycje(Siatka::Recepty, siatka, 5, true, {}, pytanie)));
    EXPECT_EQ(pytania, QStringList{QStringLiteral("Czy chcesz usunąć wybraną pozycję z listy [4]?")});
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from erecepty3")), 0);
    EXPECT_EQ(siatka.LiczbaWierszy(), 0);
    // The unsent count started at 0 and stays 0 after the delete.
    EXPECT_EQ(okno.LiczbaNiewyslanych, 0);

    pytania.clear();
    // On an empty grid, nothing is asked and the result is false.
    EXPECT_FALSE(WartoscRezultatu(zakladka->UsunWybranaPozycje(Siatka::Recepty, siatka, 0, true, {}, pytanie)));
    EXPECT_TRUE(pytania.isEmpty());
}

TEST_F(ZakladkaEReceptTest, DeleteTheDatabaseRefusesKeepsTheRowAndSaysSo)
{
    const int id = dodajLinie(kDzis, QString());
    // A referral with the same ider, so the referral grid case has a row to delete.
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("insert into eskierowania (ider, id_pacjent, id_profil, status) "
                                                 "values (?, ?, ?, '')"),
                                  false,
                                  {id, okno.Pacjent.idp, okno.Profil.ids}));
    struct Przypadek {
        Siatka siatka;
        const char *tabela;
    } przypadki[] = {{Siatka::Recepty, "erecepty3"}, {Siatka::Skierowania, "eskierowania"}};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.tabela);
        // A trigger aborts every delete on the table, and the tab must report the database's
        // reason inside its own message.
        ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("create trigger blokada before delete on %1 "
                                                     "begin select raise(abort, 'zablokowane'); end")
                                          .arg(QLatin1String(p.tabela)),
                                      false));
        SiatkaTestowa wiersze;
        if (p.siatka == Siatka::Recepty)
            wiersze.dodajRecepte(id, QString());
        else
            wiersze.dodajSkierowanie(id, QStringLiteral("Konsultacja"), QString());
        const Rezultat<> usunieto = zakladka->UsunKlawiszem(p.siatka, wiersze, 0, {}, pytanie);
        EXPECT_EQ(usunieto.blad(),
                  KomunikatZPowodem(QStringLiteral("Nie można usunąć pozycji z bazy danych."),
                                    QStringLiteral("zapis narusza więzy spójności bazy danych (zablokowane)")));
        // A refused delete keeps the row both in the grid and in the table.
        EXPECT_EQ(wiersze.LiczbaWierszy(), 1);
        EXPECT_EQ(liczba(QStringLiteral("select count(*) from %1").arg(QLatin1String(p.tabela))), 1);
        // The trigger is dropped so the next case can create its own on the other table.
        ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("drop trigger blokada"), false));
    }
}

TEST_F(ZakladkaEReceptTest, AnswerNoKeepsTheLineAndTheCount)
{
    siatka.dodajRecepte(dodajLinie(kDzis, QString()), QString());
    siatka.dodajRecepte(dodajLinie(kDzis, QString()), QString());
    okno.LiczbaNiewyslanych = 2;
    odpowiedz = false;
    // Answering "No" leaves both lines in the table.
    EXPECT_FALSE(WartoscRezultatu(zakladka->UsunWybranaPozycje(Siatka::Recepty, siatka, 1, true, {}, pytanie)));
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from erecepty3")), 2);
    odpowiedz = true;
    // The same call answered "Yes" deletes one line and lowers the unsent count from 2 to 1.
    EXPECT_TRUE(WartoscRezultatu(zakladka->UsunWybranaPozycje(Siatka::Recepty, siatka, 1, true, {}, pytanie)));
    EXPECT_EQ(okno.LiczbaNiewyslanych, 1);
    EXPECT_EQ(siatka.LiczbaWierszy(), 1);
}

// Deleting a row whose last send may have been taken by the platform names that risk before the usual
// question; "Nie" keeps it. A plain unsent row keeps the usual question.
TEST_F(ZakladkaEReceptTest, DeletingARowWhoseSendMayHaveBeenTakenNamesTheRiskFirst)
{
    const struct {
        const char *opis;
        Siatka siatka;
        bool niepewny;
        QString pytanie;
    } przypadki[] = {
        {"plain line", Siatka::Recepty, false, QStringLiteral("Czy chcesz usunąć wybraną pozycję z listy [2]?")},
        {"uncertain line",
         Siatka::Recepty,
         true,
         ZakladkaERecept::kRyzykoUsunieciaRecepty
             + QStringLiteral("\r\n\r\nCzy mimo to chcesz usunąć wybraną pozycję z listy [2]?")},
        {"plain referral",
         Siatka::Skierowania,
         false,
         QStringLiteral("Czy chcesz usunąć skierowanie?\r\n\r\nKonsultacja\r\n10")},
        {"uncertain referral",
         Siatka::Skierowania,
         true,
         ZakladkaERecept::kRyzykoUsunieciaSkierowania
             + QStringLiteral("\r\n\r\nCzy mimo to chcesz usunąć skierowanie?\r\n\r\nKonsultacja\r\n10")},
    };
    const char *tabele[] = {"erecepty3", "eskierowania"};
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Each case seeds its own line; for the referral grid, a referral row with the same ider
        // is added as well.
        const int id = dodajLinie(kDzis, QString());
        const QLatin1String tabela(tabele[p.siatka == Siatka::Recepty ? 0 : 1]);
        if (p.siatka == Siatka::Skierowania)
            jednaWartosc(
                QStringLiteral("insert into eskierowania (ider, id_pacjent, id_profil, status) values (?, ?, ?, "
                               "'')"),
                {id, okno.Pacjent.idp, okno.Profil.ids});
        SiatkaTestowa wiersze;
        if (p.siatka == Siatka::Recepty)
            wiersze.dodajRecepte(id, QString(), QStringLiteral("10-03-2027"), QStringLiteral("2"));
        else
            wiersze.dodajSkierowanie(id, QStringLiteral("Konsultacja\r\n<b>10</b>"), QString());
        // A second row, so the grid count shows that only row 0 was removed.
        wiersze.dodajRecepte(id + 1000, QString());
        // The uncertain flag puts the matching risk text before the question and turns "Czy
        // chcesz" into "Czy mimo to chcesz".
        wiersze.wiersze[0].niepewny = p.niepewny;
        const QString ileWiersza = QStringLiteral("select count(*) from %1 where ider = ?").arg(tabela);

        pytania.clear();
        odpowiedz = false;
        EXPECT_FALSE(WartoscRezultatu(zakladka->UsunWybranaPozycje(p.siatka, wiersze, 0, true, {}, pytanie)));
        EXPECT_EQ(pytania, QStringList{p.pytanie});
        EXPECT_EQ(liczba(ileWiersza, {id}), 1);
        EXPECT_EQ(wiersze.LiczbaWierszy(), 2);

        odpowiedz = true;
        // The Delete key asks the same question as the button, and answered "Yes" it removes only
        // the one row.
        EXPECT_TRUE(Udany(zakladka->UsunKlawiszem(p.siatka, wiersze, 0, {}, pytanie)));
        EXPECT_EQ(pytania, (QStringList{p.pytanie, p.pytanie}));
        EXPECT_EQ(liczba(ileWiersza, {id}), 0);
        EXPECT_EQ(wiersze.LiczbaWierszy(), 1);
    }
}

TEST_F(ZakladkaEReceptTest, DeleteKeyInTheReferralGridDeletesOnlyTheReferral)
{
    const int linia = dodajLinie(kDzis, QString());
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("insert into eskierowania (ider, id_pacjent, id_profil, status) "
                                                 "values (?, ?, ?, '')"),
                                  false,
                                  {linia, okno.Pacjent.idp, okno.Profil.ids}));
    SiatkaTestowa skierowania;
    skierowania.dodajSkierowanie(linia, QStringLiteral("Konsultacja\r\n<b>10</b>"), QString());
    skierowania.dodajSkierowanie(linia + 1, QStringLiteral("Wysłane"), QStringLiteral("OK"));

    // Row 1 is a sent referral: the Delete key asks nothing, reports success and deletes nothing.
    EXPECT_TRUE(Udany(zakladka->UsunKlawiszem(Siatka::Skierowania, skierowania, 1, {}, pytanie)));
    EXPECT_TRUE(pytania.isEmpty());
    EXPECT_TRUE(Udany(zakladka->UsunKlawiszem(Siatka::Skierowania, skierowania, 0, {}, pytanie)));
    EXPECT_EQ(pytania, QStringList{QStringLiteral("Czy chcesz usunąć skierowanie?\r\n\r\nKonsultacja\r\n10")});
    // Only the referral is deleted, and the prescription line with the same ider stays.
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from eskierowania")), 0);
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from erecepty3")), 1);
    EXPECT_EQ(skierowania.LiczbaWierszy(), 1);
}

TEST_F(ZakladkaEReceptTest, SentLinesOfTheDayAreCopiedAsUnsentLinesOfToday)
{
    // Three sent lines on the day, one cancelled line on the same day and one sent line the next
    // day. Only the three count: the question shows [3], and three copies are made.
    const QDate dzien = kDzis.addDays(-7);
    for (int i = 0; i < 3; ++i)
        dodajLinie(dzien, QStringLiteral("OK"), QStringLiteral("G"), QStringLiteral("Lek %1").arg(i));
    dodajLinie(dzien, QStringLiteral("Anulowana"));
    dodajLinie(dzien.addDays(1), QStringLiteral("OK"));
    // The day to copy is given as dd-MM-yyyy, the format PowielDzien reads.
    okno.DataDoPowielenia = dzien.toString(QStringLiteral("dd-MM-yyyy"));
    EXPECT_EQ(WartoscRezultatu(zakladka->PowielDzien(pytanie)), ZakladkaERecept::WynikPowielenia::Powielono);
    EXPECT_EQ(pytania,
              QStringList{QStringLiteral("Czy chcesz powielić wszystkie recepty z dnia: [03-03-2027]?\r\n\r\n"
                                         "Liczba recept do powielenia [3]?")});
    // Every copy is dated today, with empty status and pin.
    EXPECT_EQ(
        liczba(QStringLiteral("select count(*) from erecepty3 where data = ? and status = '' and pin = ''"), {kDzis}),
        3);
    // Copies are made newest source first.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select nazwa from erecepty3 order by ider desc")).toString(),
              QStringLiteral("Lek 0"));

    // A day with no lines gives Brak instead of a copy.
    okno.DataDoPowielenia = QStringLiteral("01-01-2020");
    EXPECT_EQ(WartoscRezultatu(zakladka->PowielDzien(pytanie)), ZakladkaERecept::WynikPowielenia::Brak);
    EXPECT_EQ(ZakladkaERecept::kBrakDoPowielenia, QStringLiteral("Brak recept do powielenia!"));
}

TEST_F(ZakladkaEReceptTest, CopyOfAnyLineIsUnsentAndDatedToday)
{
    // The source is a cancelled line of kind S from two days back.
    const int id = dodajLinie(kDzis.addDays(-2),
                              QStringLiteral("Anulowana"),
                              QStringLiteral("S"),
                              QStringLiteral("Mleko"),
                              QStringLiteral("data_realizacji=20270301"));
    ASSERT_TRUE(Udany(zakladka->Powiel(id)));
    // The copy is the next row (id + 1). Its status and pin are cleared and its date set to today,
    // while the kind and content are kept unchanged.
    const Rezultat<std::optional<WierszERecepty>> wczytany = LinieEReceptWBazie::Wczytaj(*modul, id + 1);
    ASSERT_TRUE(wczytany && wczytany->has_value());
    const WierszERecepty &w = **wczytany;
    EXPECT_EQ(w.data, kDzis);
    EXPECT_TRUE(w.status.isEmpty());
    EXPECT_TRUE(w.pin.isEmpty());
    EXPECT_EQ(w.rodzaj, QStringLiteral("S"));
    EXPECT_EQ(w.tresc, QStringLiteral("data_realizacji=20270301"));
    // Copying an id that does not exist still reports success but adds no row, so the table holds
    // just the two rows.
    EXPECT_TRUE(Udany(zakladka->Powiel(9999)));
    EXPECT_EQ(liczba(QStringLiteral("select count(*) from erecepty3")), 2);
}

} // namespace
