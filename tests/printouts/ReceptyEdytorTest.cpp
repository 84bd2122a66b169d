/*
 * Tests the editor for prescription print layout sets and the helpers that show and read its
 * numbers. The fixture swaps the global set list for a single default set, hands the editor
 * scripted prompts, and restores the list afterwards. Most tests drive the editor's handlers in
 * the order a form would call them: load the list, activate, then edit cells or run menu commands.
 * They then check the global sets, the grid model, the emitted signals, the Zmieniono flag and the
 * Timer1 preview delay. Plain tests cover the comma-decimal helpers, picture fitting and the
 * sample prescription.
 */
#include "printouts/ReceptyEdytor.h"
#include "data/Globals.h"
#include "data/PlikZestawow.h"
#include "data/ZestawDomyslny.h"
#include "printouts/LiczbyEdytora.h"
#include "support/RezultatTestu.h"
#include "support/ZegarTestowy.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using M = ModelZestawuEdytora;
// Name of the one set the fixture creates, so it sits at index 0 of the global list; it also
// appears in sorting expectations and in message texts.
const QString kDomyslny = QStringLiteral("Domyślny");

// Scripted prompt answers (nullopt cancels), confirmations and a record of what was asked.
class PytaniaTestowe : public PytaniaEdytora
{
public:
    // Answers are taken front first. A nullopt entry cancels, and so does an empty queue, so an
    // unscripted prompt never invents a name.
    QList<std::optional<QString>> odpowiedzi;
    // Yes/no answers taken front first; an empty queue answers no.
    QList<bool> potwierdzenia;
    // The text each prompt was opened with, which shows what the editor proposed, e.g. "" for a
    // new set or the current name for a rename.
    QStringList tekstyStartowe;
    QStringList komunikaty;
    QStringList pytaniaTakNie;

    // Records the starting text and pops the next answer. On cancel the output gets the starting
    // text back and false is returned. With queue {"Gabinet", nullopt}, the first call yields true
    // and "Gabinet" and the second yields false.
    bool Zapytaj(const QString &, const QString &, const QString &tekst, QString &odpowiedz) override
    {
        tekstyStartowe << tekst;
        const std::optional<QString> o = odpowiedzi.isEmpty() ? std::nullopt : odpowiedzi.takeFirst();
        odpowiedz = o.value_or(tekst);
        return o.has_value();
    }
    void Komunikat(const QString &tekst) override { komunikaty << tekst; }
    bool Potwierdz(const QString &pytanie) override
    {
        pytaniaTakNie << pytanie;
        // A refusal when nothing is queued, so an unexpected confirmation cannot delete or reset
        // anything.
        return !potwierdzenia.isEmpty() && potwierdzenia.takeFirst();
    }
};

class ReceptyEdytorTest : public ::testing::Test
{
protected:
    // Saves the real global list, then leaves exactly one default set named kDomyslny, so set and
    // row indices are predictable in every test.
    void SetUp() override
    {
        zapisana = gReceptaParamZestawy;
        gReceptaParamZestawy.clear();
        ZestawDomyslny(gReceptaParamZestawy, kDomyslny, nullptr);
        // The editor keeps this pointer for the whole test, so pytania must not be replaced by
        // another object, only reassigned in place.
        edytor.UstawPytania(&pytania);
    }
    // Puts the saved list back so later tests and suites see the globals unchanged.
    void TearDown() override { gReceptaParamZestawy = zapisana; }

    // Appends a set with default content under the given name; it does no duplicate check, which
    // the namesake deletion test relies on.
    void Dodaj(const QString &nazwa) { ZestawDomyslny(gReceptaParamZestawy, nazwa, nullptr); }
    // What the caller and the first activation do.
    void Otworz(const QString &nazwa)
    {
        edytor.Zmieniono = false;
        edytor.WczytajListeZestawow(nazwa);
        edytor.FormActivate();
    }
    // The grid row of an item position.
    int Wiersz(int pozycja) const
    {
        ModelZestawuEdytora &m = const_cast<ReceptyEdytor &>(edytor).Model();
        for (int r = 0; r < m.rowCount(); ++r) {
            if (m.Pozycja(r) == pozycja)
                return r;
        }
        return -1;
    }
    // Goes through setData like a real grid edit, so the model's read-back of the whole row runs.
    // Returns setData's result, not whether a value was stored.
    bool Edytuj(int pozycja, int kolumna, const QString &tekst)
    {
        ModelZestawuEdytora &m = edytor.Model();
        return m.setData(m.index(Wiersz(pozycja), kolumna), tekst);
    }
    // Names in storage order, which differs from the sorted order the editor shows.
    QStringList Nazwy() const
    {
        QStringList n;
        for (const _ReceptaParamSet &z : gReceptaParamZestawy)
            n << z.Name;
        return n;
    }

    _ReceptaParamZestawy zapisana;
    PytaniaTestowe pytania;
    // Declared before edytor because members are built in declaration order and the editor is
    // constructed with a reference to this object.
    Konfiguracja ustawienia;
    ReceptyEdytor edytor{ustawienia};
};

} // namespace

// One decimal with a comma, and ",0" dropped. For example, 12.96 rounds to 13.0 and shows as "13",
// and 0.04 shows as "0".
TEST(LiczbyEdytora, DisplayRoundsToTenthsWithAComma)
{
    const std::pair<double, const char *> przypadki[] = {
        {3.54, "3,5"}, {3.5, "3,5"}, {3.0, "3"}, {0.05, "0,1"}, {0.0, "0"}, {12.96, "13"}, {0.04, "0"}};
    for (const auto &[wartosc, tekst] : przypadki)
        EXPECT_EQ(LiczbaWyswietlana(wartosc), QString::fromLatin1(tekst)) << wartosc;
}

// Only a comma is accepted as the separator; blanks at the ends and a bare leading comma are
// allowed. A failed read leaves the output untouched, as the 7 that stays 7 shows.
TEST(LiczbyEdytora, ReadingTakesTheCommaOnly)
{
    const std::pair<const char *, double> dobre[] = {
        {"3,54", 3.54}, {"5", 5}, {" 2,5 ", 2.5}, {"-1,5", -1.5}, {",5", 0.5}};
    for (const auto &[tekst, wartosc] : dobre) {
        double w = -99;
        EXPECT_TRUE(CzytajLiczbe(QString::fromLatin1(tekst), w)) << tekst;
        EXPECT_DOUBLE_EQ(w, wartosc) << tekst;
    }
    for (const char *zly : {"5.5", "", "abc", "1,2,3", "nan", "inf", "1 2"}) {
        double w = 7;
        EXPECT_FALSE(CzytajLiczbe(QString::fromLatin1(zly), w)) << zly;
        EXPECT_EQ(w, 7) << zly;
    }
    EXPECT_EQ(BladLiczby("5.5"), QStringLiteral("'5.5' nie jest poprawną wartością liczbową"));
}

// The list is sorted ignoring case ("Alfa", "beta", "Domyślny"), and "BETA" picks "beta". The
// signal's second argument is its index in that sorted list, 1. An unknown name falls back to the
// set named kDomyslny, not to the first entry.
TEST_F(ReceptyEdytorTest, SetChoiceIsSortedAndChosenIgnoringCase)
{
    Dodaj("beta");
    Dodaj("Alfa");
    QSignalSpy lista(&edytor, &ReceptyEdytor::ListaZestawow);

    edytor.WczytajListeZestawow("BETA");
    EXPECT_TRUE(edytor.NowaLista);
    EXPECT_EQ(edytor.NazwyZestawow(), (QStringList{"Alfa", "beta", kDomyslny}));
    EXPECT_EQ(edytor.NazwaWybrana(), QStringLiteral("beta"));
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista.at(0).at(1).toInt(), 1);

    edytor.WczytajListeZestawow("Nie ma takiego");
    EXPECT_EQ(edytor.NazwaWybrana(), kDomyslny);

    // While the list is new, filling does nothing; the activation fills it once.
    edytor.Button1Click();
    // Button1Click does nothing while NowaLista is set. FormActivate fills the grid with 57 rows,
    // the 7 group headers plus 50 item rows, without marking a change or starting the timer.
    EXPECT_EQ(edytor.Model().rowCount(), 0);
    edytor.FormActivate();
    EXPECT_FALSE(edytor.NowaLista);
    EXPECT_EQ(edytor.Model().rowCount(), 57);
    EXPECT_FALSE(edytor.Zmieniono);
    EXPECT_FALSE(edytor.Timer1.isActive());
}

TEST_F(ReceptyEdytorTest, WithoutACurrentSetTheGridIsEmptyAndOnlyNowyActs)
{
    // With no set named kDomyslny nothing is chosen, so the grid stays empty.
    gReceptaParamZestawy.clear();
    Dodaj("Gabinet");
    Otworz("Inny");
    EXPECT_EQ(edytor.NazwaWybrana(), QString());
    EXPECT_EQ(edytor.Model().rowCount(), 0);

    // Confirmations are queued so that any command lacking a guard would really delete or reset,
    // instead of being stopped by a refusal.
    pytania.potwierdzenia = {true, true};
    edytor.Przywrdomylneustawienia1Click();
    edytor.Usu1Click();
    edytor.Zmienazw1Click();
    edytor.Utwrzkopizestawu1Click();
    edytor.LCGruboscChange(KontrolkiZestawu{});
    edytor.LCKolorClick(Qt::red, Qt::red);
    EXPECT_EQ(Nazwy(), QStringList{"Gabinet"});
    EXPECT_FALSE(edytor.Zmieniono);
    EXPECT_TRUE(pytania.tekstyStartowe.isEmpty());

    // Nowy is the one command that works without a chosen set; it adds, selects and fills the
    // grid.
    pytania.odpowiedzi = {QStringLiteral("Nowy")};
    edytor.Dodaj1Click();
    EXPECT_EQ(Nazwy(), (QStringList{"Gabinet", "Nowy"}));
    EXPECT_EQ(edytor.NazwaWybrana(), QStringLiteral("Nowy"));
    EXPECT_EQ(edytor.Model().rowCount(), 57);
}

TEST_F(ReceptyEdytorTest, GridShowsTheRowsUnderTheirGroups)
{
    Otworz(kDomyslny);
    ModelZestawuEdytora &m = edytor.Model();
    // Fatal mode aborts the test on the first inconsistency the tester finds in the model while it
    // is used below.
    QAbstractItemModelTester tester(&m, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(m.rowCount(), 57);
    ASSERT_EQ(m.columnCount(), 12);

    // Grid row of each group header and the text it shows in KolPusta.
    const std::pair<int, const char *> grupy[] = {{0, "Etykiety"},
                                                  {15, "Recepta"},
                                                  {19, "Dane świadczeniodawcy"},
                                                  {28, "Dane pacjenta"},
                                                  {36, "Dane lekarza"},
                                                  {42, "Leki"},
                                                  {52, "Inne"}};
    QList<int> pozycje;
    for (int r = 0; r < m.rowCount(); ++r) {
        if (m.CzyPozycja(r))
            pozycje << m.Pozycja(r);
    }
    for (const auto &[r, grupa] : grupy) {
        EXPECT_TRUE(m.CzyGrupa(r)) << r;
        EXPECT_EQ(m.data(m.index(r, M::KolPusta)).toString(), QString::fromUtf8(grupa));
        EXPECT_FALSE(m.flags(m.index(r, M::KolX)) & Qt::ItemIsEditable);
    }
    // Item rows follow a display order, not the position numbers: position 4 comes after 7, and 45
    // comes after 48.
    EXPECT_EQ(pozycje.mid(0, 9), (QList<int>{0, 1, 2, 3, 5, 6, 7, 4, 8}));
    EXPECT_EQ(pozycje.mid(37), (QList<int>{41, 42, 43, 44, 49, 46, 47, 48, 45, 39, 40, 37, 38}));
    QStringList naglowki;
    for (int k = 0; k < 12; ++k)
        naglowki << m.headerData(k, Qt::Horizontal).toString();
    EXPECT_EQ(
        naglowki,
        (QStringList{"", "Grupa", "Nazwa", "Czcionka", "Rozmiar", "Bold", "Italic", "Kolor", "Wyr.", "X", "Y", "H"}));

    // A text row and a barcode row: texts, silver cells and what edits.
    const int tekst = Wiersz(LabelRecepta);
    const int kod = Wiersz(DanePacjentBarcode);
    const _ReceptaParamSet &z = gReceptaParamZestawy[0];
    EXPECT_EQ(m.Tekst(tekst, M::KolCzcionka), z[LabelRecepta].FontName);
    EXPECT_EQ(m.Tekst(tekst, M::KolRozmiar), LiczbaWyswietlana(z[LabelRecepta].FontSize));
    EXPECT_EQ(m.Tekst(tekst, M::KolH), QString());
    EXPECT_EQ(m.Tekst(kod, M::KolCzcionka), QString());
    EXPECT_EQ(m.Tekst(kod, M::KolH), LiczbaWyswietlana(z[DanePacjentBarcode].Height));
    const auto srebrna = [&](int r, int k) {
        return m.data(m.index(r, k), Qt::BackgroundRole).value<QColor>().isValid();
    };
    const auto edytowalna = [&](int r, int k) { return bool(m.flags(m.index(r, k)) & Qt::ItemIsEditable); };
    for (int k : {M::KolCzcionka, M::KolRozmiar, M::KolBold, M::KolItalic}) {
        EXPECT_FALSE(srebrna(tekst, k));
        EXPECT_TRUE(edytowalna(tekst, k));
        EXPECT_TRUE(srebrna(kod, k));
        EXPECT_FALSE(edytowalna(kod, k));
    }
    EXPECT_TRUE(srebrna(tekst, M::KolH));
    EXPECT_FALSE(edytowalna(tekst, M::KolH));
    EXPECT_TRUE(edytowalna(kod, M::KolH));
    for (int r : {tekst, kod}) {
        EXPECT_FALSE(edytowalna(r, M::KolNazwa));
        EXPECT_FALSE(edytowalna(r, M::KolKolor));
        EXPECT_TRUE(edytowalna(r, M::KolWyr));
        EXPECT_TRUE(edytowalna(r, M::KolX));
    }
    // An edit, a colour change and a refill keep the same 57-row layout.
    ASSERT_TRUE(Edytuj(LabelRecepta, M::KolX, "2"));
    edytor.KolorPozycji(tekst, Qt::blue);
    edytor.Button1Click();
    EXPECT_EQ(m.rowCount(), 57);
    // The colour cell is HTML: the colour as uppercase #RRGGBB plus a link whose href is the row
    // index.
    EXPECT_EQ(M::HtmlKoloru(QColor(0x12, 0xAB, 0x0F), 7),
              QStringLiteral("<FONT color=\"#12AB0F\">kolor</FONT> <a href=\"7\">...</a>"));
}

TEST_F(ReceptyEdytorTest, EditingReadsTheWholeRowBackWithTheNumbersAsShown)
{
    Otworz(kDomyslny);
    // The stored size keeps the typed 3.54 at first. After Button1Click refills, the cell shows
    // "3,5", and the next edit on X reads the whole row back, so FontSize becomes 3.5.
    ASSERT_TRUE(Edytuj(LabelPacjent, M::KolRozmiar, "3,54"));
    _ReceptaParamItem &item = gReceptaParamZestawy[0][LabelPacjent];
    EXPECT_DOUBLE_EQ(item.FontSize, 3.54);
    EXPECT_TRUE(edytor.Zmieniono);
    EXPECT_TRUE(edytor.Timer1.isActive());

    edytor.Button1Click();
    EXPECT_EQ(edytor.Model().Tekst(Wiersz(LabelPacjent), M::KolRozmiar), QStringLiteral("3,5"));
    ASSERT_TRUE(Edytuj(LabelPacjent, M::KolX, "4"));
    EXPECT_DOUBLE_EQ(item.FontSize, 3.5);
    EXPECT_DOUBLE_EQ(item.MarginX, 4.0);

    // Small letters are no marks.
    ASSERT_TRUE(Edytuj(LabelPacjent, M::KolWyr, "s"));
    EXPECT_EQ(item.Align, 0);
    ASSERT_TRUE(Edytuj(LabelPacjent, M::KolBold, "t"));
    EXPECT_FALSE(item.Bold);
    ASSERT_TRUE(Edytuj(LabelPacjent, M::KolItalic, "T"));
    EXPECT_TRUE(item.Italic);
    ASSERT_TRUE(Edytuj(LabelPacjent, M::KolWyr, "P"));
    EXPECT_EQ(item.Align, 2);
    edytor.Button1Click();
    EXPECT_EQ(edytor.Model().Tekst(Wiersz(LabelPacjent), M::KolWyr), QStringLiteral("P"));
}

TEST_F(ReceptyEdytorTest, TextRowsStoreNoHeightAndBarcodeRowsKeepTheirFont)
{
    _ReceptaParamSet &z = gReceptaParamZestawy[0];
    z[LabelRecepta].Height = 5;
    z[DanePacjentBarcode].FontName = QStringLiteral("Courier");
    z[DanePacjentBarcode].FontSize = 2.25;
    Otworz(kDomyslny);

    // Any edit of a text row stores Height 0, here replacing 5, even though the H cell was not
    // touched.
    ASSERT_TRUE(Edytuj(LabelRecepta, M::KolY, "1"));
    EXPECT_EQ(z[LabelRecepta].Height, 0);
    ASSERT_TRUE(Edytuj(DanePacjentBarcode, M::KolH, "7,5"));
    EXPECT_DOUBLE_EQ(z[DanePacjentBarcode].Height, 7.5);
    // Barcode rows keep the font they had, since their font cells are blank and not read back.
    EXPECT_EQ(z[DanePacjentBarcode].FontName, QStringLiteral("Courier"));
    EXPECT_DOUBLE_EQ(z[DanePacjentBarcode].FontSize, 2.25);
}

TEST_F(ReceptyEdytorTest, ANumberThatDoesNotConvertStopsTheReadBackThere)
{
    struct Przypadek {
        int pozycja;
        int kolumna;
        const char *tekst;
        // The fields are read back in the order name, size, colour, Align, MarginX, MarginY,
        // Height, and stop at the first text that fails. "zapisanych" counts only the last four.
        int zapisanych; // of Align, MarginX, MarginY, Height in that order
    };
    const Przypadek przypadki[] = {
        {LabelPacjent, M::KolRozmiar, "abc", 0},
        {LabelPacjent, M::KolRozmiar, "", 0},
        {LabelPacjent, M::KolRozmiar, "5.5", 0},
        {LabelPacjent, M::KolX, "5.5", 1},
        {LabelPacjent, M::KolY, "x", 2},
        {DanePacjentBarcode, M::KolH, "5.5", 3},
        {DanePacjentBarcode, M::KolX, "", 1},
    };
    for (const Przypadek &p : przypadki) {
        SCOPED_TRACE(p.tekst);
        // A fresh default set for each case, so fields written by a failed read cannot leak into
        // the next one.
        gReceptaParamZestawy.clear();
        ZestawDomyslny(gReceptaParamZestawy, kDomyslny, nullptr);
        Otworz(kDomyslny);
        // Stopped so each case starts with an idle timer, whatever the previous case left running.
        edytor.Timer1.stop();
        const _ReceptaParamItem przed = gReceptaParamZestawy[0][p.pozycja];
        ModelZestawuEdytora &m = edytor.Model();
        const int r = Wiersz(p.pozycja);
        // Other cells typed before: they are read back up to the failing one.
        m.UstawTekst(r, M::KolWyr, "S");
        m.UstawTekst(r, M::KolX, p.kolumna == M::KolX ? p.tekst : "9");
        m.UstawTekst(r, M::KolY, p.kolumna == M::KolY ? p.tekst : "8");
        if (!przed.BarCode)
            m.UstawTekst(r, M::KolCzcionka, "Arial");
        else
            m.UstawTekst(r, M::KolH, p.kolumna == M::KolH ? p.tekst : "6");
        // Red (255,0,0) is stored as 0x0000FF, with red in the low byte. The check at the end
        // expects the colour only when the failure comes after it, i.e. not in the size column.
        m.UstawKolor(r, QColor(255, 0, 0));
        QSignalSpy blad(&edytor, &ReceptyEdytor::Blad);

        ASSERT_TRUE(Edytuj(p.pozycja, p.kolumna, p.tekst));
        // Exactly one error signal, carrying BladLiczby's text. Zmieniono is set, but no preview
        // is scheduled.
        ASSERT_EQ(blad.size(), 1);
        EXPECT_EQ(blad.at(0).at(0).toString(), BladLiczby(p.tekst));
        EXPECT_TRUE(edytor.Zmieniono);
        EXPECT_FALSE(edytor.Timer1.isActive());
        const _ReceptaParamItem &po = gReceptaParamZestawy[0][p.pozycja];
        if (!przed.BarCode) {
            EXPECT_EQ(po.FontName, QStringLiteral("Arial"));
        }
        const bool kolor = p.kolumna != M::KolRozmiar;
        EXPECT_EQ(po.FontColor, kolor ? 0x0000FF : przed.FontColor);
        EXPECT_EQ(po.Align, p.zapisanych >= 1 ? 1 : przed.Align);
        EXPECT_EQ(po.MarginX, p.zapisanych >= 2 ? 9 : przed.MarginX);
        EXPECT_EQ(po.MarginY, p.zapisanych >= 3 ? 8 : przed.MarginY);
        EXPECT_EQ(po.Height, przed.Height);
        // The cell keeps the bad text that was typed.
        EXPECT_EQ(m.Tekst(r, p.kolumna), QString::fromLatin1(p.tekst));
    }
}

TEST_F(ReceptyEdytorTest, SetControlsFollowTheSetAndStoreAllFiveValues)
{
    Dodaj("Inny");
    _ReceptaParamSet &z = gReceptaParamZestawy[0];
    z.DataFormat = QStringLiteral("dd-MM-rrrr");
    z.PrzerywanaGrubosc = 0.05;
    z.CiagaPrzerywana = 0.3;
    gReceptaParamZestawy[1].DataFormat = QStringLiteral("yyyy/MM");
    QSignalSpy ustaw(&edytor, &ReceptyEdytor::UstawKontrolki);
    Otworz(kDomyslny);

    ASSERT_EQ(ustaw.size(), 1);
    KontrolkiZestawu k = ustaw.at(0).at(0).value<KontrolkiZestawu>();
    // "dd-MM-rrrr" is matched to choice 1 without rewriting the stored format when the set is
    // opened. Widths are shown through LiczbaWyswietlana, so 0.05 appears as "0,1".
    EXPECT_EQ(k.formatDaty, 1);
    EXPECT_EQ(k.lpGrubosc, QStringLiteral("0,1"));
    EXPECT_EQ(k.lcGrubosc, QStringLiteral("0,3"));
    EXPECT_EQ(z.DataFormat, QStringLiteral("dd-MM-rrrr"));

    // Ignored while filling.
    edytor.Wypelnianie = true;
    edytor.LCGruboscChange(k);
    edytor.Wypelnianie = false;
    EXPECT_FALSE(edytor.Zmieniono);

    k.lcGrubosc = QStringLiteral("0,5");
    // All control values are written back together. The displayed "0,1" turns the dashed width
    // 0.05 into 0.1, and the date format is stored as the choice's text "dd-mm-rrrr".
    edytor.LCGruboscChange(k);
    EXPECT_DOUBLE_EQ(z.CiagaPrzerywana, 0.5);
    EXPECT_DOUBLE_EQ(z.PrzerywanaGrubosc, 0.1);
    EXPECT_EQ(z.DataFormat, QStringLiteral("dd-mm-rrrr"));
    EXPECT_TRUE(edytor.Zmieniono);
    EXPECT_TRUE(edytor.Timer1.isActive());

    // An emptied width keeps its value without a message.
    k.lcGrubosc.clear();
    k.lpNierysuj = false;
    edytor.LCGruboscChange(k);
    EXPECT_DOUBLE_EQ(z.CiagaPrzerywana, 0.5);
    EXPECT_FALSE(z.PrzerywanaUkryj);

    // Same low-byte-red packing: blue (0,0,255) becomes 0xFF0000, and green stays 0x00FF00.
    edytor.LCKolorClick(QColor(0, 0, 255), QColor(0, 255, 0));
    EXPECT_EQ(z.CiagaKolor, 0xFF0000);
    EXPECT_EQ(z.PrzerywanaKolor, 0x00FF00);

    // Another set: refilled, an unknown pattern shown as "rrrr.mm.dd", nothing marked changed.
    edytor.Zmieniono = false;
    // Switching sets refills the controls and does not mark a change. An unknown format like
    // "yyyy/MM" shows as choice 2 and is stored as "rrrr.mm.dd" on the next change.
    edytor.AdvComboBoxZestawyChange("Inny");
    EXPECT_FALSE(edytor.Zmieniono);
    k = ustaw.last().at(0).value<KontrolkiZestawu>();
    EXPECT_EQ(k.formatDaty, 2);
    edytor.LCGruboscChange(k);
    EXPECT_EQ(gReceptaParamZestawy[1].DataFormat, QStringLiteral("rrrr.mm.dd"));
}

TEST_F(ReceptyEdytorTest, ColourLinkStoresTheColourOfItsRow)
{
    Otworz(kDomyslny);
    const int r = Wiersz(DaneSw1);
    // (0x10,0x20,0x30) is stored as 0x302010. The model keeps the QColor under RolaKoloru and
    // shows "#102030" in the cell.
    edytor.KolorPozycji(r, QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(gReceptaParamZestawy[0][DaneSw1].FontColor, 0x302010);
    EXPECT_EQ(edytor.Model().data(edytor.Model().index(r, M::KolKolor), M::RolaKoloru).value<QColor>(),
              QColor(0x10, 0x20, 0x30));
    EXPECT_TRUE(edytor.Model().Tekst(r, M::KolKolor).contains("#102030"));
    EXPECT_TRUE(edytor.Zmieniono);
}

TEST_F(ReceptyEdytorTest, NowyRejectsAnExistingNameUntilCancelled)
{
    Dodaj("Gabinet");
    Otworz(kDomyslny);
    // The first answer names an existing set, so the message is shown and the prompt reopens with
    // the rejected text. Then a cancel ends the command with nothing added.
    pytania.odpowiedzi = {kDomyslny, std::nullopt};
    edytor.Dodaj1Click();
    EXPECT_EQ(pytania.komunikaty, QStringList{"Zestaw o podanej nazwie już jest. Podaj inną nazwę!"});
    EXPECT_EQ(pytania.tekstyStartowe, (QStringList{"", kDomyslny}));
    EXPECT_EQ(Nazwy(), (QStringList{kDomyslny, "Gabinet"}));
    EXPECT_FALSE(edytor.Zmieniono);

    // The name check is exact: a name differing in case only is new.
    pytania.odpowiedzi = {QStringLiteral("gabinet")};
    edytor.Dodaj1Click();
    EXPECT_EQ(Nazwy(), (QStringList{kDomyslny, "Gabinet", "gabinet"}));
    EXPECT_EQ(gReceptaParamZestawy[2], ZestawFabryczny("gabinet"));
    EXPECT_EQ(edytor.NazwaWybrana(), QStringLiteral("gabinet"));
    EXPECT_TRUE(edytor.Zmieniono);
    EXPECT_FALSE(edytor.NowaLista);
    EXPECT_EQ(edytor.Model().NazwaZestawu(1), QStringLiteral("gabinet"));
}

TEST_F(ReceptyEdytorTest, CopyEqualsItsSourceButTheName)
{
    Dodaj("A");
    gReceptaParamZestawy[1].CiagaPrzerywana = 0.7;
    gReceptaParamZestawy[1][DaneSw3].FontName = QStringLiteral("Arial");
    Otworz("A");
    // The menu label names the source set in brackets.
    EXPECT_EQ(edytor.PopupMenu1Popup(0).nowyNaPodstawie, QStringLiteral("Nowy na podstawie [A]"));
    pytania.odpowiedzi = {QStringLiteral("B")};
    edytor.Utwrzkopizestawu1Click();
    ASSERT_EQ(Nazwy(), (QStringList{kDomyslny, "A", "B"}));
    _ReceptaParamSet oczekiwany = gReceptaParamZestawy[1];
    oczekiwany.Name = QStringLiteral("B");
    // The copy equals its source in every field except the name, including changed widths and
    // fonts.
    EXPECT_EQ(gReceptaParamZestawy[2], oczekiwany);
    EXPECT_EQ(edytor.NazwaWybrana(), QStringLiteral("B"));
}

TEST_F(ReceptyEdytorTest, RenameKeepsThePlaceAndRefusesTheSameName)
{
    Dodaj("A");
    Dodaj("C");
    Otworz("A");
    // Entering the current name gives its own message and changes nothing.
    pytania.odpowiedzi = {QStringLiteral("A")};
    edytor.Zmienazw1Click();
    EXPECT_EQ(pytania.tekstyStartowe, QStringList{"A"});
    EXPECT_EQ(pytania.komunikaty, QStringList{"Nie zmieniono nazwy zestawu!"});
    EXPECT_FALSE(edytor.Zmieniono);

    // A taken name is refused and the prompt reopens. The rename to "B" keeps A's place (index 1)
    // instead of re-appending.
    pytania.odpowiedzi = {QStringLiteral("C"), QStringLiteral("B")};
    edytor.Zmienazw1Click();
    EXPECT_EQ(pytania.komunikaty.last(), QStringLiteral("Zestaw o podanej nazwie już jest. Podaj inną nazwę!"));
    EXPECT_EQ(Nazwy(), (QStringList{kDomyslny, "B", "C"}));
    EXPECT_EQ(edytor.NazwaWybrana(), QStringLiteral("B"));
    EXPECT_TRUE(edytor.Zmieniono);
}

// A name given with blanks at its ends is the name without them, as the layout file reads it back:
// the set is shown, stored and found by it after a restart, and it counts as a name already taken.
TEST_F(ReceptyEdytorTest, ANameGivenIsTrimmedSoTheFileFindsItAgain)
{
    const struct {
        const char *polecenie;
        void (ReceptyEdytor::*wykonaj)();
    } polecenia[] = {{"Nowy", &ReceptyEdytor::Dodaj1Click},
                     {"Nowy na podstawie", &ReceptyEdytor::Utwrzkopizestawu1Click},
                     {"Zmień nazwę", &ReceptyEdytor::Zmienazw1Click}};
    QTemporaryDir katalog;
    for (const auto &p : polecenia) {
        SCOPED_TRACE(p.polecenie);
        gReceptaParamZestawy.clear();
        ZestawDomyslny(gReceptaParamZestawy, kDomyslny, nullptr);
        Dodaj("Gabinet");
        Dodaj("A");
        Otworz("A");
        // Assigning in place empties the queues and records while keeping the pointer given in
        // SetUp valid.
        pytania = PytaniaTestowe();
        // After trimming, " Gabinet\t" is taken and "   " is empty, each with its own message; "
        // Nowy " becomes "Nowy".
        pytania.odpowiedzi = {QStringLiteral(" Gabinet\t"), QStringLiteral("   "), QStringLiteral("  Nowy ")};
        (edytor.*p.wykonaj)();
        EXPECT_EQ(pytania.komunikaty,
                  (QStringList{"Zestaw o podanej nazwie już jest. Podaj inną nazwę!", ReceptyEdytor::kPustaNazwa}));
        EXPECT_EQ(edytor.NazwaWybrana(), QStringLiteral("Nowy"));
        EXPECT_TRUE(edytor.NazwyZestawow().contains(QStringLiteral("Nowy")));

        const QString plik = katalog.filePath(QStringLiteral("kardelo_recepty.ini"));
        // As called here, false writes the sets to the file and true reads them back, which checks
        // that the stored name is found after a reload.
        ASSERT_TRUE(Udany(CzytajZapiszZestawy(gReceptaParamZestawy, false, plik)));
        _ReceptaParamZestawy poRestarcie;
        ASSERT_TRUE(Udany(CzytajZapiszZestawy(poRestarcie, true, plik)));
        EXPECT_NE(ZnajdzZestaw(poRestarcie, edytor.NazwaWybrana()), nullptr);
    }
}

TEST_F(ReceptyEdytorTest, MenuEnablingFollowsTheSetAndTheColumn)
{
    Dodaj("A");
    Otworz(kDomyslny);
    // On the set named kDomyslny, rename and delete are off. Font-for-all depends on the column:
    // off under X, on under Czcionka.
    StanMenuEdytora s = edytor.PopupMenu1Popup(M::KolX);
    EXPECT_FALSE(s.zmienNazwe);
    EXPECT_FALSE(s.usun);
    EXPECT_FALSE(s.czcionkaDlaWszystkich);
    EXPECT_EQ(s.nowyNaPodstawie, QStringLiteral("Nowy na podstawie [Domyślny]"));
    edytor.AdvComboBoxZestawyChange("A");
    s = edytor.PopupMenu1Popup(M::KolCzcionka);
    EXPECT_TRUE(s.zmienNazwe);
    EXPECT_TRUE(s.usun);
    EXPECT_TRUE(s.czcionkaDlaWszystkich);
}

TEST_F(ReceptyEdytorTest, FontForAllOnlyUnderCzcionkaAndOnlyOnTextItems)
{
    Otworz(kDomyslny);
    const _ReceptaParamSet przed = gReceptaParamZestawy[0];
    const int r = Wiersz(LabelPacjent);
    edytor.Model().UstawTekst(r, M::KolCzcionka, "Arial");
    pytania.potwierdzenia = {true};
    // None of these three calls asks anything: the wrong column, a barcode row, and row 0, which
    // is a group header.
    edytor.Ustawwybranczcionkdowszystkichp1Click(r, M::KolX);
    edytor.Ustawwybranczcionkdowszystkichp1Click(Wiersz(DanePacjentBarcode), M::KolCzcionka);
    edytor.Ustawwybranczcionkdowszystkichp1Click(0, M::KolCzcionka);
    EXPECT_TRUE(pytania.pytaniaTakNie.isEmpty());
    EXPECT_EQ(gReceptaParamZestawy[0], przed);

    // From a text row's Czcionka cell the typed font goes to every text item. Barcode items keep
    // their font, and their cells stay blank.
    edytor.Ustawwybranczcionkdowszystkichp1Click(r, M::KolCzcionka);
    EXPECT_EQ(pytania.pytaniaTakNie, QStringList{"Czy chcesz zmienić wszystkie czcionki na: [Arial]?"});
    for (int i = 0; i < LiczbaPozycjiZestawu; ++i) {
        const _ReceptaParamItem &item = gReceptaParamZestawy[0][i];
        EXPECT_EQ(item.FontName, item.BarCode ? przed[i].FontName : QStringLiteral("Arial")) << i;
        EXPECT_EQ(edytor.Model().Tekst(Wiersz(i), M::KolCzcionka), item.BarCode ? QString() : QStringLiteral("Arial"));
    }
    EXPECT_TRUE(edytor.Zmieniono);
}

TEST_F(ReceptyEdytorTest, DeleteRemovesEveryNamesakeAndRestoreNeedsTak)
{
    Dodaj("A");
    Dodaj("Z");
    Dodaj("A");
    Otworz("A");
    pytania.potwierdzenia = {false, true};
    // The first confirmation is refused, so all 4 sets stay. The second removes both sets named A
    // and falls back to kDomyslny.
    edytor.Usu1Click();
    EXPECT_EQ(Nazwy().size(), 4);
    edytor.Usu1Click();
    EXPECT_EQ(pytania.pytaniaTakNie.last(), QStringLiteral("Czy na pewno chcesz usunąć zestaw [A]?"));
    EXPECT_EQ(Nazwy(), (QStringList{kDomyslny, "Z"}));
    EXPECT_EQ(edytor.NazwaWybrana(), kDomyslny);
    EXPECT_TRUE(edytor.Zmieniono);

    gReceptaParamZestawy[0][LabelRp].FontSize = 9;
    pytania.potwierdzenia = {true};
    // Restoring replaces the whole set with factory content after a yes, and schedules a preview.
    edytor.Przywrdomylneustawienia1Click();
    EXPECT_EQ(pytania.pytaniaTakNie.last(),
              QStringLiteral("Czy na pewno chcesz przywrócić domyślne ustawienia dla zestawu [Domyślny]?"));
    EXPECT_EQ(gReceptaParamZestawy[0], ZestawFabryczny(kDomyslny));
    EXPECT_TRUE(edytor.Timer1.isActive());
}

TEST_F(ReceptyEdytorTest, ABurstOfSchedulingsGivesOneRendering)
{
    Otworz(kDomyslny);
    QSignalSpy gotowy(&edytor, &ReceptyEdytor::PodgladGotowy);
    // Each call restarts a single-shot 300 ms timer, so five calls in a row still render once.
    // Timer1Timer is called directly instead of waiting.
    for (int i = 0; i < 5; ++i)
        edytor.ZaplanujPodglad();
    EXPECT_TRUE(edytor.Timer1.isActive());
    EXPECT_TRUE(edytor.Timer1.isSingleShot());
    EXPECT_EQ(edytor.Timer1.interval(), 300);
    EXPECT_EQ(gotowy.size(), 0);
    edytor.Timer1Timer();
    EXPECT_EQ(gotowy.size(), 1);
    EXPECT_FALSE(edytor.Timer1.isActive());
}

TEST(ReceptyEdytorPodglad, PictureIsFittedWithFifteenPixelsFree)
{
    struct Przypadek {
        QSize pudelko;
        QRect oczekiwany;
    };
    // The 392x800 picture keeps its ratio inside the box minus 15 px on each side. For 317x565 the
    // free area is 287x535. Height limits the scale to 535/800, so the width is 262 and x is
    // (317-262)/2 = 27.
    const Przypadek przypadki[] = {
        {{317, 565}, {27, 15, 262, 535}},
        // Wider than the page: full height minus 30, centred across.
        {{1000, 430}, {402, 15, 196, 400}},
        // Equal ratios: the box but for the border.
        {{226, 430}, {15, 15, 196, 400}},
        // Narrower: full width minus 30, centred from top to bottom.
        {{226, 1000}, {15, 300, 196, 400}},
    };
    for (const Przypadek &p : przypadki)
        EXPECT_EQ(ReceptyEdytor::DopasujObraz(p.pudelko, {392, 800}), p.oczekiwany) << p.pudelko.width();
}

// Indices 0 to 2 pick the three configured dimension sets, and anything else falls back to the
// first.
TEST(ReceptyEdytorPodglad, DimensionSetByIndexAndSampleWithoutMargins)
{
    const Konfiguracja ustawienia;
    const ReceptyEdytor edytor(ustawienia);
    EXPECT_EQ(&edytor.WymiaryPodgladu(0), &ustawienia.ReceptyWymiary1);
    EXPECT_EQ(&edytor.WymiaryPodgladu(1), &ustawienia.ReceptyWymiary2);
    EXPECT_EQ(&edytor.WymiaryPodgladu(2), &ustawienia.ReceptyWymiary3);
    EXPECT_EQ(&edytor.WymiaryPodgladu(5), &ustawienia.ReceptyWymiary1);
    EXPECT_EQ(&edytor.WymiaryPodgladu(-1), &ustawienia.ReceptyWymiary1);

    _ReceptyWymiary wymiary = ustawienia.ReceptyWymiary2;
    wymiary.cMargX = 7;
    wymiary.cMargY = 4;
    // The test clock fixes "now" only inside this lambda. The sample takes its issue date from it,
    // and the realisation date ten days later.
    const _ReceptaInfo r = [&] {
        const TestSupport::ZegarTestowy zegar(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
        return ReceptyEdytor::PrzykladowaRecepta("Gabinet", "Rpw", wymiary);
    }();
    // The sample works on its own copy: the caller's margins stay at 7 and 4, while the sample's
    // are zeroed.
    EXPECT_EQ(wymiary.cMargX, 7);
    EXPECT_EQ(r.wymiary.cMargX, 0);
    EXPECT_EQ(r.wymiary.cMargY, 0);
    EXPECT_EQ(r.wymiary.cRecWysokosc, wymiary.cRecWysokosc);
    EXPECT_EQ(r.wystawca.TYP_PROFILU, 0);
    EXPECT_EQ(r.wystawca.receptaDrukZestaw, QStringLiteral("Gabinet"));
    EXPECT_EQ(r.pacjent.pesel.size(), 11);
    EXPECT_EQ(r.numer, QStringLiteral("0212345678901234567890"));
    EXPECT_EQ(r.data, QDate(2026, 3, 5));
    EXPECT_TRUE(r.Realizacja);
    EXPECT_EQ(r.data_realizacji, QDate(2026, 3, 15));
    EXPECT_TRUE(r.proF);
    EXPECT_FALSE(r.Nadruk);
    EXPECT_EQ(r.typRecepty, QStringLiteral("Rpw"));
    ASSERT_EQ(r.leki.size(), 1);
    EXPECT_EQ(r.leki[0].calkowitaIloscSubstT, QStringLiteral("trzysta miligramów"));

    const _ReceptaInfo rp = ReceptyEdytor::PrzykladowaRecepta("Gabinet", "Rp", wymiary);
    EXPECT_EQ(rp.typRecepty, QStringLiteral("Rp"));
    ASSERT_EQ(rp.leki.size(), 4);
    EXPECT_EQ(rp.leki[3].nazwa, QStringLiteral("Augmentin"));
    // "Receptura" is printed as type Rp with one compounded item of eight lines, joined by seven
    // CRLFs.
    const _ReceptaInfo rec = ReceptyEdytor::PrzykladowaRecepta("Gabinet", "Receptura", wymiary);
    EXPECT_EQ(rec.typRecepty, QStringLiteral("Rp"));
    ASSERT_EQ(rec.leki.size(), 1);
    EXPECT_TRUE(rec.leki[0].receptura);
    EXPECT_EQ(rec.leki[0].trescRecptury.count(QStringLiteral("\r\n")), 7);
}

TEST_F(ReceptyEdytorTest, PreviewDrawsTheThreeSamplesAtFullSize)
{
    ASSERT_EQ(ustawienia.ReceptyWymiary1.cRecSzerokosc, 98);
    ASSERT_EQ(ustawienia.ReceptyWymiary1.cRecWysokosc, 200);
    const _ReceptyWymiary przed = ustawienia.ReceptyWymiary1;
    ustawienia.ReceptyWymiary1.cMargX = 7;
    Otworz(kDomyslny);
    // An out-of-range index falls back to ReceptyWymiary1. The full picture is four pixels per
    // unit of its 98x200 size, giving 392x800.
    edytor.IndeksWymiarow = 5;
    QList<QImage> obrazy;
    for (const QString &probka : ReceptyEdytor::Probki()) {
        edytor.AdvComboBoxReceptyChange(probka);
        edytor.Timer1Timer();
        const QImage &pelny = edytor.ObrazPelny();
        EXPECT_EQ(pelny.size(), QSize(392, 800));
        EXPECT_EQ(edytor.ObrazPodgladu().size(), QSize(317, 565));
        // The shown picture gets a black edge around a white inside, checked at two pixels.
        EXPECT_EQ(edytor.ObrazPodgladu().pixelColor(0, 0), QColor(Qt::black));
        EXPECT_EQ(edytor.ObrazPodgladu().pixelColor(5, 5), QColor(Qt::white));
        obrazy << pelny;
    }
    // Rendering does not zero the configured margin; the sample takes a copy.
    EXPECT_EQ(ustawienia.ReceptyWymiary1.cMargX, 7);
    ustawienia.ReceptyWymiary1 = przed;
    EXPECT_NE(obrazy[0], obrazy[1]);
    EXPECT_NE(obrazy[1], obrazy[2]);
    EXPECT_NE(obrazy[0], obrazy[2]);
    const QImage bialy = [] {
        QImage b(392, 800, QImage::Format_RGB32);
        b.fill(Qt::white);
        return b;
    }();
    EXPECT_NE(obrazy[0], bialy);
}

TEST_F(ReceptyEdytorTest, PreviewWritesTheFullSizeRenderingToTheUserDataFolder)
{
    QTemporaryDir dane;
    const QString przed = ustawienia.Foldery.FolderUstawien;
    ustawienia.Foldery.FolderUstawien = dane.path() + QLatin1Char('/');
    const QString plik = ustawienia.Foldery.FolderUstawien + QStringLiteral("podgladRecepty.bmp");
    Otworz(kDomyslny);
    // Each rendering writes the full-size picture as BMP to FolderUstawien under a fixed file
    // name.
    edytor.Timer1Timer();

    QImageReader czytnik(plik);
    EXPECT_EQ(czytnik.format(), QByteArray("bmp"));
    const QImage zapisany = czytnik.read();
    EXPECT_EQ(zapisany.size(), QSize(392, 800));
    EXPECT_EQ(zapisany.convertToFormat(QImage::Format_RGB32), edytor.ObrazPelny());

    // Each rendering replaces the file; no temporary file stays beside it.
    edytor.AdvComboBoxReceptyChange(QStringLiteral("Rpw"));
    edytor.Timer1Timer();
    EXPECT_EQ(QImage(plik).convertToFormat(QImage::Format_RGB32), edytor.ObrazPelny());
    // After a second rendering, the folder holds only the one file.
    EXPECT_EQ(QDir(dane.path()).entryList(QDir::Files), QStringList{QStringLiteral("podgladRecepty.bmp")});
    ustawienia.Foldery.FolderUstawien = przed;
}

TEST_F(ReceptyEdytorTest, PreviewThatCannotBeWrittenIsReportedOnceAndStillShown)
{
    QTemporaryDir dane;
    const QString przed = ustawienia.Foldery.FolderUstawien;
    // A folder that does not exist, so writing the picture fails.
    ustawienia.Foldery.FolderUstawien = dane.filePath(QStringLiteral("brak")) + QLatin1Char('/');
    QSignalSpy bledy(&edytor, &ReceptyEdytor::Blad);
    Otworz(kDomyslny);
    edytor.Timer1Timer();
    edytor.Timer1Timer();
    // Two renderings give one error signal, and the picture is still rendered and shown.
    ASSERT_EQ(bledy.size(), 1);
    EXPECT_TRUE(bledy.at(0).at(0).toString().contains(QStringLiteral("podgladRecepty.bmp")));
    EXPECT_EQ(edytor.ObrazPelny().size(), QSize(392, 800));
    EXPECT_FALSE(edytor.ObrazPodgladu().isNull());
    ustawienia.Foldery.FolderUstawien = przed;
}
