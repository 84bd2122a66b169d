/*
 * Reads and writes the print layout sets in an INI file. [Dane] holds the count and the format
 * version, section Zestaw_<i> holds a set's header, and each item has its own section, named by
 * appending SufiksPozycji, holding its ten keys. Fractional values pass through LiczbaNaTekst and
 * TekstNaLiczbe, so the file stores one decimal with a decimal comma and reading accepts either
 * separator. Czytaj bounds the count, fills defaults for missing keys and migrates version 1 sets;
 * Zapisz always writes version 2. WczytajZestawyWydrukow runs this at start-up into
 * gReceptaParamZestawy and falls back to the factory set.
 */
#include "data/PlikZestawow.h"

#include "common/AtomicFile.h"
#include "common/IniFile.h"
#include "common/Przytnij.h"
#include "data/PozycjeZestawu.h"
#include "data/ZestawDomyslny.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

const QString kDane = QStringLiteral("Dane");
// Written into every saved file. A file without Wersja is read as version 1 and migrated.
constexpr int kWersja = 2;
// More sets than any practice keeps; it bounds what a damaged count can make start-up build.
constexpr int kMaksZestawow = 1000;

QString SekcjaZestawu(int i)
{
    return QStringLiteral("Zestaw_") + QString::number(i);
}

// nieujemna makes a negative stored value positive instead of rejecting it: "-3,5" for FontSize
// reads as 3.5.
double CzytajLiczbe(const IniFile &plik, const QString &sekcja, const QString &klucz, double domyslna, bool nieujemna)
{
    return TekstNaLiczbe(plik.readString(sekcja, klucz), domyslna, nieujemna);
}

// One decimal place: 3.56 is written as "3,6" and 6.0 as "6", so finer values are lost on save.
void ZapiszLiczbe(IniFile &plik, const QString &sekcja, const QString &klucz, double wartosc)
{
    plik.writeString(sekcja, klucz, LiczbaNaTekst(wartosc, 1));
}

void CzytajGlowe(const IniFile &plik, const QString &sekcja, _ReceptaParamSet &zestaw)
{
    zestaw.Name = plik.readString(sekcja, QStringLiteral("Name"), QStringLiteral("?"));
    zestaw.CiagaKolor = plik.readInteger(sekcja, QStringLiteral("CiagaKolor"), 0);
    zestaw.CiagaPrzerywana = CzytajLiczbe(plik, sekcja, QStringLiteral("CiagaPrzerywana"), 0.1, true);
    zestaw.PrzerywanaKolor = plik.readInteger(sekcja, QStringLiteral("PrzerywanaKolor"), 0);
    zestaw.PrzerywanaGrubosc = CzytajLiczbe(plik, sekcja, QStringLiteral("PrzerywanaGrubosc"), 0.1, false);
    zestaw.PrzerywanaSpace = CzytajLiczbe(plik, sekcja, QStringLiteral("PrzerywanaSpace"), 1.0, true);
    // Dashed lines stay hidden whatever the file holds.
    zestaw.PrzerywanaUkryj = true;
    zestaw.DataFormat = plik.readString(sekcja, QStringLiteral("DataFormat"), QStringLiteral("dd-MM-rrrr"));
}

void ZapiszGlowe(IniFile &plik, const QString &sekcja, const _ReceptaParamSet &zestaw)
{
    plik.writeString(sekcja, QStringLiteral("Name"), zestaw.Name);
    plik.writeInteger(sekcja, QStringLiteral("CiagaKolor"), zestaw.CiagaKolor);
    ZapiszLiczbe(plik, sekcja, QStringLiteral("CiagaPrzerywana"), zestaw.CiagaPrzerywana);
    plik.writeInteger(sekcja, QStringLiteral("PrzerywanaKolor"), zestaw.PrzerywanaKolor);
    ZapiszLiczbe(plik, sekcja, QStringLiteral("PrzerywanaGrubosc"), zestaw.PrzerywanaGrubosc);
    ZapiszLiczbe(plik, sekcja, QStringLiteral("PrzerywanaSpace"), zestaw.PrzerywanaSpace);
    plik.writeBool(sekcja, QStringLiteral("PrzerywanaUkryj"), zestaw.PrzerywanaUkryj);
    plik.writeString(sekcja, QStringLiteral("DataFormat"), zestaw.DataFormat);
}

// Files of version 1 had other alignments and spacings of the footer labels.
void MigrujWersje1(_ReceptaParamSet &z)
{
    z[LabelDaneLekarza].Align = 0;
    z[LabelWydrukWlasny].Align = 0;
    z[LabelDanePodmiotDrukujacy].Align = 0;
    // Only when WydrukWlasny's MarginY exceeds DanePodmiotDrukujacy's are both labels reset to the
    // fixed margins 2 and 5 and font size 3.
    if (z[LabelWydrukWlasny].MarginY > z[LabelDanePodmiotDrukujacy].MarginY) {
        z[LabelDanePodmiotDrukujacy].MarginY = 5;
        z[LabelWydrukWlasny].MarginY = 2;
        z[LabelWydrukWlasny].FontSize = 3;
        z[LabelDanePodmiotDrukujacy].FontSize = 3;
    }
    // The barcode's MarginY is only ever raised, to the sum of both labels' margins and font
    // sizes. For example, 2 + 3 + 5 + 3 = 13 lifts a MarginY of 10 to 13 and leaves 15 as it is.
    const double suma = z[DaneLekarzBarcodeLabel].MarginY + z[DaneLekarzBarcodeLabel].FontSize
                        + z[LabelDanePodmiotDrukujacy].MarginY + z[LabelDanePodmiotDrukujacy].FontSize;
    if (suma > z[DaneLekarzBarcode].MarginY) {
        z[DaneLekarzBarcode].MarginY = suma;
    }
}

// A count beyond the set sections the file holds cannot be trusted: each set takes at least one
// section, so a count larger than their number comes from a damaged or hostile file.
int LiczbaSekcjiZestawow(const IniFile &plik)
{
    // Item sections are named from the set section plus a suffix, so they match the prefix too.
    // The count is therefore an upper bound on the number of sets, not their exact number.
    const QStringList sekcje = plik.sections();
    return int(std::count_if(sekcje.cbegin(), sekcje.cend(), [](const QString &s) {
        return s.startsWith(QStringLiteral("Zestaw_"), Qt::CaseInsensitive);
    }));
}

void Czytaj(_ReceptaParamZestawy &lista, IniFile &plik)
{
    // Takes the smallest of the stored count, the section bound and 1000; a negative Ilosc makes
    // the loop read nothing.
    const int ilosc =
        std::min({plik.readInteger(kDane, QStringLiteral("Ilosc"), 0), LiczbaSekcjiZestawow(plik), kMaksZestawow});
    const int wersja = plik.readInteger(kDane, QStringLiteral("Wersja"), 1);
    // Sets are appended to lista without clearing it. A missing section still yields a set built
    // from the defaults.
    for (int i = 0; i < ilosc; ++i) {
        const QString sekcja = SekcjaZestawu(i);
        _ReceptaParamSet zestaw;
        CzytajGlowe(plik, sekcja, zestaw);
        for (int p = 0; p < LiczbaPozycjiZestawu; ++p) {
            CzytajZapiszElement(zestaw[p], true, sekcja + SufiksPozycji(p), plik);
        }
        // Migration runs after the items are read, because it rewrites item values loaded from the
        // file.
        if (wersja == 1) {
            MigrujWersje1(zestaw);
        }
        lista.Dodaj(zestaw);
    }
}

void Zapisz(const _ReceptaParamZestawy &lista, IniFile &plik)
{
    // Only indexes below the new count are written. Sections left over from a longer earlier list
    // lie past Ilosc, so reading skips them.
    plik.writeInteger(kDane, QStringLiteral("Ilosc"), static_cast<int>(lista.size()));
    plik.writeInteger(kDane, QStringLiteral("Wersja"), kWersja);
    for (int i = 0; i < static_cast<int>(lista.size()); ++i) {
        // A local copy is needed because CzytajZapiszElement takes a non-const item even when
        // writing.
        _ReceptaParamSet zestaw = lista.PobierzZestaw(i);
        const QString sekcja = SekcjaZestawu(i);
        ZapiszGlowe(plik, sekcja, zestaw);
        for (int p = 0; p < LiczbaPozycjiZestawu; ++p) {
            CzytajZapiszElement(zestaw[p], false, sekcja + SufiksPozycji(p), plik);
        }
    }
}

} // namespace

Rezultat<> CzytajZapiszZestawy(_ReceptaParamZestawy &lista, bool czytaj, const QString &sciezka)
{
    IniFile plik(sciezka);
    // The file is loaded even before writing, so the save merges into its current contents, and a
    // load failure returns before anything is written.
    if (const Rezultat<> wczytany = plik.load(); !wczytany) {
        return wczytany;
    }
    if (czytaj) {
        Czytaj(lista, plik);
        return {};
    }
    Zapisz(lista, plik);
    // The program's files are their owner's only, whatever the umask.
    return plik.save(AtomicFile::Mode::Private);
}

// One function serves both directions, so the key names stay identical for reading and writing.
// Reading supplies defaults such as Tahoma at 3.5 for missing keys.
void CzytajZapiszElement(_ReceptaParamItem &item, bool czytaj, const QString &sekcja, IniFile &plik)
{
    if (czytaj) {
        item.FontName = plik.readString(sekcja, QStringLiteral("FontName"), QStringLiteral("Tahoma"));
        item.FontSize = CzytajLiczbe(plik, sekcja, QStringLiteral("FontSize"), 3.5, true);
        item.FontColor = plik.readInteger(sekcja, QStringLiteral("FontColor"), 0);
        item.Bold = plik.readBool(sekcja, QStringLiteral("Bold"), false);
        item.Italic = plik.readBool(sekcja, QStringLiteral("Italic"), false);
        item.Align = plik.readInteger(sekcja, QStringLiteral("Align"), 1);
        item.MarginX = CzytajLiczbe(plik, sekcja, QStringLiteral("MarginX"), 3.0, false);
        item.MarginY = CzytajLiczbe(plik, sekcja, QStringLiteral("MarginY"), 0.6, false);
        item.Height = CzytajLiczbe(plik, sekcja, QStringLiteral("Height"), 6.0, true);
        item.BarCode = plik.readBool(sekcja, QStringLiteral("BarCode"), false);
        return;
    }
    plik.writeString(sekcja, QStringLiteral("FontName"), item.FontName);
    ZapiszLiczbe(plik, sekcja, QStringLiteral("FontSize"), item.FontSize);
    plik.writeInteger(sekcja, QStringLiteral("FontColor"), item.FontColor);
    plik.writeBool(sekcja, QStringLiteral("Bold"), item.Bold);
    plik.writeBool(sekcja, QStringLiteral("Italic"), item.Italic);
    plik.writeInteger(sekcja, QStringLiteral("Align"), item.Align);
    ZapiszLiczbe(plik, sekcja, QStringLiteral("MarginX"), item.MarginX);
    ZapiszLiczbe(plik, sekcja, QStringLiteral("MarginY"), item.MarginY);
    ZapiszLiczbe(plik, sekcja, QStringLiteral("Height"), item.Height);
    plik.writeBool(sekcja, QStringLiteral("BarCode"), item.BarCode);
}

QString LiczbaNaTekst(double wartosc, int miejsca)
{
    // Rounds half up at the given decimals. With miejsca -1 the unit is 10, so 1234 becomes
    // "1230", and its zeros stay because only text containing a period is trimmed.
    const double jednostka = std::pow(10.0, -miejsca);
    double zaokraglona = std::floor(wartosc / jednostka + 0.5) * jednostka;
    // -0.04 at one decimal rounds to -0.0, which compares equal to 0.0 and is replaced by +0.0.
    if (zaokraglona == 0.0) {
        zaokraglona = 0.0; // no "-0"
    }
    QString tekst = QString::number(zaokraglona, 'f', std::max(miejsca, 0));
    if (tekst.contains(QLatin1Char('.'))) {
        while (tekst.endsWith(QLatin1Char('0'))) {
            tekst.chop(1);
        }
        if (tekst.endsWith(QLatin1Char('.'))) {
            tekst.chop(1);
        }
    }
    return tekst.replace(QLatin1Char('.'), QLatin1Char(','));
}

double TekstNaLiczbe(const QString &tekst, double domyslna, bool nieujemna)
{
    static const QRegularExpression liczba(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    QString t = Teksty::Przytnij(tekst);
    // Either separator is taken, but never both in one number.
    if (t.isEmpty() || (t.contains(QLatin1Char(',')) && t.contains(QLatin1Char('.')))) {
        return domyslna;
    }
    // Example: "1,5" becomes "1.5" and reads as 1.5, while "1.234,5" holds both separators and has
    // already returned domyslna.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    // A text that fails the pattern leaves ok false, so it yields domyslna just like an unparsable
    // one.
    const double wynik = liczba.match(t).hasMatch() ? t.toDouble(&ok) : 0.0;
    if (!ok) {
        return domyslna;
    }
    return nieujemna ? std::abs(wynik) : wynik;
}

QString SciezkaPlikuZestawow(const QString &plikUstawien)
{
    QString sciezka = plikUstawien;
    const QFileInfo info(plikUstawien);
    // Only the last extension is replaced: "C:/dane/gabinet.ini" gives
    // "C:/dane/gabinet_recepty.ini", and a path with no extension just gets the ending appended.
    if (!info.suffix().isEmpty())
        sciezka.chop(info.suffix().size() + 1);
    return sciezka + QStringLiteral("_recepty.ini");
}

Rezultat<> WczytajZestawyWydrukow(const QString &sciezka)
{
    const Rezultat<> wczytany = CzytajZapiszZestawy(gReceptaParamZestawy, true, sciezka);
    // The factory set is added even when reading failed, so there is a set to print with; the
    // failure is still returned afterwards for the caller to report.
    if (gReceptaParamZestawy.empty()) {
        ZestawDomyslny(gReceptaParamZestawy, QStringLiteral("Domyślny"), nullptr);
    }
    return wczytany;
}
