/*
 * Google Test cases for WystawRecepte, the prescription window's logic, run against the test
 * database that BazaTestowa sets up. The fixture routes the WystawRecepte::Interakcja callbacks
 * into a message list and into fields the test sets, so each case scripts the user's answers and
 * then reads back every message shown. Most cases insert a profile and a patient through helper
 * methods, set IdProfilu and Pacjent.idp, and call WczytajProfilIPacjenta before reading captions,
 * labels, filters or grids. Derived fixtures add a fixed clock for the list grids and a local fake
 * eligibility server for the eWUS check. The last case renames each table in turn to show that
 * every read reports its failure instead of showing empty data.
 */
#include "issuing/WystawRecepte.h"
#include "support/RezultatTestu.h"

#include "common/Clock.h"
#include "common/Cp1250.h"
#include "data/Globals.h"
#include "data/KomunikatBazy.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "data/NumeryRecept.h"
#include "edocs/SerwerEwus.h"
#include "issuing/eWUS.h"
#include "registers/WystawcyLista.h"
#include "support/BazaTestowa.h"
#include "support/ZegarTestowy.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Fixture shared by most cases. One Konfiguracja and one WystawRecepte are built over the data
// module. The callbacks read wybor and hasloZgodne only when they are called, so a case can change
// these fields between loads.
class WystawRecepteTest : public BazaTestowa
{
protected:
    // The base SetUp runs first so the test database exists before any helper touches it.
    void SetUp() override
    {
        BazaTestowa::SetUp();
        ustawienia.Foldery.WersjaProgramu = QStringLiteral("5.3.3.0");
        // Messages are collected rather than shown, so a case can compare the exact ordered list
        // the user would see.
        interakcja.komunikat = [this](const QString &t) { komunikaty << t; };
        // The profile picker records the names it was offered and answers with wybor. An empty
        // listaProfili therefore proves the picker was never opened.
        interakcja.wybierzProfil = [this](const QStringList &nazwy) {
            listaProfili = nazwy;
            return wybor;
        };
        // The login callback ignores the profile it gets and answers hasloZgodne. A case uses it
        // to simulate a right or a wrong password.
        interakcja.zaloguj = [this](const _ReceptaWystawcaInfo &) { return hasloZgodne; };
    }
    // dodajProfil registers each profile in the global gWystawcyLista, so the list is emptied
    // here; otherwise its profiles would leak into the next test.
    void TearDown() override
    {
        gWystawcyLista.Wyczysc();
        BazaTestowa::TearDown();
    }

    // Creates a profile row, then overwrites the doctor's name, the settings text and the password
    // directly in D_SWIAD. It reloads the profile so the returned ids and the registered copy hold
    // the stored values. The defaults leave those columns as empty strings.
    int dodajProfil(const QString &nazwa, const QString &imie = QString(), const QString &nazwisko = QString(),
                    const QString &ustawienia = QString(), const QString &haslo = QString())
    {
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = nazwa;
        // The first load is given -1 and true and leaves p.ids naming the row that the update
        // below targets.
        EXPECT_TRUE(modul->WczytajProfil(p, -1, true));
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(q.wykonaj(QStringLiteral("update D_SWIAD set LekarzImie=?, LekarzaNaz=?, ereceptadane=?, "
                                             "PASS=? where ids=?"),
                              {imie, nazwisko, ustawienia, haslo, p.ids},
                              false));
        // Reloaded by id so the copy added to gWystawcyLista carries the name, settings and
        // password just written.
        EXPECT_TRUE(modul->WczytajProfil(p, p.ids, false));
        // Remote start looks profiles up by name in this global list, so a profile must be added
        // here to be found.
        gWystawcyLista.Dodaj(p);
        return p.ids;
    }

    // Inserts a patient with a fixed town and street. Label tests rely on "Długa" appearing.
    // Returns the new idp.
    int dodajPacjenta(const QString &imie, const QString &nazwisko, const QString &pesel)
    {
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(q.wykonaj(QStringLiteral("insert into D_PACJENT (imie, nazwisko, pesel, miejscowosc, ulica) "
                                             "values (?, ?, ?, 'Łódź', 'Długa')"),
                              {imie, nazwisko, pesel},
                              false));
        // The id of the row just inserted becomes the patient's idp.
        return int(q.ostatnieId());
    }

    // Used to prove that a load neither adds nor re-inserts a patient row.
    int liczbaPacjentow() { return jednaWartosc(QStringLiteral("select count(*) from D_PACJENT")).toInt(); }

    Konfiguracja ustawienia;
    // Members are built in declaration order, so ustawienia already exists when w is built over
    // it.
    WystawRecepte w{*DataModuleFak, ustawienia};
    WystawRecepte::Interakcja interakcja;
    QStringList komunikaty;
    QStringList listaProfili;
    // The index the profile picker returns. -1 is used in the cases where the user makes no
    // choice.
    int wybor = -1;
    // What the login callback answers. The remote-start cases set it to false to simulate a wrong
    // password.
    bool hasloZgodne = true;
};

// A fresh window uses -1 for "no patient" and "no profile", starts new drugs as "Rp", has not been
// activated, has no history loaded and counts no unsent documents.
TEST_F(WystawRecepteTest, InitialStateOfTheMembers)
{
    EXPECT_EQ(w.Pacjent.idp, -1);
    EXPECT_EQ(w.Profil.ids, -1);
    EXPECT_EQ(w.IdProfilu, -1);
    EXPECT_EQ(w.TypNowegoLeku, QStringLiteral("Rp"));
    EXPECT_FALSE(w.Aktywowano);
    EXPECT_FALSE(w.HistoriaReceptur.Wczytano);
    EXPECT_EQ(w.LiczbaNiewyslanych, 0);
}

// Each iteration adds another profile named P and loads it. The caption's %1 is filled with that
// profile's own id.
TEST_F(WystawRecepteTest, CaptionNamesProfileDoctorIdAndVersion)
{
    // A blank name or surname ("  ", " ") gives the same caption as an empty one: the bracketed
    // doctor's name is dropped entirely.
    struct Przypadek {
        QString imie, nazwisko, oczekiwany;
    } przypadki[] = {
        {QStringLiteral("Jan"), QStringLiteral("Nowak"), QStringLiteral("Profil: P [Jan Nowak] ID: %1 v. 5.3.3.0")},
        {QString(), QString(), QStringLiteral("Profil: P ID: %1 v. 5.3.3.0")},
        {QStringLiteral("  "), QStringLiteral(" "), QStringLiteral("Profil: P ID: %1 v. 5.3.3.0")},
    };
    // Each case uses a new profile, so the caption always comes from the freshest load, not from
    // an earlier case.
    for (const auto &p : przypadki) {
        w.IdProfilu = dodajProfil(QStringLiteral("P"), p.imie, p.nazwisko);
        w.WczytajProfilIPacjenta(interakcja);
        EXPECT_EQ(w.Tytul(), p.oczekiwany.arg(w.IdProfilu));
    }
    // None of these loads may produce a message.
    EXPECT_TRUE(komunikaty.isEmpty());
}

// An id with no stored profile yields one message, resets IdProfilu to -1, clears the loaded
// profile and also drops the patient loaded before.
TEST_F(WystawRecepteTest, MissingProfileDropsProfileAndPatient)
{
    w.IdProfilu = dodajProfil(QStringLiteral("Stary"), QStringLiteral("Jan"), QStringLiteral("Nowak"));
    w.Pacjent.idp = dodajPacjenta(QStringLiteral("Anna"), QStringLiteral("Kos"), QStringLiteral("80010112345"));
    w.WczytajProfilIPacjenta(interakcja);
    // Guards that the patient really was loaded, so the final check proves it was dropped by the
    // failed profile load.
    ASSERT_TRUE(w.JestPacjent());
    w.IdProfilu = 9999;
    w.WczytajProfilIPacjenta(interakcja);
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Brak profilu o tym ID")});
    EXPECT_FALSE(w.JestProfil());
    EXPECT_TRUE(w.Profil.PROFIL_NAZWA.isEmpty());
    EXPECT_EQ(w.IdProfilu, -1);
    EXPECT_FALSE(w.JestPacjent());
}

// The label is HTML. Stored names must come out escaped, while the label's own markup (the bold
// PESEL) stays.
TEST_F(WystawRecepteTest, PatientLabelEscapesStoredValues)
{
    w.IdProfilu = dodajProfil(QStringLiteral("P"));
    // Before any load Pacjent.idp is still -1, so the label shows the "no patient chosen" text.
    EXPECT_TRUE(w.EtykietaPacjenta().contains(QStringLiteral("Nie wybrano pacjenta!")));
    w.Pacjent.idp = dodajPacjenta(QStringLiteral("Zoś<ka>"), QStringLiteral("Ż&ak"), QStringLiteral("80010112345"));
    w.WczytajProfilIPacjenta(interakcja);
    const QString etykieta = w.EtykietaPacjenta();
    // Both "<" and ">" become entities and "&" becomes "&amp;", so a stored name cannot inject
    // markup.
    EXPECT_TRUE(etykieta.contains(QStringLiteral("Zoś&lt;ka&gt; Ż&amp;ak"))) << qPrintable(etykieta);
    EXPECT_TRUE(etykieta.contains(QStringLiteral("<b>80010112345</b>")));
    EXPECT_TRUE(etykieta.contains(QStringLiteral("Długa")));
    EXPECT_FALSE(etykieta.contains(QStringLiteral("<ka>")));
}

// Patient born 01-01-1944 with the clock at 2026-12-14: the birthday has passed, so the age is
// 2026 - 1944 = 82. The label then carries a red SENIOR mark.
TEST_F(WystawRecepteTest, PatientLabelKeepsTheSeniorMarkAsMarkup)
{
    {
        // The test clock exists only while the patient loads. The label read after its scope ends
        // must still show the age taken then.
        const TestSupport::ZegarTestowy zegar(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        w.IdProfilu = dodajProfil(QStringLiteral("P"));
        w.Pacjent.idp = dodajPacjenta(QStringLiteral("Anna"), QStringLiteral("Kos"), QStringLiteral("44010112345"));
        jednaWartosc(QStringLiteral("update D_PACJENT set data_ur='01-01-1944' where idp=?"), {w.Pacjent.idp});
        w.WczytajProfilIPacjenta(interakcja);
    }
    // The label is rendered through QTextDocument so the checks see what the user sees. No literal
    // angle bracket may survive, which means the SENIOR mark is real markup and not escaped text.
    QTextDocument dokument;
    dokument.setHtml(w.EtykietaPacjenta());
    const QString widoczny = dokument.toPlainText();
    EXPECT_FALSE(widoczny.contains(QLatin1Char('<'))) << qPrintable(widoczny);
    EXPECT_FALSE(widoczny.contains(QLatin1Char('>'))) << qPrintable(widoczny);
    EXPECT_TRUE(widoczny.contains(QStringLiteral("Anna Kos (82 lata) | SENIOR"))) << qPrintable(widoczny);
    EXPECT_TRUE(w.EtykietaPacjenta().contains(QStringLiteral("<FONT color=\"#FF0000\">SENIOR</FONT>")));
}

// A patient deleted from the database between loads is dropped on the next load and not written
// back: the row count stays 0.
TEST_F(WystawRecepteTest, PatientDeletedMeanwhileIsDroppedNotStoredAgain)
{
    w.IdProfilu = dodajProfil(QStringLiteral("P"));
    w.Pacjent.idp = dodajPacjenta(QStringLiteral("Anna"), QStringLiteral("Kos"), QStringLiteral("80010112345"));
    w.WczytajProfilIPacjenta(interakcja);
    ASSERT_EQ(w.Pacjent.pesel, QStringLiteral("80010112345"));
    jednaWartosc(QStringLiteral("delete from D_PACJENT"));
    w.WczytajProfilIPacjenta(interakcja);
    EXPECT_FALSE(w.JestPacjent());
    EXPECT_EQ(liczbaPacjentow(), 0);
    EXPECT_TRUE(w.EtykietaPacjenta().contains(QStringLiteral("Nie wybrano pacjenta!")));
}

// WybierzPacjenta loads the chosen idp in place of the current patient, and the label follows it
// at once.
TEST_F(WystawRecepteTest, PickedPatientReplacesTheCurrentOne)
{
    w.IdProfilu = dodajProfil(QStringLiteral("P"));
    w.Pacjent.idp = dodajPacjenta(QStringLiteral("Anna"), QStringLiteral("Kos"), QStringLiteral("80010112345"));
    w.WczytajProfilIPacjenta(interakcja);
    const int nowy = dodajPacjenta(QStringLiteral("Jan"), QStringLiteral("Lis"), QStringLiteral("75020254321"));
    EXPECT_TRUE(w.WybierzPacjenta(nowy));
    EXPECT_EQ(w.Pacjent.idp, nowy);
    EXPECT_TRUE(w.EtykietaPacjenta().contains(QStringLiteral("75020254321")));
}

// With every connection closed, PacjentDoEdycji must fail rather than open an editor with empty
// data.
TEST_F(WystawRecepteTest, FailingPatientQueryRefusesTheEditor)
{
    // The idp is set without a load, so the query is attempted only inside PacjentDoEdycji.
    w.Pacjent.idp = 1;
    modul->RozlaczWszystko();
    const Rezultat<> odczyt = w.PacjentDoEdycji();
    EXPECT_FALSE(odczyt);
    // The fixed text, then the database's message with its reason.
    const QString poczatek = KomunikatZPowodem(QStringLiteral("Nie można połączyć się z bazą danych"), QString());
    EXPECT_TRUE(odczyt.blad().startsWith(poczatek)) << qPrintable(odczyt.blad());
    // Longer than the fixed part alone, so the database's own reason was appended.
    EXPECT_GT(odczyt.blad().size(), poczatek.size());
}

// The per-profile date filter comes from ustawienia.ReceptyFiltr.Profil. Traced cases: stored 0
// and 2 are kept, while 5, -1 and no entry all give 1.
TEST_F(WystawRecepteTest, DateFilterOfTheProfileFromTheSettings)
{
    w.IdProfilu = dodajProfil(QStringLiteral("P"));
    w.WczytajProfilIPacjenta(interakcja);
    struct Przypadek {
        std::optional<int> zapisany; // none: the settings hold no filter of the profile
        int filtr;
    } przypadki[] = {{0, 0}, {2, 2}, {5, 1}, {-1, 1}, {std::nullopt, 1}};
    for (const auto &p : przypadki) {
        // The filter map is rebuilt each case. The entry for id 99999 shows that another profile's
        // value is never used.
        ustawienia.ReceptyFiltr.Profil.clear();
        ustawienia.ReceptyFiltr.Profil.insert(99999, 0);
        if (p.zapisany)
            ustawienia.ReceptyFiltr.Profil.insert(w.Profil.ids, *p.zapisany);
        EXPECT_EQ(w.FiltrDaty(), p.filtr) << p.zapisany.value_or(-99);
    }
}

// "pokazErecepty=Tak" in the profile's settings text makes the e-prescription tab the start tab,
// and "Nie" the paper one. All three tabs stay visible in both cases.
TEST_F(WystawRecepteTest, StartTabFollowsTheProfileSetting)
{
    for (const bool pokaz : {true, false}) {
        w.IdProfilu =
            dodajProfil(QStringLiteral("P"),
                        QString(),
                        QString(),
                        pokaz ? QStringLiteral("pokazErecepty=Tak\r\n") : QStringLiteral("pokazErecepty=Nie\r\n"));
        w.WczytajProfilIPacjenta(interakcja);
        // Aktywowano is reset so that PierwszaAktywacja counts as a first activation again for the
        // new profile.
        w.Aktywowano = false;
        ASSERT_TRUE(w.PierwszaAktywacja());
        EXPECT_EQ(w.ZakladkaStartowa(), pokaz ? WystawRecepte::ZakladkaERecepty : WystawRecepte::ZakladkaPapierowe);
        for (int z = 0; z < 3; ++z) {
            EXPECT_TRUE(w.ZakladkaWidoczna(static_cast<WystawRecepte::Zakladka>(z)));
        }
    }
}

// PierwszaAktywacja returns true only once until Aktywowano is cleared. On that first run it
// empties HistoriaReceptur and marks it not loaded, so the history is read afresh.
TEST_F(WystawRecepteTest, FirstActivationRunsOncePerOpeningAndClearsTheHistory)
{
    w.HistoriaReceptur.Add(QStringLiteral("a"), QStringLiteral("b"));
    w.HistoriaReceptur.Wczytano = true;
    EXPECT_TRUE(w.PierwszaAktywacja());
    EXPECT_EQ(w.HistoriaReceptur.Count(), 0);
    EXPECT_FALSE(w.HistoriaReceptur.Wczytano);
    EXPECT_FALSE(w.PierwszaAktywacja());
    w.Aktywowano = false;
    EXPECT_TRUE(w.PierwszaAktywacja());
}

// Remote start picks the profile named in ProfilZdalny. Traced: an exact name loads it without the
// picker; a name in another case opens the picker, where index 0 chose profile a; an empty name
// opens the picker and -1 leaves no profile. The password-protected profile loads only when the
// login callback agrees; otherwise one "Błędne hasło!" message and no profile.
TEST_F(WystawRecepteTest, RemoteStartChoosesItsProfile)
{
    const int a = dodajProfil(QStringLiteral("Gabinet"));
    const int b = dodajProfil(QStringLiteral("Poradnia"), QString(), QString(), QString(), QStringLiteral("x"));
    w.TrybZdalny = true;
    struct Przypadek {
        QString profil;
        int wybor;
        bool haslo;
        int id;
        bool lista;
        QStringList komunikaty;
    } przypadki[] = {
        {QStringLiteral("Gabinet"), -1, true, a, false, {}},
        {QStringLiteral("gabinet"), 0, true, a, true, {}},
        {QString(), -1, true, -1, true, {}},
        {QStringLiteral("Poradnia"), -1, true, b, false, {}},
        {QStringLiteral("Poradnia"), -1, false, -1, false, {QStringLiteral("Błędne hasło!")}},
    };
    // State from the previous case is cleared, so each row of the table checks only its own picker
    // use and messages.
    for (const auto &p : przypadki) {
        w.ProfilZdalny = p.profil;
        wybor = p.wybor;
        hasloZgodne = p.haslo;
        listaProfili.clear();
        komunikaty.clear();
        w.WczytajProfilIPacjenta(interakcja);
        EXPECT_EQ(w.IdProfilu, p.id) << qPrintable(p.profil);
        EXPECT_EQ(w.Profil.ids, p.id);
        EXPECT_EQ(!listaProfili.isEmpty(), p.lista);
        EXPECT_EQ(komunikaty, p.komunikaty);
    }
}

// In ShowPL mode the profile and patient come as id strings. Traced: a non-numeric or unknown
// patient id leaves no patient and no message. An unknown profile id gives one message, yet the
// patient is still loaded.
TEST_F(WystawRecepteTest, ShowPlStartTakesProfileAndPatientIds)
{
    const int profil = dodajProfil(QStringLiteral("Gabinet"));
    const int pacjent = dodajPacjenta(QStringLiteral("Anna"), QStringLiteral("Kos"), QStringLiteral("80010112345"));
    w.TrybZdalny = true;
    w.TrybShowPL = true;
    struct Przypadek {
        QString idProfilu, idPacjenta;
        int profil, pacjent;
        QStringList komunikaty;
    } przypadki[] = {
        {QString::number(profil), QString::number(pacjent), profil, pacjent, {}},
        {QString::number(profil), QStringLiteral("x"), profil, -1, {}},
        {QString::number(profil), QStringLiteral("777"), profil, -1, {}},
        {QStringLiteral("55"),
         QString::number(pacjent),
         -1,
         pacjent,
         {QStringLiteral("W programie Kardelo nie zdefiniowano profilu o ID: 55")}},
    };
    for (const auto &p : przypadki) {
        w.IdProfiluShowPL = p.idProfilu;
        SCOPED_TRACE(qPrintable(p.idPacjenta));
        w.IdPacjentaShowPL = p.idPacjenta;
        komunikaty.clear();
        w.WczytajProfilIPacjenta(interakcja);
        EXPECT_EQ(w.Profil.ids, p.profil);
        EXPECT_EQ(w.Pacjent.idp, p.pacjent);
        EXPECT_EQ(komunikaty, p.komunikaty);
    }
    // None of the cases inserts a patient, even for an unknown id.
    EXPECT_EQ(liczbaPacjentow(), 1);
}

// The remote payload is base64 of "KEY=value" lines joined by CRLF, matched to the stored patient
// by PESEL. Matching data gives no message, and empty values never overwrite stored ones. A
// changed surname is stored and announced once.
TEST_F(WystawRecepteTest, RemoteStartTellsWhenTheCallersRecordChangedStoredData)
{
    dodajProfil(QStringLiteral("Gabinet"));
    const int idp = dodajPacjenta(QStringLiteral("Anna"), QStringLiteral("Żółkiewska"), QStringLiteral("80010112345"));
    const QString aktualizacja = QStringLiteral("Dokonano aktualizacji danych pacjenta.");
    // The cases run in order on the same row, so each case's expected message depends on the
    // surname the previous case left stored.
    struct Przypadek {
        const char *opis;
        QString linie;
        QStringList komunikaty;
        QString nazwisko;
        bool utf8 = false; // sent in UTF-8 instead of cp1250
    } przypadki[] = {
        {"the same data", "PESEL=80010112345\r\nIMIE=Anna\r\nNAZ=Żółkiewska\r\nMSC=Łódź\r\nUL=Długa", {}, "Żółkiewska"},
        {"empty values never replace stored ones", "PESEL=80010112345\r\nNAZ=\r\nUL=", {}, "Żółkiewska"},
        {"another surname",
         "PESEL=80010112345\r\nIMIE=Anna\r\nNAZ=Żółkiewska-Nowak",
         {aktualizacja},
         "Żółkiewska-Nowak"},
        {"a payload in UTF-8",
         "PESEL=80010112345\r\nNAZ=Żak",
         {aktualizacja},
         Cp1250::decode("\xC5\xBB"
                        "ak"),
         true},
    };
    w.TrybZdalny = true;
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // cp1250 is the encoding the payload is normally read in; the UTF-8 case checks what
        // happens when it is not.
        const QByteArray dane = p.utf8 ? p.linie.toUtf8() : Cp1250::encode(p.linie);
        // UstawStartZdalny parses ArgumentyZdalne, so the arguments must be set and parsed before
        // the load that uses them.
        w.ArgumentyZdalne = {QStringLiteral("remote"), QString::fromLatin1(dane.toBase64())};
        w.UstawStartZdalny();
        komunikaty.clear();
        w.WczytajProfilIPacjenta(interakcja);
        EXPECT_EQ(w.Pacjent.idp, idp);
        EXPECT_EQ(komunikaty, p.komunikaty);
        EXPECT_EQ(jednaWartosc(QStringLiteral("select nazwisko from D_PACJENT where idp=?"), {idp}).toString(),
                  p.nazwisko);
    }
    // Every case matched the one stored patient by PESEL, so none added a row.
    EXPECT_EQ(liczbaPacjentow(), 1);
}

// The calling program's record that could not be stored is never shown as the patient: a known one
// is shown as the database holds them, an unknown one not at all.
TEST_F(WystawRecepteTest, RemoteStartTellsWhenThePatientCannotBeStored)
{
    // A trigger that aborts every update or every insert on D_PACJENT makes the remote record
    // impossible to store. The database's own abort text appears in the message's reason.
    dodajProfil(QStringLiteral("Gabinet"));
    const int idp = dodajPacjenta(QStringLiteral("Anna"), QStringLiteral("Kos"), QStringLiteral("80010112345"));
    struct Przypadek {
        const char *opis;
        const char *zdarzenie;
        QString linie;
        int pacjent;      // the idp shown, -1: none
        QString nazwisko; // the surname shown
    } przypadki[] = {
        {"a changed surname not updated", "update", "PESEL=80010112345\r\nNAZ=Kos-Nowak", idp, "Kos"},
        {"a new patient not added", "insert", "PESEL=90020212345\r\nNAZ=Nowy", -1, QString()},
    };
    w.TrybZdalny = true;
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // The trigger is created per case, for "update" or "insert", and dropped at the end of the
        // case so the next case can create it again under the same name.
        ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("create trigger blokada before %1 on D_PACJENT "
                                                     "begin select raise(abort, 'zablokowane'); end")
                                          .arg(QLatin1String(p.zdarzenie)),
                                      false));
        w.ArgumentyZdalne = {QStringLiteral("remote"), QString::fromLatin1(Cp1250::encode(p.linie).toBase64())};
        w.UstawStartZdalny();
        komunikaty.clear();
        w.WczytajProfilIPacjenta(interakcja);
        EXPECT_EQ(
            komunikaty,
            QStringList{KomunikatZPowodem(QStringLiteral("Nie można zapisać danych pacjenta w bazie danych."),
                                          QStringLiteral("zapis narusza więzy spójności bazy danych (zablokowane)"))});
        // A known patient keeps the stored surname; an unknown one is not shown at all (idp -1,
        // empty surname).
        EXPECT_EQ(w.Pacjent.idp, p.pacjent);
        EXPECT_EQ(w.Pacjent.nazwisko, p.nazwisko);
        // Neither unsaved surname may reach the label, even in part.
        for (const char *niezapisane : {"Nowak", "Nowy"})
            EXPECT_FALSE(w.EtykietaPacjenta().contains(QLatin1String(niezapisane))) << niezapisane;
        ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("drop trigger blokada"), false));
    }
    // After both cases the stored patient is unchanged and no row was added.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select nazwisko from D_PACJENT")).toString(), QStringLiteral("Kos"));
    EXPECT_EQ(liczbaPacjentow(), 1);
}

// With no profile stored at all, remote start explains how to create one and leaves no profile
// loaded.
TEST_F(WystawRecepteTest, RemoteStartWithoutProfilesSaysSo)
{
    w.TrybZdalny = true;
    w.WczytajProfilIPacjenta(interakcja);
    EXPECT_EQ(komunikaty,
              QStringList{QStringLiteral(
                  "W programie Kardelo nie zdefiniowano profili.\n\nUruchom program Kardelo i utwórz profil.")});
    EXPECT_FALSE(w.JestProfil());
}

// The lists of the window for one profile and patient, on a fixed clock early in January so
// that "days ago" crosses a year.
class ListyWystawRecepteTest : public WystawRecepteTest
{
protected:
    // The clock is installed before the profile and patient load, so everything read afterwards
    // uses 2027-01-05 10:00.
    void SetUp() override
    {
        WystawRecepteTest::SetUp();
        Clock::setInstance(&zegar);
        w.IdProfilu = dodajProfil(QStringLiteral("P"));
        w.Pacjent.idp = dodajPacjenta(QStringLiteral("Anna"), QStringLiteral("Kos"), QStringLiteral("80010112345"));
        w.WczytajProfilIPacjenta(interakcja);
        // A zero setting turns the free-numbers warning off; PoolWarningAtAndBelowTheThreshold
        // sets its own value per case.
        ustawienia.Ustawienia.KomunikatWolneRecepty = 0;
    }
    // The clock is uninstalled before the base teardown, because zegar is a member that is
    // destroyed with the fixture.
    void TearDown() override
    {
        Clock::setInstance(nullptr);
        WystawRecepteTest::TearDown();
    }

    // Inserts an e-prescription for the loaded patient and profile dated dniTemu days before
    // dzisiaj. It has a fixed six-digit pin, package key "klucz-1", type Rp and kind G. An empty
    // status means the row has not been sent. Returns the new id.
    int dodajERecepte(int dniTemu, const QString &status = QString(), const QString &tresc = QString(),
                      const QString &nazwa = QStringLiteral("Lek"))
    {
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(q.wykonaj(QStringLiteral("insert into erecepty3 (id_pacjent, id_profil, data, status, pin, "
                                             "kluczPakiet, typ, rodzaj, tresc, nazwa) values (?, ?, ?, ?, "
                                             "'123456', 'klucz-1', 'Rp', 'G', ?, ?)"),
                              {w.Pacjent.idp, w.Profil.ids, dzisiaj.addDays(-dniTemu), status, tresc, nazwa},
                              false));
        return int(q.ostatnieId());
    }
    // Inserts a referral dniTemu days old. A non-empty status also stamps today as the
    // cancellation date, so only cancelled referrals show one. Returns the new id.
    int dodajSkierowanie(int dniTemu, const QString &tresc, const QString &status = QString())
    {
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(q.wykonaj(QStringLiteral("insert into eskierowania (id_pacjent, id_profil, data, "
                                             "data_anulowania, status, pin, klucz, tresc, nfz) values (?, ?, ?, ?, "
                                             "?, '9876543', 'klucz-s', ?, 'Tak')"),
                              {w.Pacjent.idp,
                               w.Profil.ids,
                               dzisiaj.addDays(-dniTemu),
                               status.isEmpty() ? QVariant() : QVariant(dzisiaj),
                               status,
                               tresc},
                              false));
        return int(q.ostatnieId());
    }
    // Saves a paper prescription whose number is "0" followed by the type, for example "0Rp". Its
    // id is taken as the highest idr in D_RECEPTA, i.e. the row just saved, and it is optionally
    // marked printed.
    int dodajRecepte(const QString &typ, bool wydrukowana, bool cykliczna, const QStringList &leki)
    {
        _ReceptaInfo r;
        r.typRecepty = typ;
        r.numer = QStringLiteral("0%1").arg(typ);
        r.cykliczna = cykliczna;
        for (const QString &nazwa : leki) {
            _LekInfo lek;
            lek.nazwa = nazwa;
            r.DodajLek(lek);
        }
        EXPECT_TRUE(modul->ZapiszRecepte(w.Pacjent.idp, r));
        const int idr = jednaWartosc(QStringLiteral("select max(idr) from D_RECEPTA")).toInt();
        if (wydrukowana) {
            EXPECT_TRUE(modul->OznaczReceptyWydrukowane(w.Pacjent.idp, {idr}));
        }
        return idr;
    }
    // The display text of column k for each row, top to bottom.
    QStringList kolumna(const QAbstractItemModel &model, int k) const
    {
        QStringList teksty;
        for (int r = 0; r < model.rowCount(); ++r) {
            teksty << model.index(r, k).data().toString();
        }
        return teksty;
    }
    // A number with its check digit: the serial is zero-padded to 12 digits between the fixed
    // parts. For example, serial 20 gives "01123456" + "000000000020" + "80" before the check
    // digit is added.
    static QString numer(qint64 seryjny)
    {
        return NumerZCyfraKontrolna(QStringLiteral("01123456%1").arg(seryjny, 12, 10, QLatin1Char('0'))
                                    + QStringLiteral("80"));
    }
    // A pool spanning the numbers of serials pierwszy to ostatni. wydany is the last number
    // already issued; an empty string means none.
    static _PulaNumerow pula(int idpuli, qint64 pierwszy, qint64 ostatni, const QString &wydany)
    {
        _PulaNumerow p(numer(pierwszy), numer(ostatni), wydany, QString());
        p.idpuli = idpuli;
        return p;
    }

    // Early January, so lists reaching 10 or 400 days back cross into the previous year. dzisiaj
    // is declared before zegar, so the clock is built from an initialised date.
    const QDate dzisiaj{2027, 1, 5};
    FixedClock zegar{QDateTime(dzisiaj, QTime(10, 0))};
};

// Each case refreshes the e-prescription grid with one date filter. Rows on the same day as the
// row above show "-" in place of the repeated date. Traced: with the last-visit filter, rows 0, 0,
// 3, 3 and 7 days old show four rows and stop before 7; rows 3 and 7 days old show only 3. Today's
// filter on a 3-day-old row shows none.
TEST_F(ListyWystawRecepteTest, DateFilterStopsTheWalkAndCountsOnlyShownUnsentLines)
{
    const QString d = QStringLiteral("%1<br>%2");
    auto data = [&](int dniTemu) { return dzisiaj.addDays(-dniTemu).toString(QStringLiteral("dd-MM-yyyy")); };
    struct Przypadek {
        QList<int> dniTemu;
        int filtr;
        QStringList kolumnaDaty;
    } przypadki[] = {
        {{0, 0, 3, 3, 7},
         WystawRecepte::FiltrOstatniaWizyta,
         {d.arg(data(0), QStringLiteral("dzisiaj")),
          d.arg(QStringLiteral("-"), QStringLiteral("dzisiaj")),
          d.arg(data(3), QStringLiteral("3 dni temu")),
          d.arg(QStringLiteral("-"), QStringLiteral("3 dni temu"))}},
        {{3, 7}, WystawRecepte::FiltrOstatniaWizyta, {d.arg(data(3), QStringLiteral("3 dni temu"))}},
        {{3}, WystawRecepte::FiltrDzisiaj, {}},
        {{1, 10},
         WystawRecepte::FiltrWszystkie,
         {d.arg(data(1), QStringLiteral("wczoraj")), d.arg(data(10), QStringLiteral("10 dni temu"))}},
    };
    // The tester checks the model's consistency at every reset, and any breach aborts the test.
    QAbstractItemModelTester tester(&w.ModelERecept, QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (const auto &p : przypadki) {
        jednaWartosc(QStringLiteral("delete from erecepty3"));
        for (int dni : p.dniTemu) {
            // Every row is unsent, so the unsent count must equal the number of rows the filter
            // shows; rows the filter hides are not counted.
            dodajERecepte(dni); // all unsent
        }
        // The first argument is an id to locate. -1 matches no row, so -1 comes back.
        EXPECT_EQ(WartoscRezultatu(w.OdswiezERecepty(-1, p.filtr)), -1);
        EXPECT_EQ(kolumna(w.ModelERecept, EReceptyModel::KolumnaData), p.kolumnaDaty);
        EXPECT_EQ(w.LiczbaNiewyslanych, p.kolumnaDaty.size());
    }
    // Ten days before 2027-01-05 is 26-12-2026, confirming the walk crossed the year.
    EXPECT_EQ(data(10), QStringLiteral("26-12-2026"));
}

// Four rows show newest first: pusta, ib, nfz, sto. The refresh returns 2 because the id passed,
// nfz, lands on row 2.
TEST_F(ListyWystawRecepteTest, EPrescriptionCellsComeFromTheRowAndItsDrugLine)
{
    // A row with its drug line: two packs, a 10 mg dose, full payment and a name needing escaping.
    const int sto = dodajERecepte(0,
                                  QStringLiteral("OK"),
                                  QStringLiteral("lek_liczba=2\r\nlek_dawka=10 mg\r\nlek_odplatnosc=100%\r\n"),
                                  QStringLiteral("Apap <forte> & co"));
    const int nfz = dodajERecepte(0,
                                  QString(),
                                  QStringLiteral("lek_odplatnosc=50%\r\nlek_refundacja_powod=NFZ\r\n"
                                                 "lek_refundacja_uprawnienia=X\r\n"));
    const int ib = dodajERecepte(
        0, QString(), QStringLiteral("lek_odplatnosc=B\r\nlek_refundacja_uprawnienia=IB\r\nlek_refundacja_powod=NFZ"));
    const int pusta = dodajERecepte(0, QStringLiteral("Anulowana"));

    QAbstractItemModelTester tester(&w.ModelERecept, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(WartoscRezultatu(w.OdswiezERecepty(nfz, WystawRecepte::FiltrWszystkie)), 2);
    const EReceptyModel &m = w.ModelERecept;
    ASSERT_EQ(m.rowCount(), 4);
    // The name is bold and escaped; only sto has a dose, appended after a line break.
    EXPECT_EQ(kolumna(m, EReceptyModel::KolumnaNazwa),
              (QStringList{QStringLiteral("<b>Lek</b>"),
                           QStringLiteral("<b>Lek</b>"),
                           QStringLiteral("<b>Lek</b>"),
                           QStringLiteral("<b>Apap &lt;forte&gt; &amp; co</b> <br>10 mg")}));
    // Refund cells from the drug line: no line gives "<br>"; "B" with entitlement IB gives
    // "B<br>IB"; 50% with entitlement X and payer NFZ gives "50%<br>NFZ"; sto's 100% shows "-".
    EXPECT_EQ(
        kolumna(m, EReceptyModel::KolumnaRefundacja),
        (QStringList{
            QStringLiteral("<br>"), QStringLiteral("B<br>IB"), QStringLiteral("50%<br>NFZ"), QStringLiteral("-")}));
    EXPECT_EQ(kolumna(m, EReceptyModel::KolumnaOpakowania),
              (QStringList{QString(), QString(), QString(), QStringLiteral("2")}));
    EXPECT_EQ(kolumna(m, EReceptyModel::KolumnaStatus),
              (QStringList{QStringLiteral("Anulowana"), QString(), QString(), QStringLiteral("OK")}));
    // Only ib and nfz have empty statuses, so two are unsent.
    EXPECT_EQ(w.LiczbaNiewyslanych, 2);
    const QString data = dzisiaj.toString(QStringLiteral("dd-MM-yyyy"));
    for (int r = 0; r < m.rowCount(); ++r) {
        EXPECT_EQ(m.index(r, EReceptyModel::KolumnaTyp).data().toString(), QStringLiteral("Rp"));
        EXPECT_EQ(m.index(r, EReceptyModel::KolumnaRodzaj).data().toString(), QStringLiteral("G"));
        // The stored pin "123456" is shown as its first four digits.
        EXPECT_EQ(m.index(r, EReceptyModel::KolumnaPin).data().toString(), QStringLiteral("1234"));
        EXPECT_EQ(m.index(r, EReceptyModel::KolumnaDataUkryta).data().toString(), data);
        EXPECT_EQ(m.index(r, EReceptyModel::KolumnaKluczPakietu).data().toString(), QStringLiteral("klucz-1"));
    }
    EXPECT_EQ(kolumna(m, EReceptyModel::KolumnaData).first(), data + QStringLiteral("<br>dzisiaj"));
    QList<int> idery;
    for (int r = 0; r < m.rowCount(); ++r) {
        idery << m.index(r, 0).data(EReceptyModel::RolaId).toInt();
    }
    // RolaId on column 0 carries each row's database id, in display order.
    EXPECT_EQ(idery, (QList<int>{pusta, ib, nfz, sto}));
    EXPECT_EQ(m.headerData(EReceptyModel::KolumnaRefundacja, Qt::Horizontal).toString(), QStringLiteral("Refund."));
}

// Both grids are first filled, then the database is closed. Each refresh must then fail with the
// database error prefix and leave its model empty and the unsent count at zero, not show the old
// rows.
TEST_F(ListyWystawRecepteTest, FailingQueryLeavesTheGridsEmpty)
{
    dodajERecepte(0);
    dodajSkierowanie(0, QStringLiteral("Title=T"));
    ASSERT_EQ(WartoscRezultatu(w.OdswiezERecepty(-1, WystawRecepte::FiltrWszystkie)), -1);
    ASSERT_EQ(WartoscRezultatu(w.OdswiezSkierowania(-1)), -1);
    ASSERT_EQ(w.ModelERecept.rowCount(), 1);
    modul->ADOBaza.zamknij();
    const Rezultat<int> recepty = w.OdswiezERecepty(-1, WystawRecepte::FiltrWszystkie);
    const Rezultat<int> skierowania = w.OdswiezSkierowania(-1);
    EXPECT_FALSE(recepty);
    EXPECT_FALSE(skierowania);
    EXPECT_TRUE(recepty.blad().startsWith(KomunikatBleduBazy()));
    EXPECT_TRUE(skierowania.blad().startsWith(KomunikatBleduBazy()));
    EXPECT_EQ(w.ModelERecept.rowCount(), 0);
    EXPECT_EQ(w.ModelSkierowan.rowCount(), 0);
    EXPECT_EQ(w.LiczbaNiewyslanych, 0);
}

// An unsent row whose last send may have been taken shows so in its status cell, in dark orange over the whole
// row, while column 0 still gives its stored status (empty: unsent) and the mark; it counts as unsent.
TEST_F(ListyWystawRecepteTest, RowsWhoseSendMayHaveBeenTakenShowSoInBothGrids)
{
    // Storing this marker in place of the package key (e-prescriptions) or the key (referrals)
    // marks a row whose last send may have been taken.
    const QString znacznik = NiepewneWysylkiWBazie::kZnacznik;
    const int zwykla = dodajERecepte(0);
    const int niepewna = dodajERecepte(0);
    jednaWartosc(QStringLiteral("update erecepty3 set kluczPakiet = ? where ider = ?"), {znacznik, niepewna});
    const int zwykle = dodajSkierowanie(0, QStringLiteral("Title=A"));
    const int niepewne = dodajSkierowanie(0, QStringLiteral("Title=B"));
    jednaWartosc(QStringLiteral("update eskierowania set klucz = ? where ider = ?"), {znacznik, niepewne});
    QAbstractItemModelTester recepty(&w.ModelERecept, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester skierowania(&w.ModelSkierowan, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(WartoscRezultatu(w.OdswiezERecepty(-1, WystawRecepte::FiltrWszystkie)), -1);
    ASSERT_EQ(WartoscRezultatu(w.OdswiezSkierowania(-1)), -1);
    // The marked row still counts as unsent.
    EXPECT_EQ(w.LiczbaNiewyslanych, 2);

    // Dark orange applies to every column of a marked row; unmarked rows use the palette's window
    // text colour.
    const QColor pomaranczowy(204, 102, 0);
    const QColor tekst = QGuiApplication::palette().color(QPalette::WindowText);
    const struct {
        const char *opis;
        const QAbstractItemModel &model;
        int kolumnaStatusu;
        int zwykly, niepewny;
    } siatki[] = {
        {"e-prescriptions", w.ModelERecept, EReceptyModel::KolumnaStatus, zwykla, niepewna},
        {"referrals", w.ModelSkierowan, SkierowaniaModel::KolumnaStatus, zwykle, niepewne},
    };
    for (const auto &s : siatki) {
        SCOPED_TRACE(s.opis);
        ASSERT_EQ(s.model.rowCount(), 2);
        for (int r = 0; r < 2; ++r) {
            const QModelIndex pierwsza = s.model.index(r, 0);
            // The row being checked is told apart by its id, so the test does not depend on the
            // order of the two rows.
            const bool niepewny = pierwsza.data(SiatkaEDokumentowModel::RolaId).toInt() == s.niepewny;
            EXPECT_EQ(s.model.index(r, s.kolumnaStatusu).data().toString(),
                      niepewny ? QStringLiteral("Wysyłka niepewna") : QString());
            // Column 0's status role keeps the stored, empty status even for the marked row; only
            // the status column's text changes.
            EXPECT_EQ(pierwsza.data(SiatkaEDokumentowModel::RolaStatusu).toString(), QString());
            EXPECT_EQ(pierwsza.data(SiatkaEDokumentowModel::RolaNiepewny).toBool(), niepewny);
            for (int k = 0; k < s.model.columnCount(); ++k) {
                EXPECT_EQ(s.model.index(r, k).data(Qt::ForegroundRole).value<QColor>(), niepewny ? pomaranczowy : tekst)
                    << r << "," << k;
            }
        }
    }
}

// Newest first: the 1-day-old cancelled referral, then the 400-day-old one. Passing stare returns
// its row, 1. The name cell escapes the Title and bolds the Code on a second line, whatever order
// the two keys are stored in.
TEST_F(ListyWystawRecepteTest, ReferralGridNewestFirstWithTitleCodeAndHiddenCells)
{
    const int stare = dodajSkierowanie(400, QStringLiteral("Title=Poradnia <K>\r\nCode=1234 Kardiologia"));
    const int nowe = dodajSkierowanie(1, QStringLiteral("Code=4100\r\nTitle=Szpital"), QStringLiteral("Anulowane"));
    QAbstractItemModelTester tester(&w.ModelSkierowan, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(WartoscRezultatu(w.OdswiezSkierowania(stare)), 1);
    const SkierowaniaModel &m = w.ModelSkierowan;
    const QString data = dzisiaj.toString(QStringLiteral("dd-MM-yyyy"));
    const QString wczoraj = dzisiaj.addDays(-1).toString(QStringLiteral("dd-MM-yyyy"));
    EXPECT_EQ(kolumna(m, SkierowaniaModel::KolumnaData),
              (QStringList{wczoraj + QStringLiteral("<br>wczoraj"),
                           dzisiaj.addDays(-400).toString(QStringLiteral("dd-MM-yyyy"))
                               + QStringLiteral("<br>400 dni temu")}));
    EXPECT_EQ(kolumna(m, SkierowaniaModel::KolumnaNazwa),
              (QStringList{QStringLiteral("Szpital<br><b>4100</b>"),
                           QStringLiteral("Poradnia &lt;K&gt;<br><b>1234 Kardiologia</b>")}));
    // Both referrals were stored with nfz 'Tak', which this column shows as is.
    EXPECT_EQ(kolumna(m, SkierowaniaModel::KolumnaRefundacja),
              (QStringList{QStringLiteral("Tak"), QStringLiteral("Tak")}));
    EXPECT_EQ(kolumna(m, SkierowaniaModel::KolumnaStatus), (QStringList{QStringLiteral("Anulowane"), QString()}));
    // The seven-digit pin is cut to its first four digits.
    EXPECT_EQ(kolumna(m, SkierowaniaModel::KolumnaPin), (QStringList{QStringLiteral("9876"), QStringLiteral("9876")}));
    EXPECT_EQ(kolumna(m, SkierowaniaModel::KolumnaDataUkryta),
              (QStringList{wczoraj, dzisiaj.addDays(-400).toString(QStringLiteral("dd-MM-yyyy"))}));
    EXPECT_EQ(kolumna(m, SkierowaniaModel::KolumnaKlucz),
              (QStringList{QStringLiteral("klucz-s"), QStringLiteral("klucz-s")}));
    // Only the cancelled referral has a cancellation date, set to today by dodajSkierowanie.
    EXPECT_EQ(kolumna(m, SkierowaniaModel::KolumnaDataAnulowania), (QStringList{data, QString()}));
    EXPECT_EQ(m.index(0, 0).data(SkierowaniaModel::RolaId).toInt(), nowe);
    EXPECT_EQ(m.index(1, 0).data(SkierowaniaModel::RolaId).toInt(), stare);
    // The scratch list holds the last record read.
    EXPECT_EQ(w.BuforSkierowania,
              (QStringList{QStringLiteral("Title=Poradnia <K>"), QStringLiteral("Code=1234 Kardiologia")}));
}

// Day counts from the fixed 2027-01-05. Three years back is 2024-01-05: 366 days through leap
// 2024, plus 365 and 365, giving 1096.
TEST_F(ListyWystawRecepteTest, RelativeDayAndEntitlementCode)
{
    EXPECT_EQ(WystawRecepte::DzienWzgledny(dzisiaj), QStringLiteral("dzisiaj"));
    EXPECT_EQ(WystawRecepte::DzienWzgledny(dzisiaj.addDays(-1)), QStringLiteral("wczoraj"));
    EXPECT_EQ(WystawRecepte::DzienWzgledny(dzisiaj.addDays(-2)), QStringLiteral("2 dni temu"));
    EXPECT_EQ(WystawRecepte::DzienWzgledny(dzisiaj.addYears(-3)), QStringLiteral("1096 dni temu"));
    // Traced codes: entitlement IB wins over the payer; entitlement X, even padded as " X ", gives
    // way to the payer; no entitlement gives the payer; both empty give an empty code.
    struct {
        const char *uprawnienia, *platnik, *kod;
    } kody[] = {{"IB", "NFZ", "IB"}, {"X", "NFZ", "NFZ"}, {"", "DE", "DE"}, {" X ", "KP", "KP"}, {"", "", ""}};
    for (const auto &k : kody) {
        EXPECT_EQ(WystawRecepte::KodUprawnienia(QString::fromUtf8(k.uprawnienia), QString::fromUtf8(k.platnik)),
                  QString::fromUtf8(k.kod))
            << k.uprawnienia << "/" << k.platnik;
    }
}

// Three paper prescriptions, shown newest first: row 0 is ostatnia, row 1 the Rpw with two drugs,
// row 2 the printed cyclic one. Column 3 shows + for the two unprinted ones, column 4 + only for
// the cyclic one, and column 5 the type text only for Rpw.
TEST_F(ListyWystawRecepteTest, PaperListColumnsPrintCaptionAndDeletion)
{
    dodajRecepte(QStringLiteral("Rp"), true, true, {QStringLiteral("A")});
    dodajRecepte(QStringLiteral("Rpw"), false, false, {QStringLiteral("B"), QStringLiteral("C")});
    const int ostatnia = dodajRecepte(QStringLiteral("Rp"), false, false, {QStringLiteral("D")});
    QAbstractItemModelTester tester(&w.ModelRecept, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_TRUE(w.OdswiezRecepty(0, false));
    const ReceptyPapieroweModel &m = w.ModelRecept;
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(kolumna(m, 0), QStringList(3, dzisiaj.toString(QStringLiteral("dd-MM-yyyy"))));
    EXPECT_EQ(kolumna(m, 1), (QStringList{QStringLiteral("0Rp"), QStringLiteral("0Rpw"), QStringLiteral("0Rp")}));
    EXPECT_EQ(kolumna(m, 2), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(kolumna(m, 3), (QStringList{QStringLiteral("+"), QStringLiteral("+"), QStringLiteral("-")}));
    EXPECT_EQ(kolumna(m, 4), (QStringList{QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("+")}));
    EXPECT_EQ(kolumna(m, 5), (QStringList{QString(), QStringLiteral("Rpw"), QString()}));
    // Two prescriptions are still unprinted, hence the count in the button text.
    EXPECT_EQ(w.TekstPrzyciskuDrukuj(), QStringLiteral("&Drukuj (2)"));
    EXPECT_TRUE(w.OpisRecepty(1).startsWith(QStringLiteral("B")));
    // Row 3 is past the last row and gives an empty description.
    EXPECT_TRUE(w.OpisRecepty(3).isEmpty());

    // Only cyclic or unprinted ones.
    jednaWartosc(QStringLiteral("update D_RECEPTA set druk=1 where idr=?"), {ostatnia});
    // With the second argument true, only cyclic or unprinted prescriptions remain: ostatnia is
    // now printed and drops out, leaving the Rpw and the printed cyclic one.
    EXPECT_TRUE(w.OdswiezRecepty(0, true));
    EXPECT_EQ(kolumna(w.ModelRecept, 1), (QStringList{QStringLiteral("0Rpw"), QStringLiteral("0Rp")}));

    // Deletes row 0 of the list currently shown, the Rpw with drugs B and C. The callback confirms
    // the deletion.
    EXPECT_TRUE(WartoscRezultatu(w.UsunRecepte(0, [](const QString &) { return true; })));
    EXPECT_TRUE(w.OdswiezRecepty(0, false));
    EXPECT_EQ(w.ReceptyPapierowe.Liczba(), 2);
    // Drugs A and D remain, so the deleted prescription's drugs went with it. No unprinted
    // prescription is left.
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from D_LEKI")).toInt(), 2);
    EXPECT_EQ(w.TekstPrzyciskuDrukuj(), QStringLiteral("&Drukuj (0)"));
}

// The combo lists only pools with free, valid numbers. Pool 2 is issued up to its last number, and
// pool 3's last issued number is not a valid number. Pool 4 spans 100..109 with 104 issued, so
// 105..109 are free: "5 z 10".
TEST_F(ListyWystawRecepteTest, PoolsComboSkipsEmptyAndInvalidPools)
{
    w.Pule = {pula(1, 1, 20, QString()),
              pula(2, 1, 20, numer(20)),
              pula(3, 1, 20, QStringLiteral("zly")),
              pula(4, 100, 109, numer(104))};
    const auto pozycje = w.PozycjePul();
    ASSERT_EQ(pozycje.size(), 2);
    EXPECT_EQ(pozycje[0].idpuli, 1);
    // The description: first number, a space, last number, 17 spaces, then "free z total".
    EXPECT_EQ(pozycje[0].opis,
              numer(1) + QStringLiteral(" ") + numer(20) + QString(17, QLatin1Char(' ')) + QStringLiteral("20 z 20"));
    EXPECT_EQ(pozycje[1].idpuli, 4);
    EXPECT_TRUE(pozycje[1].opis.endsWith(QStringLiteral("5 z 10")));
    // ZnajdzPule searches every pool by idpuli, including those left out of the combo, and returns
    // a pointer into w.Pule, or nullptr for an unknown id.
    EXPECT_EQ(ZnajdzPule(w.Pule, 3), &w.Pule[2]);
    EXPECT_EQ(ZnajdzPule(w.Pule, 7), nullptr);
}

// Free numbers are summed over all pools. With the setting at 2: 20 free warns, 21 does not, and
// 11 + 10 = 21 across two pools does not. No pools warns with 0. A setting of 0 never warns.
TEST_F(ListyWystawRecepteTest, PoolWarningAtAndBelowTheThreshold)
{
    const QString tekst = QStringLiteral(
        "Uwaga!\n\nW dostępnych pulach powoli brakuje wolnych numerów recept. Pozostało wolnych numerów [%1]!");
    struct {
        int komunikat;
        QList<_PulaNumerow> pule;
        QString oczekiwany;
    } przypadki[] = {
        {2, {pula(1, 1, 20, QString())}, tekst.arg(20)},
        {2, {pula(1, 1, 21, QString())}, QString()},
        {2, {pula(1, 1, 11, QString()), pula(2, 1, 10, QString())}, QString()},
        {2, {}, tekst.arg(0)},
        {0, {}, QString()},
    };
    for (const auto &p : przypadki) {
        ustawienia.Ustawienia.KomunikatWolneRecepty = p.komunikat;
        w.Pule = p.pule;
        EXPECT_EQ(w.OstrzezenieOPulach(), p.oczekiwany);
    }
}

// UsunLeki empties the drug list. The type text is "Rpw" only for the exact "Rpw"; an empty type
// or a different case gives nothing.
TEST(ReceptaPomocnicze, KindTextAndEmptyingTheDrugs)
{
    _ReceptaInfo r;
    r.DodajLek(_LekInfo());
    r.DodajLek(_LekInfo());
    r.UsunLeki();
    EXPECT_EQ(r.LiczbaLekow(), 0);
    EXPECT_TRUE(TekstTypuRecepty(r).isEmpty());
    r.typRecepty = QStringLiteral("Rpw");
    EXPECT_EQ(TekstTypuRecepty(r), QStringLiteral("Rpw"));
    r.typRecepty = QStringLiteral("rpw");
    EXPECT_TRUE(TekstTypuRecepty(r).isEmpty());
}

// Templates are the distinct groups of D_LEKI_BAZA; the repeated "A&B" appears once. An empty
// table gives an empty list rather than a failure.
TEST_F(WystawRecepteTest, TemplatesInReadOrderWithAmpersandDoubledOnlyForDisplay)
{
    for (const QString &grupa : {QStringLiteral("Zioła \"ł\""), QStringLiteral("A&B"), QStringLiteral("A&B")}) {
        jednaWartosc(QStringLiteral("insert into D_LEKI_BAZA (nazwa, grupa) values ('Lek', ?)"), {grupa});
    }
    EXPECT_EQ(WartoscRezultatu(w.SzablonyReceptur()),
              (QStringList{QStringLiteral("A&B"), QStringLiteral("Zioła \"ł\"")}));
    // Doubled because Qt menu text treats a single '&' as a shortcut marker; the stored name
    // itself keeps one.
    EXPECT_EQ(WystawRecepte::TekstPozycjiSzablonu(QStringLiteral("A&B")), QStringLiteral("A&&B"));
    EXPECT_EQ(WystawRecepte::TekstPozycjiSzablonu(QStringLiteral("Zioła")), QStringLiteral("Zioła"));
    jednaWartosc(QStringLiteral("delete from D_LEKI_BAZA"));
    EXPECT_TRUE(WartoscRezultatu(w.SzablonyReceptur()).isEmpty());
}

// The help text has exactly 16 lines and no "<IND" indent marks.
TEST(WystawReceptePomoc, TemplateHelpLineForLineWithoutIndentMarks)
{
    const QStringList linie = WystawRecepte::PomocSzablonow().split(QLatin1Char('\n'));
    ASSERT_EQ(linie.size(), 16);
    EXPECT_EQ(linie[0], QStringLiteral("Aby utworzyć szablon(y):<BR>"));
    EXPECT_EQ(linie[2], QStringLiteral("<LI>przejdź do listy leków (nowa recepta -> Słownik)</LI>"));
    EXPECT_EQ(linie[7], QStringLiteral("Aby zmodyfikowć zestaw:<BR>"));
    EXPECT_EQ(linie[12], QStringLiteral("</UL>"));
    EXPECT_EQ(linie[14],
              QStringLiteral("<B>UWAGA!</B> Należy zwrócić uwagę aby zestaw nie zawierał więciej niż 5 leków.<BR>"));
    EXPECT_TRUE(linie[15].startsWith(QStringLiteral("<P align=\"center\"><U>&nbsp;")));
    EXPECT_FALSE(WystawRecepte::PomocSzablonow().contains(QStringLiteral("<IND")));
}

// Ten document entries with kinds 1 to 10 in menu order. Grouped entries are shown as "group/text"
// here.
TEST(WystawRecepteDokumenty, MenuKindsAndTheNoEntitlementNotice)
{
    QStringList teksty;
    QList<int> rodzaje;
    for (const auto &p : WystawRecepte::PozycjeDokumentow()) {
        teksty << (p.grupa.isEmpty() ? p.tekst : p.grupa + QStringLiteral("/") + p.tekst);
        rodzaje << p.rodzaj;
    }
    EXPECT_EQ(teksty,
              (QStringList{QStringLiteral("Zaświadczenie lekarskie"),
                           QStringLiteral("Karta informacyjna"),
                           QStringLiteral("Informacja dla lekarza kierującego"),
                           QStringLiteral("Skierowanie/do pracowni diagnostycznej"),
                           QStringLiteral("Skierowanie/do pracowni specjalistycznej"),
                           QStringLiteral("Skierowanie/do laboratorium"),
                           QStringLiteral("Skierowanie/karta badania histopatologicznego"),
                           QStringLiteral("Skierowanie/do szpitala"),
                           QStringLiteral("Zgoda na zabieg"),
                           QStringLiteral("Dowolny dokument")}));
    EXPECT_EQ(rodzaje, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // The no-entitlement notice uses kind 10, the same as the last menu entry, with two fields:
    // TYT and DD_TRESC.
    const auto informacja = WystawRecepte::InformacjaBrakUprawnien();
    EXPECT_EQ(informacja.rodzaj, 10);
    ASSERT_EQ(informacja.pola.size(), 2);
    EXPECT_EQ(informacja.pola[0], qMakePair(QStringLiteral("TYT"), QStringLiteral("Informacja dla pacjenta")));
    EXPECT_EQ(informacja.pola[1].first, QStringLiteral("DD_TRESC"));
    EXPECT_EQ(informacja.pola[1].second,
              QStringLiteral("NFZ nie potwierdza Pani/Pana uprawnienia do świadczeń. Leki zostały wypisane ze 100% "
                             "odpłatnością.\r\n\r\nProszę wyjaśnić w NFZ swoje uprawnienia do refundacji jeśli "
                             "Pani/Pan chce korzystać z prawa wynikającego z ubezpieczenia "
                             "zdrowotnego.\r\n\r\n\r\n\r\n\r\n\r\n"));
}

// Traced: statuses beginning "uprawnienie do świadczeń" and the empty status mean the entitlement
// is not denied; every other status listed means it is.
TEST(WystawRecepteEwus, NoEntitlementUnlessTheStatusConfirmsIt)
{
    struct {
        const char *status;
        bool brak;
    } przypadki[] = {{"uprawnienie do świadczeń DN", false},
                     {"uprawnienie do świadczeń", false},
                     {"osoba bez uprawnień", true},
                     {"brak osoby w CWU", true},
                     {"", false},
                     {"OK z gabinetu", true}};
    for (const auto &p : przypadki) {
        EXPECT_EQ(WystawRecepte::BrakUprawnienEwus(QString::fromUtf8(p.status)), p.brak) << p.status;
    }
}

// "Sprawdź" against the fake eWUŚ service.
class EwusWystawRecepteTest : public WystawRecepteTest
{
protected:
    // The eWUS check is on, answers are saved to a fresh temporary folder, and the client gets
    // fixed credentials. The patient's PESEL 85010112345 reappears in the saved file name.
    void SetUp() override
    {
        WystawRecepteTest::SetUp();
        w.IdProfilu = dodajProfil(QStringLiteral("P"));
        w.Pacjent.idp = dodajPacjenta(QStringLiteral("Anna"), QStringLiteral("Kos"), QStringLiteral("85010112345"));
        w.WczytajProfilIPacjenta(interakcja);
        ustawienia.Ustawienia.EwusAktive = true;
        ustawienia.Ustawienia.EwusFolder = folder.path();
        klient.login = QStringLiteral("jan");
        klient.domena = QStringLiteral("01");
        klient.typOperatora = QStringLiteral("LEK");
        klient.haslo = QStringLiteral("tajne");
        klient.UstawSzablony(false, true);
    }
    // The settings are switched back before the base teardown.
    void TearDown() override
    {
        ustawienia.Ustawienia.EwusAktive = false;
        ustawienia.Ustawienia.EwusFolder.clear();
        WystawRecepteTest::TearDown();
    }
    // Starts the fake server with a scripted list of answers and points both the test and the
    // production host, and the CA file, at it.
    void uruchom(const QList<QByteArray> &scenariusz)
    {
        const QString adres = serwer.uruchom(scenariusz);
        ASSERT_FALSE(adres.isEmpty());
        klient.hostTestowy = klient.hostProdukcyjny = adres;
        klient.plikCA = serwer.plikCA();
    }

    QTemporaryDir folder;
    SerwerEwus serwer;
    eWUS klient;
};

// Checks that stop before the service: the integration off gives one message and leaves the fields
// unchanged. An empty or mistyped PESEL gives one message and clears the fields. No patient gives
// no message at all.
TEST_F(EwusWystawRecepteTest, OffNoPatientOrNoPeselStopBeforeTheService)
{
    const QString peselKomunikat =
        QStringLiteral("Osoba nie została automatycznie sprawdzona w systemie eWUŚ.\n\nBrak lub błędny numer PESEL");
    ustawienia.Ustawienia.EwusAktive = false;
    auto wynik = w.SprawdzEwus(klient);
    EXPECT_EQ(wynik.komunikaty,
              QStringList{QStringLiteral("Integracja z systemem eWUŚ jest wyłączona. Integrację można włączć w "
                                         "ustawieniach programu.")});
    EXPECT_FALSE(wynik.zmienPola);

    ustawienia.Ustawienia.EwusAktive = true;
    for (const QString &pesel : {QString(), QStringLiteral("85010112346")}) {
        w.Pacjent.pesel = pesel; // identified by another document, or a wrong number
        wynik = w.SprawdzEwus(klient);
        EXPECT_EQ(wynik.komunikaty, QStringList{peselKomunikat});
        EXPECT_TRUE(wynik.zmienPola);
        EXPECT_TRUE(wynik.status.isEmpty());
    }
    w.Pacjent.Wyczysc();
    wynik = w.SprawdzEwus(klient);
    EXPECT_TRUE(wynik.komunikaty.isEmpty());
    EXPECT_TRUE(wynik.zmienPola);
    // The client's PESEL was never set, which shows no request was built.
    EXPECT_TRUE(klient.pesel.isEmpty()); // the service was never asked
}

// Two scripted answers: login, then the check. The result carries the status and the operation id
// in the order login text, status, extra info. The answer is saved as one file named by PESEL,
// status and operation.
TEST_F(EwusWystawRecepteTest, EntitledPatientFillsTheEditsAndSavesTheAnswer)
{
    uruchom({EwusTestowy::odpowiedzLogowania(), EwusTestowy::odpowiedzSprawdzenia("1", "1", "")});
    const auto wynik = w.SprawdzEwus(klient);
    EXPECT_TRUE(wynik.zmienPola);
    EXPECT_EQ(wynik.status, QStringLiteral("uprawnienie do świadczeń"));
    EXPECT_EQ(wynik.operacja, QStringLiteral("2OP-77"));
    ASSERT_EQ(wynik.komunikaty.size(), 3) << qPrintable(wynik.komunikaty.join(QLatin1Char('|')));
    EXPECT_EQ(wynik.komunikaty[0], klient.loginTekst);
    EXPECT_EQ(wynik.komunikaty[1], QStringLiteral("Status osoby został sprawdzony:\n\nuprawnienie do świadczeń"));
    EXPECT_EQ(wynik.komunikaty[2], QStringLiteral("Informacja dodatkowa: ") + klient.informacjeDodatkowe);
    const QStringList pliki = QDir(folder.path()).entryList(QDir::Files);
    ASSERT_EQ(pliki.size(), 1);
    EXPECT_TRUE(pliki[0].startsWith(QStringLiteral("85010112345_")));
    EXPECT_TRUE(pliki[0].endsWith(QStringLiteral("_uprawnienie do świadczeń_2OP-77.xml")));
    // Exactly the two scripted requests reached the server.
    EXPECT_EQ(serwer.zapytania().size(), 2);
}

// When the answer cannot be saved, the failure becomes a fourth message, after the status one, and
// the status itself is still returned.
TEST_F(EwusWystawRecepteTest, AnswerThatCannotBeKeptIsToldAfterTheStatus)
{
    ustawienia.Ustawienia.EwusFolder = QStringLiteral("/proc"); // a folder nobody can create files in
    uruchom({EwusTestowy::odpowiedzLogowania(), EwusTestowy::odpowiedzSprawdzenia("1", "1", "")});
    const auto wynik = w.SprawdzEwus(klient);
    EXPECT_EQ(wynik.status, QStringLiteral("uprawnienie do świadczeń"));
    ASSERT_EQ(wynik.komunikaty.size(), 4) << qPrintable(wynik.komunikaty.join(QLatin1Char('|')));
    EXPECT_EQ(wynik.komunikaty[1], QStringLiteral("Status osoby został sprawdzony:\n\nuprawnienie do świadczeń"));
    EXPECT_TRUE(
        wynik.komunikaty[3].startsWith(QStringLiteral("Nie można zapisać odpowiedzi eWUŚ w folderze [/proc]!")));
}

// Switching the client to the test platform puts its notice first. The extra attribute in the
// answer adds " DN" to the status.
TEST_F(EwusWystawRecepteTest, TestPlatformNoticeComesFirst)
{
    klient.UstawSzablony(true, true);
    uruchom({EwusTestowy::odpowiedzLogowania(), EwusTestowy::odpowiedzSprawdzenia("1", "1", "ozn_rec=\"DN\"")});
    const auto wynik = w.SprawdzEwus(klient);
    ASSERT_FALSE(wynik.komunikaty.isEmpty());
    EXPECT_EQ(wynik.komunikaty.first(), eWUS::KomunikatPlatformyTestowej());
    EXPECT_EQ(wynik.status, QStringLiteral("uprawnienie do świadczeń DN"));
    EXPECT_FALSE(klient.Ostrzezenie); // the client's own binding is left as it was
}

// A service fault makes the client's error text the last message, clears status and operation, and
// saves no file.
TEST_F(EwusWystawRecepteTest, ServiceErrorShowsTheClientTextAndLeavesTheEditsEmpty)
{
    uruchom({EwusTestowy::odpowiedzLogowania(), EwusTestowy::usterka(QStringLiteral("ServiceException"))});
    const auto wynik = w.SprawdzEwus(klient);
    EXPECT_TRUE(wynik.zmienPola);
    EXPECT_TRUE(wynik.status.isEmpty());
    EXPECT_TRUE(wynik.operacja.isEmpty());
    ASSERT_FALSE(wynik.komunikaty.isEmpty());
    EXPECT_EQ(wynik.komunikaty.last(), klient.bladTekst);
    EXPECT_TRUE(klient.bladTekst.startsWith(QStringLiteral("ServiceException")));
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

// Letters map to button object names; a letter with no mapping gives an empty name.
TEST(WystawRecepteSkroty, LettersNameTheirButtons)
{
    EXPECT_EQ(WystawRecepte::PrzyciskSkrotu('W'), QStringLiteral("ButtonWybierzZBazy"));
    EXPECT_EQ(WystawRecepte::PrzyciskSkrotu('N'), QStringLiteral("AdvGlowButtonNowaRecepta"));
    EXPECT_EQ(WystawRecepte::PrzyciskSkrotu('K'), QStringLiteral("AdvGlowButtonKopiuj"));
    EXPECT_EQ(WystawRecepte::PrzyciskSkrotu('E'), QStringLiteral("AdvGlowButtonEdytuj"));
    EXPECT_EQ(WystawRecepte::PrzyciskSkrotu('D'), QStringLiteral("AdvGlowButtonDrukuj"));
    EXPECT_EQ(WystawRecepte::PrzyciskSkrotu('Z'), QStringLiteral("AdvGlowButtonZalecenia"));
    EXPECT_TRUE(WystawRecepte::PrzyciskSkrotu('A').isEmpty());
}

// Each read of the prescription window made to fail: the user is told with the database message
// and no empty list (or dropped patient) stands as if it were the data.
TEST_F(WystawRecepteTest, FailedReadsAreToldAndShowNoEmptyListAsData)
{
    // Rows are prepared so that each read has something to show: an active pool for the profile, a
    // drug base group, and a paper prescription for the patient.
    const int idProfilu = dodajProfil(QStringLiteral("P"));
    const int idp = dodajPacjenta(QStringLiteral("Anna"), QStringLiteral("Kos"), QStringLiteral("80010112345"));
    ASSERT_TRUE(modul->ADOBaza.wykonajTekst("insert into D_LEKI_BAZA (grupa) values ('G')"));
    Zapytanie q(&modul->ADOBaza);
    ASSERT_TRUE(Udany(q.wykonaj(QStringLiteral("insert into D_PULE (id_profil, numerP, numerO, numerB, aktywna) "
                                               "values (?, ?, ?, '', 1)"),
                                {idProfilu,
                                 NumerZCyfraKontrolna(QStringLiteral("0112345600000000000180")),
                                 NumerZCyfraKontrolna(QStringLiteral("0112345600000000000980"))},
                                false)));
    ASSERT_TRUE(Udany(q.wykonaj(QStringLiteral("insert into D_RECEPTA (id_pacjent, numer, data) values (?, 'r', ?)"),
                                {idp, Clock::today()},
                                false)));
    // Each case names the read, the table whose renaming makes it fail, and a function that
    // performs the read and reports whether what is shown is empty.
    struct Przypadek {
        const char *odczyt;
        const char *tabela;
        // Reads and tells what failed as the window would; gives whether the data shown is empty.
        std::function<bool()> wczytaj;
    };
    // Turns a failed result into the message the window would show. Reads inside
    // WczytajProfilIPacjenta report through interakcja instead.
    const auto powiedz = [this](const Rezultat<> &r) {
        if (!r)
            komunikaty << KomunikatBleduBazy(r.blad());
    };
    const QList<Przypadek> przypadki = {
        {"profile on opening",
         "D_SWIAD",
         [&] {
             w.IdProfilu = idProfilu;
             w.WczytajProfilIPacjenta(interakcja);
             // Without a profile no pools are loaded either, so both must be empty.
             return !w.JestProfil() && w.Pule.isEmpty();
         }},
        {"pools on opening",
         "D_PULE",
         [&] {
             w.IdProfilu = idProfilu;
             w.WczytajProfilIPacjenta(interakcja);
             return w.Pule.isEmpty();
         }},
        {"pools after the profile editor",
         "D_PULE",
         [&] {
             powiedz(w.PrzeladujPule());
             return w.Pule.isEmpty();
         }},
        {"paper prescriptions",
         "D_RECEPTA",
         [&] {
             powiedz(w.OdswiezRecepty(0, false));
             return w.ReceptyPapierowe.Liczba() == 0 && w.ModelRecept.rowCount() == 0;
         }},
        {"patient from the picker",
         "D_PACJENT",
         [&] {
             powiedz(w.WybierzPacjenta(idp));
             return !w.JestPacjent();
         }},
        {"patient reloaded",
         "D_PACJENT",
         [&] {
             w.Pacjent.idp = idp;
             powiedz(w.PrzeladujPacjenta());
             return !w.JestPacjent();
         }},
        {"templates",
         "D_LEKI_BAZA",
         [&] {
             const Rezultat<QStringList> szablony = w.SzablonyReceptur();
             // Converts the list result into a plain result so powiedz can report it.
             powiedz(szablony ? Rezultat<>() : Rezultat<>::Blad(szablony.blad()));
             return !szablony || szablony->isEmpty();
         }},
    };
    // Each case first reloads profile and patient so the data is fully present, then reads with
    // the table in place and expects data and silence. It renames the table, reads again and
    // expects empty data and exactly one query-failure message naming the table, then restores the
    // name for the next case.
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.odczyt);
        w.IdProfilu = idProfilu;
        w.WczytajProfilIPacjenta(interakcja);
        ASSERT_TRUE(w.WybierzPacjenta(idp));
        komunikaty.clear();
        EXPECT_FALSE(p.wczytaj()) << "the data is there while the table is";
        EXPECT_TRUE(komunikaty.isEmpty()) << qPrintable(komunikaty.join(QLatin1Char('|')));
        // Renaming makes every query on the table fail without losing its rows, so renaming it
        // back restores the data.
        ASSERT_TRUE(modul->ADOBaza.wykonajTekst(
            (QByteArray("alter table ") + p.tabela + " rename to " + p.tabela + "_brak").constData()));
        EXPECT_TRUE(p.wczytaj()) << "nothing of the data is shown";
        ASSERT_EQ(komunikaty.size(), 1) << qPrintable(komunikaty.join(QLatin1Char('|')));
        EXPECT_TRUE(komunikaty.first().startsWith(QStringLiteral("Nie można wykonać zapytania do bazy danych!\n")))
            << qPrintable(komunikaty.first());
        // The message includes the database's text, which names the missing table.
        EXPECT_TRUE(komunikaty.first().contains(QLatin1String(p.tabela))) << qPrintable(komunikaty.first());
        ASSERT_TRUE(modul->ADOBaza.wykonajTekst(
            (QByteArray("alter table ") + p.tabela + "_brak rename to " + p.tabela).constData()));
        komunikaty.clear();
    }
}

} // namespace
