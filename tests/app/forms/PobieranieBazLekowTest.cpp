/*
 * Tests PobieranieBazLekow::PobierzBazeLekow, which offers each of two drug bases (refunded drugs,
 * then the drug register) and downloads them from a test HTTPS server. The suite writes one test
 * base of each kind once and serves each at its own path. Each test points both addresses at these
 * paths, scripts the dialog answers, and calls the function through pobierz. It then checks the
 * texts shown, the close and open callbacks in the order they ran, and which target files exist.
 */
#include "BazaLekowTestowa.h"
#include "SerwerHttpsTestowy.h"

#include "app/forms/PobieranieBazLekow.h"
#include "platform/widgets/DialogService.h"
#include "support/TestSupport.h"

#include <QJsonArray>
#include <QProgressBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using B = DialogService::Button;

class PobieranieBazLekowTest : public TestZSerweremHttps
{
protected:
    static void SetUpTestSuite()
    {
        // The served files live for the whole suite, as the shared server does, so they are built
        // once here rather than per test.
        s_pliki = std::make_unique<QTemporaryDir>();
        const QString refundacja = s_pliki->filePath(QStringLiteral("r.mdb"));
        const QString rejestr = s_pliki->filePath(QStringLiteral("l.mdb"));
        // The two bases differ in the table their argument names, so a check can tell a refund
        // base from a register.
        TestSupport::writeAll(refundacja, BazaLekowTestowa(QStringLiteral("A1")));
        TestSupport::writeAll(rejestr, BazaLekowTestowa(QStringLiteral("rejestrlekow")));
        s_serwer = std::make_unique<SerwerHttpsTestowy>(QJsonObject{
            {QStringLiteral("/r"), QJsonArray{QJsonObject{{QStringLiteral("file"), refundacja}}}},
            {QStringLiteral("/l"), QJsonArray{QJsonObject{{QStringLiteral("file"), rejestr}}}},
        });
    }
    void SetUp() override
    {
        TestZSerweremHttps::SetUp();
        // Targets are in a fresh empty folder, so at the start both bases are missing, which the
        // first test expects to be reported.
        m_bazy.plikRefundacji = m_katalog.filePath(QStringLiteral("Refundacja_2024_03.mdb"));
        m_bazy.plikRejestru = m_katalog.filePath(QStringLiteral("RejestrLekowER_2024_03.mdb"));
    }

    void pobierz(bool zPrzycisku)
    {
        // The callbacks only record their names, so a test can check whether the window was closed
        // and reopened, and in what order.
        PobieranieBazLekow::PobierzBazeLekow(
            nullptr,
            &m_pasek,
            m_bazy,
            zPrzycisku,
            [this] { m_zdarzenia << QStringLiteral("zamknij"); },
            [this] { m_zdarzenia << QStringLiteral("otworz"); });
    }

    QTemporaryDir m_katalog;
    PobieranieBazLekow::Bazy m_bazy;
    QProgressBar m_pasek;
    QStringList m_zdarzenia;
};

const QString kPytanieRefundacja = QStringLiteral("Czy chcesz pobrać aktualną bazę [Baza leków refundowanych]?");
const QString kPytanieRejestr = QStringLiteral("Czy chcesz pobrać aktualną bazę [Rejestr leków]?");

TEST_F(PobieranieBazLekowTest, MissingBasesAreReportedThenBothDownloadedAndLeftClosed)
{
    m_bazy.adresRefundacji = s_serwer->url(QStringLiteral("/r"));
    m_bazy.adresRejestru = s_serwer->url(QStringLiteral("/l"));
    DialogService::scriptAnswers({B::Yes, B::Yes});
    pobierz(false);
    EXPECT_EQ(DialogService::shownTexts(),
              QStringList({QStringLiteral("Brak aktualnych baz:\n\nBaza leków refundowanych i Rejestr leków."),
                           kPytanieRefundacja,
                           QStringLiteral("Plik [Baza leków refundowanych] został pobrany."),
                           kPytanieRejestr,
                           QStringLiteral("Plik [Rejestr leków] został pobrany.")}));
    EXPECT_EQ(m_zdarzenia, QStringList{QStringLiteral("zamknij")});
    EXPECT_TRUE(QFile::exists(m_bazy.plikRefundacji));
    EXPECT_TRUE(QFile::exists(m_bazy.plikRejestru));
}

TEST_F(PobieranieBazLekowTest, RibbonCommandAnsweredNoTwiceDownloadsNothingAndReopens)
{
    m_bazy.adresRefundacji = s_serwer->url(QStringLiteral("/r"));
    m_bazy.adresRejestru = s_serwer->url(QStringLiteral("/l"));
    DialogService::scriptAnswers({B::No, B::No});
    // The server is shared by the suite and counts every request, so only the difference from this
    // count shows what this call asked for.
    const int przed = int(s_serwer->zapytania().size());
    pobierz(true);
    EXPECT_EQ(DialogService::shownTexts(), QStringList({kPytanieRefundacja, kPytanieRejestr}));
    EXPECT_EQ(m_zdarzenia, QStringList({QStringLiteral("zamknij"), QStringLiteral("otworz")}));
    EXPECT_EQ(s_serwer->zapytania().size(), przed);
}

TEST_F(PobieranieBazLekowTest, ABaseOfTheWrongKindIsRefused)
{
    // Each server path now gives the base of the other kind.
    m_bazy.adresRefundacji = s_serwer->url(QStringLiteral("/l"));
    m_bazy.adresRejestru = s_serwer->url(QStringLiteral("/r"));
    // For each base: Yes to download, then No to the retry question that follows the refused
    // content.
    DialogService::scriptAnswers({B::Yes, B::No, B::Yes, B::No});
    pobierz(true);
    EXPECT_FALSE(QFile::exists(m_bazy.plikRefundacji));
    EXPECT_FALSE(QFile::exists(m_bazy.plikRejestru));
}

} // namespace
