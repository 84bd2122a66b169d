/*
 * Tests the referral record's text form and its checks, the lists of units and diagnoses, and the
 * referral editor's defaults and refund panel. Zapisz(kind) writes a RekordSkierowania as
 * CRLF-separated key=value lines, and the set and order of the keys depend on the kind. Wczytaj
 * reads such text back, and line breaks inside values travel as "#$#". Sprawdz returns the first
 * failing check with its number, message and field name. ListyKodowSkierowania is filled either
 * from files in a folder (Wczytaj) or directly (Ustaw). EdytorSkierowania combines a stored text
 * and these lists into the record a form edits.
 */
#include "edocs/RekordSkierowania.h"
#include "data/ICD9List.h"
#include "edocs/EdytorSkierowania.h"
#include "edocs/ListyKodowSkierowania.h"
#include "support/TestSupport.h"
#include "support/ZapisTestowy.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Takes the text before the first "=" of each non-empty line, so order tests compare only key
// names. A line without "=" gives the whole line.
QStringList Klucze(const QString &tekst)
{
    QStringList klucze;
    for (const QString &linia : tekst.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        klucze << linia.section(QLatin1Char('='), 0, 0);
    return klucze;
}

// Fills just the four fields that kind 10 requires, so each test can empty one of them or add what
// another kind needs.
RekordSkierowania Poprawny()
{
    RekordSkierowania r;
    r.kod = QStringLiteral("1000 Poradnia Chorób Wewnętrznych");
    r.tytul = QStringLiteral("Skierowanie");
    r.tresc = QStringLiteral("Proszę o poradę.");
    r.rozpoznanie1 = QStringLiteral("I10 Nadciśnienie tętnicze (samoistne)");
    return r;
}

} // namespace

TEST(RekordSkierowania, NewKind10WritesTheKeysInOrder)
{
    RekordSkierowania r = Poprawny();
    // Kind 10 writes a fixed list of keys, with the five refund keys always last even when refund
    // is off.
    const QString tekst = r.Zapisz(10);
    EXPECT_EQ(Klucze(tekst),
              QString("Code Title Rozpoznanie1 Rozpoznanie2 Rozpoznanie1Strona Rozpoznanie2Strona Tresc Badania "
                      "CelPorady BadaniaWykonane WynikiBadan Zalaczniki refundacja refundacja_powod "
                      "refundacja_uprawnienia refundacja_dokument refundacja_dokument_typ")
                  .split(QLatin1Char(' ')));
    EXPECT_TRUE(tekst.endsWith(QStringLiteral("refundacja_dokument_typ=\r\n")));
    // The side fields default to 0 and are written even when no second diagnosis is given.
    EXPECT_TRUE(tekst.contains(QStringLiteral("\r\nRozpoznanie1Strona=0\r\nRozpoznanie2Strona=0\r\n")));
    // A refund flag that is off is written as the word "Nie", not left empty.
    EXPECT_TRUE(tekst.contains(QStringLiteral("\r\nrefundacja=Nie\r\n")));

    r.pilne = true;
    // The urgent key is written only when set, and then before every other key.
    EXPECT_TRUE(r.Zapisz(10).startsWith(QStringLiteral("Pilne=Tak\r\nCode=")));
    // Kind-only keys follow the attachments in the order of their kinds.
    EXPECT_TRUE(Klucze(r.Zapisz(52))
                    .join(' ')
                    .contains(QStringLiteral(
                        "Zalaczniki OpieDotLecz OpieDotSkalaBarthel OpieInfoDodatk telPacjent refundacja")));
    // The psychiatric keys of kind 32 sit between the attachments and the refund keys.
    EXPECT_TRUE(Klucze(r.Zapisz(32))
                    .join(' ')
                    .contains(QStringLiteral(
                        "PsychInfo PsychUbez PsychOsoba PsychPrzedUstaw PsychMiejsceUrodzenia refundacja")));
    // Kind 51 writes its own four keys; only their order is checked here.
    EXPECT_TRUE(
        Klucze(r.Zapisz(51)).join(' ').contains(QStringLiteral("UzdrSzkola UzdrWywiad UzdroBadPrzed UzdroInfoDodad")));
    EXPECT_TRUE(Klucze(r.Zapisz(53)).join(' ').contains(QStringLiteral("OpDlugWywiad OpDlugBadaniePrzed refundacja")));
}

TEST(RekordSkierowania, LineBreaksAreCodedAndReadBackAsCrLf)
{
    // Each form of line ending, CRLF, a lone CR or a lone LF, codes to one marker. "\n\r\n" is an
    // LF followed by a CRLF, so it codes to two markers.
    const QList<QPair<QString, QString>> przypadki = {
        {QStringLiteral("a\r\nb"), QStringLiteral("a#$#b")},
        {QStringLiteral("a\rb"), QStringLiteral("a#$#b")},
        {QStringLiteral("a\nb"), QStringLiteral("a#$#b")},
        {QStringLiteral("a\r\n"), QStringLiteral("a#$#")},
        {QStringLiteral("a\n\r\nb"), QStringLiteral("a#$##$#b")},
    };
    for (const auto &[memo, zakodowany] : przypadki) {
        EXPECT_EQ(RekordSkierowania::KodujNowaLinie(memo), zakodowany);
        RekordSkierowania r = Poprawny();
        r.tresc = memo;
        // A round trip through Zapisz and Wczytaj must turn every break into CRLF.
        const RekordSkierowania wczytany = RekordSkierowania::Wczytaj(r.Zapisz(10));
        QString oczekiwany = memo;
        // First CRLF and a lone CR become LF, then every LF becomes CRLF. For example "a\rb"
        // becomes "a\nb" and then "a\r\nb".
        oczekiwany.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
        oczekiwany.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        EXPECT_EQ(wczytany.tresc, oczekiwany);
    }
    // Decoding only replaces markers and leaves the leading blank in place.
    EXPECT_EQ(RekordSkierowania::DekodujNowaLinie(QStringLiteral(" x#$#")), QStringLiteral(" x\r\n"));
}

TEST(RekordSkierowania, ReadingRules)
{
    // The text covers several cases: a lower-case "tak", the key Cel before Tresc, two Title
    // lines, an "=" inside a value, a side that is not a number, and an unknown payer code.
    const RekordSkierowania r = RekordSkierowania::Wczytaj(
        QStringLiteral("Pilne=tak\r\nCel=stary#$#tekst\r\nTresc=nowy\r\nTitle=a=b\r\nTitle=drugi\r\n"
                       "Rozpoznanie1Strona=2\r\nRozpoznanie2Strona=x\r\nrefundacja=Tak\r\nrefundacja_powod=ZZ\r\n"
                       "refundacja_uprawnienia=S\r\nrefundacja_dokument_typ=\r\n"));
    EXPECT_FALSE(r.pilne) << "only \"Tak\" exactly";
    // Cel fills the text, with its marker decoded, even though a Tresc line follows it.
    EXPECT_EQ(r.tresc, QStringLiteral("stary\r\ntekst"));
    EXPECT_EQ(r.tytul, QStringLiteral("a=b")) << "first line wins, \"=\" kept in the value";
    EXPECT_EQ(r.strona1, 2);
    // A side that is not a number reads as 0.
    EXPECT_EQ(r.strona2, 0);
    EXPECT_EQ(r.platnik, -1) << "an unknown payer code selects no payer";
    // The code "S" selects the list entry that starts with "S - ".
    EXPECT_EQ(RekordSkierowania::Uprawnienia().at(r.uprawnienia), QStringLiteral("S - senior"));
    // An empty document type reads as 0.
    EXPECT_EQ(r.dokumentTyp, 0);
    const QString zapisany = r.Zapisz(10);
    // Writing uses only Tresc, so text read from Cel is saved under Tresc with its break coded
    // again.
    EXPECT_FALSE(zapisany.contains(QStringLiteral("Cel=")));
    EXPECT_TRUE(zapisany.contains(QStringLiteral("\r\nTresc=stary#$#tekst\r\n")));

    // With refund off, a known payer code still leaves payer 0, and the missing entitlements also
    // give 0. The last line needs no CRLF to be read.
    const RekordSkierowania nie = RekordSkierowania::Wczytaj(QStringLiteral("refundacja=Nie\r\nrefundacja_powod=AT"));
    EXPECT_EQ(nie.platnik, 0);
    EXPECT_EQ(nie.uprawnienia, 0);
}

TEST(RekordSkierowania, RefundKeys)
{
    RekordSkierowania r = Poprawny();
    r.refundacja = true;
    // The payer is stored as an index into Platnicy(). The written value is the code before " - ",
    // here "AT".
    r.platnik = int(RekordSkierowania::Platnicy().indexOf(QStringLiteral("AT - Austria")));
    // Entitlement 0 is written as "X".
    r.uprawnienia = 0;
    r.dokument = QStringLiteral("123");
    r.dokumentTyp = 1;
    EXPECT_TRUE(r.Zapisz(10).endsWith(QStringLiteral("refundacja=Tak\r\nrefundacja_powod=AT\r\n"
                                                     "refundacja_uprawnienia=X\r\nrefundacja_dokument=123\r\n"
                                                     "refundacja_dokument_typ=1\r\n")));
    // Reading the written code back finds the same payer index.
    EXPECT_EQ(RekordSkierowania::Wczytaj(r.Zapisz(10)).platnik, r.platnik);

    // Payer 0 with entitlement "S" passes without a document number, and both codes are written.
    r.platnik = 0;
    r.uprawnienia = int(RekordSkierowania::Uprawnienia().indexOf(QStringLiteral("S - senior")));
    r.dokument.clear();
    EXPECT_FALSE(r.Sprawdz(10).jest()) << "NFZ needs no document number";
    EXPECT_TRUE(r.Zapisz(10).contains(QStringLiteral("\r\nrefundacja_powod=NFZ\r\nrefundacja_uprawnienia=S\r\n")));
    // The list sizes are pinned, so adding or dropping an entry changes what a stored index points
    // to and shows here.
    EXPECT_EQ(RekordSkierowania::Platnicy().size(), 32);
    EXPECT_EQ(RekordSkierowania::Uprawnienia().size(), 13);
}

TEST(RekordSkierowania, StoredReceiverKeysSurviveAnEdit)
{
    // A stored record with a complete receiver block and sides 2 and 3.
    const QString zapisany =
        QStringLiteral("Code=1000 Poradnia\r\nTitle=T\r\nRozpoznanie1=I10 N\r\nRozpoznanie2=\r\n"
                       "Rozpoznanie1Strona=2\r\nRozpoznanie2Strona=3\r\n"
                       "OdbiorcaPodmiotKod=2.3.1-\r\nOdbiorcaPodmiotName=Szpital\r\n"
                       "OdbiorcaPodmiotNumerKsiegi=000000001234\r\nOdbiorcaPodmiotTel=1\r\nOdbiorcaOsobaPrefix=dr\r\n"
                       "OdbiorcaOsobaImie=Jan\r\nOdbiorcaOsobaNazwisko=Nowak\r\nTresc=x\r\nBadania=\r\nCelPorady=\r\n"
                       "BadaniaWykonane=\r\nWynikiBadan=\r\nZalaczniki=\r\nrefundacja=Nie\r\nrefundacja_powod=\r\n"
                       "refundacja_uprawnienia=\r\nrefundacja_dokument=\r\nrefundacja_dokument_typ=\r\n");
    const RekordSkierowania r = RekordSkierowania::Wczytaj(zapisany);
    EXPECT_FALSE(r.Sprawdz(10).jest());
    // Reading and writing again gives the identical text, so the receiver keys keep their values
    // and their place between the diagnosis and text keys.
    EXPECT_EQ(r.Zapisz(10), zapisany);

    RekordSkierowania praktyka = r;
    praktyka.rodzajOdbiorcy = 1;
    // For kind 1 the chamber text is written trimmed as OdbiorcaPodmiotKod, and reading it back
    // gives kind 1 again.
    praktyka.izba = QStringLiteral(" 2.4.68-Numery wpisów Okręgowej Izby Lekarskiej w Warszawie ");
    EXPECT_TRUE(praktyka.Zapisz(10).contains(
        QStringLiteral("\r\nOdbiorcaPodmiotKod=2.4.68-Numery wpisów Okręgowej Izby Lekarskiej w Warszawie\r\n")));
    EXPECT_EQ(RekordSkierowania::Wczytaj(praktyka.Zapisz(10)).rodzajOdbiorcy, 1);

    RekordSkierowania bezRodzaju = r;
    bezRodzaju.rodzajOdbiorcy = -1;
    EXPECT_FALSE(bezRodzaju.Zapisz(10).contains(QStringLiteral("Odbiorca"))) << "receiver block all or nothing";
}

TEST(RekordSkierowania, ChecksInOrder)
{
    // Each row gives the check number Sprawdz must report, the kind to check, the change that
    // breaks the record, and the expected message and field.
    struct Przypadek {
        int numer;
        int rodzaj;
        std::function<void(RekordSkierowania &)> zmiana;
        const char *komunikat;
        const char *pole;
    };
    // Fills every field that some kind requires, so the base record passes for each kind in the
    // table and only the row's change can fail.
    const auto wypelnij = [](RekordSkierowania &r) {
        r.psychMiejsceUrodzenia = r.psychUbez = r.psychInfo = QStringLiteral("x");
        r.telPacjent = r.opieDotLecz = r.opieDotSkalaBarthel = r.opieInfoDodatk = QStringLiteral("x");
        r.opDlugWywiad = r.opDlugBadaniePrzed = r.uzdrWywiad = r.uzdroBadPrzed = QStringLiteral("x");
        r.badania = QStringLiteral("x");
    };
    // A complete receiver of kind 0. Its 12-digit book number has blanks around it and still
    // passes, so the length is checked on the trimmed number.
    const auto odbiorca = [](RekordSkierowania &r) {
        r.odbiorcaNazwa = QStringLiteral("Szpital");
        r.rodzajOdbiorcy = 0;
        r.odbiorcaNumerKsiegi = QStringLiteral(" 123456789012 ");
    };
    // The numbers rise in the order Sprawdz tries the checks. Kind 32 changes only the message of
    // check 4, not its field.
    const QList<Przypadek> przypadki = {
        {1, 10, [](auto &r) { r.kod.clear(); }, "Podaj kod i nazwę jednostki!", "AdvEditKodMiejsca"},
        {2, 10, [](auto &r) { r.tytul.clear(); }, "Wypełnij pole [Tytuł skierowania]!", "AdvEdittTytul"},
        {3, 10, [](auto &r) { r.tresc.clear(); }, "Wypełnij pole [Treść skierowania]!", "MemoTresc"},
        {4, 10, [](auto &r) { r.rozpoznanie1.clear(); }, "Rozpoznanie główne jest wymagane!", "AdvEditRoz1"},
        {4, 32, [](auto &r) { r.rozpoznanie1.clear(); }, "Rozpoznanie wstępne jest wymagane!", "AdvEditRoz1"},
        {5, 21, [](auto &r) { r.badania.clear(); }, "Należy wybrać badania do wykonania!", "MemoBadania"},
        {6,
         32,
         [](auto &r) { r.tresc = EdytorSkierowania::DomyslnaTresc(32); },
         "Popraw treść w polu [Treść skierowania].\r\nTreść nie może zawierać tekstów [za|bez]!",
         "MemoTresc"},
        {7,
         32,
         [](auto &r) { r.psychMiejsceUrodzenia.clear(); },
         "Wypełnij pole [Miejsce urodzenia]!",
         "EditPsychMiejsceUrodzenia"},
        {8, 32, [](auto &r) { r.psychUbez.clear(); }, "Wypełnij pole [Ubezwłasnowolnienie]!", "ComboBoxPsychUbez"},
        {9,
         32,
         [](auto &r) { r.psychInfo.clear(); },
         "Wypełnij pole [Informacje uzasadniające potrzebę przyjęcia do szpitala psychiatrycznego w tym dotyczące "
         "dotychczas stosowanego leczenia]!",
         "MemoPsychInfo"},
        {10, 52, [](auto &r) { r.telPacjent.clear(); }, "Wypełnij pole [Telefon pacjenta]!", "EditTelPacjent"},
        {11,
         52,
         [](auto &r) { r.opieDotLecz.clear(); },
         "Wypełnij pole [Informacji o dotychczasowym leczeniu]!",
         "MemoOpieDotLecz"},
        {12,
         52,
         [](auto &r) { r.opieDotSkalaBarthel.clear(); },
         "Wypełnij pole [Ocena w skali Barthel]!",
         "EditOpieDotSkalaBarthel"},
        {13,
         52,
         [](auto &r) { r.opieInfoDodatk.clear(); },
         "Wypełnij pole [Informacje dodatkowe]!",
         "MemoOpieInfoDodatk"},
        {14, 53, [](auto &r) { r.opDlugWywiad.clear(); }, "Wypełnij pole [Wywiad lekarski]!", "MemoOpDlugWywiad"},
        {15,
         53,
         [](auto &r) { r.opDlugBadaniePrzed.clear(); },
         "Wypełnij pole [Badanie przedmiotowe]!",
         "MemoOpDlugBadaniePrzed"},
        {16, 51, [](auto &r) { r.uzdrWywiad.clear(); }, "Wypełnij pole [Wywiad lekarski]!", "MemoUzdrWywiad"},
        {17,
         51,
         [](auto &r) { r.uzdroBadPrzed.clear(); },
         "Wypełnij pole [Badanie przedmiotowe]!",
         "MemoUzdroBadPrzed"},
        {18,
         10,
         [](auto &r) {
             // Refund with payer 1 and no document number.
             r.refundacja = true;
             r.platnik = 1;
         },
         "Podaj numer dokumentu!",
         "EditRefundacjaDokument"},
        {19,
         10,
         [&](auto &r) {
             odbiorca(r);
             // A receiver is given, but without a kind.
             r.rodzajOdbiorcy = -1;
         },
         "Wybierz z listy rodzaj realizatora [podmiot leczniczy lub praktyka]!",
         "ComboBoxRodzajRealizatora"},
        {20,
         10,
         [&](auto &r) {
             odbiorca(r);
             // A practice chosen as kind, but no chamber given.
             r.rodzajOdbiorcy = 1;
         },
         "Wybierz izbę w której prowadzona jest praktyka!",
         "ComboBoxIzba"},
        {21,
         10,
         [&](auto &r) {
             odbiorca(r);
             // Eleven digits where twelve are needed.
             r.odbiorcaNumerKsiegi = QStringLiteral("12345678901");
         },
         "Podaj prawidłowy numer księgi rejestrowej. Numer musi mieć 12 cyfr!",
         "EditOdbiorcaNumerKsiegi"},
        {22,
         10,
         [&](auto &r) {
             odbiorca(r);
             // Only the given name; the next row sets only the surname and expects the same
             // message on the other field.
             r.osobaImie = QStringLiteral("Jan");
         },
         "Jeżeli wskazano osobę to należy podać imię i nazwisko tej osoby!",
         "EditOdbiorcaOsobaImie"},
        {23,
         10,
         [&](auto &r) {
             odbiorca(r);
             r.osobaNazwisko = QStringLiteral("Nowak");
         },
         "Jeżeli wskazano osobę to należy podać imię i nazwisko tej osoby!",
         "EditOdbiorcaOsobaNazwisko"},
    };
    for (const Przypadek &p : przypadki) {
        RekordSkierowania r = Poprawny();
        wypelnij(r);
        // The record must pass for the row's kind before the change, so the error that follows
        // comes from the change alone.
        EXPECT_FALSE(r.Sprawdz(p.rodzaj).jest()) << p.numer;
        p.zmiana(r);
        const RekordSkierowania::Blad b = r.Sprawdz(p.rodzaj);
        EXPECT_EQ(b.numer, p.numer);
        EXPECT_EQ(b.komunikat, QString::fromUtf8(p.komunikat)) << p.numer;
        EXPECT_EQ(b.pole, QString::fromUtf8(p.pole)) << p.numer;
    }
    RekordSkierowania spacje = Poprawny();
    // A title made of blanks counts as given.
    spacje.tytul = QStringLiteral("  ");
    EXPECT_FALSE(spacje.Sprawdz(10).jest()) << "blanks are not empty";
    spacje.tresc = QStringLiteral("ZA|BEZ");
    wypelnij(spacje);
    EXPECT_FALSE(spacje.Sprawdz(32).jest()) << "za|bez is looked for with case";
}

TEST(ListyKodowSkierowania, UnitListsByKind)
{
    ListyKodowSkierowania listy;
    // Ustaw takes three lists. The first holds the units in sections headed "1.", "4." and so on;
    // the second holds the kind sections CHZ., UZ. and SP.; the third holds the diagnoses.
    listy.Ustaw({"1.",
                 "1000 Poradnia Chorób Wewnętrznych",
                 "1160 Poradnia medycyny pracy",
                 " 1330 Poradnia U ",
                 "",
                 "4.",
                 "4000 Oddział chorób wewnętrznych",
                 "4700 Oddział psychiatryczny",
                 "",
                 "7.",
                 "7100 Medyczne laboratorium diagnostyczne",
                 "8.",
                 "8000 Inne"},
                {"CHZ.",
                 "1160 Poradnia medycyny pracy",
                 "",
                 "UZ.",
                 "1330 Poradnia U",
                 "",
                 "SP.",
                 "2710 Oddział dzienny A",
                 "4700 Oddział psychiatryczny",
                 "2710 Oddział dzienny B"},
                {"A00 Cholera", "", " I10 Nadciśnienie tętnicze (samoistne) "});
    // Kind 10 gets section 1 without the units also named in CHZ. and UZ. Here 1330 is excluded
    // although only the section 1 line has blanks around it.
    EXPECT_EQ(listy.FiltrujKody(10, false), QStringList{"1000 Poradnia Chorób Wewnętrznych"});
    // Kind 30 gets section 4 without 4700, which is also named under SP.
    EXPECT_EQ(listy.FiltrujKody(30, false), QStringList{"4000 Oddział chorób wewnętrznych"});
    // Kind 32 gets the SP. section as it stands, in file order, with both lines for code 2710
    // kept.
    EXPECT_EQ(listy.FiltrujKody(32, false),
              (QStringList{"2710 Oddział dzienny A", "4700 Oddział psychiatryczny", "2710 Oddział dzienny B"}));
    EXPECT_EQ(listy.FiltrujKody(51, false), QStringList{"1330 Poradnia U"});
    EXPECT_TRUE(listy.FiltrujKody(40, false).isEmpty());
    // Diagnoses are trimmed and empty lines are dropped.
    EXPECT_EQ(listy.FiltrujKody(10, true), (QStringList{"A00 Cholera", "I10 Nadciśnienie tętnicze (samoistne)"}));
    EXPECT_EQ(listy.JednostkaPoKodzie(QStringLiteral("7100")),
              QStringLiteral("7100 Medyczne laboratorium diagnostyczne"));
    // An unknown code gives an empty string, not an error.
    EXPECT_EQ(listy.JednostkaPoKodzie(QStringLiteral("9999")), QString());

    ListyKodowSkierowania puste;
    puste.Wczytaj(QStringLiteral("/nonexistent"));
    // For a folder that does not exist, each list names the first file it lacks.
    EXPECT_EQ(puste.BrakujacyPlik(10, false), QStringLiteral("jednostki_wykluczenia.txt"));
    EXPECT_EQ(puste.BrakujacyPlik(10, true), QStringLiteral("icd10.txt"));
    // Lists filled by Ustaw report no missing file.
    EXPECT_EQ(listy.BrakujacyPlik(10, false), QString());
}

TEST(ListyKodowSkierowania, ShippedListsGiveEveryKindItsUnits)
{
    ListyKodowSkierowania listy;
    // The shipped lists are read from beside the test binary. The unit counts and the first unit
    // of each kind are pinned, and kinds 10 and 11 share one list.
    listy.Wczytaj(TestSupport::binPath(QString()));
    const struct {
        int rodzaj;
        int liczba;
        const char *pierwsza;
    } rodzaje[] = {
        {10, 117, "1000 Poradnia chorób wewnętrznych"},
        {11, 117, "1000 Poradnia chorób wewnętrznych"},
        {20, 31, "7100 Medyczne laboratorium diagnostyczne (laboratorium)"},
        {21, 31, "7100 Medyczne laboratorium diagnostyczne (laboratorium)"},
        {30, 85, "4000 Oddział chorób wewnętrznych"},
        {31, 85, "4000 Oddział chorób wewnętrznych"},
        {32, 31, "2700 Oddział dzienny psychiatryczny (ogólny)"},
        {40, 31, "2130 Zespół domowej dializoterapii otrzewnowej"},
        {51, 8, "1330 Dział (pracownia) balneoterapii"},
        {52, 2, "5160 Zakład/Oddział pielęgnacyjno-opiekuńczy"},
        {53, 1, "2142 Pielęgniarska opieka długoterminowa domowa"},
    };
    for (const auto &r : rodzaje) {
        SCOPED_TRACE(r.rodzaj);
        EXPECT_EQ(listy.BrakujacyPlik(r.rodzaj, false), QString());
        const QStringList jednostki = listy.FiltrujKody(r.rodzaj, false);
        EXPECT_EQ(jednostki.size(), r.liczba);
        EXPECT_EQ(jednostki.value(0), QString::fromUtf8(r.pierwsza));
    }
    EXPECT_EQ(listy.JednostkaPoKodzie(QStringLiteral("7100")),
              QStringLiteral("7100 Medyczne laboratorium diagnostyczne (laboratorium)"));
}

TEST(ListyKodowSkierowania, ReadmeStatesByKindHowManyUnitsTheShippedListOffers)
{
    ListyKodowSkierowania listy;
    listy.Wczytaj(TestSupport::binPath(QString()));
    const QString readme =
        QString::fromUtf8(TestSupport::readAll(TestSupport::sourcePath(QStringLiteral("README.md")))).simplified();
    // The kinds the menu offers, and how many units the older edition's lists held for them.
    const struct {
        const char *rodzaje;
        int rodzaj;
        int starsza;
    } wiersze[] = {
        {"kind 10 and 11", 10, 249},
        {"kind 20 and 21", 20, 32},
        {"kind 30 and 31", 30, 169},
        {"kind 32", 32, 50},
        {"kind 40", 40, 33},
        {"kind 52", 52, 4},
        {"kind 53", 53, 2},
    };
    for (const auto &w : wiersze) {
        // Builds, for example, "kind 52: N of 4" with the current count, so the README must change
        // whenever the shipped list does.
        const QString zdanie = QStringLiteral("%1: %2 of %3")
                                   .arg(QLatin1String(w.rodzaje))
                                   .arg(listy.FiltrujKody(w.rodzaj, false).size())
                                   .arg(w.starsza);
        EXPECT_TRUE(readme.contains(zdanie)) << zdanie.toStdString();
    }
    EXPECT_TRUE(readme.contains(QStringLiteral("\"2143 Pielęgniarska opieka długoterminowa dla dzieci\" is missing")));
    // The unit the README calls missing must indeed be absent from kind 53.
    EXPECT_FALSE(listy.FiltrujKody(53, false).join(u'\n').contains(QStringLiteral("2143 ")));
}

TEST(ListyKodowSkierowania, MissingOrDamagedUnitListBesideTheProgram)
{
    QTemporaryDir katalog;
    const QByteArray wykluczenia = TestSupport::readAll(TestSupport::binPath(ListyKodowSkierowania::PlikWykluczen()));
    // Only the exclusions file is copied, so the units file is the one missing for kind 10.
    ASSERT_TRUE(TestSupport::writeAll(katalog.filePath(ListyKodowSkierowania::PlikWykluczen()), wykluczenia));
    ListyKodowSkierowania bezJednostek;
    bezJednostek.Wczytaj(katalog.path());
    EXPECT_EQ(bezJednostek.BrakujacyPlik(10, false), ListyKodowSkierowania::PlikJednostek());
    EXPECT_EQ(bezJednostek.BrakujacyPlik(32, false), QString()) << "kinds with a list of their own";

    // A cut file offers what it still holds; bytes that are no text offer nothing.
    const QByteArray jednostki = TestSupport::readAll(TestSupport::binPath(ListyKodowSkierowania::PlikJednostek()));
    const struct {
        const char *opis;
        QByteArray tresc;
        int liczba10;
    } przypadki[] = {
        {"cut after three units", jednostki.left(jednostki.indexOf("1020 ")), 3},
        {"no text", QByteArray(4096, '\xff'), 0},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        ASSERT_TRUE(TestSupport::writeAll(katalog.filePath(ListyKodowSkierowania::PlikJednostek()), p.tresc));
        ListyKodowSkierowania listy;
        listy.Wczytaj(katalog.path());
        EXPECT_EQ(listy.BrakujacyPlik(10, false), QString());
        EXPECT_EQ(listy.FiltrujKody(10, false).size(), p.liczba10);
    }
}

TEST(EdytorSkierowania, DefaultsPresetsAndPages)
{
    ListyKodowSkierowania listy;
    // A units list holding only section 7 with one laboratory.
    listy.Ustaw({"7.", "7100 Laboratorium"}, {}, {});
    EdytorSkierowania e;
    e.PresetRozpoznanie1 = QStringLiteral("I10 N");
    e.PresetTelefon = QStringLiteral("600");

    // With no stored text, the record takes the kind's default title and text and the preset main
    // diagnosis.
    e.Przygotuj(10, -1, 3, QString(), false, ZapisBezBazy<EdytorSkierowania::Zapis>());
    RekordSkierowania r = e.RekordDoEdycji(listy);
    EXPECT_EQ(r.tytul, QStringLiteral("Skierowanie do pracowni specjalistycznej"));
    EXPECT_EQ(r.tresc, QStringLiteral("Proszę o poradę specjalistyczną."));
    EXPECT_EQ(r.rozpoznanie1, QStringLiteral("I10 N"));
    EXPECT_EQ(r.strona1, 0);
    EXPECT_TRUE(e.WyborJednostkiPoOtwarciu());
    // This returns true once after Przygotuj and false afterwards.
    EXPECT_TRUE(e.ZdejmijPrzygotowanie());
    EXPECT_FALSE(e.ZdejmijPrzygotowanie()) << "back from a picker nothing reloads";

    e.Przygotuj(21, -1, 3, QString(), false, ZapisBezBazy<EdytorSkierowania::Zapis>());
    // For kind 21 the unit comes from the one section 7 entry of the list.
    EXPECT_EQ(e.RekordDoEdycji(listy).kod, QStringLiteral("7100 Laboratorium"));
    e.Przygotuj(52, -1, 3, QString(), false, ZapisBezBazy<EdytorSkierowania::Zapis>());
    // Kind 52 takes the phone preset into the patient's phone field.
    EXPECT_EQ(e.RekordDoEdycji(listy).telPacjent, QStringLiteral("600"));
    e.Przygotuj(32, -1, 3, QString(), false, ZapisBezBazy<EdytorSkierowania::Zapis>());
    EXPECT_EQ(e.RekordDoEdycji(listy).psychInfo, EdytorSkierowania::DomyslnePsychInfo());

    const QString zapisany = QStringLiteral("Title=Mój\r\nTresc=Moja\r\nRozpoznanie1=J00 K\r\n");
    // With the copy flag set, the kind's default title replaces the stored one while the other
    // fields come from the text.
    e.Przygotuj(10, -1, 3, zapisany, true, ZapisBezBazy<EdytorSkierowania::Zapis>());
    r = e.RekordDoEdycji(listy);
    EXPECT_EQ(r.tytul, EdytorSkierowania::DomyslnyTytul(10)) << "a copy takes the kind's title and text";
    EXPECT_EQ(r.rozpoznanie1, QStringLiteral("J00 K")) << "and keeps the copied fields";
    EXPECT_FALSE(e.WyborJednostkiPoOtwarciu());
    // Called with 7 and no copy flag, the stored title stays as written.
    e.Przygotuj(10, 7, 3, zapisany, false, ZapisBezBazy<EdytorSkierowania::Zapis>());
    EXPECT_EQ(e.RekordDoEdycji(listy).tytul, QStringLiteral("Mój"));

    using E = EdytorSkierowania;
    EXPECT_TRUE(E::StronaWidoczna(E::StronaCel, 10));
    EXPECT_FALSE(E::StronaWidoczna(E::StronaAktualneWyniki, 32));
    EXPECT_TRUE(E::StronaWidoczna(E::StronaBadania, 21));
    EXPECT_EQ(E::TytulPanelu(21), QStringLiteral("Skierowanie do laboratorium"));
    // An unknown kind leaves the title as the bare word with its trailing blank.
    EXPECT_EQ(E::TytulPanelu(99), QStringLiteral("Skierowanie "));
    EXPECT_EQ(E::EtykietaRozpoznania1(32), QStringLiteral("Rozpoznanie wstępne"));
}

TEST(EdytorSkierowania, RefundPanel)
{
    using E = EdytorSkierowania;
    // Refund on with payer -1 shows payer 0 with entitlements, and neither a number nor a document
    // type.
    E::PanelRefundacji p = E::UstawPanelRefundacji(true, false, -1, 0);
    EXPECT_TRUE(p.platnikWidoczny);
    EXPECT_EQ(p.platnik, 0);
    EXPECT_TRUE(p.uprawnieniaWidoczne);
    EXPECT_FALSE(p.numerWidoczny);
    EXPECT_FALSE(p.typDokumentuWidoczny);

    const int belgia = int(RekordSkierowania::Platnicy().indexOf(QStringLiteral("BE - Belgia")));
    // A foreign payer hides the entitlements and asks for a document number and its type, with the
    // number not placed under the payer.
    p = E::UstawPanelRefundacji(true, true, belgia, 0);
    EXPECT_FALSE(p.uprawnieniaWidoczne);
    EXPECT_TRUE(p.typDokumentuWidoczny);
    EXPECT_TRUE(p.numerWidoczny);
    EXPECT_FALSE(p.numerPodPlatnikiem);

    // Payer 1 asks for a number placed under the payer and no document type.
    p = E::UstawPanelRefundacji(true, true, 1, 0);
    EXPECT_TRUE(p.numerWidoczny);
    EXPECT_TRUE(p.numerPodPlatnikiem);
    EXPECT_FALSE(p.typDokumentuWidoczny);

    EXPECT_TRUE(E::UstawPanelRefundacji(true, true, 0, 3).numerWidoczny) << "an entitlement other than X";
    // Refund off hides every field, resets the payer to -1 and the entitlement to 0, and asks for
    // the number to be cleared.
    p = E::UstawPanelRefundacji(false, true, 5, 3);
    EXPECT_FALSE(p.platnikWidoczny || p.uprawnieniaWidoczne || p.numerWidoczny || p.typDokumentuWidoczny);
    EXPECT_EQ(p.platnik, -1);
    EXPECT_EQ(p.uprawnienia, 0);
    EXPECT_TRUE(p.wyczyscNumer);
}

TEST(ListyKodowSkierowania, LinesLentToThePickerList)
{
    ICD9List lista;
    lista.DodajPozycjeICD9({QStringLiteral("89.00"), QStringLiteral("Porada")});
    // Clearing removes the ICD-9 entry added above, which is why exactly two entries remain.
    ListyKodowSkierowania::WyczyscListyICD(lista);
    // The line is split at its first blank into code and name.
    ListyKodowSkierowania::DodajPozycjeICD(lista, QStringLiteral("I10 Nadciśnienie tętnicze (samoistne)"));
    // A name of 1200 characters is cut to 1000.
    ListyKodowSkierowania::DodajPozycjeICD(lista, QStringLiteral("X ") + QString(1200, QLatin1Char('a')));
    ASSERT_EQ(lista.Liczba(), 2);
    EXPECT_EQ(lista.Pozycja(0).kod, QStringLiteral("I10"));
    EXPECT_EQ(lista.Pozycja(0).nazwa, QStringLiteral("Nadciśnienie tętnicze (samoistne)"));
    EXPECT_EQ(lista.Pozycja(1).nazwa.size(), 1000);
    EXPECT_FALSE(lista.FiltrLiter()) << "no first-letter filter for lent lines";
}

// The code lists are outside files: a line loses blanks and control characters at its ends by the one
// rule of such values, and a non-breaking space stays part of it.
TEST(ListyKodowSkierowania, ListLinesAreTrimmedByTheRuleOfOutsideValues)
{
    const QString nbsp(QChar(0x00A0));
    ListyKodowSkierowania listy;
    // Leading control characters and a trailing CR are removed, while the non-breaking space at
    // the end stays.
    listy.Ustaw({QStringLiteral("1."),
                 QStringLiteral("\x01") + QStringLiteral("1000 Poradnia A") + nbsp + QStringLiteral("\r")},
                {QStringLiteral("CHZ.")},
                {QStringLiteral("\x02") + QStringLiteral("A00 Cholera\r"), QStringLiteral("I10 Nadciśnienie") + nbsp});
    EXPECT_EQ(listy.FiltrujKody(10, false), QStringList{QStringLiteral("1000 Poradnia A") + nbsp});
    EXPECT_EQ(listy.JednostkaPoKodzie(QStringLiteral("1000")), QStringLiteral("1000 Poradnia A") + nbsp);
    EXPECT_EQ(listy.FiltrujKody(10, true),
              (QStringList{QStringLiteral("A00 Cholera"), QStringLiteral("I10 Nadciśnienie") + nbsp}));

    ICD9List lista;
    // A control character right before the code is stripped, so the code alone is "A00".
    ListyKodowSkierowania::DodajPozycjeICD(lista, QStringLiteral("\x03") + QStringLiteral("A00 Cholera"));
    ASSERT_EQ(lista.Liczba(), 1);
    EXPECT_EQ(lista.Pozycja(0).kod, QStringLiteral("A00"));
}
