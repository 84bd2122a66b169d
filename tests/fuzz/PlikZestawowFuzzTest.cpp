/*
 * Feeds the set-file reader and writer pseudo-random INI texts and checks three properties.
 * Reading never yields more sets than the text has set sections. A list that is read, written and
 * read again keeps its sets, and stops changing after a second rewrite. Loading into the
 * program-wide list always leaves at least one set. LosoweZestawy builds each text from fixed
 * tables with a fixed-seed Mersenne Twister, SekcjeZestawow gives the upper bound by counting
 * section headers, and ZapiszPlik writes each text as CP1250 when it fits, otherwise as UTF-8
 * behind a byte-order mark.
 */
#include "common/Cp1250.h"
#include "data/PlikZestawow.h"
#include "data/PozycjeZestawu.h"
#include "support/ZachowanaWartosc.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

// Layout files whose count, version, set sections and item keys are random, with counts far
// beyond the sections present, damaged numbers and names with odd characters.
class LosoweZestawy
{
public:
    // Builds one text: a [Dane] header with a count from ilosci, a version line in two cases of
    // three, then zero to twelve sections named Zestaw_0 to Zestaw_4, each with zero to six
    // key=value lines. Counts and section numbers are drawn independently, so Ilosc=3 may be
    // followed by sections 4, 4 and 0, which gives duplicates and gaps.
    QString Plik()
    {
        static const QString ilosci[] = {QStringLiteral("0"),
                                         QStringLiteral("1"),
                                         QStringLiteral("3"),
                                         QStringLiteral("-1"),
                                         QStringLiteral("2147483647"),
                                         QStringLiteral("100000"),
                                         QStringLiteral("0x7fffffff"),
                                         QStringLiteral("x"),
                                         QStringLiteral("")};
        static const QString wersje[] = {
            QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("abc")};
        static const QString klucze[] = {QStringLiteral("Name"),
                                         QStringLiteral("DataFormat"),
                                         QStringLiteral("CiagaKolor"),
                                         QStringLiteral("CiagaPrzerywana"),
                                         QStringLiteral("FontName"),
                                         QStringLiteral("FontSize"),
                                         QStringLiteral("MarginX"),
                                         QStringLiteral("MarginY"),
                                         QStringLiteral("Height"),
                                         QStringLiteral("Align"),
                                         QStringLiteral("Bold"),
                                         QStringLiteral("Inny")};
        static const QString wartosci[] = {QStringLiteral(""),
                                           QStringLiteral("3,5"),
                                           QStringLiteral("-2.5"),
                                           QStringLiteral("1e308"),
                                           QStringLiteral("-1e308"),
                                           QStringLiteral("nan"),
                                           QStringLiteral("0x10"),
                                           QStringLiteral("Gabinet Łódź"),
                                           QStringLiteral("dd X rrrr"),
                                           QStringLiteral("Документи"),
                                           QStringLiteral("99999999999"),
                                           QStringLiteral(" = ")};
        // Every index is drawn from 0 to size-1, so it stays inside its table; lines end in CR LF.
        QString plik = QStringLiteral("[Dane]\r\nIlosc=%1\r\n").arg(ilosci[Liczba(0, int(std::size(ilosci)) - 1)]);
        // Liczba(0, 2) is nonzero two times in three, so one text in three has no version line.
        if (Liczba(0, 2) != 0) {
            plik += QStringLiteral("Wersja=%1\r\n").arg(wersje[Liczba(0, int(std::size(wersje)) - 1)]);
        }
        for (int s = Liczba(0, 12); s > 0; --s) {
            const int zestaw = Liczba(0, 4);
            QString sekcja = QStringLiteral("Zestaw_%1").arg(zestaw);
            if (Liczba(0, 1) == 0) {
                // Half of the sections carry a suffix from SufiksPozycji for a random item index
                // in range.
                sekcja += SufiksPozycji(Liczba(0, LiczbaPozycjiZestawu - 1));
            }
            // One header in ten is lowercased, which is why SekcjeZestawow counts headers
            // case-insensitively.
            plik += QStringLiteral("[%1]\r\n").arg(Liczba(0, 9) == 0 ? sekcja.toLower() : sekcja);
            for (int k = Liczba(0, 6); k > 0; --k) {
                plik += klucze[Liczba(0, int(std::size(klucze)) - 1)] + QLatin1Char('=')
                        + wartosci[Liczba(0, int(std::size(wartosci)) - 1)] + QStringLiteral("\r\n");
            }
        }
        return plik;
    }

    // Both ends are inclusive, as with uniform_int_distribution.
    int Liczba(int od, int doLiczby) { return std::uniform_int_distribution<int>(od, doLiczby)(m_gen); }

private:
    // The fixed seed makes every run produce the same texts, so a failing text recurs and is
    // printed by SCOPED_TRACE.
    std::mt19937 m_gen{20261216};
};

qsizetype SekcjeZestawow(const QString &plik)
{
    // Only headers after a newline are counted; each text starts with [Dane], so no set section is
    // ever first. For example, "[Dane]\r\nIlosc=9\r\n[zestaw_2]\r\n" gives 1.
    return plik.count(QStringLiteral("\n[Zestaw_"), Qt::CaseInsensitive);
}

void ZapiszPlik(const QString &sciezka, const QString &tekst)
{
    QFile f(sciezka);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Texts with characters outside CP1250, such as the Cyrillic value, are written as UTF-8
    // behind the EF BB BF byte-order mark.
    f.write(Cp1250::fits(tekst) ? Cp1250::encode(tekst) : "\xEF\xBB\xBF" + tekst.toUtf8());
}

TEST(PlikZestawowFuzz, ReadingStaysWithinTheSectionsOfTheFile)
{
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("kardelo_recepty.ini"));
    LosoweZestawy los;
    for (int proba = 0; proba < 800; ++proba) {
        const QString tekst = los.Plik();
        SCOPED_TRACE(tekst.toStdString());
        ZapiszPlik(sciezka, tekst);
        _ReceptaParamZestawy lista;
        // The true flag selects reading, and even a damaged text must read successfully.
        ASSERT_TRUE(CzytajZapiszZestawy(lista, true, sciezka));
        // No more sets than the file has set sections, whatever its count says.
        ASSERT_LE(qsizetype(lista.size()), SekcjeZestawow(tekst));
    }
}

// Compares each set's name, date format and first item's font after one rewrite, then expects full
// equality after a second.
TEST(PlikZestawowFuzz, WhatWasReadSurvivesARewrite)
{
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("kardelo_recepty.ini"));
    const QString kopia = katalog.filePath(QStringLiteral("kopia_recepty.ini"));
    LosoweZestawy los;
    // Every save is flushed to the disk, so the rounds are few.
    for (int proba = 0; proba < 60; ++proba) {
        const QString tekst = los.Plik();
        SCOPED_TRACE(tekst.toStdString());
        ZapiszPlik(sciezka, tekst);
        _ReceptaParamZestawy lista;
        ASSERT_TRUE(CzytajZapiszZestawy(lista, true, sciezka));

        // The copy is removed before each save, so nothing from the previous round stays in it.
        QFile::remove(kopia);
        ASSERT_TRUE(CzytajZapiszZestawy(lista, false, kopia));
        _ReceptaParamZestawy ponownie;
        ASSERT_TRUE(CzytajZapiszZestawy(ponownie, true, kopia));
        ASSERT_EQ(ponownie.size(), lista.size());
        for (size_t i = 0; i < lista.size(); ++i) {
            ASSERT_EQ(ponownie[i].Name, lista[i].Name);
            ASSERT_EQ(ponownie[i].DataFormat, lista[i].DataFormat);
            ASSERT_EQ(ponownie[i][0].FontName, lista[i][0].FontName);
        }
        // A second rewrite changes nothing more: the reals have been rounded once.
        QFile::remove(kopia);
        ASSERT_TRUE(CzytajZapiszZestawy(ponownie, false, kopia));
        _ReceptaParamZestawy trzeci;
        ASSERT_TRUE(CzytajZapiszZestawy(trzeci, true, kopia));
        ASSERT_TRUE(trzeci == ponownie);
    }
}

TEST(PlikZestawowFuzz, StartWithAnyFileEndsWithAtLeastOneSet)
{
    QTemporaryDir katalog;
    const QString sciezka = katalog.filePath(QStringLiteral("kardelo_recepty.ini"));
    LosoweZestawy los;
    const TestSupport::ZachowanaWartosc zestawyProgramu(gReceptaParamZestawy);
    for (int proba = 0; proba < 500; ++proba) {
        const QString tekst = los.Plik();
        QFile f(sciezka);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Every text is written through Cp1250::encode here, whatever characters it holds.
        f.write(Cp1250::encode(tekst));
        f.close();
        // The global list is emptied first, so its size reflects only this file.
        gReceptaParamZestawy.clear();
        // EXPECT rather than ASSERT, so the size checks still run when the load reports failure.
        EXPECT_TRUE(WczytajZestawyWydrukow(sciezka));
        ASSERT_GE(gReceptaParamZestawy.size(), 1u);
        // A file without set sections must still leave one set, so the upper bound is at least 1.
        ASSERT_LE(qsizetype(gReceptaParamZestawy.size()), std::max<qsizetype>(SekcjeZestawow(tekst), 1));
    }
}

} // namespace
