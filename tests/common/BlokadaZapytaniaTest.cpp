#include "common/BlokadaZapytania.h"

#include "BlokadaWInnymProcesie.h"
#include "KrokPrzedWywolaniem.h"
#include "ZmianyNazwy.h"
#include "common/ZPowodem.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <gtest/gtest.h>

// A pickup removed the request between the sender's open and its lock: there is nothing left to run on. Another
// request put under the name meanwhile is the one locked, so a pickup meets the sender on it.
TEST(BlokadaZapytania, ARequestThatLostItsNameBeforeTheLockIsOpenedAgain)
{
    QTemporaryDir dir;
    const QString zapytanie = dir.filePath(QStringLiteral("{G}.txt"));
    for (const ZmianaNazwy &z : ZmianyNazwy()) {
        SCOPED_TRACE(z.nazwa);
        for (const bool czekajac : {false, true}) {
            SCOPED_TRACE(czekajac ? "the sender, waiting" : "a pickup, without waiting");
            ASSERT_TRUE(TestSupport::writeAll(zapytanie, "Typ=Recepta\r\n"));
            BlokadaZapytania blokada;
            bool zmieniona = false;
            const KrokPrzedWywolaniem krok(KrokPrzedWywolaniem::Wywolanie::Flock, zapytanie, [&] {
                zmieniona = z.wykonaj(zapytanie);
            });
            const Rezultat<BlokadaZapytania::Stan> stan = czekajac ? blokada.czekaj(zapytanie) : blokada.sprobuj(zapytanie);
            ASSERT_TRUE(krok.Wykonany());
            ASSERT_TRUE(zmieniona);
            EXPECT_TRUE(wzieta(stan, z.zostajePlik ? BlokadaZapytania::Stan::Nasza : BlokadaZapytania::Stan::BrakZapytania));
            EXPECT_EQ(zajetaDlaInnego<BlokadaZapytania>(zapytanie), z.zostajePlik);
        }
    }
}

// Nobody can tell whether a sender runs on what is not a request it could lock: a link, a folder or a FIFO under
// the name is refused at once, with what was not done and why.
TEST(BlokadaZapytania, WhatCannotBeLockedIsRefusedWithItsReason)
{
    QTemporaryDir dir;
    const QString cel = dir.filePath(QStringLiteral("cel"));
    ASSERT_TRUE(TestSupport::writeAll(cel, "Typ=Recepta\r\n"));
    const QString link = dir.filePath(QStringLiteral("{L}.txt"));
    ASSERT_TRUE(QFile::link(cel, link));
    const QString folder = dir.filePath(QStringLiteral("{F}.txt"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString fifo = dir.filePath(QStringLiteral("{P}.txt"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString sciezka;
        QString powod;
    } kPodrzucone[] = {
        {link, QStringLiteral("plik jest dowiązaniem symbolicznym")},
        {folder, QStringLiteral("nie jest zwykłym plikiem")},
        {fifo, QStringLiteral("nie jest zwykłym plikiem")},
    };
    for (const auto &p : kPodrzucone) {
        SCOPED_TRACE(p.sciezka.toStdString());
        BlokadaZapytania blokada;
        const Rezultat<BlokadaZapytania::Stan> stan = blokada.sprobuj(p.sciezka);
        ASSERT_FALSE(stan);
        EXPECT_EQ(stan.blad(),
                  ZPowodem(QStringLiteral("Nie można zablokować pliku zapytania [%1]!")
                               .arg(QDir::toNativeSeparators(p.sciezka)),
                           p.powod));
    }
    BlokadaZapytania blokada;
    EXPECT_TRUE(wzieta(blokada.sprobuj(dir.filePath(QStringLiteral("{B}.txt"))), BlokadaZapytania::Stan::BrakZapytania));
    EXPECT_EQ(TestSupport::readAll(cel), QByteArray("Typ=Recepta\r\n"));
}
