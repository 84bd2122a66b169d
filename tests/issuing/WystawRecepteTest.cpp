#include "issuing/WystawRecepte.h"

#include "app/WystawcyLista.h"
#include "data/BazaTestowa.h"
#include "data/Globals.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class WystawRecepteTest : public BazaTestowa
{
protected:
    void SetUp() override
    {
        BazaTestowa::SetUp();
        gWersjaProgramu = QStringLiteral("5.3.3.0");
        interakcja.komunikat = [this](const QString &t) { komunikaty << t; };
        interakcja.wybierzProfil = [this](const QStringList &nazwy) {
            listaProfili = nazwy;
            return wybor;
        };
        interakcja.zaloguj = [this](const _ReceptaWystawcaInfo &) { return hasloZgodne; };
    }
    void TearDown() override
    {
        gWystawcyLista.Wyczysc();
        BazaTestowa::TearDown();
    }

    int dodajProfil(const QString &nazwa, const QString &imie = QString(), const QString &nazwisko = QString(),
                    const QString &ustawienia = QString(), const QString &haslo = QString())
    {
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = nazwa;
        modul->WczytajProfil(p, -1, true);
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(q.wykonaj(QStringLiteral("update D_SWIAD set LekarzImie=?, LekarzaNaz=?, ereceptadane=?, "
                                             "PASS=? where ids=?"),
                              {imie, nazwisko, ustawienia, haslo, p.ids},
                              false));
        modul->WczytajProfil(p, p.ids, false);
        gWystawcyLista.Dodaj(p);
        return p.ids;
    }

    int dodajPacjenta(const QString &imie, const QString &nazwisko, const QString &pesel)
    {
        Zapytanie q(&modul->ADOBaza);
        EXPECT_TRUE(q.wykonaj(QStringLiteral("insert into D_PACJENT (imie, nazwisko, pesel, miejscowosc, ulica) "
                                             "values (?, ?, ?, 'Łódź', 'Długa')"),
                              {imie, nazwisko, pesel},
                              false));
        return int(q.ostatnieId());
    }

    int liczbaPacjentow() { return jednaWartosc(QStringLiteral("select count(*) from D_PACJENT")).toInt(); }

    WystawRecepte w;
    WystawRecepte::Interakcja interakcja;
    QStringList komunikaty;
    QStringList listaProfili;
    int wybor = -1;
    bool hasloZgodne = true;
};

TEST_F(WystawRecepteTest, InitialStateOfTheMembers)
{
    EXPECT_EQ(w.Pacjent.idp, -1);
    EXPECT_EQ(w.Profil.ids, -1);
    EXPECT_EQ(w.IdProfilu, -1);
    EXPECT_EQ(w.TypNowegoLeku, QStringLiteral("Rp"));
    EXPECT_EQ(w.KolumnaStatusuERecept, 6);
    EXPECT_EQ(w.KolumnaStatusuSkierowan, 3);
    EXPECT_TRUE(w.UsuwajPlikiWymiany);
    EXPECT_FALSE(w.Aktywowano);
    EXPECT_FALSE(w.HistoriaReceptur.Wczytano);
    EXPECT_EQ(w.LiczbaNiewyslanych, 0);
}

TEST_F(WystawRecepteTest, CaptionNamesProfileDoctorIdAndVersion)
{
    struct Przypadek {
        QString imie, nazwisko, oczekiwany;
    } przypadki[] = {
        {QStringLiteral("Jan"), QStringLiteral("Nowak"), QStringLiteral("Profil: P [Jan Nowak] ID: %1 v. 5.3.3.0")},
        {QString(), QString(), QStringLiteral("Profil: P ID: %1 v. 5.3.3.0")},
        {QStringLiteral("  "), QStringLiteral(" "), QStringLiteral("Profil: P ID: %1 v. 5.3.3.0")},
    };
    for (const auto &p : przypadki) {
        w.IdProfilu = dodajProfil(QStringLiteral("P"), p.imie, p.nazwisko);
        w.WczytajProfilIPacjenta(interakcja);
        EXPECT_EQ(w.Tytul(), p.oczekiwany.arg(w.IdProfilu));
    }
    EXPECT_TRUE(komunikaty.isEmpty());
}

TEST_F(WystawRecepteTest, MissingProfileDropsProfileAndPatient)
{
    w.IdProfilu = dodajProfil(QStringLiteral("Stary"), QStringLiteral("Jan"), QStringLiteral("Nowak"));
    w.Pacjent.idp = dodajPacjenta(QStringLiteral("Anna"), QStringLiteral("Kos"), QStringLiteral("80010112345"));
    w.WczytajProfilIPacjenta(interakcja);
    ASSERT_TRUE(w.JestPacjent());
    w.IdProfilu = 9999;
    w.WczytajProfilIPacjenta(interakcja);
    EXPECT_EQ(komunikaty, QStringList{QStringLiteral("Brak profilu o tym ID")});
    EXPECT_FALSE(w.JestProfil());
    EXPECT_TRUE(w.Profil.PROFIL_NAZWA.isEmpty());
    EXPECT_EQ(w.IdProfilu, -1);
    EXPECT_FALSE(w.JestPacjent());
}

TEST_F(WystawRecepteTest, PatientLabelEscapesStoredValues)
{
    w.IdProfilu = dodajProfil(QStringLiteral("P"));
    EXPECT_TRUE(w.EtykietaPacjenta().contains(QStringLiteral("Nie wybrano pacjenta!")));
    w.Pacjent.idp = dodajPacjenta(QStringLiteral("Zoś<ka>"), QStringLiteral("Ż&ak"), QStringLiteral("80010112345"));
    w.WczytajProfilIPacjenta(interakcja);
    const QString etykieta = w.EtykietaPacjenta();
    EXPECT_TRUE(etykieta.contains(QStringLiteral("Zoś&lt;ka&gt; Ż&amp;ak"))) << qPrintable(etykieta);
    EXPECT_TRUE(etykieta.contains(QStringLiteral("<b>80010112345</b>")));
    EXPECT_TRUE(etykieta.contains(QStringLiteral("Długa")));
    EXPECT_FALSE(etykieta.contains(QStringLiteral("<ka>")));
}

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

TEST_F(WystawRecepteTest, PickedPatientReplacesTheCurrentOne)
{
    w.IdProfilu = dodajProfil(QStringLiteral("P"));
    w.Pacjent.idp = dodajPacjenta(QStringLiteral("Anna"), QStringLiteral("Kos"), QStringLiteral("80010112345"));
    w.WczytajProfilIPacjenta(interakcja);
    const int nowy = dodajPacjenta(QStringLiteral("Jan"), QStringLiteral("Lis"), QStringLiteral("75020254321"));
    w.WybierzPacjenta(nowy);
    EXPECT_EQ(w.Pacjent.idp, nowy);
    EXPECT_TRUE(w.EtykietaPacjenta().contains(QStringLiteral("75020254321")));
}

TEST_F(WystawRecepteTest, FailingPatientQueryRefusesTheEditor)
{
    w.Pacjent.idp = 1;
    modul->RozlaczWszystko();
    QString komunikat;
    EXPECT_FALSE(w.PacjentDoEdycji(&komunikat));
    EXPECT_EQ(komunikat, QStringLiteral("Nie można połączyć się z bazą danych"));
}

TEST_F(WystawRecepteTest, DateFilterOfTheProfileFromTheIni)
{
    w.IdProfilu = dodajProfil(QStringLiteral("P"));
    w.WczytajProfilIPacjenta(interakcja);
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("kardelo.ini"));
    const QString klucz = QStringLiteral("Profil_") + QString::number(w.Profil.ids);
    struct Przypadek {
        QString tresc;
        int filtr;
    } przypadki[] = {
        {QStringLiteral("[ReceptyFiltr]\r\n%1=0\r\n"), 0},
        {QStringLiteral("[ReceptyFiltr]\r\n%1=2\r\n"), 2},
        {QStringLiteral("[ReceptyFiltr]\r\n%1=5\r\n"), 1},
        {QStringLiteral("[ReceptyFiltr]\r\n%1=-1\r\n"), 1},
        {QStringLiteral("[ReceptyFiltr]\r\n%1=x\r\n"), 1},
        {QStringLiteral("[ReceptyFiltr]\r\nProfil_99999=0\r\n"), 1},
    };
    for (const auto &p : przypadki) {
        ASSERT_TRUE(TestSupport::writeAll(plik, p.tresc.arg(klucz).toLatin1()));
        EXPECT_EQ(w.FiltrDaty(plik), p.filtr) << qPrintable(p.tresc);
    }
    // A folder in place of the file cannot be read: the combo keeps its item.
    EXPECT_EQ(w.FiltrDaty(dir.path()), -1);
}

TEST_F(WystawRecepteTest, StartTabFollowsTheProfileSetting)
{
    for (const bool pokaz : {true, false}) {
        w.IdProfilu =
            dodajProfil(QStringLiteral("P"),
                        QString(),
                        QString(),
                        pokaz ? QStringLiteral("pokazErecepty=Tak\r\n") : QStringLiteral("pokazErecepty=Nie\r\n"));
        w.WczytajProfilIPacjenta(interakcja);
        w.Aktywowano = false;
        ASSERT_TRUE(w.PierwszaAktywacja());
        EXPECT_EQ(w.ZakladkaStartowa(), pokaz ? WystawRecepte::ZakladkaERecepty : WystawRecepte::ZakladkaPapierowe);
        for (int z = 0; z < 3; ++z) {
            EXPECT_TRUE(w.ZakladkaWidoczna(static_cast<WystawRecepte::Zakladka>(z)));
        }
    }
}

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
    EXPECT_EQ(liczbaPacjentow(), 1);
}

TEST_F(WystawRecepteTest, RemoteStartWithoutProfilesSaysSo)
{
    w.TrybZdalny = true;
    w.WczytajProfilIPacjenta(interakcja);
    EXPECT_EQ(komunikaty,
              QStringList{QStringLiteral(
                  "W programie Kardelo nie zdefiniowano profili.\n\nUruchom program Kardelo i utwórz profil.")});
    EXPECT_FALSE(w.JestProfil());
}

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

} // namespace
