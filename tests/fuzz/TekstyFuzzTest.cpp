/*
 * Fuzzes the text utilities. The LIKE matcher is checked against a slow recursive reference and a
 * bound on its step count. The CSV splitter is checked on fields it must quote-split back
 * unchanged. NameValueList is checked for line splitting, round trips and setValue bookkeeping.
 * Losowe supplies fixed-seed integers and random strings over a given alphabet. znaki turns UTF-8
 * into code points with the same decoder the matcher uses, so both sides see the same characters.
 */
#include "common/NameValueList.h"
#include "data/LiniaCSV.h"
#include "data/WzorzecLike.h"
#include "data/ZnakiUtf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

class Losowe
{
public:
    int Liczba(int od, int doLiczby) { return std::uniform_int_distribution<int>(od, doLiczby)(m_gen); }

    // A text of up to dlugosc characters taken from znaki.
    QString Tekst(const QString &znaki, int dlugosc)
    {
        QString tekst;
        // The length is drawn from 0 to dlugosc, so empty texts are included.
        for (int i = Liczba(0, dlugosc); i > 0; --i)
            tekst += znaki.at(Liczba(0, int(znaki.size()) - 1));
        return tekst;
    }

private:
    std::mt19937 m_gen{20261213};
};

// LIKE by trying every split at each "%": the plain definition, slow on purpose.
bool likeWzorcowy(const std::vector<unsigned> &w, std::size_t iw, const std::vector<unsigned> &t, std::size_t it,
                  unsigned escape)
{
    while (iw < w.size()) {
        unsigned c = w[iw++];
        // At a % the reference tries every remaining part of the text, from empty to all of it,
        // against the rest of the pattern. This grows exponentially with the number of %, so it is
        // used only on short inputs.
        if (c == '%') {
            for (std::size_t p = it; p <= t.size(); ++p)
                if (likeWzorcowy(w, iw, t, p, escape))
                    return true;
            return false;
        }
        // Any pattern character other than % needs one text character, and _ accepts any
        // character.
        if (it >= t.size())
            return false;
        const unsigned z = t[it++];
        if (c == '_')
            continue;
        // The escape makes the next pattern character literal, even % or _. An escape at the end
        // of the pattern is compared as itself.
        if (escape != 0 && c == escape && iw < w.size())
            c = w[iw++];
        // Characters are compared after case folding, so "A" matches "a" and "Ą" matches "ą".
        if (ZnakiUtf8::malaLitera(c) != ZnakiUtf8::malaLitera(z))
            return false;
    }
    // A match needs the whole text to be consumed.
    return it == t.size();
}

std::vector<unsigned> znaki(const QByteArray &utf8)
{
    std::vector<unsigned> wynik;
    auto p = reinterpret_cast<const unsigned char *>(utf8.constData());
    const auto koniec = p + utf8.size();
    while (p < koniec)
        wynik.push_back(ZnakiUtf8::nastepnyZnak(p, koniec));
    return wynik;
}

// Comparisons the matcher may make: one pass of the text for each character of the pattern.
long long granicaKrokow(const QByteArray &wzorzec, const QByteArray &tekst)
{
    // For example, a 3-character pattern and a 5-character text allow (5+1)*(3+1) = 24 steps.
    return (long long)(znaki(tekst).size() + 1) * (long long)(znaki(wzorzec).size() + 1);
}

} // namespace

TEST(TekstyFuzz, LikeMatchesThePlainDefinitionWithinItsStepBound)
{
    Losowe los;
    // Doubled % and _ make wildcards common, the backslash tests escaping, and the a/A and ą/Ą
    // pairs test case folding.
    const QString alfabetWzorca = QStringLiteral("aAbą\u0104%%__\\\u00e9");
    const QString alfabetTekstu = QStringLiteral("aAbą\u0104%_\\\u00e9");
    for (int i = 0; i < 20000; ++i) {
        const QByteArray w = los.Tekst(alfabetWzorca, 10).toUtf8();
        const QByteArray t = los.Tekst(alfabetTekstu, 12).toUtf8();
        // Half of the rounds use backslash as the escape, the other half none (0).
        const unsigned escape = los.Liczba(0, 1) ? '\\' : 0;
        long long kroki = 0;
        const bool wynik = WzorzecLike::pasuje(
            w.constData(), std::size_t(w.size()), t.constData(), std::size_t(t.size()), escape, &kroki);
        ASSERT_EQ(wynik, likeWzorcowy(znaki(w), 0, znaki(t), 0, escape)) << w.constData() << " / " << t.constData();
        ASSERT_LE(kroki, granicaKrokow(w, t)) << w.constData() << " / " << t.constData();
    }
}

TEST(TekstyFuzz, LikeStaysWithinItsStepBoundOnLongTextsAndBrokenUtf8)
{
    Losowe los;
    for (int i = 0; i < 300; ++i) {
        // Patterns dense in % and _ over a text of many a's force the most backtracking.
        QByteArray w = los.Tekst(QStringLiteral("a%%%_b"), 60).toUtf8();
        QByteArray t = los.Tekst(QStringLiteral("aaaaab"), 3000).toUtf8();
        // Stray bytes of cut-off or invalid UTF-8 count as characters of their own.
        for (int j = los.Liczba(0, 3); j > 0; --j) {
            // Bytes 0xC0 to 0xFF are inserted into the text and 0x80 to 0xFF into the pattern, so
            // both hold broken sequences.
            t.insert(los.Liczba(0, int(t.size())), char(0xC0 + los.Liczba(0, 0x3F)));
            w.insert(los.Liczba(0, int(w.size())), char(0x80 + los.Liczba(0, 0x7F)));
        }
        long long kroki = 0;
        WzorzecLike::pasuje(w.constData(), std::size_t(w.size()), t.constData(), std::size_t(t.size()), '\\', &kroki);
        // The bound is computed by the same decoder, so each stray byte adds one character to the
        // limit.
        ASSERT_LE(kroki, granicaKrokow(w, t)) << w.constData();
    }
}

TEST(TekstyFuzz, CsvFieldsWrittenWithQuotesSplitBackUnchanged)
{
    Losowe los;
    // The alphabet holds both separators, the quote, a tab, CR and non-ASCII characters.
    const QString alfabet = QStringLiteral("ab;,\" \tą\u20ac\r");
    for (int i = 0; i < 20000; ++i) {
        const QChar separator = los.Liczba(0, 1) ? QLatin1Char(';') : QLatin1Char(',');
        // Any line splits into at least one field without a crash.
        const QString linia = los.Tekst(alfabet, 40);
        const QStringList pola = LiniaCSV::Podziel(linia, separator);
        ASSERT_GE(pola.size(), 1);

        QStringList zapisane;
        for (int n = los.Liczba(1, 5); n > 0; --n)
            zapisane << los.Tekst(alfabet, 8);
        QStringList wCudzyslowach;
        // Each field is taken by value, so replace leaves zapisane unchanged. Inner quotes are
        // doubled and the field is wrapped: a"b becomes "a""b".
        for (QString pole : zapisane)
            wCudzyslowach << QLatin1Char('"') + pole.replace(QLatin1Char('"'), QStringLiteral("\"\""))
                                 + QLatin1Char('"');
        ASSERT_EQ(LiniaCSV::Podziel(wCudzyslowach.join(separator), separator), zapisane) << qPrintable(linia);
    }
}

TEST(TekstyFuzz, NameValueListKeepsItsLinesAndFindsWhatWasSet)
{
    Losowe los;
    const QString alfabet = QStringLiteral("aAb=ą \t\u20ac");
    const QString alfabetTekstu = alfabet + QStringLiteral("\r\n\n");
    for (int i = 0; i < 20000; ++i) {
        // Any text reads without a crash; every line splits into name and value around its first "=".
        const NameValueList dowolna(los.Tekst(alfabetTekstu, 60));
        for (const QString &l : dowolna.lines()) {
            // No line may keep a line feed.
            ASSERT_FALSE(l.contains(QLatin1Char('\n')));
            if (l.contains(QLatin1Char('='))) {
                // The name, an = and the value together must give back the whole line, so
                // splitting loses nothing.
                ASSERT_EQ(NameValueList::nameOf(l) + QLatin1Char('=') + NameValueList::valueOf(l), l);
            }
        }

        QStringList linie;
        for (int n = los.Liczba(0, 6); n > 0; --n)
            linie << los.Tekst(alfabet, 10);
        // Only a list whose last line is nonempty is expected to round-trip, so an empty last line
        // becomes x.
        if (!linie.isEmpty() && linie.last().isEmpty())
            linie.last() = QStringLiteral("x");
        NameValueList lista = NameValueList::fromLines(linie);
        // The round trip must hold both with the default line ending and with a bare "\n".
        ASSERT_EQ(NameValueList(lista.text()).lines(), linie);
        ASSERT_EQ(NameValueList(lista.text(QStringLiteral("\n"))).lines(), linie);

        // Names contain no = or tab, so they cannot split a line.
        QString nazwa = los.Tekst(QStringLiteral("aAbą \u20ac"), 4);
        const QString wartosc = los.Tekst(alfabet, 6);
        const bool byla = lista.contains(nazwa);
        const qsizetype przed = lista.count();
        lista.setValue(nazwa, wartosc);
        // An empty value removes the name, so the count drops by one only when the name was
        // present.
        if (wartosc.isEmpty()) {
            ASSERT_EQ(lista.count(), byla ? przed - 1 : przed);
        } else {
            // The lookup by the upper-cased name must still succeed, so names are compared
            // case-insensitively.
            ASSERT_EQ(lista.value(nazwa.toUpper()), wartosc) << qPrintable(nazwa);
            ASSERT_EQ(lista.count(), byla ? przed : przed + 1);
        }
    }
}
