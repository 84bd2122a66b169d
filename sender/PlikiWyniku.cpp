#include "sender/PlikiWyniku.h"

#include "sender/PlikBezpieczny.h"
#include "sender/WynikWymiany.h"

#include "common/Cp1250.h"
#include "common/PlikiWymiany.h"

namespace {

constexpr int kDlugoscPlastra = 500;

// The result file's INI text, key after key in the order given. Every key of the file is new, so the text
// is put together in one pass; an INI object would look each of the (at times thousands of) diagnostic
// slices up among the keys before it.
class TekstWyniku
{
public:
    void sekcja(const QString &nazwa) { m_tekst += QLatin1Char('[') + nazwa + QStringLiteral("]\r\n"); }
    void wpis(const QString &klucz, const QString &wartosc)
    {
        m_tekst += klucz + QLatin1Char('=') + wartosc + QStringLiteral("\r\n");
    }
    const QString &text() const { return m_tekst; }

private:
    QString m_tekst;
};

// The text with its middle in `znaki` characters, the note in place of what went.
QString skroc(const QString &tekst, qsizetype znaki)
{
    if (tekst.size() <= znaki) {
        return tekst;
    }
    const qsizetype zostaje = qMax<qsizetype>(0, znaki - PlikiWyniku::kSkrot.size());
    return tekst.left(zostaje - zostaje / 2) + PlikiWyniku::kSkrot + tekst.right(zostaje / 2);
}

} // namespace

const QString PlikiWyniku::kSkrot =
    QStringLiteral("\r\n[...] skrócono - całość nie zmieściła się w pliku wyniku [...]\r\n");

QString PlikiWyniku::sciezkaWyniku(const QString &sciezkaZapytania)
{
    return PlikiWymiany::Nazwy::wyniku(sciezkaZapytania);
}

QString PlikiWyniku::sciezkaOdpowiedzi(const QString &sciezkaZapytania)
{
    return PlikiWymiany::Nazwy::odpowiedzi(sciezkaZapytania);
}

QString PlikiWyniku::sciezkaRezerwy(const QString &sciezkaZapytania)
{
    return PlikiWymiany::Nazwy::rezerwy(sciezkaZapytania);
}

QString PlikiWyniku::zakoduj(const QString &tekst)
{
    QString out = tekst;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("#$#"));
    out.replace(QLatin1Char('\n'), QStringLiteral("#$#"));
    out.replace(QLatin1Char('\r'), QStringLiteral("#$#"));
    for (QChar &ch : out) {
        if ((ch.unicode() < 0x20 && ch != QLatin1Char('\t')) || ch.unicode() == 0x7F) {
            ch = QLatin1Char('?');
        }
    }
    return out;
}

QStringList PlikiWyniku::plastry(const QString &tekst)
{
    const QString kod = zakoduj(tekst);
    QStringList out;
    for (qsizetype i = 0; i < kod.size(); i += kDlugoscPlastra) {
        out.append(kod.mid(i, kDlugoscPlastra));
    }
    return out;
}

QByteArray PlikiWyniku::tresc(const WynikWymiany &wynik, const QString &wersja, bool utf8)
{
    namespace W = PlikiWymiany::Wynik;
    TekstWyniku ini;
    ini.sekcja(W::sekcja);
    // Every value stays on its one line: line breaks are coded like the diagnostic text.
    ini.wpis(W::Status, zakoduj(wynik.Status));
    if (wynik.Wysylanie) {
        ini.wpis(W::Wysylanie, QStringLiteral("Tak"));
    }
    ini.wpis(W::StatusInfo, zakoduj(wynik.StatusInfo));
    ini.wpis(W::Komunikat, zakoduj(wynik.Komunikat));
    ini.wpis(W::Wersja, wersja);
    const QStringList czesci = plastry(wynik.Informacje);
    for (int k = 0; k < czesci.size(); ++k) {
        ini.wpis(W::informacje(k + 1), czesci.at(k));
    }
    ini.wpis(W::Informacje_num, QString::number(czesci.size()));
    ini.wpis(W::KluczPakietuRecept, zakoduj(wynik.KluczPakietuRecept));
    ini.wpis(W::KodPakietuRecept, zakoduj(wynik.KodPakietuRecept));
    ini.wpis(W::DocumentNumer, zakoduj(wynik.DocumentNumer));
    for (int i = 1; i <= wynik.liczbaDokumentow; ++i) {
        const SlotWyniku &slot = wynik.slot(i);
        ini.sekcja(W::sekcjaDokumentu(i));
        ini.wpis(W::NumerRecepty, zakoduj(slot.NumerRecepty));
        ini.wpis(W::NumerReceptyWPakiecie, QString::number(slot.NumerReceptyWPakiecie));
        ini.wpis(W::KluczRecepty, zakoduj(slot.KluczRecepty));
    }
    return utf8 ? QByteArray("\xEF\xBB\xBF") + ini.text().toUtf8() : Cp1250::encode(ini.text());
}

QByteArray PlikiWyniku::trescZwiezla(const WynikWymiany &wynik, const QString &wersja, bool utf8, qsizetype limit)
{
    // Halved until it fits: the coding and the code page make a character take one to nine bytes.
    WynikWymiany krotki = wynik;
    for (qsizetype znaki = limit;; znaki /= 2) {
        krotki.Informacje = skroc(wynik.Informacje, znaki);
        krotki.Komunikat = skroc(wynik.Komunikat, znaki);
        QByteArray dane = tresc(krotki, wersja, utf8);
        if (dane.size() <= limit || znaki == 0) {
            return dane;
        }
    }
}

Rezultat<> PlikiWyniku::zapiszWynik(const QString &sciezkaZapytania, const WynikWymiany &wynik, const QString &wersja,
                                    bool utf8, bool zastepczy)
{
    // It carries the package access code: readable by the user only (PlikBezpieczny writes 0600).
    return PlikBezpieczny::zapisz(sciezkaWyniku(sciezkaZapytania),
                                  tresc(wynik, wersja, utf8),
                                  zastepczy ? PlikBezpieczny::Trwalosc::Zastepczy : PlikBezpieczny::Trwalosc::NaDysku);
}

Rezultat<> PlikiWyniku::zapiszOdpowiedz(const QString &sciezkaZapytania, const QString &odpowiedz)
{
    QString tekst = odpowiedz;
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    tekst.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return PlikBezpieczny::zapisz(sciezkaOdpowiedzi(sciezkaZapytania), Cp1250::encode(tekst));
}

Rezultat<> PlikiWyniku::zapiszOdpowiedzSurowa(const QString &sciezkaZapytania, const QByteArray &tresc)
{
    return PlikBezpieczny::zapisz(sciezkaOdpowiedzi(sciezkaZapytania), tresc);
}

Rezultat<> PlikiWyniku::zapiszDokument(const QString &sciezka, const QByteArray &utf8)
{
    const QByteArray bom("\xEF\xBB\xBF");
    return PlikBezpieczny::zapisz(sciezka, utf8.startsWith(bom) ? utf8 : bom + utf8);
}
