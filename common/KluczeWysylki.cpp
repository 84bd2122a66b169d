/*
 * Builds and parses the one error-output line that carries a send's package key, access code and
 * prescription keys. linia() joins the three fixed markers with the values, each first cleared by
 * wJednejLinii of CR, LF and commas. zWyjsciaBledow() finds the last line that starts with the
 * opening marker and splits it back apart at the same markers.
 */
#include "common/KluczeWysylki.h"

#include "common/Przytnij.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// zWyjsciaBledow() finds fields only by these markers, so they must stay identical for both
// directions.
const QString kPoczatek = QStringLiteral("Nie zapisano wyniku wysyłki przyjętej przez P1! Klucz: ");
const QString kKod = QStringLiteral(", kod dostępu: ");
const QString kRecepty = QStringLiteral(", klucze recept: ");

// A key never holds a line break or the list's separators; should one come, it cannot split the line.
QString wJednejLinii(QString tekst)
{
    static const QRegularExpression separatory(QStringLiteral("[\\r\\n,]"));
    return Teksty::Przytnij(tekst.replace(separatory, QStringLiteral(" ")));
}

} // namespace

QString KluczeWysylki::linia() const
{
    if (puste()) {
        return {};
    }
    QString tekst = kPoczatek + wJednejLinii(kluczPakietu) + kKod + wJednejLinii(kodDostepu);
    if (!kluczeRecept.isEmpty()) {
        QStringList recepty;
        // QMap iterates by ascending key, so entries come out in document order, e.g. "1=A, 3=B".
        for (auto it = kluczeRecept.cbegin(); it != kluczeRecept.cend(); ++it) {
            recepty << QString::number(it.key()) + QLatin1Char('=') + wJednejLinii(it.value());
        }
        tekst += kRecepty + recepty.join(QStringLiteral(", "));
    }
    return tekst;
}

std::optional<KluczeWysylki> KluczeWysylki::zWyjsciaBledow(const QString &wyjscieBledow)
{
    // When the output holds several such lines, the last one wins.
    const qsizetype poczatek = wyjscieBledow.lastIndexOf(kPoczatek);
    if (poczatek < 0) {
        return std::nullopt;
    }
    qsizetype koniec = wyjscieBledow.indexOf(QLatin1Char('\n'), poczatek);
    if (koniec < 0) {
        koniec = wyjscieBledow.size();
    }
    const QString linia =
        Teksty::Przytnij(wyjscieBledow.mid(poczatek + kPoczatek.size(), koniec - poczatek - kPoczatek.size()));
    const qsizetype kod = linia.indexOf(kKod);
    if (kod < 0) {
        return std::nullopt;
    }
    KluczeWysylki klucze;
    klucze.kluczPakietu = Teksty::Przytnij(linia.left(kod));
    QString reszta = linia.mid(kod + kKod.size());
    const qsizetype recepty = reszta.indexOf(kRecepty);
    // Bad entries are skipped: no '=' gives rowne -1 and fails rowne > 0, and a non-number, a
    // number below 1 or an empty key is dropped too.
    if (recepty >= 0) {
        for (const QString &pozycja : reszta.mid(recepty + kRecepty.size()).split(QStringLiteral(", "))) {
            const qsizetype rowne = pozycja.indexOf(QLatin1Char('='));
            bool liczba = false;
            const int numer = Teksty::Przytnij(pozycja.left(rowne)).toInt(&liczba);
            const QString klucz = Teksty::Przytnij(pozycja.mid(rowne + 1));
            if (rowne > 0 && liczba && numer > 0 && !klucz.isEmpty()) {
                klucze.kluczeRecept.insert(numer, klucz);
            }
        }
        // Cutting here leaves only the access code's text before the prescription marker.
        reszta.truncate(recepty);
    }
    klucze.kodDostepu = Teksty::Przytnij(reszta);
    if (klucze.puste()) {
        return std::nullopt;
    }
    return klucze;
}
