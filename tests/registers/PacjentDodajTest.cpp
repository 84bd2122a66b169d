/*
 * Tests the patient form PacjentDodaj against a fresh practice database from BazaPacjentowTestowa.
 * Each test fills the form's pola, then calls a rule method (RegulaPesel, RegulaOddzialu) or
 * Zapisz. It then checks the visibility flags, the messages and refused control in WynikZapisu, or
 * the stored rows. SetUp opens the editor for a new patient, and tests that need an existing
 * record call Przygotuj again with an idp. Rows are seeded with dodaj or by direct SQL, and read
 * back through jednaWartosc, a second editor or the BazaPacjentow list.
 */
#include "registers/PacjentDodaj.h"

#include "PacjenciTestowi.h"
#include "registers/BazaPacjentow.h"
#include "registers/TabelaPanstw.h"

#include <QDate>

#include <gtest/gtest.h>

using PacjenciTestowi::Pesel;

namespace {

// Messages the save is compared against word for word, CR LF pairs included, so any change to the
// form's texts has to be mirrored here.
const QString kBladPesel = QStringLiteral("Niepoprawny numer PESEL!");
const QString kBrakDaty = QStringLiteral("Wypełnij datę urodzenia pacjenta!");
const QString kInfoDaty = QStringLiteral("Nie podano daty urodzenia. Zostanie automatycznie wyliczona z numeru PESEL");
const QString kOddzial = QStringLiteral("Wypełnij pole [Oddział NFZ]!\r\n\r\nDla obcokrajowców lub osób z UE wpisz "
                                        "oddział NFZ ze względu na adres przebywania");
const QString kDuplikat = QStringLiteral("Pacjent o takim numerze PESEL już jest w bazie danych!");

class PacjentDodajTest : public BazaPacjentowTestowa
{
protected:
    void SetUp() override
    {
        BazaPacjentowTestowa::SetUp();
        // The editor takes the module by reference, so it is built only after the base SetUp has
        // made the database; Przygotuj(true, -1) opens it as a new patient, the state every test
        // starts from.
        edytor = std::make_unique<PacjentDodaj>(*modul);
        ASSERT_TRUE(Udany(edytor->Przygotuj(true, -1)));
    }

    // A new patient that passes every check.
    void wypelnij()
    {
        edytor->pola.nazwisko = QStringLiteral("Kowalska");
        edytor->pola.imie = QStringLiteral("Anna");
        edytor->pola.data_ur = QStringLiteral("01-02-1980");
        edytor->pola.miejscowosc = QStringLiteral("Łódź");
        edytor->pola.oddzialNFZ = QStringLiteral("05 - Łodzki");
    }

    std::unique_ptr<PacjentDodaj> edytor;
};

} // namespace

TEST_F(PacjentDodajTest, ValidPeselSetsBirthDateAndSexAndHidesTheLabel)
{
    // Each case pairs a birth date and sex digit with what RegulaPesel must derive: digit 3 gives
    // "M", digit 8 gives "F".
    struct Przypadek {
        QDate data;
        int cyfraPlci;
        QString dataUr;
        QString plec;
    };
    // For 2011-12-31 Pesel writes month 12+20=32, so the digits start 111231; the expected
    // 31-12-2011 shows RegulaPesel maps months above 20 back to the 2000s.
    const QList<Przypadek> przypadki = {{QDate(1985, 3, 7), 3, "07-03-1985", "M"},
                                        {QDate(2011, 12, 31), 8, "31-12-2011", "F"}};
    for (const Przypadek &p : przypadki) {
        edytor->pola.pesel = Pesel(p.data, 123, p.cyfraPlci);
        // A placeholder date is set first so the check proves RegulaPesel overwrites a date
        // already in the field.
        edytor->pola.data_ur = QStringLiteral("01-01-1900");
        edytor->RegulaPesel();
        EXPECT_EQ(edytor->pola.data_ur, p.dataUr);
        EXPECT_EQ(edytor->pola.plec, p.plec);
        EXPECT_FALSE(edytor->BladPeselWidoczny());
    }
    // One string has letters and one has only four digits; both show the error label, while
    // data_ur keeps the date from the last valid case above.
    for (const QString &zly : {QStringLiteral("85AB0712345"), QStringLiteral("8503")}) {
        edytor->pola.pesel = zly;
        edytor->RegulaPesel();
        EXPECT_TRUE(edytor->BladPeselWidoczny()) << qPrintable(zly);
        EXPECT_EQ(edytor->pola.data_ur, QStringLiteral("31-12-2011")) << "kept";
    }
    // An empty PESEL is not an error, so the label hides again.
    edytor->pola.pesel.clear();
    edytor->RegulaPesel();
    EXPECT_FALSE(edytor->BladPeselWidoczny());
}

TEST_F(PacjentDodajTest, SaveChecksRunInOrderAndStopAtTheFirstFailure)
{
    // dobry ends in its correct check digit; zlaCyfra replaces it by the next digit modulo 10 (7
    // becomes 8, 9 becomes 0), so only the checksum fails.
    const QString dobry = Pesel(QDate(1985, 3, 7), 123, 3);
    QString zlaCyfra = dobry;
    zlaCyfra[10] = QChar(u'0' + (dobry.at(10).digitValue() + 1) % 10);
    struct Przypadek {
        const char *nazwa;
        std::function<void(PacjentDodaj &)> zmiana;
        QStringList komunikaty;
        const char *pole; // the field refused
    };
    // Cases follow the order in which Zapisz checks, and each changes one field of an otherwise
    // valid form, so the message and refused control show which check fired first. In the first
    // case the empty date brings the notice that it will be taken from the PESEL, but the date
    // stays empty, so the save stops at the date field before any PESEL message.
    const QList<Przypadek> przypadki = {
        {"wrong check digit, no date",
         [&](PacjentDodaj &e) {
             e.pola.pesel = zlaCyfra;
             e.pola.data_ur.clear();
         },
         {kInfoDaty, kBrakDaty},
         "AdvEditDataUr"},
        {"no place",
         [](PacjentDodaj &e) { e.pola.miejscowosc.clear(); },
         {"Wypełnij pole [Miejscowość]!"},
         "AdvEditMiejscowosc"},
        {"ten characters", [](PacjentDodaj &e) { e.pola.pesel = "8503071234"; }, {kBladPesel}, "AdvEditNazwaPesel"},
        {"letters", [](PacjentDodaj &e) { e.pola.pesel = "85O3O712345"; }, {kBladPesel}, "AdvEditNazwaPesel"},
        {"empty branch", [](PacjentDodaj &e) { e.pola.oddzialNFZ.clear(); }, {kOddzial}, "AdvOfficeComboBoxOdzial"},
        {"branch of blanks", [](PacjentDodaj &e) { e.pola.oddzialNFZ = "  "; }, {kOddzial}, "AdvOfficeComboBoxOdzial"},
        {"foreign branch",
         [](PacjentDodaj &e) { e.pola.oddzialNFZ = "95 - Obcy"; },
         {"Oddział NFZ „95 - Obcy” nie jest oddziałem z listy: jego tekst musi zaczynać się kodem oddziału (01–16, "
          "93, 94, 97 lub 98). Wybierz oddział z listy!\r\n\r\nDla obcokrajowców lub osób z UE wpisz oddział NFZ ze "
          "względu na adres przebywania"},
         "AdvOfficeComboBoxOdzial"},
        {"identifier without type",
         [](PacjentDodaj &e) { e.innyIdentyfikator = true; },
         {"Wybierz typ Identyfikatora z listy!"},
         "ComboBoxInnyIdentyfikatorTyp"},
        {"identifier without country",
         [](PacjentDodaj &e) {
             // Type 5 passes the type check, so the country check is the one reached next.
             e.innyIdentyfikator = true;
             e.pola.inny_dokument_typ = 5;
         },
         {"Wybierz z listy Państwo z którego pochodzi wybrany typ Identyfikatora!"},
         "AdvEditInnyPanstwo"},
        {"identifier without number",
         [](PacjentDodaj &e) {
             e.innyIdentyfikator = true;
             e.pola.inny_dokument_typ = 5;
             e.pola.inny_dokument_panstwo = "Niemcy";
         },
         {"Wpisz numer Identyfikatora!"},
         "AdvEditInnyNr"},
    };
    for (const Przypadek &p : przypadki) {
        // Przygotuj runs before each case so the change made by the previous case does not carry
        // into the next.
        ASSERT_TRUE(Udany(edytor->Przygotuj(true, -1)));
        wypelnij();
        p.zmiana(*edytor);
        const PacjentDodaj::WynikZapisu wynik = edytor->Zapisz();
        EXPECT_FALSE(wynik.zapisano) << p.nazwa;
        EXPECT_EQ(wynik.komunikaty, p.komunikaty) << p.nazwa;
        EXPECT_EQ(wynik.pole, QString::fromLatin1(p.pole)) << p.nazwa;
    }
    // No refused save may have written a row.
    EXPECT_EQ(liczbaPacjentow(), 0);
}

TEST_F(PacjentDodajTest, AnotherPatientsPeselIsRefusedForANewPatientButAcceptedOnEdit)
{
    const QString pesel = Pesel(QDate(1985, 3, 7), 123, 3);
    dodaj(QStringLiteral("Nowak"), QStringLiteral("Jan"), pesel);
    // A second patient with a different PESEL; its record is later edited to take the first
    // patient's number.
    const int drugi = dodaj(QStringLiteral("Nowak"), QStringLiteral("Ewa"), Pesel(QDate(2024, 1, 2), 5, 2));

    wypelnij();
    edytor->pola.pesel = pesel;
    // A new patient may not reuse a stored PESEL: the duplicate notice is the last message and no
    // row is added.
    PacjentDodaj::WynikZapisu wynik = edytor->Zapisz();
    EXPECT_FALSE(wynik.zapisano);
    EXPECT_EQ(wynik.komunikaty.last(), kDuplikat);
    EXPECT_EQ(liczbaPacjentow(), 2);

    // A newborn prescribed for under a parent's number.
    ASSERT_TRUE(Udany(edytor->Przygotuj(false, drugi)));
    // On edit the same PESEL is accepted with no message, and the save updates the row instead of
    // adding one, as the count of 2 shows.
    edytor->pola.pesel = pesel;
    wynik = edytor->Zapisz();
    EXPECT_TRUE(wynik.zapisano) << qPrintable(wynik.komunikaty.join('|'));
    EXPECT_TRUE(wynik.komunikaty.isEmpty());
    EXPECT_EQ(liczbaPacjentow(), 2);

    BazaPacjentow lista(*modul, modul->ADOQueryPacjenci);
    lista.FiltrPesel = pesel;
    ASSERT_TRUE(Udany(lista.ZmianaFiltru()));
    PacjenciRejestr &r = modul->ADOQueryPacjenci;
    // The model loads rows in batches, so fetchMore runs until canFetchMore is false before
    // rowCount can count every match.
    while (r.canFetchMore({}))
        r.fetchMore({});
    ASSERT_EQ(r.rowCount(), 2);
    QStringList imiona;
    for (int w = 0; w < r.rowCount(); ++w) {
        EXPECT_EQ(r.tekst(w, QStringLiteral("pesel")), pesel);
        imiona << r.tekst(w, QStringLiteral("imie"));
    }
    // The names are sorted because the filtered list gives no fixed order between the two rows.
    imiona.sort();
    EXPECT_EQ(imiona, QStringList({QStringLiteral("Ewa"), QStringLiteral("Jan")}));
}

TEST_F(PacjentDodajTest, PatientWithoutPeselIsSavedWithTheChosenSexAndEveryColumn)
{
    wypelnij();
    edytor->pola.plec = QStringLiteral("UN");
    // An apostrophe and double quotes check that quoting characters survive the insert and the
    // reload unchanged.
    edytor->pola.ulica = QStringLiteral("O'Rourke \"Dom\"");
    edytor->pola.uprawnienia = QStringLiteral("DN - PL < niż 18 lat");
    edytor->pola.upr_dokument_numer = QStringLiteral("L-12");
    // Checking ProA after ProF clears ProF, which the reload confirms as proF false.
    edytor->ZaznaczProF(true);
    edytor->ZaznaczProA(true);
    edytor->innyIdentyfikator = true;
    edytor->pola.inny_dokument_typ = 5;
    edytor->pola.inny_dokument_panstwo = QStringLiteral("Niemcy");
    edytor->pola.inny_dokument_numer = QStringLiteral("C01X00T47");
    const PacjentDodaj::WynikZapisu wynik = edytor->Zapisz();
    ASSERT_TRUE(wynik.zapisano) << qPrintable(wynik.komunikaty.join('|'));
    EXPECT_TRUE(wynik.komunikaty.isEmpty());

    WierszPacjenta zapisany;
    // A second editor loads the saved row by its new idp, so every value checked below comes from
    // the database and not from edytor.
    PacjentDodaj ponownie(*modul);
    ASSERT_TRUE(Udany(ponownie.Przygotuj(false, edytor->pola.idp)));
    EXPECT_EQ(ponownie.Tytul(), QStringLiteral("Edycja pacjenta"));
    EXPECT_EQ(ponownie.pola.plec, QStringLiteral("UN"));
    EXPECT_EQ(ponownie.pola.ulica, QStringLiteral("O'Rourke \"Dom\""));
    EXPECT_FALSE(ponownie.pola.proF);
    EXPECT_TRUE(ponownie.pola.proA);
    EXPECT_TRUE(ponownie.innyIdentyfikator);
    EXPECT_EQ(ponownie.pola.inny_dokument_typ, 5);
    EXPECT_EQ(ponownie.pola.upr_dokument_numer, QStringLiteral("L-12"));
    // The rights number is shown because the rights differ from "X".
    EXPECT_TRUE(ponownie.NumerUprawnienWidoczny());

    // Unchecking the identifier erases it; rights back to "X" hide the number but keep it.
    ponownie.innyIdentyfikator = false;
    ponownie.pola.uprawnienia = QStringLiteral("X");
    // RegulaOddzialu recomputes the visibility flags from branch and rights, so it must run after
    // the rights change for NumerUprawnienWidoczny to follow.
    ponownie.RegulaOddzialu();
    EXPECT_FALSE(ponownie.NumerUprawnienWidoczny());
    ASSERT_TRUE(ponownie.Zapisz().zapisano);
    ASSERT_TRUE(Udany(ponownie.Przygotuj(false, edytor->pola.idp)));
    // After a save with the identifier unchecked, its type, country and number come back empty,
    // while the rights number is kept.
    EXPECT_EQ(ponownie.pola.inny_dokument_typ, 0);
    EXPECT_TRUE(ponownie.pola.inny_dokument_panstwo.isEmpty());
    EXPECT_TRUE(ponownie.pola.inny_dokument_numer.isEmpty());
    EXPECT_EQ(ponownie.pola.upr_dokument_numer, QStringLiteral("L-12"));
    EXPECT_EQ(ponownie.pola.uprawnienia, QStringLiteral("X"));
    EXPECT_FALSE(ponownie.NumerUprawnienWidoczny());
    EXPECT_FALSE(ponownie.innyIdentyfikator);

    // Rights chosen again show the number typed earlier.
    ponownie.pola.uprawnienia = QStringLiteral("DN - PL < niż 18 lat");
    ponownie.RegulaOddzialu();
    EXPECT_TRUE(ponownie.NumerUprawnienWidoczny());
    EXPECT_EQ(ponownie.pola.upr_dokument_numer, QStringLiteral("L-12"));
}

TEST_F(PacjentDodajTest, EditReplacesStoredBirthDateAndSexByThePesels)
{
    const QString pesel = Pesel(QDate(1972, 8, 15), 44, 4);
    const int id = dodaj(QStringLiteral("Zając"), QStringLiteral("Ola"), pesel, QStringLiteral("01-01-2000"));
    ASSERT_TRUE(Udany(edytor->Przygotuj(false, id)));
    // Loading a patient with a PESEL replaces the stored 01-01-2000 by the PESEL's date, and sex
    // digit 4 gives "F".
    EXPECT_EQ(edytor->pola.data_ur, QStringLiteral("15-08-1972"));
    EXPECT_EQ(edytor->pola.plec, QStringLiteral("F"));
    edytor->pola.plec = QStringLiteral("M");
    // The typed "M" is overridden on save: the row holds the PESEL's sex and date, read here
    // joined as F15-08-1972.
    ASSERT_TRUE(edytor->Zapisz().zapisano);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select plec || data_ur from D_PACJENT where idp=?"), {id}).toString(),
              QStringLiteral("F15-08-1972"));
    // Przygotuj refuses an idp with no row and Odmowa carries its message; the save that follows
    // fails and adds no patient.
    EXPECT_FALSE(Odmowa(edytor->Przygotuj(false, id + 100)).isEmpty()) << "a deleted patient";
    wypelnij();
    EXPECT_FALSE(edytor->Zapisz().zapisano);
    EXPECT_EQ(liczbaPacjentow(), 1);
}

TEST_F(PacjentDodajTest, BranchDecidesRightsAndTheirNumber)
{
    struct Przypadek {
        QString oddzial;
        QString prawa;
        bool prawaWidoczne;
        bool numerWidoczny;
    };
    // A leading blank before the branch code still shows the rights, and rights " dn " show the
    // number just as DN would, so both are compared after trimming and without case. An empty or
    // unlisted branch such as 95 hides the rights and their number whatever the rights are; "X"
    // shows the rights but not the number.
    const QList<Przypadek> przypadki = {{"", "DN - PL < niż 18 lat", false, false},
                                        {" 07 - Mazowiecki", "X", true, false},
                                        {"98 - minister właściwy do spraw zdrowia", " dn ", true, true},
                                        {"95 - Obcy", "DN", false, false}};
    for (const Przypadek &p : przypadki) {
        edytor->pola.oddzialNFZ = p.oddzial;
        edytor->pola.uprawnienia = p.prawa;
        edytor->RegulaOddzialu();
        EXPECT_EQ(edytor->UprawnieniaWidoczne(), p.prawaWidoczne) << qPrintable(p.oddzial);
        EXPECT_EQ(edytor->NumerUprawnienWidoczny(), p.numerWidoczny) << qPrintable(p.oddzial);
    }
}

TEST_F(PacjentDodajTest, ListsAndCountryTable)
{
    // Sizes of the fixed lists; rights entry 2 keeps its trailing blank, so the text is compared
    // exactly.
    EXPECT_EQ(PacjentDodaj::Oddzialy().size(), 21);
    EXPECT_EQ(PacjentDodaj::Uprawnienia().size(), 13);
    EXPECT_EQ(PacjentDodaj::Uprawnienia().at(2), QStringLiteral("BW - decyzji wójta (burmistrza, prezydenta) "));
    EXPECT_EQ(PacjentDodaj::TypyIdentyfikatora().size(), 5);

    // Each country row is "T;" or "N;", a numeric code, "#" and the name, some with a trailing
    // blank; 33 of the 249 rows are marked T.
    const QStringList &wiersze = TabelaPanstw::Wiersze();
    ASSERT_EQ(wiersze.size(), 249);
    EXPECT_EQ(wiersze.filter(QRegularExpression("^T;")).size(), 33);
    EXPECT_EQ(wiersze.first(), QStringLiteral("N;4#Afganistan "));
    EXPECT_EQ(wiersze.last(), QStringLiteral("N;784#Zjednoczone Emiraty Arabskie"));
    EXPECT_TRUE(wiersze.contains(QStringLiteral("T;826#Wielka Brytania ")));

    // Identifier types 5 and 4 list every country, while types 2 and 0 list only 33, the same
    // count as the T rows.
    for (const auto &[typ, liczba] : QList<QPair<int, int>>{{5, 249}, {4, 249}, {2, 33}, {0, 33}}) {
        edytor->pola.inny_dokument_typ = typ;
        EXPECT_EQ(edytor->ListaPanstw().size(), liczba) << typ;
    }
    // KodPanstwa ignores surrounding blanks and letter case, and returns an empty string for a
    // name not in the table.
    EXPECT_EQ(PacjentDodaj::KodPanstwa(QStringLiteral(" polska ")), QStringLiteral("616"));
    EXPECT_EQ(PacjentDodaj::KodPanstwa(QStringLiteral("ŁOTWA")), QStringLiteral("428"));
    EXPECT_EQ(PacjentDodaj::KodPanstwa(QStringLiteral("Atlantyda")), QString());
}

TEST_F(PacjentDodajTest, ProBoxesExcludeEachOther)
{
    // Checking ProA clears ProF; unchecking ProA afterwards leaves both clear rather than bringing
    // ProF back.
    edytor->ZaznaczProF(true);
    edytor->ZaznaczProA(true);
    EXPECT_FALSE(edytor->pola.proF);
    EXPECT_TRUE(edytor->pola.proA);
    edytor->ZaznaczProA(false);
    EXPECT_FALSE(edytor->pola.proF);
    EXPECT_FALSE(edytor->pola.proA);
}

// A stored value longer than the editor's field (older data, another program) is kept whole and
// refused by the save, naming the field and its length, until it is shortened.
TEST_F(PacjentDodajTest, StoredValueLongerThanItsFieldIsKeptWholeAndAskedToBeShortened)
{
    // A pointer to a WierszPacjenta member lets one loop set, check and shorten each column the
    // same way.
    const struct {
        const char *kolumna;
        QString wartosc;
        QString WierszPacjenta::*pole;
        QString komunikat;
    } przypadki[] = {
        {"kod",
         QStringLiteral("Ulica Długa 2960"),
         &WierszPacjenta::kod,
         QStringLiteral("Pole [Kod pocztowy] może mieć najwyżej 6 znaków, a ma 16. Popraw je!")},
        {"data_ur",
         QStringLiteral("1980-02-01 00:00"),
         &WierszPacjenta::data_ur,
         QStringLiteral("Pole [Data urodzenia] może mieć najwyżej 10 znaków, a ma 16. Popraw je!")},
        {"ulica",
         QString(32768, QLatin1Char('u')),
         &WierszPacjenta::ulica,
         QStringLiteral("Pole [Ulica] może mieć najwyżej 32767 znaków, a ma 32768. Popraw je!")},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.kolumna);
        // Each case gets a new patient, so a long value from one case cannot reach the next.
        const int id = dodaj(QStringLiteral("Długa"), QStringLiteral("Ewa"), QString(), QStringLiteral("01-02-1980"));
        Zapytanie q(&modul->ADOBaza);
        // The long value is written by SQL straight into the row, past the editor's limits.
        ASSERT_TRUE(Udany(
            q.wykonaj(QStringLiteral("update D_PACJENT set %1=? where idp=?").arg(p.kolumna), {p.wartosc, id}, false)));
        ASSERT_TRUE(Udany(edytor->Przygotuj(false, id)));
        // The loaded field holds the whole stored value, not a truncated one.
        EXPECT_EQ(edytor->pola.*p.pole, p.wartosc);
        const PacjentDodaj::WynikZapisu wynik = edytor->Zapisz();
        EXPECT_FALSE(wynik.zapisano);
        EXPECT_EQ(wynik.komunikaty, QStringList{p.komunikat});
        // The refused control is the one Dlugosc gives for the member, and the failed save leaves
        // the stored value unchanged.
        EXPECT_EQ(wynik.pole, PacjentDodaj::Dlugosc(p.pole).kontrolka);
        EXPECT_FALSE(wynik.pole.isEmpty());
        EXPECT_EQ(jednaWartosc(QStringLiteral("select %1 from D_PACJENT where idp=?").arg(p.kolumna), {id}).toString(),
                  p.wartosc);

        // Cutting the value to NajwiecejZnakow, e.g. the 16-character postcode down to 6, is
        // enough for the save to pass.
        edytor->pola.*p.pole = (edytor->pola.*p.pole).left(PacjentDodaj::NajwiecejZnakow(p.pole));
        ASSERT_TRUE(edytor->Zapisz().zapisano);
    }
}
