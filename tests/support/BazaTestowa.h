#pragma once

#include "data/TDataModuleFak.h"
#include "support/RezultatTestu.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// A fresh practice database copied from the built template "tempdb", opened by the global data
// module with the default key; the module reads its settings from ustawieniaBazy. Notices the
// data module hands out are collected in pokazane.
class BazaTestowa : public ::testing::Test
{
protected:
    // The module exists from the start, so members of a derived fixture can be given it.
    BazaTestowa()
        : modul(std::make_unique<TDataModuleFak>(ustawieniaBazy))
    {
        DataModuleFak = modul.get();
    }

    void SetUp() override
    {
        ASSERT_TRUE(katalog.isValid());
        plik = katalog.filePath(QStringLiteral("dane.rec"));
        ASSERT_TRUE(QFile::copy(TestSupport::binPath(QStringLiteral("tempdb")), plik)) << "tempdb not built";
        if (polaczOdRazu) {
            ASSERT_TRUE(Udany(modul->PolaczBaze(plik, TDataModuleFak::DomyslneHasloBazy(), aktualizacja())));
            pokazane.clear();
        }
    }

    void TearDown() override
    {
        DataModuleFak = nullptr;
        modul.reset();
    }

    static QByteArray sumaKontrolna(const QString &sciezka)
    {
        QFile f(sciezka);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }

    // Runs fixed SQL on the practice database and gives the first column of the first row.
    QVariant jednaWartosc(const QString &sql, const QVariantList &parametry = {})
    {
        Zapytanie q(&modul->ADOBaza);
        const Rezultat<> r = q.wykonaj(sql, parametry);
        EXPECT_TRUE(r) << qPrintable(sql) << " " << qPrintable(r.blad());
        return q.wartosc(0);
    }

    // The connection's upgrade notices go to pokazane.
    AktualizacjaBazy aktualizacja(bool wymus = false)
    {
        return {wymus, [this](const QString &tekst) { pokazane << tekst; }};
    }

    Konfiguracja::SekcjaUstawienia ustawieniaBazy;
    std::unique_ptr<TDataModuleFak> modul;
    bool polaczOdRazu = true;
    QTemporaryDir katalog;
    QString plik;
    QStringList pokazane;
};
