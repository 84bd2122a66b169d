/*
 * Checks ImportZestawow, which turns a parsed application (_Wniosek with its booklets) into
 * prescription sets in ZESTAWY_RECEPT, matching providers and doctors against the base.
 * OknaTestowe stands in for every dialog. It pops scripted yes/no answers, inserts rows in place
 * of the editors, and ticks chosen summary lines. The fixture builds the importer over the module
 * with a shared wniosek and PamiecSwiadczeniodawcy. Tests can therefore change wniosek or the base
 * between Importuj calls and run it again. Layouts 1, 2 and 4 are covered, along with number
 * completion, doctor updates, pool overlaps and cached provider lookups by name.
 */
#include "blanks/ImportZestawow.h"
#include "ZestawyTestowe.h"
#include "data/JednostkiWBazie.h"
#include "data/LekarzeWBazie.h"
#include "data/PuleWBazie.h"
#include "data/ReceptaWystawcaInfo.h"
#include "data/SL_Miejsca.h"
#include "registers/Wniosek.h"
#include "support/RezultatTestu.h"

#include <QList>

namespace {

// Scripted windows: answers in order ("Nie" when none is left), editors that store the row they
// are preset with, a summary that ticks the given lines.
class OknaTestowe : public ImportZestawow::Okna
{
public:
    explicit OknaTestowe(TDataModuleFak &dm)
        : dm_(dm)
    {}

    // Consumed front first, one per question. Every question is also logged in pytania, whatever
    // the answer.
    QList<bool> odpowiedzi;
    QStringList pytania;
    QStringList komunikaty;
    bool zapiszSwiadczeniodawce = true;
    // Empty means the editor stores the place code it was preset with.
    QString kodMiejscaWEdytorze; // set: the user changed the place code in the stamp editor
    bool zapiszLekarza = true;
    QStringList presetyLekarza;
    // Line numbers to tick; numbers past the summary's line count are dropped before returning.
    QList<int> zaznaczone{1, 2, 3, 4, 5, 6, 7, 8, 9};
    bool potwierdzPodsumowanie = true;
    ImportPul::Podsumowanie podsumowanie;

    bool ZapytajTakNie(const QString &pytanie) override
    {
        pytania << pytanie;
        // An exhausted script answers "no", so unexpected extra questions show up as refusals
        // rather than crashes.
        return !odpowiedzi.isEmpty() && odpowiedzi.takeFirst();
    }
    void Komunikat(const QString &tekst) override { komunikaty << tekst; }
    bool NowySwiadczeniodawca(const QString &pieczatka, const QString &regon, const QString &kodMiejsca) override
    {
        if (!zapiszSwiadczeniodawce)
            return false;
        DaneSwiadczeniodawcy s;
        s.umowa = regon;
        // A code set here lets a test store the provider under a place code other than the one the
        // importer asked about.
        s.kod_miejsca = kodMiejscaWEdytorze.isEmpty() ? kodMiejsca : kodMiejscaWEdytorze;
        s.nazwa[0] = pieczatka;
        s.nazwa_skrot = QStringLiteral("Nowy");
        // The editor's result is whether the insert worked, which is what the importer sees as
        // saved or cancelled.
        return JednostkiWBazie::Dodaj(dm_, s).ok();
    }
    bool NowyLekarz(const QString &nazwisko, const QString &imiona, const QString &pesel, const QString &numerPWZ,
                    bool) override
    {
        // Recorded before the cancel check, so a cancelled editor still shows the values it was
        // preset with.
        presetyLekarza = {nazwisko, imiona, pesel, numerPWZ};
        if (!zapiszLekarza)
            return false;
        DaneLekarza l;
        // Stored as given names, then surname, which is the order the stored sets show later.
        l.nazwa1 = imiona + QLatin1Char(' ') + nazwisko;
        l.kodLekarza = pesel;
        l.numer_umowy = numerPWZ;
        return LekarzeWBazie::Dodaj(dm_, l).ok();
    }
    bool Podsumowanie(const ImportPul::Podsumowanie &p, QList<int> &z) override
    {
        podsumowanie = p;
        z.clear();
        for (const int n : zaznaczone)
            if (n <= p.linie.size())
                z << n;
        return potwierdzPodsumowanie;
    }

private:
    TDataModuleFak &dm_;
};

class ImportZestawowTest : public ZestawyTestowe
{
protected:
    void SetUp() override
    {
        ZestawyTestowe::SetUp();
        // Created first, because the importer is built over *okna on the next line.
        okna = std::make_unique<OknaTestowe>(*modul);
        import = std::make_unique<ImportZestawow>(*modul, *okna, wniosek, pamiec);
    }

    int swiadczeniodawca(const QString &regon, const QString &skrot, const QString &linia, const QString &rtf = {},
                         const QString &kodMiejsca = {})
    {
        DaneSwiadczeniodawcy s;
        s.umowa = regon;
        s.nazwa_skrot = skrot;
        s.nazwa[0] = linia;
        s.nazwa[1] = QStringLiteral("<i>ul. Długa 1</i>");
        s.DANE_SW_RTF = rtf;
        s.kod_miejsca = kodMiejsca;
        // The second address line is always a tagged street, so tests can check that tags are
        // stripped and that the RTF is built from these lines.
        const Rezultat<> zapisano = JednostkiWBazie::Dodaj(*modul, s);
        EXPECT_TRUE(zapisano) << qPrintable(zapisano.blad());
        // Returns the id the insert left in s.idj; tests pass it to UstawDomyslny.
        return s.idj;
    }

    int lekarz(const QString &pesel, const QString &nazwa, const QString &pwz, const QString &domyslny = {})
    {
        DaneLekarza l;
        l.kodLekarza = pesel;
        l.nazwa1 = nazwa;
        l.numer_umowy = pwz;
        l.domyslnySwiad = domyslny;
        const Rezultat<> zapisano = LekarzeWBazie::Dodaj(*modul, l);
        EXPECT_TRUE(zapisano) << qPrintable(zapisano.blad());
        return l.idl;
    }

    // Returns a reference to the booklet just appended, so callers can set format-specific fields
    // on it directly.
    _Bloczek &bloczek(const QString &pesel, const QString &nazwisko, qint64 od, int liczba,
                      const QString &imiona = QStringLiteral("Jan"))
    {
        _Bloczek b;
        b.pesel = pesel;
        b.nazwisko = nazwisko;
        b.imiona = imiona;
        // Every booklet carries this licence number, which is why base doctors with another number
        // draw update questions.
        b.nrPrawa = QStringLiteral("1234567");
        b.nrOd = numer(od);
        b.liczba = liczba;
        wniosek.bloczki << b;
        return wniosek.bloczki.last();
    }

    QList<_DaneRecepty> zestawy()
    {
        QList<_DaneRecepty> wynik;
        Zapytanie q(&modul->ADOBaza);
        // Ordered by idz, so stored sets come back in the order the importer wrote them.
        EXPECT_TRUE(q.wykonaj(QStringLiteral("select idz from ZESTAWY_RECEPT order by idz")));
        for (; !q.eof(); q.next()) {
            _DaneRecepty z;
            EXPECT_TRUE(modul->WczytajZestawRecept(q.liczba(QStringLiteral("idz")), z));
            wynik << z;
        }
        return wynik;
    }

    _Wniosek wniosek;
    PamiecSwiadczeniodawcy pamiec;
    std::unique_ptr<OknaTestowe> okna;
    std::unique_ptr<ImportZestawow> import;
};

} // namespace

TEST(NumeryImportu, SteppedAndListedNumbers)
{
    // 8 + 12 + 1 = 21 characters before the check digit. The 12-digit middle is the serial that
    // NumerZPierwszego steps.
    const QString cialo = QStringLiteral("01123456") + QStringLiteral("000000000100") + QStringLiteral("8");
    const QString dobry = cialo + CyfraKontrolna(cialo);
    const QString bledny = cialo + QString::number((CyfraKontrolna(cialo).toInt() + 1) % 10);
    EXPECT_EQ(ImportZestawow::NumerZPierwszego(dobry, 0), dobry);
    // A wrong check digit on the first number is replaced, not kept.
    EXPECT_EQ(ImportZestawow::NumerZPierwszego(bledny, 0), dobry);
    // Stepping by 2 turns serial …100 into …102, keeps the 21st character, and recomputes the
    // check digit.
    const QString trzeci = ImportZestawow::NumerZPierwszego(dobry, 2);
    EXPECT_EQ(trzeci.left(20), QStringLiteral("01123456000000000102"));
    EXPECT_EQ(trzeci.mid(20, 1), QStringLiteral("8"));
    EXPECT_EQ(trzeci.right(1), CyfraKontrolna(trzeci.left(21)));
    const QString krotki = cialo.mid(2); // 19 characters: 20-digit numbers
    // A 19-character body gives 20-character numbers, so the length of the first number sets the
    // format.
    EXPECT_EQ(ImportZestawow::NumerZPierwszego(krotki, 1).size(), 20);

    struct Przypadek {
        QString wejscie, wynik;
    };
    // NumerZListy appends a check digit to a 19-character body. It replaces the last digit of a
    // 20-character one. It leaves a full 22-character number and a too-short "12" unchanged, even
    // with a wrong digit.
    for (const Przypadek &p : {Przypadek{krotki, krotki + CyfraKontrolna(krotki)},
                               Przypadek{krotki + QStringLiteral("0"), krotki + CyfraKontrolna(krotki)},
                               Przypadek{bledny, bledny},
                               Przypadek{QStringLiteral("12"), QStringLiteral("12")}})
        EXPECT_EQ(ImportZestawow::NumerZListy(p.wejscie), p.wynik) << qPrintable(p.wejscie);
}

TEST_F(ImportZestawowTest, Layout1ProviderFoundByRegonAndThreeNumbers)
{
    // The base row has the same REGON as the file but a different name and its own RTF. Both of
    // these must win over the file's name.
    swiadczeniodawca(QStringLiteral("123456785"),
                     QStringLiteral("Baza"),
                     QStringLiteral("Przychodnia z bazy"),
                     QStringLiteral("{\\rtf1 Przychodnia z bazy}"));
    lekarz(QStringLiteral("80010112345"), QStringLiteral("Jan Kowalski"), QStringLiteral("1234567"));
    wniosek.format = 1;
    wniosek.regon = QStringLiteral("123456785");
    wniosek.nazwa = QStringLiteral("Przychodnia z pliku");
    _Bloczek &b = bloczek(QStringLiteral("80010112345"), QStringLiteral("Kowalski"), 500, 3);
    // The end is derived from the start and the count: 500 + 3 − 1 = 502.
    b.nrDo = numer(999); // plays no part
    okna->odpowiedzi = {true};
    ASSERT_TRUE(import->Importuj());
    EXPECT_EQ(okna->podsumowanie.nazwa, QStringLiteral("Przychodnia z bazy"));
    EXPECT_EQ(okna->podsumowanie.linie.value(0).zakres, QStringLiteral(" Jan Kowalski"));
    const QList<_DaneRecepty> z = zestawy();
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(z[0].sw_nazwa, QStringLiteral("Przychodnia z bazy"));
    EXPECT_EQ(z[0].DANE_SW_RTF, QStringLiteral("{\\rtf1 Przychodnia z bazy}"));
    EXPECT_EQ(z[0].recepty_start, numer(500));
    EXPECT_EQ(z[0].recepty_end, numer(502));
    EXPECT_EQ(z[0].recepty_ilosc, 3);
    EXPECT_TRUE(z[0].recepty_zakres);
    EXPECT_EQ(z[0].lek_nazwa, QStringLiteral("Jan Kowalski"));
    EXPECT_TRUE(okna->komunikaty.contains(QStringLiteral("Dane świadczeniodawcy zostały wczytane!")));
    EXPECT_EQ(import->OstatniZestaw(), z[0].idz);

    // The same file again: the saver refuses the numbers, nothing new.
    okna->odpowiedzi = {true};
    okna->komunikaty.clear();
    // Re-importing stored numbers writes nothing; the last message reports the refused set
    // instead.
    ASSERT_TRUE(import->Importuj());
    EXPECT_EQ(import->LiczbaZapisanych(), 0);
    EXPECT_EQ(zestawy().size(), 1);
    EXPECT_TRUE(okna->komunikaty.last().startsWith(QStringLiteral("Zestaw o numerach:")));
}

TEST_F(ImportZestawowTest, Layout1ProviderInsertedThroughTheEditorIsUsedWithoutAQuestion)
{
    lekarz(QStringLiteral("80010112345"), QStringLiteral("Jan Kowalski"), QStringLiteral("1234567"));
    wniosek.format = 1;
    wniosek.regon = QStringLiteral("123456785");
    wniosek.nazwa = QStringLiteral("Nowa Przychodnia");
    bloczek(QStringLiteral("80010112345"), QStringLiteral("Kowalski"), 500, 2);
    // The single "yes" is the insert offer. The row the editor stores is then used without a
    // second question.
    okna->odpowiedzi = {true};
    ASSERT_TRUE(import->Importuj());
    EXPECT_EQ(okna->pytania.size(), 1);
    EXPECT_EQ(jednaWartosc(QStringLiteral("select count(*) from DANE_JEDNOSTKI")).toInt(), 1);
    const QList<_DaneRecepty> z = zestawy();
    ASSERT_EQ(z.size(), 1);
    EXPECT_EQ(z[0].sw_skrot, QStringLiteral("Nowy"));
    EXPECT_EQ(z[0].sw_nazwa, QStringLiteral("Nowa Przychodnia"));
    // The editor sets no RTF, so it must have been built from the name lines.
    EXPECT_FALSE(z[0].DANE_SW_RTF.isEmpty()); // made of the lines
}

TEST_F(ImportZestawowTest, Layout1WithoutRegonTakesTheDefaultOrTheFilesValues)
{
    lekarz(QStringLiteral("80010112345"), QStringLiteral("Jan Kowalski"), QStringLiteral("1234567"));
    wniosek.format = 1;
    wniosek.nazwa = QStringLiteral("Z pliku");
    wniosek.ulica = QStringLiteral("Polna");
    wniosek.nrDomu = QStringLiteral("3");
    bloczek(QStringLiteral("80010112345"), QStringLiteral("Kowalski"), 500, 1);
    okna->odpowiedzi = {true};
    ASSERT_TRUE(import->Importuj());
    // Without a REGON the importer offers the default provider. With no default in the base, it
    // says so and keeps the file's values.
    EXPECT_EQ(okna->pytania.value(0),
              QStringLiteral("W pliku nie można było znaleźć numeru REGON świadczeniodawcy [Z pliku].\n\nCzy wczytać "
                             "dane świadczeniodawcy domyślnego?"));
    EXPECT_TRUE(okna->komunikaty.contains(QStringLiteral(
        "W bazie danych brak domyślnego świadczeniodawcy. Przed wydrukiem uzupełnij ręcznie dane świadczeniodawcy!")));
    EXPECT_EQ(zestawy().value(0).sw_nazwa, QStringLiteral("Z pliku"));
    // Street and house number joined with a space.
    EXPECT_EQ(zestawy().value(0).sw_linia1, QStringLiteral("Polna 3"));

    const int domyslny = swiadczeniodawca(QString(), QStringLiteral("Dom"), QStringLiteral("<b>Domyślny</b>"));
    ASSERT_TRUE(JednostkiWBazie::UstawDomyslny(*modul, domyslny));
    // A new start number, so the saver does not refuse the set as a repeat.
    wniosek.bloczki[0].nrOd = numer(600);
    wniosek.bloczki[0].imiona = QStringLiteral("Jan");
    wniosek.bloczki[0].nazwisko = QStringLiteral("Kowalski");
    okna->odpowiedzi = {true};
    ASSERT_TRUE(import->Importuj());
    const _DaneRecepty drugi = zestawy().value(1);
    // The default's tagged name lines arrive untagged.
    EXPECT_EQ(drugi.sw_nazwa, QStringLiteral("Domyślny")); // tags gone, the RTF made of the lines
    EXPECT_EQ(drugi.sw_linia1, QStringLiteral("ul. Długa 1"));
    EXPECT_FALSE(drugi.DANE_SW_RTF.isEmpty());
}

TEST_F(ImportZestawowTest, DoctorsByPeselByLicenceAddedAndCancelled)
{
    lekarz(QStringLiteral("80010112345"), QStringLiteral("Anna Nowak"), QStringLiteral("111"));
    // This doctor has no PESEL and is found only by the licence number carried on the second
    // booklet.
    lekarz(QString(), QStringLiteral("Ewa Zielińska"), QStringLiteral("222"));
    wniosek.format = 1;
    bloczek(QStringLiteral("80010112345"), QStringLiteral("Nowak"), 100, 1);
    bloczek(QString(), QStringLiteral("Zielińska"), 200, 1).nrPrawa = QStringLiteral("222");
    // Apostrophes in both PESEL and surname must pass through the lookups and the insert
    // unchanged.
    bloczek(QStringLiteral("7501'0112345"), QStringLiteral("O'Brien"), 300, 1, QStringLiteral("Piotr"));
    okna->zapiszLekarza = false;
    // Cancelling the editor for one unknown doctor fails the whole import and stores no set, not
    // even for the two doctors who were found.
    EXPECT_FALSE(import->Importuj());
    EXPECT_EQ(okna->presetyLekarza,
              (QStringList{QStringLiteral("O'Brien"),
                           QStringLiteral("Piotr"),
                           QStringLiteral("7501'0112345"),
                           QStringLiteral("1234567")}));
    EXPECT_EQ(okna->komunikaty.value(0),
              QStringLiteral("Brak danych o lekarzu: O'Brien Piotr\nPESEL: 7501'0112345\n\n"));
    EXPECT_TRUE(zestawy().isEmpty());

    okna->zapiszLekarza = true;
    okna->komunikaty.clear();
    ASSERT_TRUE(import->Importuj());
    const QList<_DaneRecepty> z = zestawy();
    ASSERT_EQ(z.size(), 3);
    EXPECT_EQ(z[0].lek_nazwa, QStringLiteral("Anna Nowak"));
    EXPECT_EQ(z[0].lek_pwz, QStringLiteral("111"));
    EXPECT_EQ(z[1].lek_nazwa, QStringLiteral("Ewa Zielińska"));
    // Once the editor inserts the third doctor, all three booklets are stored in booklet order.
    EXPECT_EQ(z[2].lek_nazwa, QStringLiteral("Piotr O'Brien"));
}

TEST_F(ImportZestawowTest, UpdateOffersOnlyWithTheOptionAndNotForLetterCase)
{
    const int idl = lekarz(QStringLiteral("80010112345"), QStringLiteral("jan kowalski"), QStringLiteral("111"));
    wniosek.format = 1;
    bloczek(QStringLiteral("80010112345"), QStringLiteral("Kowalski"), 100, 1);
    // With ProponujAktualizacje off, differences from the base raise no question.
    EXPECT_TRUE(import->SprawdzLekarzyWBazie(false));
    EXPECT_TRUE(okna->pytania.isEmpty()); // option off

    wniosek.bloczki.clear();
    bloczek(QStringLiteral("80010112345"), QStringLiteral("Kowalski"), 100, 1);
    import->ProponujAktualizacje = true;
    EXPECT_TRUE(import->SprawdzLekarzyWBazie(false));
    // A name differing only in letter case draws no name question, but the licence number 111
    // against 1234567 draws one.
    ASSERT_EQ(okna->pytania.size(), 1); // the name differs only in case; the licence number differs
    EXPECT_TRUE(okna->pytania[0].startsWith(
        QStringLiteral("Numer PWZ lekarza/pielęgniarki/położnej [JAN KOWALSKI] we wniosku jest inny")));

    wniosek.bloczki.clear();
    bloczek(QStringLiteral("80010112345"), QStringLiteral("Kowalski-Nowy"), 100, 1);
    okna->pytania.clear();
    okna->odpowiedzi = {true, true};
    // A changed surname adds a name question. Both answers of "yes" rewrite the base row, and also
    // the booklet's surname field, which now holds the full stored name.
    EXPECT_TRUE(import->SprawdzLekarzyWBazie(false));
    EXPECT_EQ(okna->pytania.size(), 2);
    DaneLekarza l;
    const Rezultat<std::optional<DaneLekarza>> wczytany = LekarzeWBazie::Wczytaj(*modul, idl);
    ASSERT_TRUE(wczytany && wczytany->has_value());
    l = **wczytany;
    EXPECT_EQ(l.nazwa1, QStringLiteral("Jan Kowalski-Nowy"));
    EXPECT_EQ(l.numer_umowy, QStringLiteral("1234567"));
    EXPECT_EQ(wniosek.bloczki[0].nazwisko, QStringLiteral("Jan Kowalski-Nowy"));
}

// The licence number of a number file is an outside value: the one stored from it has lost blanks and
// control characters at its ends by the one rule of such values, a non-breaking space kept.
TEST_F(ImportZestawowTest, TheLicenceNumberTakenFromTheFileIsTrimmedByTheRuleOfOutsideValues)
{
    const int idl = lekarz(QStringLiteral("80010112345"), QStringLiteral("Jan Kowalski"), QStringLiteral("111"));
    wniosek.format = 1;
    const QString nbsp(QChar(0x00A0));
    // A tab, a non-breaking space, the number and a control character; only the tab and the
    // control character may be removed.
    bloczek(QStringLiteral("80010112345"), QStringLiteral("Kowalski"), 100, 1).nrPrawa =
        QStringLiteral("\t") + nbsp + QStringLiteral("7654321\x01");
    import->ProponujAktualizacje = true;
    okna->odpowiedzi = {true};
    EXPECT_TRUE(import->SprawdzLekarzyWBazie(false));
    ASSERT_EQ(okna->pytania.size(), 1);
    const Rezultat<std::optional<DaneLekarza>> wczytany = LekarzeWBazie::Wczytaj(*modul, idl);
    ASSERT_TRUE(wczytany && wczytany->has_value());
    // The stored value keeps the leading non-breaking space.
    EXPECT_EQ((*wczytany)->numer_umowy, nbsp + QStringLiteral("7654321"));
}

TEST_F(ImportZestawowTest, DefaultProviderOfADoctorAskedWhenTheDoctorChanges)
{
    swiadczeniodawca(QStringLiteral("123456785"), QStringLiteral("Gabinet"), QStringLiteral("Gabinet Jana"));
    lekarz(
        QStringLiteral("80010112345"), QStringLiteral("Jan Kowalski"), QStringLiteral("1"), QStringLiteral("Gabinet"));
    // This doctor's default provider has no row in the base, so that set keeps the file's values
    // and draws the "cannot load" message.
    lekarz(QStringLiteral("75010112345"), QStringLiteral("Anna Nowak"), QStringLiteral("2"), QStringLiteral("Brak"));
    wniosek.format = 1;
    bloczek(QStringLiteral("80010112345"), QStringLiteral("K"), 100, 1);
    bloczek(QStringLiteral("80010112345"), QStringLiteral("K"), 200, 1);
    bloczek(QStringLiteral("75010112345"), QStringLiteral("N"), 300, 1);
    bloczek(QStringLiteral("80010112345"), QStringLiteral("K"), 400, 1);
    // The first "no" refuses the REGON-less default offer. The other answers accept each doctor's
    // default.
    okna->odpowiedzi = {false /* REGON-less default */, true, true, true};
    ASSERT_TRUE(import->Importuj());
    const QStringList pytania = okna->pytania.mid(1);
    // Booklets 1 and 2 share a doctor and draw one question. Booklets 3 and 4 each follow a change
    // of doctor, so the question comes back for the first doctor.
    ASSERT_EQ(pytania.size(), 3);
    EXPECT_TRUE(pytania[0].startsWith(QStringLiteral("Jan Kowalski ma przypisanego")));
    EXPECT_TRUE(pytania[1].startsWith(QStringLiteral("Anna Nowak ma przypisanego")));
    EXPECT_TRUE(pytania[2].startsWith(QStringLiteral("Jan Kowalski ma przypisanego")));
    EXPECT_TRUE(okna->komunikaty.contains(
        QStringLiteral("Nie można wczytać danych domyślnego świadczeniodawcy! Przyjęte będą dane z pliku.")));
    const QList<_DaneRecepty> z = zestawy();
    ASSERT_EQ(z.size(), 4);
    EXPECT_EQ(z[0].sw_skrot, QStringLiteral("Gabinet"));
    EXPECT_EQ(z[1].sw_skrot, QStringLiteral("Gabinet"));
    EXPECT_TRUE(z[2].sw_skrot.isEmpty());
    EXPECT_EQ(z[3].sw_skrot, QStringLiteral("Gabinet"));
}

TEST_F(ImportZestawowTest, Layout2ListsAndTickedOrEmptyBooklets)
{
    lekarz(QStringLiteral("80010112345"), QStringLiteral("Jan Kowalski"), QStringLiteral("1"));
    wniosek.format = 2;
    // A 19-digit body in a list must be completed with its check digit.
    const QString n19 = numer(700).mid(2, 19);
    _Bloczek &a = bloczek(QStringLiteral("80010112345"), QStringLiteral("K"), 0, 2);
    a.numery = {n19, numer(701)};
    _Bloczek &pusty = bloczek(QStringLiteral("80010112345"), QStringLiteral("K"), 0, 0);
    pusty.numery.clear();
    _Bloczek &c = bloczek(QStringLiteral("80010112345"), QStringLiteral("K"), 0, 1);
    c.numery = {numer(800)};
    // Only the first two summary lines are ticked, and a single set results, holding the first
    // booklet's list.
    okna->zaznaczone = {1, 2};
    ASSERT_TRUE(import->Importuj());
    const QList<_DaneRecepty> z = zestawy();
    ASSERT_EQ(z.size(), 1);
    // A list-based set is stored with recepty_zakres false and the numbers in recepty_lista.
    EXPECT_FALSE(z[0].recepty_zakres);
    EXPECT_EQ(z[0].recepty_lista, (QStringList{n19 + CyfraKontrolna(n19), numer(701)}));
    EXPECT_EQ(import->OstatniZestaw(), z[0].idz);
    EXPECT_TRUE(okna->komunikaty.last().endsWith(QStringLiteral(": 2")));
}

TEST_F(ImportZestawowTest, Layout4DecisionsReusedForEqualPlaces)
{
    gMiejsca.Wyczysc();
    // Two places share one REGON, so only the place code tells them apart; only place A has a base
    // provider.
    for (const char *kod : {"A", "B"}) {
        SL_Miejsce m;
        m.kodMiejsca = QString::fromLatin1(kod);
        m.regon = QStringLiteral("123456785");
        m.ulica = QStringLiteral("Ulica ") + m.kodMiejsca;
        gMiejsca.Dodaj(m);
    }
    swiadczeniodawca(
        QStringLiteral("123456785"), QStringLiteral("A-baza"), QStringLiteral("Miejsce A"), {}, QStringLiteral("A"));
    lekarz(QStringLiteral("80010112345"), QStringLiteral("Jan Kowalski"), QStringLiteral("1"));
    wniosek.format = 4;
    wniosek.imiona = QStringLiteral("Jan");
    wniosek.nazwisko = QStringLiteral("Kowalski");
    int od = 100;
    for (const char *kod : {"A", "A", "B", "A"}) {
        bloczek(QStringLiteral("80010112345"), QStringLiteral("K"), od, 1).kodMiejsca = QString::fromLatin1(kod);
        od += 100;
    }
    // The first answer takes place A's base provider. B refuses both the insert and the default,
    // and keeps its place street from gMiejsca.
    okna->odpowiedzi = {true /* A from the base */, false, false /* B: no insert, no default */, true};
    ASSERT_TRUE(import->Importuj());
    QStringList pytaniaOMiejsce;
    for (const QString &p : okna->pytania)
        if (p.contains(QStringLiteral("o atrybutach:")))
            pytaniaOMiejsce << p;
    // Only questions naming place attributes are counted, and the second one concerns B. The later
    // A booklets reuse A's decision rather than asking per booklet.
    ASSERT_EQ(pytaniaOMiejsce.size(), 3);
    EXPECT_TRUE(pytaniaOMiejsce[1].contains(QStringLiteral("\nKOD MIEJSCA: B")));
    const QList<_DaneRecepty> z = zestawy();
    ASSERT_EQ(z.size(), 4);
    EXPECT_EQ(z[0].sw_skrot, QStringLiteral("A-baza"));
    EXPECT_EQ(z[1].sw_skrot, QStringLiteral("A-baza"));
    EXPECT_TRUE(z[2].sw_skrot.isEmpty());
    EXPECT_EQ(z[2].sw_linia1, QStringLiteral("Ulica B"));
    EXPECT_EQ(z[3].sw_skrot, QStringLiteral("A-baza"));
}

// A provider the decision for a place takes from the base but the base does not hold (the editor
// stored it under another place code, or the default provider went away after the first set) is
// told, and that set and the place's next ones keep the file's values.
TEST_F(ImportZestawowTest, Layout4ProviderMissingFromTheBaseIsToldAndTheFilesValuesStay)
{
    // Shared ending of both expected messages: the file's values will stay and must be checked
    // before printing.
    const QString dalejZPliku = QStringLiteral("Dane świadczeniodawcy pochodzą z pliku XML. Przed wydrukiem sprawdź "
                                               "w zestawach recept dane świadczeniodawcy!");
    const struct {
        const char *opis;
        QList<bool> odpowiedzi;
        QString kodMiejscaWEdytorze;
        // Null means no SQL is run. Per its row's description, the trigger takes away the default
        // provider once the first set is stored.
        const char *zepsuj; // SQL run before the import
        // Sets from this index on must carry the file's place street; earlier ones carry the base
        // provider's line.
        int pierwszyZPliku; // the first set with the file's values
        QString komunikat;
    } przypadki[] = {
        {"stored under another place code",
         {true /* insert */},
         QStringLiteral("Z"),
         nullptr,
         0,
         QStringLiteral("Nie wczytano danych świadczeniodawcy z bazy danych. ") + dalejZPliku},
        {"the default provider gone after the first set",
         {false /* no insert */, true /* the default */},
         QString(),
         "create trigger bez_domyslnego after insert on ZESTAWY_RECEPT begin "
         "update DANE_JEDNOSTKI set kod = 0 where kod = 100; end",
         1,
         QStringLiteral("W bazie danych brak domyślnego świadczeniodawcy. ") + dalejZPliku},
    };
    gMiejsca.Wyczysc();
    SL_Miejsce m;
    m.kodMiejsca = QStringLiteral("A");
    m.regon = QStringLiteral("123456785");
    m.ulica = QStringLiteral("Ulica A");
    gMiejsca.Dodaj(m);
    lekarz(QStringLiteral("80010112345"), QStringLiteral("Jan Kowalski"), QStringLiteral("1"));
    const int domyslny = swiadczeniodawca(QString(), QStringLiteral("Dom"), QStringLiteral("Domyślny"));
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.opis);
        // Sets, trigger and default are reset for each row, so the second row does not see the
        // first row's rows or trigger.
        ASSERT_TRUE(Udany(modul->ADOBaza.wykonajTekst("delete from ZESTAWY_RECEPT")));
        ASSERT_TRUE(Udany(modul->ADOBaza.wykonajTekst("drop trigger if exists bez_domyslnego")));
        ASSERT_TRUE(Udany(JednostkiWBazie::UstawDomyslny(*modul, domyslny)));
        if (p.zepsuj) {
            ASSERT_TRUE(Udany(modul->ADOBaza.wykonajTekst(p.zepsuj)));
        }
        // A fresh application each row, because bloczek appends to the shared one.
        wniosek = _Wniosek();
        wniosek.format = 4;
        for (const int od : {100, 200})
            bloczek(QStringLiteral("80010112345"), QStringLiteral("K"), od, 1).kodMiejsca = QStringLiteral("A");
        okna->odpowiedzi = p.odpowiedzi;
        okna->kodMiejscaWEdytorze = p.kodMiejscaWEdytorze;
        okna->komunikaty.clear();
        ASSERT_TRUE(import->Importuj());
        // Exactly one message per row: the missing provider is told once, not for each later set
        // of the place.
        EXPECT_EQ(okna->komunikaty, QStringList{p.komunikat});
        const QList<_DaneRecepty> z = zestawy();
        ASSERT_EQ(z.size(), 2);
        for (int i = 0; i < z.size(); ++i) {
            const bool zPliku = i >= p.pierwszyZPliku;
            EXPECT_EQ(z[i].sw_linia1, zPliku ? QStringLiteral("Ulica A") : QStringLiteral("ul. Długa 1")) << i;
        }
    }
}

TEST_F(ImportZestawowTest, LookupsOfTheProvidersBase)
{
    _DaneRecepty z;
    // With no default provider, an empty REGON finds nothing.
    EXPECT_FALSE(WartoscRezultatu(import->WczytajSwiadczeniodawceZUmowy(z, QString(), QString())));
    const int domyslny = swiadczeniodawca(QString(), QStringLiteral("Dom"), QStringLiteral("<b>Domyślny</b>"));
    ASSERT_TRUE(JednostkiWBazie::UstawDomyslny(*modul, domyslny));
    swiadczeniodawca(
        QStringLiteral("123456785"), QStringLiteral("Zdrowie"), QStringLiteral("Zdrowie"), {}, QStringLiteral("01"));
    ASSERT_TRUE(WartoscRezultatu(import->WczytajSwiadczeniodawceZUmowy(z, QString(), QString())));
    EXPECT_EQ(z.sw_nazwa, QStringLiteral("Domyślny"));
    EXPECT_EQ(z.sw_linia1, QStringLiteral("ul. Długa 1"));
    EXPECT_TRUE(z.DANE_SW_RTF.startsWith(QStringLiteral("{\\rtf")));
    // The REGON matches but place code 02 does not, so the lookup fails. Code 01 then finds the
    // stored row.
    EXPECT_FALSE(
        WartoscRezultatu(import->WczytajSwiadczeniodawceZUmowy(z, QStringLiteral("123456785"), QStringLiteral("02"))));
    ASSERT_TRUE(
        WartoscRezultatu(import->WczytajSwiadczeniodawceZUmowy(z, QStringLiteral("123456785"), QStringLiteral("01"))));
    EXPECT_EQ(z.sw_skrot, QStringLiteral("Zdrowie"));

    // An unknown provider draws the insert offer. The script is empty, so the answer is "no" and
    // the result is false.
    EXPECT_FALSE(import
                     ->SprawdzSwiadczeniodawceWBazie(
                         QStringLiteral("123456785"), QString(), QStringLiteral("X"), QStringLiteral("X"))
                     .wartosc());
    EXPECT_EQ(okna->pytania.last(),
              QStringLiteral("W bazie danych nie ma świadczeniodawcy [X] o atrybutach:\n\nREGON: "
                             "123456785\n\nCzy chcesz wstawić świadczeniodawcę do bazy danych?"));

    ASSERT_TRUE(import->WczytajSwiadczeniodawceZNazwy(QStringLiteral("Zdrowie")));
    // A repeated name is answered from pamiec without a second query.
    ASSERT_TRUE(import->WczytajSwiadczeniodawceZNazwy(QStringLiteral("Zdrowie")));
    EXPECT_EQ(import->LiczbaZapytanPoNazwie(), 1);
    EXPECT_TRUE(pamiec.wazna);
    // A name differing only in case is queried again.
    ASSERT_TRUE(import->WczytajSwiadczeniodawceZNazwy(QStringLiteral("zdrowie")));
    EXPECT_EQ(import->LiczbaZapytanPoNazwie(), 2);
    // A name with % leaves pamiec marked not valid.
    ASSERT_TRUE(import->WczytajSwiadczeniodawceZNazwy(QStringLiteral("Zdrow%")));
    EXPECT_FALSE(pamiec.wazna);
}

TEST_F(ImportZestawowTest, NumbersAPoolHoldsAreNamedAndTheImportAsks)
{
    // A profile pool covering 500 to 600; the second booklet's 599 to 601 overlaps it.
    ASSERT_NO_FATAL_FAILURE(pulaProfilu(500, 600));
    lekarz(QStringLiteral("80010112345"), QStringLiteral("Jan Kowalski"), QStringLiteral("1234567"));
    wniosek.format = 1;
    wniosek.nazwa = QStringLiteral("Z pliku");
    bloczek(QStringLiteral("80010112345"), QStringLiteral("Kowalski"), 300, 2);
    bloczek(QStringLiteral("80010112345"), QStringLiteral("Kowalski"), 599, 3);
    // The question names the booklet's whole range, 599 to 601, not just the numbers the pool
    // holds.
    const QString pytanie = QStringLiteral("Numery %1 - %2 są już w puli profilu [Gabinet].\n\nTen sam numer recepty "
                                           "mógłby zostać wydrukowany dwa razy.\nCzy mimo to kontynuować?")
                                .arg(numer(599), numer(601));

    // "Nie" (also the preselected answer) stores nothing, not even the booklet outside the pool.
    okna->odpowiedzi = {true, false}; // the default provider, then the numbers
    // Refusing the overlap stores nothing at all, not even the 300 to 301 booklet outside the
    // pool.
    EXPECT_FALSE(import->Importuj());
    EXPECT_EQ(okna->pytania.last(), pytanie);
    EXPECT_TRUE(zestawy().isEmpty());

    okna->pytania.clear();
    okna->odpowiedzi = {true, true};
    ASSERT_TRUE(import->Importuj());
    EXPECT_EQ(okna->pytania.last(), pytanie);
    EXPECT_EQ(zestawy().size(), 2);

    // Booklets outside every pool are stored without the question.
    wniosek.bloczki.clear();
    bloczek(QStringLiteral("80010112345"), QStringLiteral("Kowalski"), 700, 2);
    okna->pytania.clear();
    okna->odpowiedzi = {true};
    ASSERT_TRUE(import->Importuj());
    // The only question left is the default-provider offer.
    EXPECT_EQ(okna->pytania.size(), 1);
    EXPECT_EQ(zestawy().size(), 3);
}
