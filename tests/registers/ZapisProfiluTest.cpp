/*
 * Tests saving a profile. Sprawdz returns the first failing check with its message, the control to
 * focus and whether to insert the OID prefix. HasloDoZapisu decides which password value is
 * stored, and Zapisz writes the row and copies some fields back into the given profile. poprawne
 * builds a profile that passes every check for a type, so each case changes one control and
 * expects one message or none. The Swiadczeniodawca tests cover the general-tab mapping, the
 * opening view per mode and writing layout sets beside the settings file.
 */
#include "registers/ZapisProfilu.h"

#include "data/PlikZestawow.h"
#include "data/ReceptaWystawcaInfo.h"
#include "registers/HasloProfilu.h"
#include "registers/ListyProfilu.h"
#include "registers/Swiadczeniodawca.h"
#include "support/BazaTestowa.h"
#include "support/ZachowanaWartosc.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The fixed OID prefix. A valid OID is this prefix followed by the individual number.
const QString P = ZapisProfilu::PrefiksOid();

// A profile that passes every check under the given type.
DaneZapisuProfilu poprawne(int typ)
{
    DaneZapisuProfilu d;
    d.nazwaProfilu = QStringLiteral("Gabinet");
    UstawieniaERecepty &u = d.ustawienia;
    u.typ = typ;
    // Keys are control names such as nazwa_p, miasto and numerRegon_p, not the written keys. REGON
    // has 14 digits for type 1 and 9 otherwise, matching that type's check.
    u.pola = {
        {"idLokalnePodmiotu", P + "123"},
        {"idRolaBiznesowa", "LEKARZ_LEK_DENTYSTA_FELCZER"},
        {"izba_praktyki", ListyProfilu::Izby().first()},
        {"nrKsiegiRejestrowej", "000000001234"},
        {"nrKsiegiRejestrowejNumer", "01"},
        {"imie1Pracownik", "Jan"},
        {"nazwiskoPracownik", "Kowalski"},
        {"idPracownikaExt", "1234567"},
        {"zawodMedyczny", "lek-lekarz"},
        {"nazwa_p", "Praktyka"},
        {"AdvEditNazwaJedKom", "Poradnia"},
        {"numerRegon_p", typ == 1 ? "12345678901234" : "123456789"},
        {"tel_p", "123"},
        {"AdvComboBoxAutorRefundacja", "07 - Mazowiecki"},
        {"miasto", "Warszawa"},
        {"kod_pocztowy", "00-950"},
        {"ulica", "Miodowa"},
        {"numerDomu", "1"},
        {"miasto_praktyki_miejsce_pracy", "Warszawa"},
        {"kod_pocztowy_praktyki_miejsce_pracy", "00-950"},
        {"ulica_praktyki_miejsce_pracy", "Długa"},
        {"numerDomu_praktyki_miejsce_pracy", "2"},
    };
    return d;
}

// Empty when Sprawdz finds nothing to report.
QString komunikat(const DaneZapisuProfilu &d)
{
    const auto b = ZapisProfilu::Sprawdz(d);
    return b ? b->komunikat : QString();
}

const QString kOid =
    QStringLiteral("Ustawienia E-Recepty: Wpisz prawidłowy numer OID.\r\nPrawidłowy numer OID ma format: "
                   "2.16.840.1.113883.3.4424.2.7.X\r\n\r\ngdzie X - to indywidualny numer nadany placówce/praktyce.");

const QString kKodMiejsca =
    QStringLiteral("Ustawienia E-Recepty: Kod miejsca przypisany do rodzaju działalności leczniczej w tym Rejestrze "
                   "musi zawierać 2 lub 3 cyfry (np. 01, 02 lub 001, 002 itp.)!");

} // namespace

TEST(ZapisProfiluTest, ChecksOfTheIssuerType)
{
    const struct {
        int typ;
        const char *kontrolka;
        QString wartosc;
        QString oczekiwany;
    } przypadki[] = {
        {0, "", "", ""},
        {1, "", "", ""},
        {2, "numerRegon_p", "", ""},
        {0, "idLokalnePodmiotu", P, kOid},
        {0,
         "idLokalnePodmiotu",
         "1.2.3",
         kOid + "\r\n\r\nWpisany numer „1.2.3” zastąpiono w polu [OID] stałym początkiem numeru – dopisz do niego X."},
        {0, "idLokalnePodmiotu", "", kOid + "\r\n\r\nW pole [OID] wpisano stały początek numeru – dopisz do niego X."},
        {0, "idLokalnePodmiotu", " " + P + "1", "Ustawienia E-Recepty: Numer OID musi się zaczynać od cyfr 2.16 .."},
        {0, "specjalizacja_1", "0701-cokolwiek", "Dla pola [Specjalizacja #1] należy wybrać wartość z listy"},
        {0, "specjalizacja_2", "0701-ANESTEZJOLOGIA I INTENSYWNA TERAPIA", ""},
        {0, "CertTLS", "/a.p12", "Ustawienia E-Recepty -> Certyfikaty: Wypełnij pole [Hasło do certyfikat TLS]!"},
        {0, "CertUserPass", "tajne", ""},
        {0, "nrKsiegiRejestrowejNumer", "1234", kKodMiejsca},
        {0, "nrKsiegiRejestrowejNumer", "0a", kKodMiejsca},
        {0, "nrKsiegiRejestrowejNumer", "", kKodMiejsca},
        {0, "nrKsiegiRejestrowejNumer", "001", ""},
        {0, "numerRegon_p", "12345678a", "Ustawienia E-Recepty: Numer REGON musi mieć 9 cyfr!"},
        {1, "numerRegon_p", "123456789", "Ustawienia E-Recepty: Numer REGON musi mieć 14 cyfr!"},
        {2, "numerRegon_p", "abc", ""},
        {0, "nrKsiegiRejestrowej", "00000000123a", "Ustawienia E-Recepty: Numer księgi rejestrowej musi mieć 12 cyfr!"},
        {0, "izba_praktyki", "", "Ustawienia E-Recepty: Wypełnij pole [Izba praktyki]!"},
        {1, "izba_praktyki", "", ""},
        {1, "AdvEditNazwaJedKom", "", "Ustawienia E-Recepty: Nazwa jednostki/komórki musi być podana!"},
        {0, "AdvEditNazwaJedKom", "", ""},
        {0, "zawodMedyczny", "Lekarz", "Dla pola [Zawód medyczny] należy wybrać wartość z listy"},
        {0,
         "AdvComboBoxAutorRefundacja",
         "",
         "Ustawienia E-Recepty: Pole [Oddział NFZ] musi być wypełnione.\r\n{Jeżeli nie masz umowy to należy wybrać "
         "z listy X}!"},
        {0, "ulica", "", "Ustawienia E-Recepty: Wypełnij pole [Ulica]!"},
        {0, "kod_pocztowy_praktyki_miejsce_pracy", "", "Ustawienia E-Recepty: Wypełnij pole [Kod pocz.]!"},
        {1, "kod_pocztowy_praktyki_miejsce_pracy", "", ""},
    };
    for (const auto &c : przypadki) {
        DaneZapisuProfilu d = poprawne(c.typ);
        // Only cases naming a control overwrite it; the empty name keeps the profile valid.
        if (*c.kontrolka)
            d.ustawienia.pola[QString::fromLatin1(c.kontrolka)] = c.wartosc;
        EXPECT_EQ(komunikat(d), c.oczekiwany) << c.typ << " " << c.kontrolka << " " << qPrintable(c.wartosc);
    }
}

// Besides the message, a failure names the control to focus. wstawPrefiksOid is set only for the
// OID case.
TEST(ZapisProfiluTest, FailureNamesTheControlAndTheOidAction)
{
    DaneZapisuProfilu d = poprawne(0);
    d.ustawienia.pola[QStringLiteral("idLokalnePodmiotu")] = P;
    auto b = ZapisProfilu::Sprawdz(d);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->kontrolka, QStringLiteral("idLokalnePodmiotu"));
    EXPECT_TRUE(b->wstawPrefiksOid);

    d = poprawne(0);
    d.ustawienia.pola[QStringLiteral("CertWSS")] = QStringLiteral("w.p12");
    d.ustawienia.pola[QStringLiteral("tel_p")].clear();
    b = ZapisProfilu::Sprawdz(d);
    ASSERT_TRUE(b);
    // With two faults, the certificate password is reported before the empty phone, so checks run
    // in a fixed order and the first failure is returned.
    EXPECT_EQ(b->kontrolka, QStringLiteral("CertWSSPass")) << "the earlier check wins";
    EXPECT_FALSE(b->wstawPrefiksOid);
}

// With no type set, only the profile name is checked, so a certificate without its password
// passes. Mode 4 skips the name check too.
TEST(ZapisProfiluTest, NoTypeAsksOnlyForNameAndPassword)
{
    DaneZapisuProfilu d;
    d.nazwaProfilu = QStringLiteral("x");
    d.ustawienia.pola[QStringLiteral("CertTLS")] = QStringLiteral("a.p12");
    EXPECT_EQ(komunikat(d), QString());
    d.nazwaProfilu.clear();
    EXPECT_EQ(komunikat(d), QStringLiteral("Nazwa profilu nie może być pusta!"));
    d.tryb = 4;
    EXPECT_EQ(komunikat(d), QString());
}

TEST(ZapisProfiluTest, PasswordRules)
{
    // Stored value for the old password "stare". Each case compares it with what HasloDoZapisu
    // returns.
    const QString skrot = HasloProfilu::Skrot(QStringLiteral("stare"));
    const struct {
        bool wlaczone;
        const char *h1;
        const char *h2;
        QString zapisane;
        const char *oczekiwany;
        const char *zgodne; // password the stored value must accept; "" = stored emptied; "*" = kept as is
    } przypadki[] = {
        {true, "ab", "ab", "", "Hasło powinno zawierać przynajmniej 3 znaki!", nullptr},
        {true, "abc ", "abc", "", "Błędne potwierdzenie hasła!", nullptr},
        {true, "", "", "", "Hasło powinno zawierać przynajmniej 3 znaki!", nullptr},
        {true, "", "", skrot, "", "*"},
        {true, "nowe1", "nowe1", skrot, "", "nowe1"},
        {false, "", "", skrot, "", ""},
    };
    for (const auto &c : przypadki) {
        DaneZapisuProfilu d;
        d.nazwaProfilu = QStringLiteral("x");
        d.hasloWlaczone = c.wlaczone;
        d.haslo1 = QString::fromUtf8(c.h1);
        d.haslo2 = QString::fromUtf8(c.h2);
        d.zapisaneHaslo = c.zapisane;
        EXPECT_EQ(komunikat(d), QString::fromUtf8(c.oczekiwany)) << c.h1;
        // Cases that fail the check are not passed to HasloDoZapisu.
        if (!c.zgodne)
            continue;
        const QString zapis = ZapisProfilu::HasloDoZapisu(d);
        if (QString::fromUtf8(c.zgodne) == QLatin1String("*"))
            EXPECT_EQ(zapis, skrot);
        else if (!*c.zgodne)
            EXPECT_TRUE(zapis.isEmpty());
        else {
            EXPECT_TRUE(HasloProfilu::JestSkrotem(zapis));
            EXPECT_TRUE(HasloProfilu::Zgodne(QString::fromUtf8(c.zgodne), zapis));
        }
    }
}

class ZapisProfiluBazaTest : public BazaTestowa
{
protected:
    // Loading with -1 and true creates a profile row. The returned ids must then differ from -1.
    int dodajProfil()
    {
        _ReceptaWystawcaInfo p;
        p.PROFIL_NAZWA = QStringLiteral("nowy profil");
        EXPECT_TRUE(modul->WczytajProfil(p, -1, true));
        EXPECT_NE(p.ids, -1);
        return p.ids;
    }
};

// Zapisz writes the name, the row fields exactly as given (spaces, quotes and a CRLF header
// included), the text built by Zbuduj and a hash of the password. Afterwards, profil receives the
// name, the settings text and nazwa1, but not the header.
TEST_F(ZapisProfiluBazaTest, SaveWritesTheRowAndCopiesBack)
{
    _ReceptaWystawcaInfo profil;
    profil.ids = dodajProfil();
    EXPECT_TRUE(modul->WczytajProfil(profil, profil.ids, false));
    DaneZapisuProfilu d = poprawne(0);
    d.nazwaProfilu = QStringLiteral("Mój gabinet");
    d.hasloWlaczone = true;
    d.haslo1 = d.haslo2 = QStringLiteral("sekret");
    _ReceptaWystawcaInfo wiersz = profil;
    wiersz.nazwa1 = QStringLiteral(" Przychodnia \"Zdrowie\" ");
    wiersz.naglowek = QStringLiteral("linia 1\r\nlinia 2");
    wiersz.LekarzPokazDane = 2;
    ASSERT_TRUE(Udany(ZapisProfilu::Zapisz(*modul, d, wiersz, profil)));

    _ReceptaWystawcaInfo zapisany;
    EXPECT_TRUE(modul->WczytajProfil(zapisany, profil.ids, false));
    EXPECT_EQ(zapisany.PROFIL_NAZWA, QStringLiteral("Mój gabinet"));
    EXPECT_EQ(zapisany.nazwa1, QStringLiteral(" Przychodnia \"Zdrowie\" "));
    EXPECT_EQ(zapisany.naglowek, QStringLiteral("linia 1\r\nlinia 2"));
    EXPECT_EQ(zapisany.LekarzPokazDane, 2);
    EXPECT_EQ(zapisany.ereceptadane, d.ustawienia.Zbuduj());
    EXPECT_TRUE(HasloProfilu::JestSkrotem(zapisany.pass));
    EXPECT_TRUE(HasloProfilu::Zgodne(QStringLiteral("sekret"), zapisany.pass));
    EXPECT_EQ(profil.PROFIL_NAZWA, QStringLiteral("Mój gabinet"));
    EXPECT_EQ(profil.ereceptadane, zapisany.ereceptadane);
    EXPECT_EQ(profil.nazwa1, zapisany.nazwa1);
    EXPECT_TRUE(profil.naglowek.isEmpty()) << "header is not copied back";

    // Mode 4 keeps the name and the password of the row.
    d.tryb = 4;
    d.nazwaProfilu = QStringLiteral("inna");
    // The stored hash is passed as the kept password, and it still accepts "sekret" after the
    // second save.
    d.zapisaneHaslo = zapisany.pass;
    ASSERT_TRUE(Udany(ZapisProfilu::Zapisz(*modul, d, wiersz, profil)));
    EXPECT_TRUE(modul->WczytajProfil(zapisany, profil.ids, false));
    EXPECT_EQ(zapisany.PROFIL_NAZWA, QStringLiteral("Mój gabinet"));
    EXPECT_TRUE(HasloProfilu::Zgodne(QStringLiteral("sekret"), zapisany.pass));
}

TEST_F(ZapisProfiluBazaTest, FailedWriteLeavesTheFileAndTheRecordUnchanged)
{
    _ReceptaWystawcaInfo profil;
    profil.ids = dodajProfil();
    EXPECT_TRUE(modul->WczytajProfil(profil, profil.ids, false));
    // The trigger makes every update of D_SWIAD fail with the message "zablokowane".
    ASSERT_TRUE(modul->WykonajSQL(QStringLiteral("create trigger blokada before update on D_SWIAD "
                                                 "begin select raise(abort, 'zablokowane'); end"),
                                  false));
    const QByteArray przed = sumaKontrolna(plik);
    const _ReceptaWystawcaInfo kopia = profil;
    DaneZapisuProfilu d = poprawne(1);
    QString blad = Odmowa(ZapisProfilu::Zapisz(*modul, d, profil, profil));
    EXPECT_TRUE(blad.startsWith(QStringLiteral("Nie można zapisać profilu w bazie danych.")));
    // A refused save leaves plik, the fixture's file, with the same checksum and the profile
    // fields unchanged.
    EXPECT_EQ(sumaKontrolna(plik), przed);
    EXPECT_EQ(profil.ereceptadane, kopia.ereceptadane);
    EXPECT_EQ(profil.PROFIL_NAZWA, kopia.PROFIL_NAZWA);

    // For an id with no row, Zapisz reports UsunietaWMiedzyczasie instead of a failure.
    profil.ids = 4711;
    EXPECT_EQ(WartoscRezultatu(ZapisProfilu::Zapisz(*modul, d, profil, profil)), ZmianaWiersza::UsunietaWMiedzyczasie);
}

// PolaZProfilu turns CRLF in the header into LF. TYP_PROFILU 1 means no refundation, NIL_POKAZKODY
// 0 means codes are hidden, and LekarzPokazDane 2 reads as off. An unknown layout "7" opens as
// index 0. UstawPola reverses this: LF becomes CRLF, true writes 1, and index -1 writes "0".
TEST(Swiadczeniodawca, GeneralTabValuesToAndFromTheProfile)
{
    Swiadczeniodawca edytor;
    edytor.Profil.naglowek = QStringLiteral("Gabinet\r\nul. Krótka 1");
    edytor.Profil.TYP_PROFILU = 1;
    edytor.Profil.NIL_POKAZKODY = 0;
    edytor.Profil.TYP_PROFILU_BEZNUMEROW = 1;
    edytor.Profil.LekarzPokazDane = 2;
    edytor.Profil.receptaDrukWymiary = QStringLiteral("7");
    Swiadczeniodawca::PolaOgolne pola = edytor.PolaZProfilu();
    EXPECT_EQ(pola.naglowek, QStringLiteral("Gabinet\nul. Krótka 1"));
    EXPECT_TRUE(pola.bezRefundacji);
    EXPECT_FALSE(pola.pokazKody);
    EXPECT_TRUE(pola.receptyBezNumerow);
    EXPECT_FALSE(pola.lekarzPokazDane);
    EXPECT_EQ(pola.indeksWymiarow, 0) << "an unknown dimension set opens as the first";

    pola.naglowek = QStringLiteral("A\nB\n");
    pola.bezRefundacji = false;
    pola.pokazKody = true;
    pola.lekarzPokazDane = true;
    pola.indeksWymiarow = -1;
    _ReceptaWystawcaInfo profil;
    Swiadczeniodawca::UstawPola(profil, pola);
    EXPECT_EQ(profil.naglowek, QStringLiteral("A\r\nB\r\n"));
    EXPECT_EQ(profil.TYP_PROFILU, 0);
    EXPECT_EQ(profil.NIL_POKAZKODY, 1);
    EXPECT_EQ(profil.TYP_PROFILU_BEZNUMEROW, 1);
    EXPECT_EQ(profil.LekarzPokazDane, 1);
    EXPECT_EQ(profil.receptaDrukWymiary, QStringLiteral("0"));
    pola.indeksWymiarow = 2;
    Swiadczeniodawca::UstawPola(profil, pola);
    EXPECT_EQ(profil.receptaDrukWymiary, QStringLiteral("2"));
}

// Modes 1 and 10 tick the password box only when a stored password exists. Modes 3 and 4 leave it
// unset. Only mode 3 lists the templates, and only mode 3 hides the save button.
TEST(Swiadczeniodawca, OpeningByModeTicksThePasswordListsTemplatesAndShowsSave)
{
    const struct {
        int tryb;
        const char *haslo;
        std::optional<bool> hasloZaznaczone;
        bool szablony;
        bool zapis;
    } przypadki[] = {
        {1, "hash", true, false, true},
        {1, "", false, false, true},
        {10, "hash", true, false, true},
        {3, "hash", std::nullopt, true, false},
        {4, "hash", std::nullopt, false, true},
    };
    for (const auto &c : przypadki) {
        Swiadczeniodawca edytor;
        edytor.Profil.pass = QString::fromLatin1(c.haslo);
        edytor.UstawTryb(c.tryb);
        const Swiadczeniodawca::WidokOtwarcia w = edytor.Otwarcie();
        EXPECT_EQ(w.hasloZaznaczone, c.hasloZaznaczone) << c.tryb;
        EXPECT_EQ(w.szablony, c.szablony) << c.tryb;
        EXPECT_EQ(w.zapis, c.zapis) << c.tryb;
    }
    Swiadczeniodawca edytor;
    edytor.PuleZmienione = edytor.SzablonyZmienione = true;
    // Starting an edit clears both changed flags.
    edytor.ZacznijEdycje();
    EXPECT_FALSE(edytor.PuleZmienione || edytor.SzablonyZmienione);
}

TEST(Swiadczeniodawca, LayoutSetsAreWrittenBesideTheSettingsFileOrTheReasonIsGiven)
{
    // Keeps the global layout sets, then empties them for this test. They are restored when
    // zapisana goes out of scope.
    const TestSupport::ZachowanaWartosc zapisana(gReceptaParamZestawy, _ReceptaParamZestawy());
    _ReceptaParamSet zestaw;
    zestaw.Name = QStringLiteral("Apteka");
    gReceptaParamZestawy.Dodaj(zestaw);
    QTemporaryDir folder;
    const QString ini = folder.filePath(QStringLiteral("Kardelo.ini"));
    EXPECT_TRUE(Udany(Swiadczeniodawca::ZapiszZestawyWydrukow(ini)));
    _ReceptaParamZestawy przeczytane;
    // The sets are read back from the path SciezkaPlikuZestawow derives from the settings file
    // path.
    EXPECT_TRUE(CzytajZapiszZestawy(przeczytane, true, SciezkaPlikuZestawow(ini)));
    ASSERT_EQ(przeczytane.size(), 1u);
    EXPECT_EQ(przeczytane.front().Name, QStringLiteral("Apteka"));

    // A folder that does not exist makes the write fail with a non-empty reason.
    EXPECT_FALSE(
        Odmowa(Swiadczeniodawca::ZapiszZestawyWydrukow(folder.filePath(QStringLiteral("brak/Kardelo.ini")))).isEmpty());
}
