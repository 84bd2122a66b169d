/*
 * Backs the dictionary picker: it reads the ICD-9 procedure list from XML, turns pasted clipboard
 * text into entries, filters entries by group and wildcard search, and keeps what the user ticked.
 * Otworz stores the type, the choice mode and the control being filled; Zaladuj resets the title,
 * group, groups and selections, so UstawGrupy has to follow it. PrzelaczWpis or PrzelaczKod tick
 * rows, and Zatwierdz gives a Wybor that TekstDoMemo, TekstDoEdycji and Wstawka turn into the
 * control's text. Loads, saves and deletes go through TDataModuleFak with the current type as the
 * dictionary name.
 */
#include "data/WyborZeSlownika.h"

#include "common/Cp1250.h"
#include "common/OdczytPliku.h"
#include "common/Przytnij.h"
#include "common/ZPowodem.h"
#include "data/CzytanieXml.h"
#include "data/ICD9List.h"
#include "data/PolskieSortowanie.h"
#include "data/KomunikatBazy.h"
#include "data/SL_SlownikList.h"
#include "data/SlownikiWBazie.h"
#include "data/TDataModuleFak.h"

#include <QDir>
#include <QFileInfo>

#include <libxml/tree.h>

#include <algorithm>
#include <optional>

namespace {

// ICD9 and SL_SKIEROWANIE_ICD10 tick codes (StronaKodow); ICD10 ticks names and gets their codes
// joined in Zatwierdz.
const QString kTypICD9 = QStringLiteral("ICD9");
const QString kTypICD10 = QStringLiteral("ICD10");
const QString kTypSkierowanieICD10 = QStringLiteral("SL_SKIEROWANIE_ICD10");

// Polish alphabetical order ignoring case, so that "Ćwiczenia" stands before "Dom", as users read it.
int porownajPoPolsku(const QString &a, const QString &b)
{
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    // A negative result puts a before b; zero counts as equal, which DodajPosortowane uses to drop
    // duplicates.
    return PolskieSortowanie::porownaj(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()));
}

// Upper case character by character, so that lengths never change.
QString wielkieZnaki(const QString &tekst)
{
    QString wynik = tekst;
    for (QChar &znak : wynik) {
        znak = znak.toUpper();
    }
    return wynik;
}

// Whether the nodes from pierwszy on hold an element, a CDATA section or text that is not blank,
// what an entity reference stands for included (a reference node's child is its entity).
bool jestTresc(xmlNodePtr pierwszy)
{
    for (xmlNodePtr dziecko = pierwszy; dziecko; dziecko = dziecko->next) {
        switch (dziecko->type) {
        case XML_ELEMENT_NODE:
        case XML_CDATA_SECTION_NODE:
            return true;
        case XML_TEXT_NODE:
            if (!xmlIsBlankNode(dziecko)) {
                return true;
            }
            break;
        case XML_ENTITY_REF_NODE:
            if (dziecko->children && jestTresc(dziecko->children->children)) {
                return true;
            }
            break;
        default:
            break;
        }
    }
    return false;
}

QString atrybut(xmlNodePtr wezel, const char *nazwa)
{
    // A missing attribute reads as an empty text, so an entry without kod is still added with an
    // empty code.
    return CzytanieXml::Atrybut(wezel, nazwa).value_or(QString());
}

bool maNazwe(xmlNodePtr wezel, const char *nazwa)
{
    return xmlStrcmp(wezel->name, reinterpret_cast<const xmlChar *>(nazwa)) == 0;
}

// A data file read but not taken, with the reason: "Plik <path> nie został wczytany: <reason>".
Rezultat<> nieWczytany(const QString &plik, const QString &powod)
{
    return Rezultat<>::Blad(
        QStringLiteral("Plik %1 nie został wczytany: %2").arg(QDir::toNativeSeparators(plik), powod));
}

// Line ends as the stored entry keeps them: CR LF.
QString zKoncamiCrLf(const QString &tekst)
{
    // The order matters: CR LF pairs become LF first so they are not doubled, then lone CR, then
    // every LF becomes CR LF; "a\rb\r\nc\n" gives "a\r\nb\r\nc\r\n".
    return QString(tekst)
        .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'))
        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

} // namespace

bool WyborZeSlownika::PasujeDoMaski(const QString &tekst, const QString &maska)
{
    // Case-sensitive glob match where ? takes one character and * any run. On a mismatch after a
    // *, that star takes one more character and matching resumes after it; only the latest star is
    // retried. Example "ABC" against "A*C": A matches, the star is noted, B fails against C, the
    // star takes B, then C matches.
    qsizetype t = 0;
    qsizetype m = 0;
    qsizetype gwiazdka = -1;
    qsizetype powrot = 0;
    while (t < tekst.size()) {
        if (m < maska.size() && (maska.at(m) == QLatin1Char('?') || maska.at(m) == tekst.at(t))) {
            ++t;
            ++m;
        } else if (m < maska.size() && maska.at(m) == QLatin1Char('*')) {
            gwiazdka = m++;
            powrot = t;
        } else if (gwiazdka >= 0) {
            m = gwiazdka + 1;
            t = ++powrot;
        } else {
            return false;
        }
    }
    // With the text used up, the mask matches only if what remains of it is stars: "AB" matches
    // "AB*" but not "AB?".
    while (m < maska.size() && maska.at(m) == QLatin1Char('*')) {
        ++m;
    }
    return m == maska.size();
}

bool WyborZeSlownika::PasujeDoSzukania(const QString &nazwa, const QString &szukaj, bool wCalejNazwie)
{
    // Without wCalejNazwie the search is a prefix ("KA*"), with it a substring ("*KA*"); ? and *
    // typed by the user act as wildcards, and upper-casing both sides makes the match
    // case-insensitive.
    const QString maska = (wCalejNazwie ? QStringLiteral("*") : QString()) + szukaj + QStringLiteral("*");
    return PasujeDoMaski(wielkieZnaki(nazwa), wielkieZnaki(maska));
}

Rezultat<> WyborZeSlownika::WczytajICD9(const QString &plik, ICD9List &lista)
{
    // A list already loaded stays as it is, whatever file is named now.
    if (lista.Wczytana()) {
        return {};
    }
    const Rezultat<QByteArray> dane = OdczytPliku::Czytaj(plik, CzytanieXml::MaksRozmiar);
    if (!dane) {
        return Rezultat<>::Blad(dane.blad());
    }
    if (dane->trimmed().isEmpty()) {
        return nieWczytany(plik, QStringLiteral("plik jest pusty."));
    }
    const Rezultat<CzytanieXml::Dokument> dokument = CzytanieXml::Wczytaj(*dane, plik);
    if (!dokument) {
        return Rezultat<>::Blad(dokument.blad());
    }
    // A read that gave no document means the file is not well-formed XML.
    if (!*dokument) {
        return nieWczytany(plik, QStringLiteral("plik jest uszkodzony (to nie jest poprawny dokument XML)."));
    }
    xmlNodePtr korzen = xmlDocGetRootElement(dokument->get());
    if (!korzen || !maNazwe(korzen, "komunikat")) {
        return nieWczytany(plik, QStringLiteral("plik nie jest słownikiem procedur ICD-9."));
    }
    for (xmlNodePtr wezel = korzen->children; wezel; wezel = wezel->next) {
        // Only pozycja_slownika elements with some non-blank content are taken; the code and name
        // come from their kod and nazwa attributes.
        if (wezel->type == XML_ELEMENT_NODE && maNazwe(wezel, "pozycja_slownika") && jestTresc(wezel->children)) {
            lista.DodajPozycjeICD9({atrybut(wezel, "kod"), atrybut(wezel, "nazwa")});
        }
    }
    return {};
}

Rezultat<QString> WyborZeSlownika::WczytajICD9ZDostarczonym(const QString &plikFolderuLekow,
                                                            const QString &folderProgramu, ICD9List &lista)
{
    const QString plik = PlikICD9(plikFolderuLekow, folderProgramu);
    const Rezultat<> wczytano = WczytajICD9(plik, lista);
    if (wczytano) {
        return QString();
    }
    const QString nazwa = QFileInfo(plik).fileName();
    const QString dostarczony = folderProgramu.isEmpty() ? QString() : QDir(folderProgramu).filePath(nazwa);
    // The delivered copy is tried only when the configured file was the one read (PlikICD9 did not
    // already switch), the program folder holds a file of that name and it is a different file;
    // otherwise the first failure comes back.
    if (plik != plikFolderuLekow || dostarczony.isEmpty() || !QFileInfo(dostarczony).isFile()
        || QFileInfo(dostarczony) == QFileInfo(plik)) {
        return Rezultat<QString>::Blad(wczytano.blad());
    }
    // If the delivered copy fails too, the caller still gets the failure of the configured file.
    if (!WczytajICD9(dostarczony, lista)) {
        return Rezultat<QString>::Blad(wczytano.blad());
    }
    // Success through the delivered copy carries the first failure together with a note naming the
    // copy, for the caller to tell; an empty text means the configured file was read.
    return ZPowodem(wczytano.blad(),
                    QStringLiteral("Wczytano słownik ICD-9 dostarczony z programem: ")
                        + QDir::toNativeSeparators(dostarczony));
}

QString WyborZeSlownika::PlikICD9(const QString &plikFolderuLekow, const QString &folderProgramu)
{
    const QString nazwa = QFileInfo(plikFolderuLekow).fileName();
    // The configured path stays when there is nothing to fall back on or the file exists; when the
    // delivered copy is missing too it is still returned, so the failure names the path that was
    // set.
    if (nazwa.isEmpty() || folderProgramu.isEmpty() || QFileInfo::exists(plikFolderuLekow))
        return plikFolderuLekow;
    const QString dostarczony = QDir(folderProgramu).filePath(nazwa);
    return QFileInfo(dostarczony).isFile() ? dostarczony : plikFolderuLekow;
}

QStringList WyborZeSlownika::Linie(const QString &tekst)
{
    if (tekst.isEmpty()) {
        return {};
    }
    QString znormalizowany = tekst;
    znormalizowany.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList linie = znormalizowany.split(QLatin1Char('\n'));
    // A final line break ends the last line rather than opening an empty one: "a\nb\n" gives two
    // lines, "a\n\nb" three with an empty middle one.
    if (znormalizowany.endsWith(QLatin1Char('\n'))) {
        linie.removeLast();
    }
    return linie;
}

QList<WyborZeSlownika::PozycjaImportu> WyborZeSlownika::PozycjeImportu(const QString &schowek, Import wariant,
                                                                       const QString &biezacaGrupa,
                                                                       const SL_SlownikList &slownik)
{
    // Tabs become spaces first, so a code separated from its name by a tab is still found by the
    // space search.
    const QString tekst = QString(schowek).replace(QLatin1Char('\t'), QLatin1Char(' '));
    if (wariant == Import::TekstCalosc) {
        // The whole text becomes one untrimmed entry with CR LF line ends, in the current group.
        return tekst.isEmpty() ? QList<PozycjaImportu>{} : QList<PozycjaImportu>{{zKoncamiCrLf(tekst), biezacaGrupa}};
    }
    const bool kody = wariant == Import::KodyTrzyznakowe || wariant == Import::KodyWszystkie;
    QList<PozycjaImportu> pozycje;
    for (const QString &linia : Linie(tekst)) {
        const QString s = Teksty::Przytnij(linia);
        const qsizetype odstep = s.indexOf(QLatin1Char(' '));
        // The code is whatever precedes the first space; a line without a space has none.
        const QString kod = odstep < 0 ? QString() : Teksty::Przytnij(s.left(odstep));
        // Code variants skip lines without a code, and the three-character variant also skips
        // codes such as "I10.0".
        if ((wariant == Import::KodyTrzyznakowe && kod.size() != 3) || (kody && kod.isEmpty())) {
            continue;
        }
        // The name is the whole trimmed line, code included; replace works on non-overlapping
        // pairs from the left, so four spaces become two.
        const QString nazwa = QString(s).replace(QStringLiteral("  "), QStringLiteral(" "));
        // Only names already in the dictionary are skipped; a line repeated within the pasted text
        // gives two entries.
        if (kody && slownik.Zawiera(nazwa)) {
            continue;
        }
        // With codes the group is the code's first letter ("I10 ..." goes to group "I"), otherwise
        // the current group.
        pozycje.append({nazwa, kody ? kod.left(1) : biezacaGrupa});
    }
    return pozycje;
}

QString WyborZeSlownika::KodyICD10(const QStringList &wpisy)
{
    QStringList kody;
    for (const QString &wpis : wpisy) {
        const qsizetype odstep = wpis.indexOf(QLatin1Char(' '));
        // An entry that starts with a space or holds none gives no code; ["I10 Nadciśnienie", "J06
        // Ostre"] gives "I10, J06".
        if (odstep >= 1) {
            kody.append(wpis.left(odstep).trimmed());
        }
    }
    return kody.join(QStringLiteral(", "));
}

void WyborZeSlownika::Otworz(bool wyborWielokrotny, const QString &typ, const QObject *kontrolka)
{
    m_typ = typ;
    m_wyborWielokrotny = wyborWielokrotny;
    // True whenever the control differs from the one remembered by the previous call.
    m_zmianaKontrolki = kontrolka != m_ostatniaKontrolka.data();
    m_ostatniaKontrolka = const_cast<QObject *>(kontrolka);
}

void WyborZeSlownika::Zaladuj(const QString &tytul, const QString &grupa)
{
    m_biezacaGrupa = grupa;
    m_tytul = tytul;
    m_grupy.clear();
    m_zaznaczone.clear();
    m_zaznaczoneICD.clear();
}

void WyborZeSlownika::UstawGrupy(const SL_SlownikList &slownik)
{
    m_grupy.clear();
    for (int i = 0; i < slownik.Liczba(); ++i) {
        // Each group once, in Polish order: groups differing only in case collapse into the first
        // one met, and entries without a group add the empty group.
        DodajPosortowane(m_grupy, slownik.Pozycja(i).grupa);
    }
}

bool WyborZeSlownika::StronaKodow() const
{
    return m_typ == kTypICD9 || m_typ == kTypSkierowanieICD10;
}

void WyborZeSlownika::PrzelaczWpis(const QString &nazwa)
{
    if (nazwa.isEmpty()) {
        return;
    }
    if (!m_wyborWielokrotny) {
        // Single choice replaces any earlier name; multiple choice toggles, removing a ticked name
        // and appending an unticked one.
        m_zaznaczone = QStringList{nazwa};
    } else if (!m_zaznaczone.removeOne(nazwa)) {
        m_zaznaczone.append(nazwa);
    }
}

void WyborZeSlownika::PrzelaczKod(const QString &klucz)
{
    // Unlike PrzelaczWpis, an empty key is not ignored.
    if (!m_wyborWielokrotny) {
        m_zaznaczoneICD = QStringList{klucz};
    } else if (!m_zaznaczoneICD.removeOne(klucz)) {
        m_zaznaczoneICD.append(klucz);
    }
}

WyborZeSlownika::Wybor WyborZeSlownika::Zatwierdz(const QString &wybranyWpis, const QString &wybranyKod)
{
    if (StronaKodow()) {
        // With nothing ticked, the highlighted row counts as the choice and stays in the selection
        // afterwards.
        if (m_zaznaczoneICD.isEmpty() && !wybranyKod.isEmpty()) {
            m_zaznaczoneICD.append(wybranyKod);
        }
    } else if (m_zaznaczone.isEmpty() && !wybranyWpis.isEmpty()) {
        m_zaznaczone.append(wybranyWpis);
    }
    // Only ICD10 gets the codes of its names; other types get an empty text there.
    const QString kody = m_typ == kTypICD10 ? KodyICD10(m_zaznaczone) : QString();
    return {true, m_typ, m_zaznaczone, m_zaznaczoneICD, kody};
}

void WyborZeSlownika::DodajPosortowane(QStringList &lista, const QString &tekst)
{
    const auto mniejszy = [](const QString &a, const QString &b) { return porownajPoPolsku(a, b) < 0; };
    // lower_bound needs lista already in this order, which holds while every insertion goes
    // through here.
    const auto miejsce = std::lower_bound(lista.begin(), lista.end(), tekst, mniejszy);
    // Equal under the case-insensitive Polish order means already present, so "dom" is not added
    // next to "Dom".
    if (miejsce == lista.end() || porownajPoPolsku(*miejsce, tekst) != 0) {
        lista.insert(miejsce, tekst);
    }
}

Rezultat<> WyborZeSlownika::WczytajSlownik(TDataModuleFak &dm) const
{
    return dm.WczytajSlownik(m_typ);
}

Rezultat<> WyborZeSlownika::ZapiszPozycje(TDataModuleFak &dm, const SL_Item &pozycja) const
{
    // m_idProfilu goes to the data module as the row's owner.
    return dm.ZapiszPozycjeSlownika(pozycja, m_idProfilu);
}

Rezultat<std::optional<WczytanyWiersz<SL_Item>>> WyborZeSlownika::WczytajPozycje(TDataModuleFak &dm, int id)
{
    return SlownikiWBazie::WczytajZeStanem(dm, id);
}

Rezultat<ZmianaWiersza> WyborZeSlownika::ZmienPozycje(TDataModuleFak &dm, SL_Item &pozycja, StanWiersza &wczytany) const
{
    pozycja.typ = m_typ;
    const Rezultat<ZmianaWiersza> zmiana = SlownikiWBazie::ZapiszZmiany(dm, pozycja, wczytany, &wczytany);
    // Only a row that another program changed since it was read needs the reread below; every
    // other outcome and every failure goes back as it is.
    if (!zmiana || *zmiana != ZmianaWiersza::ZmienionaWMiedzyczasie)
        return zmiana;
    const Rezultat<std::optional<WczytanyWiersz<SL_Item>>> teraz = WczytajPozycje(dm, pozycja.id);
    // A failed reread is told as the save not made, with the read's reason under it.
    if (!teraz)
        return Rezultat<ZmianaWiersza>::Blad(KomunikatZPowodem(SlownikiWBazie::NieZapisano(), teraz.blad()));
    if (!teraz->has_value())
        return ZmianaWiersza::UsunietaWMiedzyczasie;
    // The stored row and its state replace the edited ones, so the caller sees the row as it is
    // stored now.
    pozycja = (*teraz)->rekord;
    wczytany = (*teraz)->stan;
    return zmiana;
}

Rezultat<> WyborZeSlownika::UsunPozycje(TDataModuleFak &dm, int id) const
{
    return dm.UsunPozycjeSlownika(id);
}

Rezultat<> WyborZeSlownika::UsunSlownik(TDataModuleFak &dm) const
{
    return dm.UsunSlownik(m_typ);
}

Rezultat<> WyborZeSlownika::ZapiszNowe(TDataModuleFak &dm, const QStringList &nazwy, const QString &grupa) const
{
    // Each name is saved by its own call; the loop stops at the first failure and returns it.
    for (const QString &nazwa : nazwy) {
        SL_Item pozycja;
        pozycja.grupa = grupa;
        pozycja.nazwa = nazwa;
        pozycja.typ = m_typ;
        if (const Rezultat<> zapisano = ZapiszPozycje(dm, pozycja); !zapisano) {
            return zapisano;
        }
    }
    return {};
}

namespace {

const QStringList &domyslneBadaniaLab()
{
    static const QStringList badania = {
        QStringLiteral("Mocz-badanie ogólne"),
        QStringLiteral("OB"),
        QStringLiteral("Morfologia krwi"),
        QStringLiteral("Glukoza"),
        QStringLiteral("APTT, PT"),
        QStringLiteral("Fibrynogen"),
        QStringLiteral("Elektrolity (Na, K)"),
        QStringLiteral("Lipidogram"),
        QStringLiteral("Próby wątrobowe (ALT, AST, ALP, GTP, BIL)"),
        QStringLiteral("Amylaza"),
        QStringLiteral("Mocznik i kreatynina"),
        QStringLiteral("Kwas moczowy"),
        QStringLiteral("Proteinogram"),
        QStringLiteral("Ferrytyna"),
        QStringLiteral("Wapń całkowity, fosfor nieorganiczny"),
        QStringLiteral("Magnez"),
        QStringLiteral("hsCRP"),
        QStringLiteral("TSH"),
        QStringLiteral("HBs przeciwciała (anty-HBs)"),
        QStringLiteral("HCV przeciwciała (anty-HCV)"),
        QStringLiteral("IgE całkowite"),
    };
    return badania;
}

const QStringList &wbudowaneDawkowania()
{
    static const QStringList dawkowania = {
        QStringLiteral("1x1"),
        QStringLiteral("2x1"),
        QStringLiteral("2x2"),
        QStringLiteral("3x1"),
        QStringLiteral("1x1x1"),
        QStringLiteral("1x0x1"),
        QStringLiteral("0x0x1"),
    };
    return dawkowania;
}

} // namespace

Rezultat<QStringList> WyborZeSlownika::TekstyDawkowania(const QString &folderUstawien)
{
    // folderUstawien is joined without a separator, so it has to end with one.
    const QString sciezka = folderUstawien + QStringLiteral("dawkowanie.txt");
    QStringList teksty;
    // A missing file counts as an empty one; a file there that cannot be read is told, so the
    // built-in texts never stand in for the practice's own list unseen.
    if (QFileInfo::exists(sciezka)) {
        const Rezultat<QByteArray> dane = OdczytPliku::Czytaj(sciezka);
        if (!dane) {
            return Rezultat<QStringList>::Blad(dane.blad());
        }
        // Read as Windows-1250; the lines are kept in Polish order, and lines equal ignoring case
        // are kept once.
        for (const QString &linia : Linie(Cp1250::decode(*dane))) {
            DodajPosortowane(teksty, linia);
        }
    }
    // A file without lines gives the built-in texts, sorted the same way.
    if (teksty.isEmpty()) {
        for (const QString &tekst : wbudowaneDawkowania()) {
            DodajPosortowane(teksty, tekst);
        }
    }
    return teksty;
}

Rezultat<std::optional<WyborZeSlownika::DomyslnaZawartosc>>
WyborZeSlownika::Domyslna(const QString &typ, const QString &folderUstawien, QStringList &tekstyDawkowania)
{
    using Wynik = Rezultat<std::optional<DomyslnaZawartosc>>;
    const auto zawartosc = [](const QString &pytanie, const QStringList &teksty) {
        return Wynik(std::optional<DomyslnaZawartosc>(DomyslnaZawartosc{pytanie, teksty}));
    };
    const QString pytanieOTekst = QStringLiteral("Słownik jest pusty. Czy chcesz wczytać domyślny tekst?");
    if (typ == QStringLiteral("LAB_BADANIA")) {
        return zawartosc(
            QStringLiteral("Słownik jest pusty. Czy chcesz wczytać domyślny zestaw badań laboratoryjnych?"),
            domyslneBadaniaLab());
    }
    // Only the dosage types fill tekstyDawkowania; for the others it keeps its value.
    if (typ.startsWith(QStringLiteral("DAWKOWANIE_"))) {
        const Rezultat<QStringList> teksty = TekstyDawkowania(folderUstawien);
        if (!teksty) {
            return Wynik::Blad(teksty.blad());
        }
        tekstyDawkowania = *teksty;
        return zawartosc(
            QStringLiteral("Słownik jest pusty. Czy chcesz wczytać wcześniej utworzone wpisy dla pola [Dawkowanie]?"),
            tekstyDawkowania);
    }
    if (typ == QStringLiteral("ZNZ_ZGODA")) {
        return zawartosc(pytanieOTekst,
                         {QStringLiteral("Wyrażam zgodę na zabieg i oświadczam, że zostałem/am "
                                         "poinformowany/a o technice zabiegu i możliwych powikłaniach.")});
    }
    if (typ == QStringLiteral("ZNZ_OSWIADCZENIE")) {
        return zawartosc(
            pytanieOTekst,
            {QStringLiteral("Niniejszym oświadczam, że zostałem/am poinformowany/a o szczepieniu przeciw "
                            "żółtaczce i nie jestem zaszczepiony/a.\r\nNie wyrażam zgody na szczepienie.")});
    }
    // A type without default content gives no value rather than a failure.
    return std::optional<DomyslnaZawartosc>();
}

int WyborZeSlownika::WierszGrupy(const QString &grupa, int wskazowka) const
{
    // Group i is reported as row i + 1; a named group is matched case-insensitively, and one not
    // in m_grupy gives 0.
    if (!grupa.isEmpty()) {
        for (int i = 0; i < m_grupy.size(); ++i) {
            if (QString::compare(m_grupy.at(i), grupa, Qt::CaseInsensitive) == 0) {
                return i + 1;
            }
        }
        return 0;
    }
    if (wskazowka > 0) {
        // With no group and a positive hint, the row of the empty group; indexOf gives -1 when
        // there is none, so the result is 0.
        return std::max(0, int(m_grupy.indexOf(QString())) + 1);
    }
    return 0;
}

QList<SL_Item> WyborZeSlownika::WpisyGrupy(const SL_SlownikList &slownik, bool wszystkie, const QString &grupa,
                                           const QString &szukaj, bool wCalejNazwie)
{
    QList<SL_Item> wpisy;
    for (int i = 0; i < slownik.Liczba(); ++i) {
        const SL_Item pozycja = slownik.Pozycja(i);
        // Unless wszystkie, only entries of the group, compared case-insensitively, are searched.
        if (!wszystkie && QString::compare(pozycja.grupa, grupa, Qt::CaseInsensitive) != 0) {
            continue;
        }
        if (PasujeDoSzukania(pozycja.nazwa, szukaj, wCalejNazwie)) {
            wpisy.append(pozycja);
        }
    }
    return wpisy;
}

QString WyborZeSlownika::TekstDoMemo(const Wybor &wybor)
{
    // ICD9 puts its codes into the field, every other type its entry names.
    const QStringList &wpisy = wybor.typ == kTypICD9 ? wybor.kody : wybor.wpisy;
    // Every line ends with CR LF, the last one too: ["A", "B"] gives "A\r\nB\r\n".
    return wpisy.isEmpty() ? QString() : wpisy.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

std::optional<QString> WyborZeSlownika::TekstDoEdycji(const Wybor &wybor)
{
    // A referral code field takes only the last code ticked; no value when nothing was chosen.
    if (wybor.typ == kTypSkierowanieICD10) {
        if (wybor.kody.isEmpty()) {
            return std::nullopt;
        }
        return wybor.kody.last();
    }
    if (wybor.wpisy.isEmpty()) {
        return std::nullopt;
    }
    return wybor.wpisy.join(QLatin1Char(' ')).trimmed();
}

WyborZeSlownika::WstawkaMemo WyborZeSlownika::Wstawka(const QString &memo, int kursor, const QString &tekst)
{
    // The inserted text uses LF ends and goes on a line of its own unless the caret is at the very
    // start.
    QString wstawka = QString(tekst).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (kursor > 0) {
        wstawka.prepend(QLatin1Char('\n'));
    }
    const QString caly = memo.left(kursor) + wstawka + memo.mid(kursor);
    const int kursorPo = kursor + int(wstawka.size());

    QStringList zostaja;
    int dlugosc = 0;         // of the kept lines joined so far
    int poczatek = 0;        // of the current line in the text before the deletion
    bool naNastepnej = false; // the caret's line was deleted: it goes to the next line kept
    std::optional<int> nowyKursor;
    // Every blank line of the whole text goes, the memo's own included. poczatek counts positions
    // in the text before the deletion, nowyPoczatek in the kept text; a caret on a dropped line
    // moves to the start of the next kept line, or to the end when none follows.
    for (const QString &linia : caly.split(QLatin1Char('\n'))) {
        const bool zostaje = !linia.trimmed().isEmpty();
        const int nowyPoczatek = zostaja.isEmpty() ? 0 : dlugosc + 1;
        // The caret belongs to the first line whose end it does not pass, so a caret right at a
        // line's end stays on that line.
        const bool zKursorem = !nowyKursor && !naNastepnej && kursorPo <= poczatek + int(linia.size());
        if (zostaje) {
            if (naNastepnej || zKursorem) {
                nowyKursor = nowyPoczatek + (zKursorem ? kursorPo - poczatek : 0);
                naNastepnej = false;
            }
            zostaja << linia;
            dlugosc = nowyPoczatek + int(linia.size());
        } else if (zKursorem) {
            naNastepnej = true;
        }
        poczatek += int(linia.size()) + 1;
    }
    // Example: memo "A\n\nB", caret 1 and text "X" give "A\nX\n\nB" with caret 3; the empty line
    // goes, leaving "A\nX\nB" with the caret still at 3, after the X.
    return {zostaja.join(QLatin1Char('\n')), nowyKursor.value_or(dlugosc)};
}

QString WyborZeSlownika::PomocImportu()
{
    return QStringLiteral(
        "<p>Import pozwala szybko wypełnić słownik tekstem skopiowanym wcześniej do schowka.</p>"
        "<p><b>Słownik ICD-10:</b> każda linia skopiowanego tekstu musi zawierać kod ICD-10 (3 lub 5 znaków) "
        "i nazwę tego kodu, oddzielone spacją, np. <i>I10 Nadciśnienie tętnicze (samoistne)</i>.</p>"
        "<p>Kody ICD-10 można wyszukać np. na stronie "
        "<a href=\"https://icd.who.int/browse10/2019/en\">icd.who.int</a>.</p>"
        "<p><b>Pozostałe słowniki:</b> format tekstu jest dowolny. Można wybrać, czy każda linia ma być "
        "oddzielną pozycją słownika, czy cały tekst ma być jedną pozycją.</p><hr>");
}

WyborZeSlownika::PodpisyKodow WyborZeSlownika::Podpisy() const
{
    const int n = int(m_zaznaczoneICD.size());
    PodpisyKodow p;
    p.wyczysc = QStringLiteral("Wyczyść zaznaczenia (%1)").arg(n);
    p.wybierz = m_wyborWielokrotny ? QStringLiteral("Wybierz (%1)").arg(n) : QStringLiteral("Wybierz");
    // The counts are of ticked codes only; the clear button is shown only in multiple choice with
    // something ticked.
    p.wyczyscWidoczne = m_wyborWielokrotny && n > 0;
    return p;
}
