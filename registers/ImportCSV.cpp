/*
 * Reads a delimited file through PlikCSV, maps each record's columns onto a WierszPacjenta by
 * Mapowanie and Czesci, and either shows each mapped row (preview) or inserts the rows not already
 * stored. The caller sets Plik, Separator, Unikatowosc, Mapowanie and Czesci, the mapping lists
 * being filled from WczytajNaglowek. The import runs in one transaction with a nested Transakcja
 * per row; a read error, an over-long value or a failed begin or commit ends the run through
 * nieZaimportowano. Counts gather in Podsumowanie, and progress text reaches the window through
 * postep, database waits included via CzekanieImportu.
 */
#include "registers/ImportCSV.h"

#include "common/Przytnij.h"
#include "data/KomunikatBazy.h"
#include "data/LiniaCSV.h"
#include "data/PacjenciRejestrWBazie.h"
#include "data/PlikCSV.h"
#include "data/Polaczenie.h"
#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "data/Walidatory.h"
#include "registers/PacjentDodaj.h"

#include <QDate>

#include <array>
#include <optional>

namespace {

// The split list that belongs to a mapped field, or -1.
int czescPola(ImportCSV::Pole p)
{
    // Only first name, surname, postcode and town have a split option; the value returned indexes
    // Czesci.
    switch (p) {
    case ImportCSV::Imie:
        return ImportCSV::CzescImie;
    case ImportCSV::Nazwisko:
        return ImportCSV::CzescNazwisko;
    case ImportCSV::Kod:
        return ImportCSV::CzescKod;
    case ImportCSV::Miejscowosc:
        return ImportCSV::CzescMiejscowosc;
    default:
        return -1;
    }
}

// The patient's member each mapped field goes to, in the order of ImportCSV::Pole.
constexpr std::array<QString WierszPacjenta::*, ImportCSV::LiczbaPol> kPolaWiersza = {
    &WierszPacjenta::imie,
    &WierszPacjenta::nazwisko,
    &WierszPacjenta::pesel,
    &WierszPacjenta::kod,
    &WierszPacjenta::miejscowosc,
    &WierszPacjenta::ulica,
    &WierszPacjenta::numerDomu,
    &WierszPacjenta::mumerMieszkania,
    &WierszPacjenta::telefon,
    &WierszPacjenta::oddzialNFZ,
};

// A run rolled back: nothing of it is in the file, and the summary says so too.
ImportCSV::Wynik nieZaimportowano(const QString &powod, ImportCSV::Podsumowanie &podsumowanie, QString &komunikat)
{
    // wstawione is zeroed because the rollback undoes every insert counted so far; the other
    // counters keep what was counted.
    podsumowanie.wstawione = 0;
    komunikat = powod + QStringLiteral("\n\nNie zaimportowano żadnych danych.");
    return ImportCSV::Wynik::Odrzucony;
}

// Records between two reports of the progress window.
constexpr int kRekordyMiedzyPostepami = 500;
// Lines of short records named in the summary; the rest are only counted.
constexpr int kWymienioneKrotkieWiersze = 20;

// Hands the connection's waits for another program to the progress window while the import runs.
class CzekanieImportu
{
public:
    // Only a non-empty postep installs a waiting callback; the destructor clears it on every
    // return from ImportujDane, so the connection is not left calling into the window afterwards.
    CzekanieImportu(Polaczenie &polaczenie, const std::function<void(const QString &)> &postep)
        : polaczenie_(polaczenie)
    {
        if (postep)
            polaczenie_.ustawPrzyCzekaniu([postep] { postep(ImportCSV::TekstOczekiwania()); });
    }
    ~CzekanieImportu() { polaczenie_.ustawPrzyCzekaniu({}); }
    CzekanieImportu(const CzekanieImportu &) = delete;
    CzekanieImportu &operator=(const CzekanieImportu &) = delete;

private:
    Polaczenie &polaczenie_;
};

QString dataZPesel(const QString &pesel)
{
    QDate data;
    int plec = 0;
    // Gives a birth date only when SprawdzPesel returns 1; otherwise it is empty, and the preview
    // leaves out its line.
    return SprawdzPesel(pesel, data, plec) == 1 ? data.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

} // namespace

const QString &ImportCSV::Pomin()
{
    static const QString tekst = QStringLiteral("* pomiń *");
    return tekst;
}

const QStringList &ImportCSV::OpcjeCzesci()
{
    static const QStringList opcje = {
        QStringLiteral("Całe pole"), QStringLiteral("Przed spacją"), QStringLiteral("Po spacji")};
    return opcje;
}

const QStringList &ImportCSV::OpcjeUnikatowosci()
{
    static const QStringList opcje = {QStringLiteral("PESEL"),
                                      QStringLiteral("PESEL lub Nazwisko, Imię, Miejscowość, Ulica (gdy brak PESEL)")};
    return opcje;
}

ImportCSV::ImportCSV(TDataModuleFak &dm)
    : dm_(dm)
{}

void ImportCSV::Przygotuj()
{
    Plik.clear();
    Mapowanie.fill(0);
}

ImportCSV::Naglowek ImportCSV::WczytajNaglowek(QStringList &pola, QString &komunikat) const
{
    PlikCSV plik;
    // A failed open carries its message; false means the file is not there.
    const Rezultat<bool> otwarty = plik.Otworz(Plik);
    if (!otwarty) {
        komunikat = otwarty.blad();
        return Naglowek::Odrzucony;
    }
    if (!*otwarty)
        return Naglowek::BrakPliku;
    if (plik.Pusty())
        return Naglowek::Pusty;
    const Rezultat<std::optional<QStringList>> naglowek = plik.Nastepny(Separator);
    if (!naglowek) {
        komunikat = naglowek.blad();
        return Naglowek::Odrzucony;
    }
    // A file that gives no first record is refused without a message.
    if (!naglowek->has_value())
        return Naglowek::Odrzucony;
    pola = **naglowek;
    return Naglowek::Wczytany;
}

QString ImportCSV::CzescPola(const QString &wartosc, int opcja)
{
    // Example: "Anna Maria" gives "Anna" with PrzedSpacja and "Maria" with PoSpacji; a value
    // without a space is kept whole whatever the option.
    const qsizetype spacja = wartosc.indexOf(QLatin1Char(' '));
    if (opcja == CalePole || spacja < 0)
        return wartosc;
    if (opcja == PrzedSpacja)
        return Teksty::Przytnij(wartosc.left(spacja));
    // Takes at most 1024 characters after the first space and trims them.
    return Teksty::Przytnij(wartosc.mid(spacja + 1, 1024));
}

QString ImportCSV::pole(const QStringList &rekord, Pole p) const
{
    // Mapowanie holds the selected list item, where 0 is skip, so column k of the record is item k
    // + 1; a mapping past the record's end gives an empty value.
    const int indeks = Mapowanie[p] - 1;
    if (indeks < 0 || indeks >= rekord.size())
        return {};
    // Takes off the apostrophe that EksportCSV puts before formula-like values.
    const QString wartosc = LiniaCSV::ZPolaArkusza(rekord.at(indeks));
    // PESEL is neither trimmed nor split here, so its length checks see the value as the file
    // holds it.
    if (p == Pesel)
        return wartosc;
    const int czesc = czescPola(p);
    const QString przyciete = Teksty::Przytnij(wartosc);
    return czesc < 0 ? przyciete : CzescPola(przyciete, Czesci[czesc]);
}

QString ImportCSV::zaDlugaWartosc(const WierszPacjenta &w, const QStringList &naglowek, int wiersz) const
{
    for (int p = 0; p < LiczbaPol; ++p) {
        const PacjentDodaj::DlugoscPola &pole = PacjentDodaj::Dlugosc(kPolaWiersza[p]);
        // Reads the member through its pointer. The limits come from PacjentDodaj, so the import
        // refuses what the editor could not hold, and a skipped field, being empty, never exceeds
        // them.
        const qsizetype dlugosc = (w.*pole.pole).size();
        if (dlugosc <= pole.najwiecej)
            continue;
        // The mapping value is the column number from 1 that the message shows; the header name
        // sits at kolumna - 1 and is empty when the header is shorter.
        const int kolumna = Mapowanie[p];
        return QStringLiteral("Wiersz %1 pliku, kolumna %2 (%3): wartość ma %4 znaków, a pole [%5] może mieć "
                              "najwyżej %6.")
            .arg(wiersz)
            .arg(kolumna)
            .arg(naglowek.value(kolumna - 1), QString::number(dlugosc), pole.etykieta)
            .arg(pole.najwiecej);
    }
    return QString();
}

WierszPacjenta ImportCSV::PobierzPola(const QStringList &rekord) const
{
    WierszPacjenta w;
    w.imie = pole(rekord, Imie);
    w.nazwisko = pole(rekord, Nazwisko);
    w.pesel = pole(rekord, Pesel);
    w.kod = pole(rekord, Kod);
    w.miejscowosc = pole(rekord, Miejscowosc);
    w.ulica = pole(rekord, Ulica);
    w.numerDomu = pole(rekord, NumerDomu);
    w.mumerMieszkania = pole(rekord, NumerMieszkania);
    w.telefon = pole(rekord, Telefon);
    w.oddzialNFZ = pole(rekord, Oddzial);
    return w;
}

QString ImportCSV::TekstPodgladu(const WierszPacjenta &w)
{
    QString tekst = QStringLiteral("Imię: ") + w.imie + QStringLiteral("\nNazwisko: ") + w.nazwisko
                    + QStringLiteral("\nPESEL: ") + w.pesel;
    if (!w.data_ur.isEmpty())
        tekst += QStringLiteral("\nData urodzenia: ") + w.data_ur;
    tekst += QStringLiteral("\nKod: ") + w.kod + QStringLiteral("\nMiejscowość: ") + w.miejscowosc
             + QStringLiteral("\nUlica: ") + w.ulica + QStringLiteral("\nNumer domu: ") + w.numerDomu
             + QStringLiteral("\nNumer mieszkania: ") + w.mumerMieszkania + QStringLiteral("\nTelefon: ") + w.telefon
             + QStringLiteral("\n\nKliknij OK aby zobaczyć nastęny rekord.");
    return tekst;
}

QString ImportCSV::Podsumowanie::Tekst() const
{
    QString tekst = QStringLiteral("Dane zostały wczytane:\n\nLiczba rekordów: %1\n\nWstawiono: %2\n\n"
                                   "Odrzucono [PESEL już jest w bazie]: %3")
                        .arg(rekordy)
                        .arg(wstawione)
                        .arg(odrzucone);
    if (!krotkieWiersze.isEmpty()) {
        QStringList wiersze;
        // Names at most kWymienioneKrotkieWiersze lines and marks the rest with an ellipsis.
        for (int i = 0; i < krotkieWiersze.size() && i < kWymienioneKrotkieWiersze; ++i)
            wiersze << QString::number(krotkieWiersze.at(i));
        if (krotkieWiersze.size() > kWymienioneKrotkieWiersze)
            wiersze << QStringLiteral("…");
        tekst += QStringLiteral("\n\nOdrzucono [za mało pól w wierszu]: %1 (wiersze: %2)")
                     .arg(krotkieWiersze.size())
                     .arg(wiersze.join(QStringLiteral(", ")));
    }
    if (bledy > 0)
        tekst += QStringLiteral("\n\nNie zapisano (błąd bazy danych): %1").arg(bledy);
    return tekst;
}

QString ImportCSV::TekstPostepu(int rekordy)
{
    return QStringLiteral("Import danych… Wczytano rekordów: %1").arg(rekordy);
}

const QString &ImportCSV::TekstOczekiwania()
{
    static const QString tekst = QStringLiteral("Oczekiwanie na inny program korzystający z bazy danych…");
    return tekst;
}

Rezultat<bool> ImportCSV::istnieje(const WierszPacjenta &w)
{
    // Rule 0, or any row whose PESEL has 11 characters, is looked up by PESEL; otherwise, under
    // rule 1, the row is matched by surname, first name, street and town.
    if (Unikatowosc == 0 || w.pesel.size() == 11)
        return PacjenciRejestrWBazie::PeselZajety(dm_, w.pesel, -1);
    return PacjenciRejestrWBazie::OsobaIstnieje(dm_, w.nazwisko, w.imie, w.ulica, w.miejscowosc);
}

ImportCSV::Wynik ImportCSV::ImportujDane(bool podglad, const std::function<bool(const QString &)> &pokaz,
                                         Podsumowanie &podsumowanie, QString &komunikat,
                                         const std::function<void(const QString &)> &postep)
{
    // Resets the counts so a second run does not add to the first.
    podsumowanie = Podsumowanie();
    if (Plik.isEmpty()) {
        komunikat = QStringLiteral("Wskaż plik z danymi!");
        return Wynik::BrakNazwy;
    }
    PlikCSV plik;
    const Rezultat<bool> otwarty = plik.Otworz(Plik);
    if (!otwarty) {
        komunikat = otwarty.blad();
        return Wynik::Odrzucony;
    }
    if (!*otwarty) {
        komunikat = QStringLiteral("Nie można otworzyć pliku: ") + Plik;
        return Wynik::BrakPliku;
    }

    // One transaction for the run, begun before the first row: without it nothing is written.
    // Each row in a savepoint of its own, so a failed row undoes only itself.
    std::optional<Transakcja> calosc;
    // The preview gets no waiting callback, since it writes nothing.
    const CzekanieImportu czekanie(dm_.ADOBaza, podglad ? std::function<void(const QString &)>() : postep);
    if (!podglad) {
        Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm_.ADOBaza);
        if (!t)
            return nieZaimportowano(KomunikatBleduBazy(t.blad()), podsumowanie, komunikat);
        // calosc lives until ImportujDane returns; only the commit at the end keeps the rows.
        calosc.emplace(std::move(t).wartosc());
    }
    // The first record is the header, never imported; a record must have all its fields.
    Rezultat<std::optional<QStringList>> rekord = plik.Nastepny(Separator);
    // When the first read fails or the file is empty, the header is empty and the loop does not
    // start; a read failure is reported after the loop.
    const QStringList naglowek = rekord && rekord->has_value() ? **rekord : QStringList();
    // Records are measured against the header's width: with a header of 10 fields, a record of 9
    // is refused and its line counted.
    const qsizetype liczbaPolNaglowka = naglowek.size();
    int przeczytane = 0;
    if (postep)
        postep(TekstPostepu(przeczytane));
    // Reads on only while the previous read succeeded. It stops on a read error (rekord false) or
    // at the end of the file (no value), and the check after the loop tells the two apart.
    while (rekord && rekord->has_value() && (rekord = plik.Nastepny(Separator)) && rekord->has_value()) {
        const QStringList &pola = **rekord;
        // przeczytane counts every record read, blank lines too, and the window is told at every
        // 500th.
        if (postep && ++przeczytane % kRekordyMiedzyPostepami == 0)
            postep(TekstPostepu(przeczytane));
        // A blank line splits into one empty field; it is skipped without being counted.
        if (pola.size() == 1 && pola.first().isEmpty())
            continue;
        if (pola.size() < liczbaPolNaglowka) {
            ++podsumowanie.rekordy;
            podsumowanie.krotkieWiersze << plik.NumerWiersza();
            continue;
        }
        WierszPacjenta w = PobierzPola(pola);
        // Under rule 0 a row without an 11-character PESEL is skipped without being counted in
        // rekordy.
        if (w.pesel.size() != 11 && Unikatowosc == 0)
            continue;
        // A value the editor's field cannot hold would be cut by its next save: the file is refused.
        if (const QString zaDluga = zaDlugaWartosc(w, naglowek, plik.NumerWiersza()); !zaDluga.isEmpty()) {
            // The preview stops at the same row with the same message, but it has nothing to roll
            // back.
            if (!podglad)
                return nieZaimportowano(zaDluga, podsumowanie, komunikat);
            komunikat = zaDluga;
            return Wynik::Odrzucony;
        }
        ++podsumowanie.rekordy;
        w.data_ur = dataZPesel(w.pesel);
        if (podglad) {
            if (!pokaz(TekstPodgladu(w)))
                return Wynik::Przerwany;
            continue;
        }
        // Begun inside the open run, so it acts as this row's savepoint.
        Rezultat<Transakcja> wiersz = Transakcja::Rozpocznij(dm_.ADOBaza);
        if (!wiersz) // the run's transaction is gone or a failure of the file ended it: no row stays
            return nieZaimportowano(KomunikatBleduBazy(wiersz.blad()), podsumowanie, komunikat);
        const Rezultat<bool> jest = istnieje(w);
        // A row already stored is not inserted, yet its savepoint is committed and it counts as
        // refused below. A failed lookup, insert or savepoint commit counts as an error, and the
        // run goes on.
        if (!jest || (!*jest && !PacjenciRejestrWBazie::WstawZImportu(dm_, w)) || !wiersz->zatwierdz()) {
            ++podsumowanie.bledy;
            continue;
        }
        if (*jest)
            ++podsumowanie.odrzucone;
        else
            ++podsumowanie.wstawione;
    }
    if (!rekord) {
        // Rolled back with calosc: a file that is not read whole imports nothing.
        if (!podglad)
            return nieZaimportowano(rekord.blad(), podsumowanie, komunikat);
        komunikat = rekord.blad();
        return Wynik::Odrzucony;
    }
    // calosc is empty in the preview, so a preview read to the end returns Zakonczony.
    if (calosc) {
        if (const Rezultat<> zatwierdzono = calosc->zatwierdz(); !zatwierdzono)
            return nieZaimportowano(KomunikatBleduBazy(zatwierdzono.blad()), podsumowanie, komunikat);
    }
    return Wynik::Zakonczony;
}
