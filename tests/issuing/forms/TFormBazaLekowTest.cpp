#include "issuing/forms/TFormBazaLekow.h"
#include "../GeneratorBazLekow.h"
#include "data/Globals.h"
#include "data/TDataModuleFak.h"
#include "issuing/LekiModel.h"
#include "issuing/WynikModalny.h"
#include "platform/widgets/DialogService.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace GeneratorBazLekow;

QList<wrLekDane> WierszeTrzechBaz()
{
    wrLekDane wlasny;
    wlasny.id = 3;
    wlasny.baza = QStringLiteral("Własna");
    wlasny.ean = QStringLiteral("5909990000011");
    wlasny.nazwa = QStringLiteral("Maść <cynkowa> & co");
    wlasny.grupa = QStringLiteral("dzieci");
    wlasny.tresc = QStringLiteral("Zinci oxydum 10,0");
    wlasny.receptura = true;
    wrLekDane rejestr;
    rejestr.baza = QStringLiteral("Rejestr leków");
    rejestr.ean = QStringLiteral("5909990000028");
    rejestr.nazwa = QStringLiteral("Łagodin");
    rejestr.substancja = QStringLiteral("paracetamolum");
    rejestr.dawka = QStringLiteral("500 mg");
    rejestr.opakowanie = QStringLiteral("30 szt.");
    rejestr.postac = QStringLiteral("tabl. powl.");
    rejestr.dostepnosc = QStringLiteral("OTC");
    rejestr.odplatnosc = QStringLiteral("-");
    rejestr.podmiot = QStringLiteral("Zakłady Żółwia");
    wrLekDane refundacja;
    refundacja.baza = QStringLiteral("RW");
    refundacja.ean = QStringLiteral("5909990000035");
    refundacja.nazwa = QStringLiteral("Igła do pena");
    refundacja.substancja = QStringLiteral("-");
    refundacja.dawka = QStringLiteral("0,25 mm");
    refundacja.opakowanie = QStringLiteral("100 szt.");
    refundacja.postac = QStringLiteral("szt.");
    refundacja.odplatnosc = QStringLiteral("30%");
    refundacja.doplata = QStringLiteral("12,40");
    return {wlasny, rejestr, refundacja};
}

TEST(LekiModel, CellsAndTester)
{
    LekiModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(model.rowCount(), 0);
    model.Ustaw(WierszeTrzechBaz());
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 7);
    auto komorka = [&](int w, int k) { return model.data(model.index(w, k)).toString(); };
    EXPECT_EQ(komorka(0, 0), "Własna");
    EXPECT_EQ(komorka(0, 1), "<b>5909990000011</b><br><i>dzieci</i>");
    EXPECT_EQ(komorka(0, 2), "<b>Maść &lt;cynkowa&gt; &amp; co</b><br><i>Zinci oxydum 10,0</i>");
    EXPECT_EQ(komorka(0, 3), "");
    EXPECT_EQ(komorka(0, 4), "Receptura");
    EXPECT_EQ(komorka(1, 1), "<b>5909990000028</b><br><i>Zakłady Żółwia</i>");
    EXPECT_EQ(komorka(1, 2), "<b>Łagodin</b><br><i>paracetamolum</i>");
    EXPECT_EQ(komorka(1, 3), "<b>500 mg</b><br>30 szt.");
    EXPECT_EQ(komorka(2, 0), "Ref.<br>Wyroby med.");
    EXPECT_EQ(komorka(2, 6), "30%<br><b>12,40</b>");
    EXPECT_EQ(model.headerData(6, Qt::Horizontal).toString(), "Odpłatność\nDopłata");
    model.Ustaw({});
    EXPECT_EQ(model.rowCount(), 0);
}

class TFormBazaLekowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DialogService::setTestMode(true);
        DialogService::reset();
        const QString rejestr = m_katalog.filePath(QStringLiteral("rejestr.db"));
        const QString refundacja = m_katalog.filePath(QStringLiteral("refundacja.db"));
        ASSERT_TRUE(ZapiszRejestr(
            rejestr,
            {{"5900000000001",
              "Apap",
              "tabl.",
              "500 mg",
              "paracetamolum",
              "10",
              "szt.",
              "10 szt.",
              "OTC",
              "US Pharmacia"},
             {"5900000000002", "Witamina C", "tabl.", "200 mg", "acidum", "30", "szt.", "30 szt.", "OTC", "P"}}));
        ASSERT_TRUE(ZapiszRefundacje(
            refundacja,
            {{"RW", "5900000000003", "Apap plaster, szt., 1 szt.", "-", "1 szt.", "30%", "P", "1,00", "1", ""}}));
        ASSERT_TRUE(m_dm.PolaczLeki(rejestr));
        ASSERT_TRUE(m_dm.PolaczLekiRefundacja(refundacja));
        DataModuleFak = &m_dm;
        gWylaczBLR = false;
    }

    void TearDown() override
    {
        DataModuleFak = nullptr;
        DialogService::setTestMode(false);
    }

    template <typename T>
    T *Kontrolka(const char *nazwa)
    {
        return m_okno.findChild<T *>(QString::fromLatin1(nazwa));
    }

    QTemporaryDir m_katalog;
    TDataModuleFak m_dm;
    TFormBazaLekow m_okno;
};

TEST_F(TFormBazaLekowTest, PickerReturnsACopyOfTheChosenDrug)
{
    EXPECT_FALSE(Kontrolka<QPushButton>("AdvGlowButton2")->isVisibleTo(&m_okno));
    m_okno.UstawTrybWyboru(true, 0);
    EXPECT_TRUE(Kontrolka<QPushButton>("AdvGlowButton2")->isVisibleTo(&m_okno));
    EXPECT_EQ(m_okno.windowTitle(), "Baza leków");
    m_okno.UstawNazwe(QStringLiteral("apap"));
    m_okno.open(); // the first activation searches
    auto *siatka = Kontrolka<QTableView>("AdvStringGridLeki");
    ASSERT_EQ(siatka->model()->rowCount(), 2);
    EXPECT_EQ(siatka->columnWidth(2), 314);
    EXPECT_EQ(siatka->verticalHeader()->defaultSectionSize(), 44);
    EXPECT_FALSE(Kontrolka<QWidget>("AdvOfficeComboBoxOdplatnosc")->isVisibleTo(&m_okno));
    EXPECT_FALSE(Kontrolka<QPushButton>("AdvGlowButtonDodaj")->isEnabled());
    siatka->selectRow(1);
    QTest::mouseClick(Kontrolka<QPushButton>("AdvGlowButton2"), Qt::LeftButton);
    EXPECT_EQ(m_okno.result(), mrYes);
    ASSERT_TRUE(m_okno.WybranyLek().has_value());
    const wrLekDane wybrany = *m_okno.WybranyLek();

    // A later search keeps the chosen copy.
    m_okno.UstawNazwe(QStringLiteral("witamina"));
    m_okno.ZmianaFiltru();
    EXPECT_EQ(siatka->model()->rowCount(), 1);
    EXPECT_EQ(*m_okno.WybranyLek(), wybrany);
}

TEST_F(TFormBazaLekowTest, DevicesOnlyAndAMissingRegister)
{
    m_okno.UstawTrybWyboru(true, 1);
    EXPECT_EQ(m_okno.windowTitle(), "Baza leków - [tylko wyroby medyczne]");
    EXPECT_TRUE(m_okno.TylkoWyroby());
    m_okno.ZmianaFiltru();
    EXPECT_EQ(Kontrolka<QTableView>("AdvStringGridLeki")->model()->rowCount(), 1);
    EXPECT_TRUE(Kontrolka<QWidget>("AdvOfficeComboBoxOdplatnosc")->isVisibleTo(&m_okno));

    m_dm.ADOLeki.zamknij();
    m_okno.UstawTrybWyboru(false, 0);
    m_okno.ZmianaFiltru();
    EXPECT_EQ(DialogService::shownTexts(), QStringList{"Brak aktualnej bazy: Rejestr leków."});
    EXPECT_EQ(Kontrolka<QTableView>("AdvStringGridLeki")->model()->rowCount(), 1);
}

} // namespace
