/*
 * Loads the raw-material list from "surowce.txt" beside the executable, searches it by name, turns
 * a chosen name into an ingredient row and splits a free-text composition into rows. Reading runs
 * WczytajPlik, then OdczytPliku::Czytaj, then CzytajSurowce, which decodes through Dekoduj. The
 * remaining functions work only on the list or text they are given.
 */
#include "issuing/Receptura.h"

#include "common/Cp1250.h"
#include "common/OdczytPliku.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

const QString Receptura::kBrakNazwy = QStringLiteral("Wpisz prawidłową nazwę surowca farmaceutycznego!");
const QString Receptura::kUsunWiersz = QStringLiteral("Czy chcesz usunąć wybraną pozycję receptury?");
const QString Receptura::kUsunWszystko = QStringLiteral("Czy chcesz usunąć wszystkie pozycję receptury?");

namespace {

QString Dekoduj(const QByteArray &dane)
{
    // The bytes are first decoded strictly as UTF-8. A single invalid sequence sets hasError, and
    // the whole input is then decoded again as cp1250, so a mixed file is read entirely as cp1250.
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString tekst = utf8.decode(dane);
    if (!utf8.hasError()) {
        return tekst;
    }
    return Cp1250::decode(dane);
}

} // namespace

QList<Receptura::Surowiec> Receptura::CzytajSurowce(const QByteArray &dane)
{
    // The id must be exactly nine digits before the first colon. The greedy (.+) keeps later
    // colons in the name, and a line with nothing after the colon does not match and is dropped.
    static const QRegularExpression kLinia(QStringLiteral("^([0-9]{9}):(.+)$"));
    QList<Surowiec> lista;
    // CR LF is listed first so it splits once rather than leaving an empty line between CR and LF.
    const QStringList linie = Dekoduj(dane).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString &linia : linie) {
        const QRegularExpressionMatch m = kLinia.match(linia);
        if (m.hasMatch()) {
            lista.append({m.captured(1), m.captured(2)});
        }
    }
    return lista;
}

Rezultat<QList<Receptura::Surowiec>> Receptura::WczytajPlik(const QString &sciezka)
{
    // A missing file is not an error and gives an empty list. Only a read failure of an existing
    // file is passed on.
    if (!QFileInfo::exists(sciezka)) {
        return QList<Surowiec>();
    }
    const Rezultat<QByteArray> dane = OdczytPliku::Czytaj(sciezka);
    if (!dane) {
        return Rezultat<QList<Surowiec>>::Blad(dane.blad());
    }
    return CzytajSurowce(*dane);
}

QString Receptura::SciezkaListy()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("surowce.txt"));
}

QStringList Receptura::Szukaj(const QList<Surowiec> &lista, const QString &tekst)
{
    const QString szukany = tekst.trimmed().toUpper();
    QStringList nazwy;
    if (szukany.isEmpty()) {
        return nazwy;
    }
    for (const Surowiec &s : lista) {
        // Duplicates are removed by exact name, so two entries whose names differ only in letter
        // case both appear.
        if (s.nazwa.toUpper().contains(szukany) && !nazwy.contains(s.nazwa)) {
            nazwy.append(s.nazwa);
        }
    }
    // Polish collation orders letters such as Ł after L rather than by code point.
    QCollator polski{QLocale(QLocale::Polish, QLocale::Poland)};
    std::sort(nazwy.begin(), nazwy.end(), [&](const QString &a, const QString &b) { return polski.compare(a, b) < 0; });
    return nazwy;
}

std::optional<PozycjaLeku::Skladnik> Receptura::Dodaj(const QList<Surowiec> &lista, const QString &tekst)
{
    if (tekst.trimmed().isEmpty()) {
        return std::nullopt;
    }
    // The blank test trims, but the match does not. " Woda" with a leading space matches no entry
    // and becomes a free-text row that keeps the space.
    const QString szukany = tekst.toUpper();
    for (const Surowiec &s : lista) {
        if (s.nazwa.toUpper() == szukany) {
            // Field order is nazwa, uwaga, ilosc, jednostka, id, so only the name and id are
            // filled.
            return PozycjaLeku::Skladnik{s.nazwa, {}, {}, {}, s.id};
        }
    }
    return PozycjaLeku::Skladnik{tekst, {}, {}, {}, {}};
}

Receptura::Tekst Receptura::Rozbierz(const QString &tekst)
{
    Tekst wynik;
    const QStringList linie = tekst.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString &surowa : linie) {
        const QString linia = surowa.trimmed();
        const QString duze = linia.toUpper();
        // The prefix test is done on the upper-cased text, so any line starting with "rpw" in any
        // case is dropped, not only the header.
        if (linia.isEmpty() || duze.startsWith(QLatin1String("RP.")) || duze.startsWith(QLatin1String("RPW"))) {
            continue;
        }
        if (duze.startsWith(QLatin1String("M.F."))) {
            // Every "M.f." line overwrites the last one, so the final such line wins.
            wynik.podsumowanie = linia;
            continue;
        }
        wynik.skladniki.append({linia, {}, {}, {}, {}});
    }
    return wynik;
}
