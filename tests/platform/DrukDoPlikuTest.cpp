/*
 * Tests the "Drukuj do pliku PDF" entry that DrukDoPliku adds to the printer backend: how it is
 * listed beside the fake queues, its defaults, and jobs that copy an already rendered PDF to a
 * file the user picks. The fixture replaces the WybierzPlik hook with a lambda that records each
 * starting folder and hands out prepared answers, giving an empty string once they run out.
 * TearDown clears the hook, the remembered folders and the installed backend so no state leaks
 * between tests. Jobs go through DrukarkiBackend::Biezacy(), so each test installs DrukarkiFake
 * first.
 */
#include "platform/DrukDoPliku.h"
#include "common/BladSystemu.h"
#include "common/ZPowodem.h"
#include "fakes/DrukarkiFake.h"
#include "platform/DrukarkaProgramu.h"
#include "platform/FolderyPlikow.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The exact entry name the backend lists and that jobs address.
const QString kPlik = QStringLiteral("Drukuj do pliku PDF");

class DrukDoPlikuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears the remembered start folders, so the first dialog opens in Dokumenty.
        FolderyPlikow::Wyczysc();
        ASSERT_TRUE(katalog.isValid());
        strony = katalog.filePath(QStringLiteral("strony.pdf"));
        // The rendered pages whose bytes a file job must copy unchanged.
        ASSERT_TRUE(TestSupport::writeAll(strony, "%PDF-1.4 strony"));
        DrukDoPliku::WybierzPlik = [this](const QString &folder) {
            folderyStartowe << folder;
            return odpowiedzi.isEmpty() ? QString() : odpowiedzi.takeFirst();
        };
    }
    void TearDown() override
    {
        DrukDoPliku::WybierzPlik = nullptr;
        FolderyPlikow::Wyczysc();
        DrukarkiBackend::Ustaw(nullptr);
    }
    Rezultat<> drukuj(const QString &drukarka)
    {
        return DrukarkiBackend::Biezacy().Drukuj(ZadanieDruku{drukarka, QStringLiteral("Recepta"), 0, strony});
    }

    QTemporaryDir katalog;
    QString strony;
    QStringList odpowiedzi;
    QStringList folderyStartowe;
};

TEST_F(DrukDoPlikuTest, FileEntryFollowsTheQueuesAndIsTheDefaultWithoutOne)
{
    const struct {
        QStringList kolejki;
        QStringList lista;
        QString domyslna;
    } przypadki[] = {
        {{}, {kPlik}, kPlik},
        {{QStringLiteral("Biuro")}, {QStringLiteral("Biuro"), kPlik}, QStringLiteral("Biuro")},
    };
    // With no queues the file entry stands alone and is the default; with a queue it comes last,
    // and the queue is the default.
    for (const auto &p : przypadki) {
        DrukarkiFake::Zainstaluj(p.kolejki);
        EXPECT_EQ(DrukarkiBackend::Biezacy().Drukarki(), p.lista);
        EXPECT_EQ(DrukarkaProgramu().nazwa, p.domyslna);
    }
    // The file entry defaults to A4 with zero margins, and it still offers other sizes such as A3.
    const UstawieniaDrukarki plik = DrukarkiBackend::Biezacy().Domyslne(kPlik);
    EXPECT_TRUE(plik.papier.isEquivalentTo(QPageSize(QPageSize::A4)));
    EXPECT_EQ(plik.marginesy, QMarginsF());
    QStringList papiery;
    EXPECT_TRUE(DrukarkiBackend::Biezacy().Papiery(kPlik, papiery));
    EXPECT_TRUE(papiery.contains(QStringLiteral("A3")));
}

TEST_F(DrukDoPlikuTest, JobWritesThePagesToTheNamedFileOnlyForTheOwner)
{
    DrukarkiFake &fake = DrukarkiFake::Zainstaluj({});
    const QString cel = katalog.filePath(QStringLiteral("recepta.pdf"));
    odpowiedzi = {cel};
    ASSERT_TRUE(Udany(drukuj(kPlik)));
    EXPECT_EQ(TestSupport::readAll(cel), QByteArray("%PDF-1.4 strony"));
    // The written file must not be readable by group or others.
    EXPECT_FALSE(QFile::permissions(cel).testAnyFlags(QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // A file job never reaches the fake's queues.
    EXPECT_TRUE(fake.zadania.isEmpty());
    EXPECT_EQ(folderyStartowe, QStringList{FolderyPlikow::Dokumenty()});
}

TEST_F(DrukDoPlikuTest, EachJobAsksAgainInTheFolderLastUsed)
{
    DrukarkiFake::Zainstaluj({});
    QDir(katalog.path()).mkdir(QStringLiteral("inny"));
    odpowiedzi = {katalog.filePath(QStringLiteral("inny/1.pdf")), katalog.filePath(QStringLiteral("2.pdf"))};
    EXPECT_TRUE(Udany(drukuj(kPlik)));
    EXPECT_TRUE(Udany(drukuj(kPlik)));
    // The second dialog starts in the folder of the first answer, and afterwards the remembered
    // PDF folder is the folder of the second file.
    EXPECT_EQ(folderyStartowe, (QStringList{FolderyPlikow::Dokumenty(), katalog.filePath(QStringLiteral("inny"))}));
    EXPECT_EQ(FolderyPlikow::Startowy(FolderyPlikow::Rodzaj::Pdf), katalog.path());
}

TEST_F(DrukDoPlikuTest, JobsThatAreNotPrintedSayWhy)
{
    DrukarkiFake &fake = DrukarkiFake::Zainstaluj();
    const QString bezFolderu = katalog.filePath(QStringLiteral("brak/recepta.pdf"));
    // Four failures: no file chosen, a file in a missing folder (ENOENT), a queue that rejects the
    // job, and an empty printer name; each message is led by "Nie wydrukowano.".
    const struct {
        QString drukarka;
        QStringList odpowiedzi;
        bool odrzucaj;
        QString komunikat;
    } przypadki[] = {
        {kPlik, {}, false, ZPowodem(QStringLiteral("Nie wydrukowano."), QStringLiteral("Nie wybrano pliku PDF."))},
        {kPlik,
         {bezFolderu},
         false,
         ZPowodem(QStringLiteral("Nie wydrukowano."),
                  QStringLiteral("Nie można zapisać pliku %1: %2.").arg(bezFolderu, BladSystemu::opis(ENOENT)))},
        {QStringLiteral("Biuro"),
         {},
         true,
         ZPowodem(QStringLiteral("Nie wydrukowano."),
                  QStringLiteral("Drukarka [Biuro] nie przyjęła zadania (odrzucone)."))},
        {QString(), {}, false, ZPowodem(QStringLiteral("Nie wydrukowano."), QStringLiteral("Nie wybrano drukarki."))},
    };
    for (const auto &p : przypadki) {
        odpowiedzi = p.odpowiedzi;
        fake.odrzucaj = p.odrzucaj;
        const Rezultat<> wydruk = drukuj(p.drukarka);
        EXPECT_FALSE(wydruk);
        EXPECT_EQ(DrukarkiBackend::NieWydrukowano(wydruk.blad()), p.komunikat);
    }
    // A failed write leaves no file behind.
    EXPECT_FALSE(QFile::exists(bezFolderu));
    EXPECT_TRUE(fake.zadania.isEmpty());
}

} // namespace
