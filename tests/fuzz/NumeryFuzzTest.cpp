/*
 * Fuzzes the prescription number, PESEL and number-pool routines with random text from a fixed
 * seed. Many calls are made only so they run on odd input. A few relations are checked: a number
 * that passes has a valid format, a check digit is one character, a number of valid format passes
 * once NumerZCyfraKontrolna repairs it, and shifting keeps the length. LosoweTeksty supplies free
 * text and near-valid numbers. The pool part builds range pools and list pools from those and
 * steps through them with Krokuj.
 */
#include "data/NumeryRecept.h"
#include "data/PacjentInfo.h"
#include "data/PulaNumerowLista.h"
#include "data/Walidatory.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Random texts of 0-60 characters, mostly digits so the deeper checks are reached, with letters,
// blanks, separators and characters outside Latin-1 mixed in.
class LosoweTeksty
{
public:
    QString Tekst()
    {
        const int dlugosc = std::uniform_int_distribution<int>(0, 60)(m_gen);
        return Tekst(dlugosc);
    }

    QString Tekst(int dlugosc)
    {
        // Four runs of digits give 40 of the 51 characters, so most texts consist of digits.
        static const QString znaki = QStringLiteral("0123456789012345678901234567890123456789aZx -,/:+\u0105\u20ac");
        QString tekst;
        for (int i = 0; i < dlugosc; ++i)
            tekst += znaki.at(std::uniform_int_distribution<int>(0, int(znaki.size()) - 1)(m_gen));
        return tekst;
    }

    // A valid number with one character possibly damaged, or cut / extended.
    QString Numer()
    {
        // The 16 fixed characters, four random ones and '8' make 21 characters, and the check
        // digit makes 22. That is why the damage index runs 0..21 and the cut runs 0..22.
        QString numer = QStringLiteral("0112345600000000") + Tekst(4) + QStringLiteral("8");
        numer += CyfraKontrolna(numer);
        // One case in four each: damage one character, cut, extend, or leave intact.
        switch (Liczba(0, 3)) {
        case 0:
            numer[Liczba(0, 21)] = Tekst(1).at(0);
            break;
        case 1:
            numer.truncate(Liczba(0, 22));
            break;
        case 2:
            numer += Tekst(Liczba(0, 5));
            break;
        default:
            break;
        }
        return numer;
    }

    int Liczba(int od, int doLiczby) { return std::uniform_int_distribution<int>(od, doLiczby)(m_gen); }

private:
    std::mt19937 m_gen{20240615};
};

void Krokuj(_PulaNumerow &pula)
{
    // Steps at most eight times in each direction and stops as soon as the pool reports no further
    // number, so a large pool does not slow the loop.
    for (int i = 0; i < 8 && pula.NastepnyNumer(); ++i) {
    }
    pula.LiczbaRecept();
    pula.LiczbaWolnych();
    pula.Opis();
    for (int i = 0; i < 8 && pula.PoprzedniNumer(); ++i) {
    }
}

TEST(NumeryFuzz, NumberFunctionsSurviveAnyText)
{
    LosoweTeksty los;
    for (int i = 0; i < 4000; ++i) {
        // a and b alternate with different periods, 2 and 3, so pairs of free text and near-valid
        // numbers come in every combination.
        const QString a = i % 2 ? los.Tekst() : los.Numer();
        const QString b = i % 3 ? los.Tekst() : los.Numer();

        const bool format = PoprawnyFormatNumeruRecepty(a);
        const Rezultat<> wynik = SprawdzNumerRecepty(a);
        EXPECT_TRUE(wynik || !wynik.blad().isEmpty());
        if (wynik) {
            EXPECT_TRUE(format);
        }
        EXPECT_EQ(CyfraKontrolna(a).size(), 1);
        EXPECT_EQ(CyfraKontrolnaNumeruRecepty(a), CyfraKontrolna(a));
        const QString naprawiony = NumerZCyfraKontrolna(a);
        if (format) {
            EXPECT_TRUE(SprawdzNumerRecepty(naprawiony).ok());
        }
        LiczbaNumerowWZakresie(a, b);
        // A shift of up to 1000 in either direction must keep the length, even for text that is
        // not a number.
        EXPECT_EQ(PrzesunNumer(a, los.Liczba(-1000, 1000)).size(), a.size());

        _PulaNumerow::NumerSeryjny(a);
        // One pool in five gets a near-valid number as its third argument.
        _PulaNumerow zakres(a, b, i % 5 ? QString() : los.Numer(), QString());
        zakres.ZbudujNumer(los.Liczba(0, 1000000));
        zakres.PasujeTyp(i % 2 ? QStringLiteral("Rp") : QStringLiteral("Rpw"));
        Krokuj(zakres);

        _PulaNumerow lista(
            a, b, i % 4 ? QString() : los.Tekst(), a + QLatin1Char(',') + los.Tekst() + QLatin1Char(',') + b);
        Krokuj(lista);

        _PulaNumerowLista pule{_PulaNumerow(a, b, QString(), QString()),
                               _PulaNumerow(los.Numer(), los.Numer(), QString(), QString())};
        LiczbaWolnychWPulach(pule);
        // A refusal always names its reason.
        const Rezultat<> wolny = SprawdzWolnyNumerWPulach(pule, QStringLiteral("Rp"), false);
        EXPECT_TRUE(wolny || !wolny.blad().isEmpty());
        const Rezultat<WydanyNumer> wydany = PobierzWolnyNumer(pule, QString(), false);
        EXPECT_TRUE(wydany || !wydany.blad().isEmpty());
        const Rezultat<QString> zPuli = PobierzNumerZPuli(pule, 0, false);
        EXPECT_TRUE(zPuli || !zPuli.blad().isEmpty());
    }
}

TEST(NumeryFuzz, PeselAndPersonalDataSurviveAnyText)
{
    LosoweTeksty los;
    for (int i = 0; i < 4000; ++i) {
        // Half the texts have 11 characters, the length of a PESEL, so more of them reach the
        // deeper checks.
        const QString tekst = i % 2 ? los.Tekst() : los.Tekst(11);
        QDate data;
        int plec = -1;
        // The date and sex outputs are required only when the result is 1. plec starts at -1, so
        // an output left unset fails the check.
        if (SprawdzPesel(tekst, data, plec) == 1) {
            EXPECT_TRUE(data.isValid());
            EXPECT_TRUE(plec == 0 || plec == 1);
        }
        PlecZPesel(tekst);
        SprawdzRegon(tekst);
        SprawdzKodNFZ(tekst);
        DataZTekstu(tekst);

        _PacjentInfo pacjent;
        pacjent.pesel = tekst;
        pacjent.data_ur = i % 3 ? los.Tekst(10) : los.Tekst();
        pacjent.plec = los.Tekst(los.Liczba(0, 2));
        pacjent.DataUrodzenia();
        pacjent.WiekLat();
        pacjent.Plec();
        pacjent.PlecSlownie();
        WiekPacjenta(pacjent, i % 2 == 0);
    }
}

} // namespace
