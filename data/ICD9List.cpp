/*
 * Keeps the ICD items, each with a search text upper-cased once, and after each search the indexes
 * of the matching items. Szukaj splits the query once with SlowaZapytania and then tests every
 * item with DodajJesliPasuje, which rebuilds widoczne in list order. The model reads rows through
 * PozycjaWidoczna. Whichever add method ran last decides whether the ASCII-capital filter applies.
 */
#include "data/ICD9List.h"

#include "common/Przytnij.h"

ICD9List gICD9Lista;

namespace {

bool JestWielkaLiteraAscii(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool JestBialymZnakiem(QChar c)
{
    // Code units 1 to 32 count as blanks, so tabs and line breaks separate words like spaces do;
    // code 0 does not.
    return c.unicode() >= 1 && c.unicode() <= 32;
}

// A quoted part: "" inside stands for one quote; an unterminated part runs to the end.
QString CzytajCytat(const QString &tekst, int &p)
{
    // p enters on the opening quote and leaves past the closing one. Example: "AB""C" D read from
    // position 0 gives AB"C with p on the blank.
    QString wynik;
    ++p;
    while (p < tekst.size()) {
        if (tekst.at(p) == QLatin1Char('"')) {
            if (p + 1 < tekst.size() && tekst.at(p + 1) == QLatin1Char('"')) {
                wynik += QLatin1Char('"');
                p += 2;
                continue;
            }
            ++p;
            return wynik;
        }
        wynik += tekst.at(p++);
    }
    return wynik;
}

} // namespace

ICD9Item ICD9List::Pozycja(int i) const
{
    return pozycje.at(i);
}

int ICD9List::Liczba() const
{
    return int(pozycje.size());
}

ICD9Item ICD9List::PozycjaWidoczna(int r) const
{
    // After emptying, the indexes of the last search may point past the items until the next
    // search; such a row reads as an empty item.
    if (r < 0 || r >= widoczne.size() || widoczne.at(r) >= pozycje.size()) {
        return ICD9Item();
    }
    return pozycje.at(widoczne.at(r));
}

int ICD9List::LiczbaWidocznych() const
{
    return int(widoczne.size());
}

bool ICD9List::Wczytana() const
{
    return !pozycje.isEmpty();
}

bool ICD9List::FiltrLiter() const
{
    return filtrLiter;
}

void ICD9List::DodajPozycjeICD9(const ICD9Item &item)
{
    // Set on each add, so the mode follows the kind of the last item added.
    filtrLiter = true;
    Dodaj(item);
}

void ICD9List::DodajPozycjeICD10(const ICD9Item &item)
{
    filtrLiter = false;
    Dodaj(item);
}

void ICD9List::Dodaj(const ICD9Item &item)
{
    pozycje.append(item);
    tekstySzukania.append(item.KodINazwa().toUpper());
}

void ICD9List::Wyczysc()
{
    pozycje.clear();
    tekstySzukania.clear();
}

QStringList ICD9List::SlowaZapytania(const QString &zapytanie)
{
    const QString tekst = Teksty::Przytnij(zapytanie).toUpper();
    QStringList slowa;
    int p = 0;
    // Example: "ab, c" gives ["AB", "C"], while "ab," gives ["AB", ""]; the trailing comma adds an
    // empty word, so the query matches nothing.
    while (p < tekst.size()) {
        if (tekst.at(p) == QLatin1Char('"')) {
            slowa.append(CzytajCytat(tekst, p));
        } else {
            const int poczatek = p;
            while (p < tekst.size() && !JestBialymZnakiem(tekst.at(p)) && tekst.at(p) != QLatin1Char(',')) {
                ++p;
            }
            slowa.append(tekst.mid(poczatek, p - poczatek));
        }
        while (p < tekst.size() && JestBialymZnakiem(tekst.at(p))) {
            ++p;
        }
        // One comma is consumed together with the blanks after it; a second comma right after it
        // starts a new word that is empty.
        if (p < tekst.size() && tekst.at(p) == QLatin1Char(',')) {
            if (p + 1 == tekst.size()) {
                slowa.append(QString());
            }
            do {
                ++p;
            } while (p < tekst.size() && JestBialymZnakiem(tekst.at(p)));
        }
    }
    return slowa;
}

void ICD9List::Szukaj(bool tylkoLitery, const QString &zapytanie)
{
    const QStringList slowa = SlowaZapytania(zapytanie);
    widoczne.clear();
    for (int i = 0; i < pozycje.size(); ++i) {
        DodajJesliPasuje(i, tylkoLitery, zapytanie, slowa);
    }
}

void ICD9List::DodajJesliPasuje(int i, bool tylkoLitery, const QString &zapytanie, const QStringList &slowa)
{
    const ICD9Item &item = pozycje.at(i);
    // Example: code "V01" starts with a capital, so with the letter filter on it shows only when
    // tylkoLitery is true.
    if (filtrLiter) {
        // An empty code counts as not beginning with a letter.
        const bool litera = !item.kod.isEmpty() && JestWielkaLiteraAscii(item.kod.at(0));
        if (litera != tylkoLitery) {
            return;
        }
    }
    // The raw query decides here: an empty one shows every item that passed the letter filter.
    if (zapytanie.isEmpty()) {
        widoczne.append(i);
        return;
    }
    const QString &tekst = tekstySzukania.at(i);
    // Every word must occur somewhere in the upper-cased "CODE NAME". Example: query "zapalenie
    // pluc" keeps an item only if both ZAPALENIE and PLUC occur in its text, in any order.
    for (const QString &slowo : slowa) {
        const QString s = slowo.trimmed();
        // An empty word (",," or a trailing comma) matches nothing.
        if (s.isEmpty() || !tekst.contains(s)) {
            return;
        }
    }
    widoczne.append(i);
}
