/*
 * Holds the fixed data of the referral kinds and the state of one referral edit, with the kind
 * number keying everything. kRodzaje gives the default title and body, the kind list gives panel
 * captions, and StronaWidoczna maps kinds to editor pages. Przygotuj stores the set-up and the
 * store, and RekordDoEdycji builds from them the record the controls load. Zapisz checks a record
 * and hands it to the store; on a plain save it takes back the stored text through Zapisane.
 * UstawPanelRefundacji is a pure function of the refund controls.
 */
#include "edocs/EdytorSkierowania.h"

#include "edocs/ListyKodowSkierowania.h"

#include <array>

namespace {

struct OpisRodzaju {
    int numer;
    const char *tytul;
    const char *tresc;
};

// Default title and body per kind number, searched linearly by ZnajdzRodzaj; kinds absent here get
// empty defaults.
constexpr std::array<OpisRodzaju, 11> kRodzaje = {{
    {10, "Skierowanie do pracowni specjalistycznej", "Proszę o poradę specjalistyczną."},
    {11, "Skierowanie do pracowni specjalistycznej", "Proszę o objęcie opieką specjalistyczną"},
    {20, "Skierowanie do pracowni diagnostycznej lub zabiegowej", "Proszę o wykonanie badania:"},
    {21, "Skierowanie do laboratorium", "Proszę o wykonanie badań"},
    {30, "Skierowanie do szpitala", "Proszę o przyjęcie do szpitala w celu wykonania badania:"},
    {31, "Skierowanie do szpitala", "Proszę o przyjęcie do szpitala"},
    {32,
     "Skierowanie do szpitala psychiatrycznego",
     "Po osobistym zbadaniu za|bez zgody, za|bez zgody przedstawiciela ustawowego kieruję pacjenta do szpitala "
     "psychiatrycznego."},
    {40, "Skierowanie do ośrodka opieki pozaszpitalnej", "Proszę o przyjęcie do ośrodka"},
    {51, "Skierowanie na leczenie uzdrowiskowe", "Proszę o przyjęcie do uzdrowiska"},
    {52, "Skierowanie do zakładu opiekuńczo-leczniczego", "Proszę o przyjęcie do do zakładu opiekuńczo-leczniczego."},
    {53,
     "Skierowanie na objęcie pielęgniarską opieką długoterminową",
     "Stwierdzam, że osoba wyżej wymieniona wymaga pielęgnacji i w chwili obecnej nie wymaga hospitalizacji."},
}};

// Returns a pointer into the static table, valid for the program's life, or null for an unknown
// kind.
const OpisRodzaju *ZnajdzRodzaj(int numer)
{
    for (const OpisRodzaju &r : kRodzaje) {
        if (r.numer == numer)
            return &r;
    }
    return nullptr;
}

} // namespace

const QStringList &EdytorSkierowania::ListaRodzajow()
{
    // Each entry is a two-digit kind, an underscore, then the caption; TytulPanelu relies on this
    // layout.
    static const QStringList lista = {
        QStringLiteral("10_do poradni specjalistycznej na konsultacje"),
        QStringLiteral("11_do poradni specjalistycznej w celu objęcia opieką"),
        QStringLiteral("00_-"),
        QStringLiteral("20_do pracowni diagnostycznej lub zabiegowej"),
        QStringLiteral("00_-"),
        QStringLiteral("21_do laboratorium"),
        QStringLiteral("00_-"),
        QStringLiteral("30_do szpitala w celu wykonania badania"),
        QStringLiteral("31_do szpitala"),
        QStringLiteral("32_do szpitala psychiatrycznego"),
        QStringLiteral("00_-"),
        QStringLiteral("40_do ośrodka/zespołu opieki pozaszpitalnej"),
        QStringLiteral("00_-"),
        QStringLiteral("51_do uzdrowiska (obecnie nie jest obsługiwany przez P1)"),
        QStringLiteral("52_do zakładu opiekuńczego"),
        QStringLiteral("53_na pielęgniarską opiekę długoterminową"),
    };
    return lista;
}

QString EdytorSkierowania::TytulPanelu(int rodzaj)
{
    const QString tytul = QStringLiteral("Skierowanie ");
    // The first two characters are read as the number and the caption starts at index 3. For
    // example, "31_do szpitala" gives "Skierowanie do szpitala"; an unmatched kind falls through
    // to the bare prefix.
    for (const QString &linia : ListaRodzajow()) {
        if (linia.left(2).toInt() == rodzaj)
            return tytul + linia.mid(3);
    }
    return tytul;
}

QString EdytorSkierowania::DomyslnyTytul(int rodzaj)
{
    const OpisRodzaju *r = ZnajdzRodzaj(rodzaj);
    return r ? QString::fromUtf8(r->tytul) : QString();
}

QString EdytorSkierowania::DomyslnaTresc(int rodzaj)
{
    const OpisRodzaju *r = ZnajdzRodzaj(rodzaj);
    return r ? QString::fromUtf8(r->tresc) : QString();
}

bool EdytorSkierowania::StronaWidoczna(Strona strona, int rodzaj)
{
    // Kind-specific pages show only for their kind, current results hide for 32, 52 and 53, and
    // attachments and the executor page always show.
    switch (strona) {
    case StronaBadania:
        return WymaganeBadania(rodzaj);
    case StronaZakladOpiekunczy:
        return rodzaj == 52;
    case StronaSzpitalPsychiatryczny:
        return rodzaj == 32;
    case StronaOpiekaDlugoterminowa:
        return rodzaj == 53;
    case StronaUzdrowisko:
        return rodzaj == 51;
    case StronaCel:
    case StronaBadaniaWykonane:
        return rodzaj == 10 || rodzaj == 11 || rodzaj == 20;
    case StronaAktualneWyniki:
        return rodzaj != 32 && rodzaj != 52 && rodzaj != 53;
    case StronaZalaczniki:
    case StronaRealizator:
    case LiczbaStron:
        return true;
    }
    return true;
}

bool EdytorSkierowania::WymaganeBadania(int rodzaj)
{
    return rodzaj == 20 || rodzaj == 21 || rodzaj == 30;
}

QString EdytorSkierowania::EtykietaRozpoznania1(int rodzaj)
{
    return rodzaj == 32 ? QStringLiteral("Rozpoznanie wstępne") : QStringLiteral("Rozpoznanie główne");
}

QString EdytorSkierowania::DomyslnePsychInfo()
{
    return QStringLiteral("Stwierdzam, że nieprzyjęcie osoby badanej do szpitala psychiatrycznego spowoduje "
                          "pogorszenie stanu zdrowia psychicznego.");
}

const QStringList &EdytorSkierowania::Ubezwlasnowolnienie()
{
    static const QStringList lista = {
        QStringLiteral("Brak danych na temat ubezwłasnowolniona."),
        QStringLiteral("Osoba badania jest ubezwłasnowolniona częściowo."),
        QStringLiteral("Osoba badania jest ubezwłasnowolniona całkowicie."),
        QStringLiteral("Osoba badania nie jest ubezwłasnowolniona częściowo."),
        QStringLiteral("Osoba badania nie jest ubezwłasnowolniona całkowicie."),
    };
    return lista;
}

// Clears the saved flag and replaces any earlier store, so each set-up starts a fresh edit; the
// prepared flag is raised for ZdejmijPrzygotowanie.
void EdytorSkierowania::Przygotuj(int rodzaj, int idRekordu, int idProfilu, const QString &tekstRekordu, bool kopia,
                                  ZapisSkierowania zapis)
{
    m_rodzaj = rodzaj;
    m_idRekordu = idRekordu;
    m_idProfilu = idProfilu;
    m_tekstRekordu = tekstRekordu;
    m_kopia = kopia;
    m_przygotowane = true;
    m_zapisano = false;
    m_zapis.emplace(std::move(zapis));
}

bool EdytorSkierowania::ZdejmijPrzygotowanie()
{
    // Gives true once per set-up, because the first call clears the flag.
    const bool bylo = m_przygotowane;
    m_przygotowane = false;
    return bylo;
}

RekordSkierowania EdytorSkierowania::RekordDoEdycji(const ListyKodowSkierowania &listy) const
{
    // The record is parsed first, so the assignments below override what the text carried.
    RekordSkierowania r = RekordSkierowania::Wczytaj(m_tekstRekordu);
    // Presets apply only to a brand-new referral, meaning id -1 without the copy flag.
    if (m_idRekordu == -1 && !m_kopia) {
        r.rozpoznanie1 = PresetRozpoznanie1;
        r.rozpoznanie2 = PresetRozpoznanie2;
        if (m_rodzaj == 52)
            r.telPacjent = PresetTelefon;
        if (m_rodzaj == 32)
            r.psychInfo = DomyslnePsychInfo();
    }
    // A new referral and a copy (both id -1) take the kind's default title and body, replacing any
    // copied ones.
    if (m_idRekordu == -1) {
        r.tytul = DomyslnyTytul(m_rodzaj);
        r.tresc = DomyslnaTresc(m_rodzaj);
        if (m_rodzaj == 21)
            r.kod = listy.JednostkaPoKodzie(QStringLiteral("7100"));
    }
    return r;
}

std::optional<Rezultat<ZmianaWiersza>> EdytorSkierowania::Zapisz(const RekordSkierowania &rekord,
                                                                 RekordSkierowania::Blad &blad)
{
    // blad is assigned on every call; when it reports an error, nothing reaches the store.
    blad = rekord.Sprawdz(m_rodzaj);
    if (blad.jest())
        return std::nullopt;
    // Refund goes to the store as the text "Tak" or "Nie", and the record is serialised for the
    // current kind.
    const Zapis zapis{
        rekord.tytul, rekord.refundacja ? QStringLiteral("Tak") : QStringLiteral("Nie"), rekord.Zapisz(m_rodzaj)};
    Rezultat<ZmianaWiersza> wynik = m_zapis->Zapisz(zapis);
    // Only a clean save updates the kept text; a changed or deleted row leaves it for the
    // ZapisEdytora questions.
    if (wynik && *wynik == ZmianaWiersza::Zapisana)
        Zapisane();
    return wynik;
}

void EdytorSkierowania::Zapisane()
{
    // The text is read back from the store's Zapisany() rather than taken from the record passed
    // to Zapisz.
    m_tekstRekordu = m_zapis->Zapisany().rekord;
    m_zapisano = true;
}

EdytorSkierowania::PanelRefundacji EdytorSkierowania::UstawPanelRefundacji(bool zaznaczona, bool platnikWidoczny,
                                                                           int platnik, int uprawnienia)
{
    PanelRefundacji p;
    // An unchecked box gives the defaults with only the number cleared: every part hidden and
    // platnik -1.
    if (!zaznaczona) {
        p.wyczyscNumer = true;
        return p;
    }
    p.platnikWidoczny = true;
    // A hidden payer box counts as payer 0.
    p.platnik = platnikWidoczny ? platnik : 0;
    p.uprawnienia = uprawnienia;
    // Worked cases: payer 0 with entitlement 2 shows the entitlements and the number. Payer 1
    // shows the number under the payer box, with no document type. Payer 3 shows the document type
    // and the number.
    p.uprawnieniaWidoczne = p.platnik == 0;
    p.typDokumentuWidoczny = p.platnik > 1;
    p.numerWidoczny = p.platnik > 0 || (p.uprawnieniaWidoczne && p.uprawnienia != 0);
    p.numerPodPlatnikiem = p.platnik == 1;
    return p;
}
