/*
 * Builds the CSV text of the patients register: a header line from the query's column names, then
 * one quoted line per row with a running LP, encoded as UTF-8 or cp1250 by the chosen entry. While
 * a cp1250 file is built, each row's characters that the encoding cannot hold are recorded so that
 * OstrzezenieZnakow can list them after the write. Zapisz calls Tresc and hands the bytes to
 * AtomicFile. The entry index wpis drives both Separator and Utf8, so the order of Wpisy decides
 * each entry's separator and encoding.
 */
#include "registers/EksportCSV.h"

#include "common/AtomicFile.h"
#include "common/Cp1250.h"
#include "data/KomunikatBazy.h"
#include "data/LiniaCSV.h"
#include "data/PacjenciRejestr.h"
#include "data/Zapytanie.h"

#include <algorithm>

namespace {

// Doubles each quote inside and wraps the whole in quotes, e.g. a"b becomes "a""b", so a separator
// inside a value never splits it.
QString wCudzyslowie(const QString &tekst)
{
    QString wynik = tekst;
    wynik.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + wynik + QLatin1Char('"');
}

// Columns proF and proA hold flags, written as TAK or NIE; any other value goes through
// LiniaCSV::DoArkusza.
QString tekstPola(const Zapytanie &q, int kolumna)
{
    const QString nazwa = q.nazwaKolumny(kolumna);
    if (nazwa == QLatin1String("proF") || nazwa == QLatin1String("proA"))
        return q.wartosc(kolumna).toBool() ? QStringLiteral("TAK") : QStringLiteral("NIE");
    return LiniaCSV::DoArkusza(q.wartosc(kolumna).toString());
}

// The characters of tekst that cp1250 cannot hold, each once, in their order; a pair of surrogates
// is one character.
QStringList znakiPozaCp1250(const QString &tekst)
{
    QStringList znaki;
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        // A high surrogate followed by another unit takes two units; a lone one at the end is
        // taken alone.
        const qsizetype dlugosc = tekst.at(i).isHighSurrogate() && i + 1 < tekst.size() ? 2 : 1;
        const QString znak = tekst.mid(i, dlugosc);
        // Skips the low surrogate already taken, so the loop's ++i lands on the next character.
        i += dlugosc - 1;
        if (!znaki.contains(znak) && !Cp1250::fits(znak))
            znaki.append(znak);
    }
    return znaki;
}

// A character as the warning shows it: itself, or its code when it cannot be seen.
QString widocznyZnak(const QString &znak)
{
    // Rebuilds the code point from a surrogate pair so that isPrint and the U+ form see the whole
    // character, not half of it.
    const char32_t kod = znak.size() == 2 ? QChar::surrogateToUcs4(znak.at(0), znak.at(1)) : znak.at(0).unicode();
    if (QChar::isPrint(kod) && !QChar::isSpace(kod))
        return znak;
    // Example: a tab (code 9) is not printable and becomes U+0009; the code is padded to at least
    // four hex digits.
    return QStringLiteral("U+") + QString::number(uint(kod), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

} // namespace

const QStringList &EksportCSV::Wpisy()
{
    static const QStringList wpisy = {QStringLiteral("Plik CSV  (ANSI, średnik) Excel Format"),
                                      QStringLiteral("Plik CSV  (ANSI, przecinek)"),
                                      QStringLiteral("Plik CSV  (UTF-8, średnik)"),
                                      QStringLiteral("Plik CSV  (UTF-8, przecinek)")};
    return wpisy;
}

QChar EksportCSV::Separator(int wpis)
{
    // Even entries take ";" and odd ones ","; entry 1 gives ",", entry 2 gives ";".
    return wpis % 2 == 0 ? QLatin1Char(';') : QLatin1Char(',');
}

bool EksportCSV::Utf8(int wpis)
{
    return wpis >= 2;
}

const QString &EksportCSV::KomunikatZnakow()
{
    static const QString tekst = QStringLiteral("Niektórych znaków nie można zapisać w wybranym kodowaniu");
    return tekst;
}

Rezultat<EksportCSV::Plik> EksportCSV::Tresc(const PacjenciRejestr &rejestr, int wpis)
{
    const QChar sep = Separator(wpis);
    const QString koniec = QStringLiteral("\r\n");
    QString tekst;
    QList<Zastapienie> zastapienia;
    int lp = 0;
    // lp stays 0 until the first row, so the header is written only when there is at least one
    // row. The callback returns true to go on to the next row.
    const Rezultat<> odczyt = rejestr.przejdzWszystkie([&](const Zapytanie &q) {
        if (lp == 0) {
            tekst += wCudzyslowie(QStringLiteral("LP"));
            for (int k = 0; k < q.liczbaKolumn(); ++k)
                if (q.nazwaKolumny(k) != QLatin1String("idp"))
                    tekst += sep + wCudzyslowie(q.nazwaKolumny(k));
            tekst += koniec;
        }
        // LP is incremented before use, so it counts from 1 and the Zastapienie recorded below
        // carries the same number as the line.
        QString wiersz = wCudzyslowie(QString::number(++lp));
        for (int k = 0; k < q.liczbaKolumn(); ++k)
            if (q.nazwaKolumny(k) != QLatin1String("idp"))
                wiersz += sep + wCudzyslowie(tekstPola(q, k));
        // Checked per row so the warning can name the patient; the row is still written whole, and
        // Cp1250::encode later puts "?" where a character does not fit.
        if (!Utf8(wpis) && !Cp1250::fits(wiersz)) {
            const QString pacjent =
                (q.tekst(QStringLiteral("nazwisko")) + QLatin1Char(' ') + q.tekst(QStringLiteral("imie"))).trimmed();
            zastapienia.append({lp, pacjent, znakiPozaCp1250(wiersz)});
        }
        tekst += wiersz + koniec;
        return true;
    });
    // A failed read discards the text built so far, so no partial file is returned.
    if (!odczyt)
        return Rezultat<Plik>::Blad(KomunikatBleduBazy(odczyt.blad()));
    return Plik{Utf8(wpis) ? tekst.toUtf8() : Cp1250::encode(tekst), zastapienia};
}

QString EksportCSV::OstrzezenieZnakow(const QList<Zastapienie> &zastapienia)
{
    QStringList linie;
    // Only the first kMaksPacjentow rows get a line; with 13 such rows, 10 are listed and the last
    // line says 3 more.
    for (const Zastapienie &z : zastapienia.first(std::min<qsizetype>(zastapienia.size(), kMaksPacjentow))) {
        QStringList znaki;
        for (const QString &znak : z.znaki)
            znaki.append(widocznyZnak(znak));
        const QString kto = z.pacjent.isEmpty() ? QString() : z.pacjent + QLatin1Char(' ');
        linie.append(kto + QStringLiteral("(LP %1): %2").arg(z.lp).arg(znaki.join(QStringLiteral(", "))));
    }
    if (zastapienia.size() > kMaksPacjentow)
        linie.append(
            QStringLiteral("Pozostałych pacjentów z takimi znakami: %1.").arg(zastapienia.size() - kMaksPacjentow));
    // A heading over its list: the replaced characters of each patient, one patient a line.
    return KomunikatZnakow() + QStringLiteral("\n\nW pliku zastąpiono je znakiem „?” u pacjentów:\n")
           + linie.join(QLatin1Char('\n'));
}

Rezultat<EksportCSV::Plik> EksportCSV::Zapisz(const PacjenciRejestr &rejestr, const QString &plik, int wpis)
{
    Rezultat<Plik> tresc = Tresc(rejestr, wpis);
    if (!tresc)
        return tresc;
    // Tresc runs before anything is written, so a failed read leaves the target file untouched.
    if (const Rezultat<> zapisany = AtomicFile::write(plik, tresc->tresc, AtomicFile::Mode::Private); !zapisany)
        return Rezultat<Plik>::Blad(zapisany.blad());
    return tresc;
}
