#include "sender/PlikiWyniku.h"

#include "sender/PlikBezpieczny.h"
#include "sender/WynikWymiany.h"

#include "common/Cp1250.h"
#include "common/IniFile.h"
#include "common/PlikiWymiany.h"

#include <QFileInfo>

namespace {

constexpr int kDlugoscPlastra = 500;

QString zamienRozszerzenie(const QString &sciezka, const QString &koncowka)
{
    const QFileInfo info(sciezka);
    return info.path() + QLatin1Char('/') + info.completeBaseName() + koncowka;
}

} // namespace

QString PlikiWyniku::sciezkaWyniku(const QString &sciezkaZapytania)
{
    return zamienRozszerzenie(sciezkaZapytania, QStringLiteral(".out"));
}

QString PlikiWyniku::sciezkaOdpowiedzi(const QString &sciezkaZapytania)
{
    return zamienRozszerzenie(sciezkaZapytania, QStringLiteral("_odpP1.txt"));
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

bool PlikiWyniku::zapiszWynik(const QString &sciezkaZapytania, const WynikWymiany &wynik, const QString &wersja,
                              bool utf8, QString *blad, bool zastepczy)
{
    namespace W = PlikiWymiany::Wynik;
    IniFile ini;
    const QString a = W::sekcja;
    // Every value stays on its one line: line breaks are coded like the diagnostic text.
    ini.writeString(a, W::Status, zakoduj(wynik.Status));
    ini.writeString(a, W::StatusInfo, zakoduj(wynik.StatusInfo));
    ini.writeString(a, W::Komunikat, zakoduj(wynik.Komunikat));
    ini.writeString(a, W::Wersja, wersja);
    const QStringList czesci = plastry(wynik.Informacje);
    for (int k = 0; k < czesci.size(); ++k) {
        ini.writeString(a, W::informacje(k + 1), czesci.at(k));
    }
    ini.writeInteger(a, W::Informacje_num, int(czesci.size()));
    ini.writeString(a, W::KluczPakietuRecept, zakoduj(wynik.KluczPakietuRecept));
    ini.writeString(a, W::KodPakietuRecept, zakoduj(wynik.KodPakietuRecept));
    ini.writeString(a, W::DocumentNumer, zakoduj(wynik.DocumentNumer));
    for (int i = 1; i <= wynik.liczbaDokumentow; ++i) {
        const QString s = W::sekcjaDokumentu(i);
        const SlotWyniku &slot = wynik.slot(i);
        ini.writeString(s, W::NumerRecepty, zakoduj(slot.NumerRecepty));
        ini.writeInteger(s, W::NumerReceptyWPakiecie, slot.NumerReceptyWPakiecie);
        ini.writeString(s, W::KluczRecepty, zakoduj(slot.KluczRecepty));
    }
    // It carries the package access code: readable by the user only (PlikBezpieczny writes 0600).
    const QByteArray dane = utf8 ? QByteArray("\xEF\xBB\xBF") + ini.text().toUtf8() : Cp1250::encode(ini.text());
    return PlikBezpieczny::zapisz(sciezkaWyniku(sciezkaZapytania),
                                  dane,
                                  blad,
                                  zastepczy ? PlikBezpieczny::Trwalosc::Zastepczy : PlikBezpieczny::Trwalosc::NaDysku);
}

bool PlikiWyniku::zapiszOdpowiedz(const QString &sciezkaZapytania, const QString &odpowiedz)
{
    QString tekst = odpowiedz;
    tekst.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    tekst.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return PlikBezpieczny::zapisz(sciezkaOdpowiedzi(sciezkaZapytania), Cp1250::encode(tekst));
}

bool PlikiWyniku::zapiszOdpowiedzSurowa(const QString &sciezkaZapytania, const QByteArray &tresc)
{
    return PlikBezpieczny::zapisz(sciezkaOdpowiedzi(sciezkaZapytania), tresc);
}

bool PlikiWyniku::zapiszDokument(const QString &sciezka, const QByteArray &utf8)
{
    const QByteArray bom("\xEF\xBB\xBF");
    return PlikBezpieczny::zapisz(sciezka, utf8.startsWith(bom) ? utf8 : bom + utf8);
}
