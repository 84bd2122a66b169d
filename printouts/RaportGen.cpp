/*
 * Describes the input form and builds the printout for ten kinds of medical document, numbered 1
 * to 10. PolaRodzaju lists a kind's inputs as PoleRaportu values, and Rozmiesc places them one
 * below the other, advancing the shared PozycjaY and appending each input's dictionary caption and
 * key. For that reason UstawRodzajDokumentu must reset this state before a form is laid out again.
 * Okno sizes the window from the final PozycjaY. Generuj reads the filled values by key through
 * the Pola callback, so the keys in PolaRodzaju, LinieRodzaju and Generuj must match. It then
 * fills the builder in a fixed order: kind-specific fields, header, description lines, closing,
 * preview.
 */
#include "printouts/RaportGen.h"

#include "common/Clock.h"
#include "printouts/TFormCreateWydruk.h"

// This is the size of the dictionary button that Rozmiesc places to the right of every input with
// a dictionary type.
const QSize RaportGen::kPrzycisk(35, 23);

namespace {

using Rodzaj = PoleRaportu::Rodzaj;

constexpr int kReszta = -1; // the width 500 - L

// A dictionary attached to an input: its type key and the caption of its list. A null typ means no
// dictionary, and then pole leaves both PoleRaportu fields empty.
struct Slownik {
    const char *typ = nullptr;
    const char *podpis = nullptr;
};

// An input with its caption above (L = 0) or left in a column of L pixels.
PoleRaportu pole(Rodzaj rodzaj, const char *klucz, const char *podpis, int L, int szerokosc, int wysokosc = 0,
                 Slownik slownik = {})
{
    PoleRaportu p;
    p.rodzaj = rodzaj;
    p.klucz = QLatin1String(klucz);
    // A null caption becomes an empty string. Rozmiesc reads that as "no caption" and reserves no
    // label for it.
    p.podpis = podpis ? QString::fromUtf8(podpis) : QString();
    p.podpisZLewej = L > 0;
    p.kolumna = L;
    // kReszta fills the rest of the row: with L = 200 the input is kSzerokoscPola − 200 wide.
    p.szerokosc = szerokosc == kReszta ? RaportGen::kSzerokoscPola - L : szerokosc;
    p.wysokosc = wysokosc;
    if (slownik.typ) {
        p.typSlownika = QLatin1String(slownik.typ);
        p.podpisSlownika = QString::fromUtf8(slownik.podpis);
    }
    return p;
}

PoleRaportu edycja(const char *klucz, const char *podpis, int L, int szerokosc, Slownik slownik = {})
{
    return pole(Rodzaj::Edycja, klucz, podpis, L, szerokosc, 0, slownik);
}

PoleRaportu memo(const char *klucz, const char *podpis, int L, int szerokosc, int wysokosc, Slownik slownik = {})
{
    return pole(Rodzaj::Memo, klucz, podpis, L, szerokosc, wysokosc, slownik);
}

// A list always takes the rest of the row beside its caption column. pierwsza is stored as
// pierwszaPozycja for the form to use.
PoleRaportu lista(const char *klucz, const char *podpis, int L, const QStringList &pozycje, bool pierwsza)
{
    PoleRaportu p = pole(Rodzaj::Lista, klucz, podpis, L, kReszta);
    p.pozycje = pozycje;
    p.pierwszaPozycja = pierwsza;
    return p;
}

// Date inputs are always 150 px wide and start on the given day.
PoleRaportu data(const char *klucz, const char *podpis, int L, const QDate &dzien)
{
    PoleRaportu p = pole(Rodzaj::Data, klucz, podpis, L, 150);
    p.data = dzien;
    return p;
}

PoleRaportu etykieta(const char *podpis, bool pogrubiona)
{
    // A label has no key and no width of its own. Rozmiesc gives every label the full
    // kSzerokoscPola regardless.
    PoleRaportu p = pole(Rodzaj::Etykieta, "", podpis, 0, 0);
    p.pogrubiona = pogrubiona;
    return p;
}

// This and odstepPo take the input by value and return a changed copy, so they can wrap a call
// inside the stream of inputs.
PoleRaportu bezCelu(PoleRaportu p)
{
    p.bezCelu = true;
    return p;
}

PoleRaportu odstepPo(PoleRaportu p, int piksele)
{
    p.odstepPo = piksele;
    return p;
}

// The ICD-10 dictionary is shared by every diagnosis input, and each one adds its own button and
// its own entry to the dictionary lists.
const Slownik kRozpoznanie{"ICD10", "Rozpoznanie"};

// The title input: an edit with the default title for kinds 1 to 9, a memo for kind 10.
PoleRaportu tytul(int rodzaj, const QString &domyslny)
{
    // Kind 10 has no default title: its title is a multi-line memo with its own dictionary. The
    // other kinds get a one-line edit prefilled with the default, followed by a gap of four
    // kOdstep.
    if (rodzaj == 10)
        return memo("TYT", "Tytuł dokumentu", 0, 500, 60, {"DD_TYTUL", "Tytuł dokumentu"});
    PoleRaportu p = edycja("TYT", "Tytuł dokumentu", 0, 500);
    p.domyslny = domyslny;
    p.odstepPo = 4 * RaportGen::kOdstep;
    return p;
}

QString domyslnyTytul(int rodzaj)
{
    // Kinds 3 and 7 use an upper-case title that differs from the window caption. The others reuse
    // PodpisOkna, for example kind 1 gives "Zaświadczenie lekarskie".
    switch (rodzaj) {
    case 3:
        return QStringLiteral("INFORMACJA DLA LEKARZA KIERUJACEGO/POZ");
    case 7:
        return QStringLiteral("KARTA BADANIA HISTOPATOLOGICZNEGO");
    case 10:
        return QString();
    default:
        return RaportGen::PodpisOkna(rodzaj);
    }
}

LiniaRaportu linia(const QString &podpis, const QString &wartosc, bool pogrubiony, bool ponizej)
{
    return {podpis, wartosc, pogrubiony, ponizej};
}

} // namespace

QString RaportGen::PodpisOkna(int rodzaj)
{
    static const char *const podpisy[] = {"Zaświadczenie lekarskie",
                                          "Karta informacyjna",
                                          "Informacja dla lekarza kierującego/POZ",
                                          "Skierowanie do pracowni diagnostycznej",
                                          "Skierowanie do poradni specjalistycznej",
                                          "Skierowanie do laboratorium",
                                          "Karta badania histopatologicznego",
                                          "Skierowanie do szpitala",
                                          "Zgoda na zabieg",
                                          "Dowolny dokument"};
    // The kind indexes the table from 1: kind 4 gives "Skierowanie do pracowni diagnostycznej".
    // Any kind outside 1 to 10 gives an empty caption.
    return rodzaj >= 1 && rodzaj <= 10 ? QString::fromUtf8(podpisy[rodzaj - 1]) : QString();
}

void RaportGen::UstawRodzajDokumentu(int rodzaj)
{
    // Resets the cursor to y = 25 and the margin to kMargines, and empties the dictionary lists
    // that Rozmiesc appends to. Without this call a second layout would start lower and continue
    // the numbering of the previous form.
    Rodzaj = rodzaj;
    PozycjaY = 25;
    Margines = kMargines;
    PodpisySlownikow.clear();
    KluczeSlownikow.clear();
}

QList<PoleRaportu> RaportGen::PolaRodzaju(int rodzaj) const
{
    // Kinds outside 1 to 10 get no inputs at all, not even a title.
    if (rodzaj < 1 || rodzaj > 10)
        return {};
    // Clock::today() supplies the starting value of every date input. For kind 2 the end of the
    // treatment period starts one day later.
    const QDate dzis = Clock::today();
    QList<PoleRaportu> p{tytul(rodzaj, domyslnyTytul(rodzaj))};
    switch (rodzaj) {
    case 1:
        p << odstepPo(memo("ROZ", "Rozpoznanie", 0, 500, 50, kRozpoznanie), kOdstep)
          << memo("ZL_C", "Cel wydania zaświadczenia", 0, 500, 160, {"ZL_CEL", "Cel wydania zaświadczenia"});
        break;
    case 2:
        // This memo has no caption, so Rozmiesc places it right under the title without a label
        // row.
        p << memo("KI_O", nullptr, 0, 500, 100, {"KI_OGOLNE", "Karta informacyjna"})
          << data("KI_LOD", "Leczony w dniach od:", 200, dzis) << data("KI_LDO", "do:", 200, dzis.addDays(1))
          << bezCelu(edycja("ROZICD10", "Rozpoznanie ICD-10:", 200, kReszta, kRozpoznanie))
          << memo("KI_ROZK", "Rozpoznanie kliniczne:", 200, kReszta, 60, {"ROZ_KLINICZNE", "Rozpoznanie kliniczne"})
          << memo("KI_LECZ", "Leczenie:", 200, kReszta, 60, {"LECZENIE", "Leczenie"})
          << memo("KI_ZL", "Zalecenie lekarskie:", 200, kReszta, 60, {"ZALECENIA", "Zalecenia lekarskie"})
          << edycja("KI_DK", "Data kontroli:", 200, 150, {"DATA_KONTROLI", "Data kontroli"});
        break;
    case 3: {
        // The specialty input is marked hidden and has a button name of its own. Rozmiesc does not
        // read either flag, so their effect lies outside this file.
        PoleRaportu specjalnosc = edycja("LK_SPEC", "Specjalność:", 300, 200, {"SPECJALNOSC", "Specjalności"});
        specjalnosc.ukryte = true;
        specjalnosc.nazwaPrzycisku = QStringLiteral("LK_SPEC_SB");
        // The bold label gets 4 px before and 2 px after on top of the usual spacing.
        PoleRaportu wskazowki = etykieta("Wskazówki dla lekarza kierującego:", true);
        wskazowki.odstepPrzed = 4;
        wskazowki.odstepPo = 2;
        p << bezCelu(edycja("ROZICD10", "Ostateczne rozp. (ICD-10):", 160, kReszta, kRozpoznanie))
          << memo("LK_OPIS",
                  "Opis udzielonego świadczenia:",
                  160,
                  kReszta,
                  60,
                  {"IDLK_OPIS_SW", "Opis udzielonego świadczenia"})
          << lista("LK_WY",
                   "Wytyczne:",
                   160,
                   {QStringLiteral("wymaga dalszego leczenia w poradni specjalistycznej"),
                    QStringLiteral("nie wymaga aktualnie leczenia w poradni specjalistycznej"),
                    QStringLiteral("wydano skierowanie na hospitalizację")},
                   false)
          << specjalnosc << wskazowki
          << memo("LK_ZD",
                  "1) w zakresie diagnostyki:",
                  160,
                  kReszta,
                  60,
                  {"IDLK_ZD", "Wskazówki w zakresie diagnostyki"})
          << memo("LK_FK",
                  "2) w zakresie farmakoterapii:",
                  160,
                  kReszta,
                  60,
                  {"IDLK_FARMAK", "Wskazówki w zakresie farmakoterapii"})
          << memo("LK_IN", "3) inne:", 160, kReszta, 60, {"IDLK_INNE", "Wskazówki w zakresie inne"});
        break;
    }
    case 4:
    case 5: {
        const bool pracownia = rodzaj == 4;
        // Kinds 4 and 5 store the unit's name under the same key PD_ROZK with different captions
        // and dictionaries, and Generuj reads PD_ROZK for both. The second input differs: kind 4
        // uses the edit PD_RB, kind 5 the list PS_PO.
        p << (pracownia
                  ? memo("PD_ROZK", "Nazwa pracowni:", 120, kReszta, 60, {"PD_NAZWA", "Nazwa pracowni diagnostycznej"})
                  : memo("PD_ROZK", "Nazwa poradni:", 120, kReszta, 60, {"PS_NAZWA", "Nazwa poradni"}))
          << (pracownia ? edycja("PD_RB", "Rodzaj badania:", 120, kReszta, {"PD_RODZ_BADANIA", "Rodzaj badania"})
                        : lista("PS_PO",
                                "Prośba o:",
                                120,
                                {QStringLiteral("poradę specjalistyczną"),
                                 QStringLiteral("objęcie leczeniem specjalistycznym")},
                                true))
          << memo("ROZ", "Rozpoznanie: ", 120, kReszta, 60, kRozpoznanie)
          << edycja("ROZICD10", "Kod ICD-10:", 120, kReszta, kRozpoznanie)
          << (pracownia ? memo("PD_CB", "Cel badania (uzasadnienie):", 0, 500, 60, {"CEL_BADANIA", "Cel badania"})
                        : memo("PS_CB", "Cel porady (uzasadnienie):", 0, 500, 60, {"CEL_PORADY", "Cel porady"}))
          << memo(pracownia ? "PD_BW" : "PS_BW",
                  "Badania dotychczas wykonane:",
                  0,
                  500,
                  60,
                  {"BADANIA_WYKONANE", "Badania wykonane"});
        break;
    }
    case 6:
        p << memo("SL_NAZWA", "Nazwa laboratorium:", 160, kReszta, 60, {"NAZWA_LAB", "Nazwa laboratorium"})
          << memo("SL_LISTA", "Lista badań:", 160, kReszta, 260, {"LAB_BADANIA", "Badania laboratoryjne"});
        break;
    case 7: {
        // A negative age from WiekLat leaves the age input empty instead of showing a negative
        // number.
        const int wiek = Pacjent.WiekLat();
        PoleRaportu wiekPole = edycja("KH_WIEK", "Wiek pacjenta:", 160, kReszta);
        wiekPole.domyslny = wiek >= 0 ? QString::number(wiek) : QString();
        PoleRaportu plec = edycja("KH_PLEC", "Płeć:", 160, kReszta);
        plec.domyslny = Pacjent.PlecSlownie();
        // The label with an empty caption still takes a label row in Rozmiesc, so it works as a
        // blank gap between sex and material.
        p << wiekPole << plec << etykieta("", false)
          << edycja("KH_MA", "Materiał (rodzaj):", 160, kReszta, {"HISTOPAT_MATERIAL", "Materiał (rodzaj)"})
          << edycja("KH_POB", "Pobrany przez D-ra:", 160, kReszta, {"HISTOPAT_POBRANY", "Pobrany przez D-ra"})
          << edycja("KH_UTRW", "Utrwalono w:", 160, kReszta, {"HISTOPAT_UTRWALONO", "Utrwalono w"})
          << memo("KH_DANE",
                  "Dane kliniczne, początek, umiejscowienie, rozpoznanie, dzień cyklu miesiączkowego:",
                  0,
                  500,
                  120,
                  {"HISTOPAT_DANE_KLINICZNE", "Dane kliniczne"})
          << memo("KH_UWAGI", "Uwagi:", 0, 500, 60, {"HISTOPAT_UWAGI", "Badanie histopatologiczne"});
        break;
    }
    case 8:
        p << lista("SS_GDZIE",
                   "Skierowanie do:",
                   120,
                   {QStringLiteral("szpitala"), QStringLiteral("szpitala klinicznego"), QStringLiteral("instytutu")},
                   true)
          << memo("SS_NAZWA", "Nazwa jednostki:", 120, kReszta, 60, {"SSZPITAL_NAZWA", "Nazwy jednostek"})
          << memo("SS_ADRES", "Adres:", 120, kReszta, 60, {"SSZPITAL_ADRES", "Adresy jednostek"})
          << edycja("SS_NO", "Nazwa oddziału:", 120, kReszta, {"SSZPITAL_NAZWA_ODDZIALU", "Nazwy oddziałów"})
          << memo("ROZ", "Rozpoznanie: ", 120, kReszta, 100, kRozpoznanie)
          << edycja("ROZICD10", "Kod ICD-10:", 120, kReszta, kRozpoznanie)
          << edycja("SS_TP", "Termin przyjęcia:", 120, 150);
        break;
    case 9:
        p << odstepPo(memo("ROZ", "Rozpoznanie", 130, kReszta, 50, kRozpoznanie), kOdstep)
          << memo("ZNZ_ZGODA", "Zgoda na zabieg", 130, kReszta, 120, {"ZNZ_ZGODA", "Zgoda na zabieg"})
          << memo("ZNZ_OSWIADCZENIE", "Oświadczenie", 130, kReszta, 120, {"ZNZ_OSWIADCZENIE", "Oświadczenie"})
          << data("ZNZ_DATA", "Data zabiegu:", 130, dzis);
        break;
    case 10:
        p << memo("DD_TRESC", "Treść dokumentu", 0, 500, 250, {"DD_TRESC", "Treść dokumentu"});
        break;
    }
    return p;
}

// Lays out one input at the running PozycjaY and advances it past the input. The caller must lay
// out the inputs in list order, since each position depends on all inputs before it.
RaportGen::Miejsce RaportGen::Rozmiesc(const PoleRaportu &pole, const Wysokosci &w, int *numer)
{
    Miejsce m;
    PozycjaY += pole.odstepPrzed;
    const int x0 = Margines;
    const int L = pole.podpisZLewej ? pole.kolumna : 0;
    const bool podpis = !pole.podpis.isEmpty();
    switch (pole.rodzaj) {
    case Rodzaj::Edycja:
    case Rodzaj::Lista: {
        const int wysokosc = pole.rodzaj == Rodzaj::Edycja ? w.edycja : w.lista;
        m.pole = QRect(x0 + L, PozycjaY, pole.szerokosc, wysokosc);
        if (podpis && pole.podpisZLewej) {
            // The caption column is centred on the field's height: a 21 px field with a 13 px
            // caption starts it 4 px lower. It is 4 px narrower than the column, which leaves a
            // gap before the field.
            m.etykieta = QRect(x0, PozycjaY + (wysokosc - w.etykieta) / 2, L - 4, w.etykieta);
            m.etykietaZPrawej = true;
        } else if (podpis) {
            // A caption above an edit or list is drawn into the space above PozycjaY and does not
            // push the field down.
            m.etykieta = QRect(x0, PozycjaY - w.etykieta - 2, pole.szerokosc, w.etykieta);
        }
        const bool nad = podpis && !pole.podpisZLewej && pole.rodzaj == Rodzaj::Edycja;
        // Only an edit with its caption above adds one more caption height below itself. This
        // leaves room for the caption that the next input may draw above its own top.
        PozycjaY = m.pole.top() + wysokosc + (nad ? w.etykieta : 0) + Odstep;
        break;
    }
    case Rodzaj::Memo:
    case Rodzaj::Data: {
        const int wysokosc = pole.rodzaj == Rodzaj::Memo ? pole.wysokosc : w.data;
        if (podpis) {
            // A memo or date caption above the field takes its own row, and the field moves down
            // by the caption height plus Odstep. A caption on the left stays level with the
            // field's top.
            m.etykieta = QRect(x0, PozycjaY, pole.podpisZLewej ? L - 4 : pole.szerokosc, w.etykieta);
            m.etykietaZPrawej = pole.podpisZLewej;
            if (!pole.podpisZLewej)
                PozycjaY += w.etykieta + Odstep;
        }
        m.pole = QRect(x0 + L, PozycjaY, pole.szerokosc, wysokosc);
        // For a date with a left caption that is taller than w.ph, the caption moves down by half
        // the difference.
        if (pole.rodzaj == Rodzaj::Data && podpis && pole.podpisZLewej && wysokosc > w.ph)
            m.etykieta.translate(0, (wysokosc - w.ph) / 2);
        PozycjaY += wysokosc + Odstep;
        break;
    }
    case Rodzaj::Etykieta:
        m.etykieta = QRect(x0, PozycjaY, kSzerokoscPola, w.etykieta);
        PozycjaY += w.etykieta + Odstep;
        break;
    }
    PozycjaY += pole.odstepPo;
    if (!pole.typSlownika.isEmpty()) {
        // The button starts 5 px past the field's right edge (right() + 1 is the first pixel
        // beyond it) and 2 px above its top.
        m.przycisk = QRect(QPoint(m.pole.right() + 1 + 5, m.pole.top() - 2), kPrzycisk);
        PodpisySlownikow << pole.podpisSlownika;
        KluczeSlownikow << pole.typSlownika;
        // numer receives the 1-based position of this dictionary in KluczeSlownikow: the third
        // dictionary input of a form gets 3. Inputs without a dictionary leave *numer untouched.
        if (numer)
            *numer = int(KluczeSlownikow.size());
    }
    return m;
}

// Builds the description lines of a kind as caption, value, bold flag and a flag for the value
// placed below the caption. Values come through t by the keys that PolaRodzaju gave the inputs.
// Any other kind gets no lines.
QList<LiniaRaportu> RaportGen::LinieRodzaju(int rodzaj, const Pola &t)
{
    const QString bialy = QStringLiteral(" ");
    const QString pusty = QStringLiteral("  ");
    switch (rodzaj) {
    case 1:
        return {linia(QStringLiteral("Rozpoznanie: "), t(QStringLiteral("ROZ")), true, false),
                linia(QStringLiteral("Cel wydania zaświadczenia: "), t(QStringLiteral("ZL_C")), true, false)};
    case 2:
        return {linia(QString(), t(QStringLiteral("KI_O")), false, true),
                linia(QStringLiteral("Leczony w dniach: "),
                      QStringLiteral("od ") + t(QStringLiteral("KI_LOD")) + QStringLiteral(" do ")
                          + t(QStringLiteral("KI_LDO")),
                      true,
                      false),
                linia(QStringLiteral("Rozpoznanie ICD-10: "), t(QStringLiteral("ROZICD10")), true, false),
                linia(QStringLiteral("Rozpoznanie kliniczne: "), t(QStringLiteral("KI_ROZK")), true, false),
                linia(QStringLiteral("Leczenie: "), t(QStringLiteral("KI_LECZ")), true, false),
                linia(QStringLiteral("Zalecenie lekarskie: "), t(QStringLiteral("KI_ZL")), true, false),
                linia(QStringLiteral("Data kontroli: "), t(QStringLiteral("KI_DK")), true, false)};
    case 3: {
        const QString specjalnosc = t(QStringLiteral("LK_SPEC"));
        // A blank specialty adds nothing, so the line shows only the chosen guideline. Otherwise,
        // for example, "wymaga dalszego leczenia w poradni specjalistycznej - <specialty>".
        const QString czescSpecjalnosci =
            specjalnosc.trimmed().isEmpty() ? QString() : QStringLiteral(" - ") + specjalnosc;
        return {
            linia(QStringLiteral("Ostateczne rozpoznanie (wg ICD-10): "), t(QStringLiteral("ROZICD10")), true, false),
            linia(pusty, QString(), true, false),
            linia(QStringLiteral("Opis udzielonego świadczenia (obejmuje wykonane badania):"),
                  t(QStringLiteral("LK_OPIS")),
                  true,
                  true),
            linia(pusty, QString(), true, false),
            linia(QStringLiteral("Wytyczne dotyczące dalszego postępowania medycznego:"), QString(), true, false),
            // The specialty joins the caption: as a value it would lose its leading blank.
            linia(t(QStringLiteral("LK_WY")) + czescSpecjalnosci, QString(), false, false),
            linia(pusty, QString(), true, false),
            linia(QStringLiteral("Wskazówki dla lekarza kierującego:"), QString(), true, false),
            linia(QStringLiteral("1. w zakresie diagnostyki:"), t(QStringLiteral("LK_ZD")), false, true),
            linia(QStringLiteral("2. w zakresie farmakoterapii:"), t(QStringLiteral("LK_FK")), false, true),
            linia(QStringLiteral("3. inne:"), t(QStringLiteral("LK_IN")), false, true)};
    }
    case 4:
    case 5: {
        // The prefix selects the kind's own keys: kind 4 reads PD_CB and PD_BW, kind 5 reads PS_CB
        // and PS_BW.
        const QString p = rodzaj == 4 ? QStringLiteral("PD_") : QStringLiteral("PS_");
        return {linia(QStringLiteral("Rozpoznanie: "), t(QStringLiteral("ROZ")), true, false),
                linia(QStringLiteral("Kod ICD-10: "), t(QStringLiteral("ROZICD10")), true, false),
                linia(rodzaj == 4 ? QStringLiteral("Cel badania (uzasadnienie): ")
                                  : QStringLiteral("Cel porady (uzasadnienie): "),
                      t(p + QStringLiteral("CB")),
                      true,
                      false),
                linia(QStringLiteral("Badania dotychczas wykonane: "), t(p + QStringLiteral("BW")), true, false)};
    }
    case 6:
        // The list of tests is followed by two lines whose caption and value are each a single
        // blank.
        return {linia(QStringLiteral("Lista badań: "), t(QStringLiteral("SL_LISTA")), true, true),
                linia(bialy, bialy, false, false),
                linia(bialy, bialy, false, false)};
    case 7:
        return {linia(QStringLiteral("Dane kliniczne, początek, umiejscowienie, rozpoznanie, dzień cyklu "
                                     "miesiączkowego: "),
                      t(QStringLiteral("KH_DANE")),
                      true,
                      true),
                linia(QStringLiteral("Uwagi: "), t(QStringLiteral("KH_UWAGI")), true, true),
                linia(bialy, bialy, false, false),
                linia(bialy, bialy, false, false)};
    case 8:
        // The chosen destination joins the caption: "Do szpitala klinicznego " followed by the
        // unit's name.
        return {linia(QStringLiteral("Do ") + t(QStringLiteral("SS_GDZIE")) + bialy,
                      t(QStringLiteral("SS_NAZWA")),
                      false,
                      false),
                linia(QStringLiteral("w "), t(QStringLiteral("SS_ADRES")), false, false),
                linia(QStringLiteral("Oddział: "), t(QStringLiteral("SS_NO")), false, false),
                linia(QStringLiteral("Rozpoznanie:  "), t(QStringLiteral("ROZ")), false, false),
                linia(QStringLiteral("Kod ICD-10:  "), t(QStringLiteral("ROZICD10")), false, false),
                linia(QStringLiteral("Termin uzgodnionego przybycia:  "), t(QStringLiteral("SS_TP")), false, false)};
    case 9:
        return {linia(QStringLiteral("Rozpoznanie: "), t(QStringLiteral("ROZ")), true, false),
                linia(QStringLiteral("Zgoda na zabieg: "), t(QStringLiteral("ZNZ_ZGODA")), true, false),
                linia(QStringLiteral("Oświadczenie: "), t(QStringLiteral("ZNZ_OSWIADCZENIE")), true, false),
                linia(QStringLiteral("Data: "), t(QStringLiteral("ZNZ_DATA")), true, false)};
    case 10:
        return {linia(QString(), t(QStringLiteral("DD_TRESC")), true, true)};
    default:
        return {};
    }
}

QRect RaportGen::Okno(const QRect &okno, int wysokoscPanelu, const QRect &obszar) const
{
    // The height is the laid-out content plus four panel heights, capped at the available area.
    // For example, PozycjaY 600 with a 40 px panel gives 760, and in a 700 px area it is cut to
    // 700 and placed at the area's top. Horizontal position and width are kept.
    const int wysokosc = qMin(PozycjaY + 4 * wysokoscPanelu, obszar.height());
    return {okno.x(), obszar.top() + (obszar.height() - wysokosc) / 2, okno.width(), wysokosc};
}

QString RaportGen::PodpisKonca(int rodzaj)
{
    // Kinds 3, 6, 7 and 9 have their own signature caption. Every other value, including kinds
    // outside 1 to 10, gets the physician's one.
    switch (rodzaj) {
    case 3:
        return QStringLiteral("podpis i pieczątka wykonującego świadczenie");
    case 6:
        return QStringLiteral("czytelny podpis i pieczątka lekarza kierującego");
    case 7:
        return QStringLiteral("pieczątka i podpis lekarza");
    case 9:
        return QStringLiteral("czytelny podpis pacjenta/pacjentki");
    default:
        return QStringLiteral("czytelny podpis i pieczątka lekarza");
    }
}

void RaportGen::Generuj(TFormCreateWydruk &b, const Pola &t) const
{
    const QString tytulDokumentu = t(QStringLiteral("TYT"));
    // This reads the member Rodzaj set by UstawRodzajDokumentu, not a parameter. The title is read
    // for every kind, and kinds 4 and 5 both take the recipient from PD_ROZK.
    if (Rodzaj == 4 || Rodzaj == 5) {
        b.NazwaOdbiorcy = t(QStringLiteral("PD_ROZK"));
        b.Zlecenie = t(Rodzaj == 4 ? QStringLiteral("PD_RB") : QStringLiteral("PS_PO"));
    } else if (Rodzaj == 6) {
        b.NazwaOdbiorcy = t(QStringLiteral("SL_NAZWA"));
        // For kind 6 the order text is cleared, so no order text is left over in the builder from
        // an earlier document. For other kinds outside 4 and 5 the builder's fields are left as
        // they were.
        b.Zlecenie.clear();
    } else if (Rodzaj == 7) {
        b.Material = t(QStringLiteral("KH_MA"));
        b.PobranyPrzez = t(QStringLiteral("KH_POB"));
        b.UtrwalonoW = t(QStringLiteral("KH_UTRW"));
        b.WiekTekst = t(QStringLiteral("KH_WIEK"));
        b.PlecTekst = t(QStringLiteral("KH_PLEC"));
    }
    // The builder receives the parts in order: header, the kind's description lines, the closing
    // with its signature caption, and the preview last.
    b.UtworzNaglowekDokumentu(tytulDokumentu, Rodzaj, Profil, Pacjent);
    for (const LiniaRaportu &l : LinieRodzaju(Rodzaj, t))
        b.DodajLinieOpisu(l.podpis, l.wartosc, l.pogrubiony, l.ponizej);
    b.DodajZakonczenie(Rodzaj, PodpisKonca(Rodzaj));
    b.PodgladWydruku();
}
