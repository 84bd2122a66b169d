/*
 * Edits the prescription layout sets held in gReceptaParamZestawy in place. The set choice names
 * the current set, and Button1Click fills the grid model and the set-level controls from it. Edits
 * from the grid, the controls and the menu write straight back into that set and raise Zmieniono.
 * Each change restarts a single-shot timer; when it fires, a sample prescription for the current
 * set and sample kind is drawn full size at four pixels per millimetre, saved to a file, and drawn
 * again into the preview box's picture. Prompts go through PytaniaEdytora, and every menu action
 * returns without change while none is set.
 */
#include "printouts/ReceptyEdytor.h"

#include "common/Clock.h"
#include "data/ZestawDomyslny.h"
#include "printouts/DrukRecepty.h"
#include "printouts/LiczbyEdytora.h"
#include "printouts/PlikPodgladu.h"
#include "printouts/RysowanieElementow.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// The one set that PopupMenu1Popup, Zmienazw1Click and Usu1Click keep from being renamed or
// deleted, and the name WczytajListeZestawow falls back to when the requested one is not in the
// list.
const QString kDomyslny = QStringLiteral("Domyślny");

// Sample data for the "Rp" preview; PrzykladowaRecepta appends four copies of it to fill several
// medicine slots.
_LekInfo LekRp()
{
    _LekInfo lek;
    lek.nazwa = QStringLiteral("Augmentin");
    lek.Dawakowanie = QStringLiteral("1x1x2");
    lek.Postac = QStringLiteral("tabl. powl.");
    lek.Dawka = QStringLiteral("625 mg");
    lek.Ilosc = QStringLiteral("2");
    lek.JednostkaMiary = QStringLiteral("OP");
    lek.IloscWOpakowaniu = QStringLiteral("14 szt.");
    lek.odplatnosc = QStringLiteral("30%");
    return lek;
}

// Sample for the "Rpw" preview: psychotrop is set and the total amount and single and daily doses
// are filled, so the fields that only such a medicine prints show up.
_LekInfo LekRpw()
{
    _LekInfo lek;
    lek.nazwa = QStringLiteral("OxyContin");
    lek.Dawakowanie = QStringLiteral("1 tab. co 12 godz.");
    lek.Postac = QStringLiteral("tabletki");
    lek.Dawka = QStringLiteral("5mg");
    lek.Ilosc = QStringLiteral("1");
    lek.JednostkaMiary = QStringLiteral("op");
    lek.IloscWOpakowaniu = QStringLiteral("60");
    lek.odplatnosc = QStringLiteral("30%");
    lek.psychotrop = true;
    lek.calkowitaIloscSubstT = QStringLiteral("trzysta miligramów");
    lek.DawkaJednorazowa = QStringLiteral("8 mg");
    lek.DawkaDobowa = QStringLiteral("10 mg");
    return lek;
}

// Sample for the "Receptura" preview: a compounded item whose text has several lines joined with
// CR LF, including an empty one, so the preview shows wrapped multi-line content.
_LekInfo LekReceptura()
{
    _LekInfo lek;
    lek.receptura = true;
    lek.odplatnosc = QStringLiteral("30%");
    lek.trescRecptury =
        QStringList{QStringLiteral("Pasta Siliconi 15% PR"),
                    QString(),
                    QStringLiteral("Siloli (350F) 1000F  15,0"),
                    QStringLiteral("Acidi borici 2,0"),
                    QStringLiteral("Zinci oxydati 22,0"),
                    QStringLiteral("Paraffini liquidi ad 100,0"),
                    QStringLiteral("M.f. pastae"),
                    QStringLiteral("Uwaga! Sporządzać jałowo 160oC/60 min. (Ac. boricum 70oC/120 min.)")}
            .join(QStringLiteral("\r\n"));
    return lek;
}

} // namespace

const QString ReceptyEdytor::kPustaNazwa = QStringLiteral("Nazwa nie może być pusta!");

ReceptyEdytor::ReceptyEdytor(const Konfiguracja &ustawienia, QObject *parent)
    : QObject(parent)
    , m_ustawienia(ustawienia)
{
    Timer1.setSingleShot(true);
    Timer1.setInterval(300);
    connect(&Timer1, &QTimer::timeout, this, &ReceptyEdytor::Timer1Timer);
    // A grid edit that finishes is read back at once; a number that fails to convert reaches the
    // window as Blad rather than being dropped.
    connect(&model, &ModelZestawuEdytora::EdycjaZakonczona, this, [this](int wiersz) {
        const QString blad = KoniecEdycji(wiersz);
        if (!blad.isEmpty())
            emit Blad(blad);
    });
}

// The order is an interface: Kontrolki turns DataFormat into an index here and LCGruboscChange
// turns the index back, so reordering changes which format a stored index means.
const QStringList &ReceptyEdytor::FormatyDaty()
{
    static const QStringList formaty{QStringLiteral("dd.mm.rrrr"),
                                     QStringLiteral("dd-mm-rrrr"),
                                     QStringLiteral("rrrr.mm.dd"),
                                     QStringLiteral("rrrr-mm-dd"),
                                     QStringLiteral("dd X rrrr"),
                                     QStringLiteral("dd.X.rrrr")};
    return formaty;
}

// The texts PrzykladowaRecepta compares against; any other text is treated as "Rp".
const QStringList &ReceptyEdytor::Probki()
{
    static const QStringList probki{QStringLiteral("Rp"), QStringLiteral("Rpw"), QStringLiteral("Receptura")};
    return probki;
}

// --- the set choice and the grid

void ReceptyEdytor::WczytajListeZestawow(const QString &nazwa)
{
    // Set before the list is rebuilt so that Button1Click stays a no-op until FormActivate or
    // PoZmianieListy clears it.
    NowaLista = true;
    nazwy.clear();
    for (const _ReceptaParamSet &z : gReceptaParamZestawy)
        nazwy.append(z.Name);
    // stable_sort keeps names equal ignoring case in their list order, so the exact-match lookup
    // below still tells them apart.
    std::stable_sort(nazwy.begin(), nazwy.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    // The exact name first, so that a new set differing from another in case only is chosen.
    const auto znajdz = [this](const QString &n) {
        const int dokladnie = static_cast<int>(nazwy.indexOf(n));
        if (dokladnie >= 0)
            return dokladnie;
        for (int i = 0; i < nazwy.size(); ++i) {
            if (QString::compare(nazwy[i], n, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    };
    // Example: with sets "abc" and "ABC", asking for "ABC" finds it exactly rather than "abc"; a
    // name not in the list falls back to the default set, and if that is missing too the index is
    // -1 and wybrana becomes empty.
    int i = znajdz(nazwa);
    if (i < 0)
        i = znajdz(kDomyslny);
    wybrana = i >= 0 ? nazwy[i] : QString();
    emit ListaZestawow(nazwy, i);
}

_ReceptaParamSet *ReceptyEdytor::BiezacyZestaw()
{
    return ZnajdzZestaw(gReceptaParamZestawy, wybrana);
}

void ReceptyEdytor::FormActivate()
{
    // Only the first activation after a list reload fills the grid; later activations keep what is
    // being edited.
    if (!NowaLista)
        return;
    NowaLista = false;
    Button1Click();
}

void ReceptyEdytor::AdvComboBoxZestawyChange(const QString &nazwa)
{
    wybrana = nazwa;
    Button1Click();
    ZaplanujPodglad();
}

void ReceptyEdytor::AdvComboBoxReceptyChange(const QString &nowaProbka)
{
    probka = nowaProbka;
    ZaplanujPodglad();
}

void ReceptyEdytor::Button1Click()
{
    // While a reload is pending the set may not match the grid yet, so nothing is filled.
    if (NowaLista)
        return;
    const _ReceptaParamSet *zestaw = BiezacyZestaw();
    // While Wypelnianie is true any LCGruboscChange arriving during the fill returns at once, so
    // the values being pushed into the controls are not read back into the set as edits.
    Wypelnianie = true;
    model.Wypelnij(zestaw);
    emit UstawKontrolki(Kontrolki());
    Wypelnianie = false;
}

KontrolkiZestawu ReceptyEdytor::Kontrolki()
{
    KontrolkiZestawu k;
    const _ReceptaParamSet *z = BiezacyZestaw();
    if (!z)
        return k;
    k.lcKolor = KolorGdiPlus(z->CiagaKolor);
    k.lpKolor = KolorGdiPlus(z->PrzerywanaKolor);
    // Index 2 is the fallback when DataFormat matches no entry; the match ignores case.
    k.formatDaty = 2;
    for (int i = 0; i < FormatyDaty().size(); ++i) {
        if (QString::compare(FormatyDaty()[i], z->DataFormat, Qt::CaseInsensitive) == 0) {
            k.formatDaty = i;
            break;
        }
    }
    k.lpNierysuj = z->PrzerywanaUkryj;
    k.lcGrubosc = LiczbaWyswietlana(z->CiagaPrzerywana);
    k.lpGrubosc = LiczbaWyswietlana(z->PrzerywanaGrubosc);
    k.lpSpace = LiczbaWyswietlana(z->PrzerywanaSpace);
    return k;
}

// --- editing

QString ReceptyEdytor::KoniecEdycji(int wiersz)
{
    using M = ModelZestawuEdytora;
    // Rows that are not items are ignored; the set is found by the row's own set name.
    if (!model.CzyPozycja(wiersz))
        return QString();
    _ReceptaParamSet *zestaw = ZnajdzZestaw(gReceptaParamZestawy, model.NazwaZestawu(wiersz));
    if (!zestaw)
        return QString();
    _ReceptaParamItem &item = (*zestaw)[model.Pozycja(wiersz)];
    // Fields are stored one by one, so a failing number leaves the earlier ones stored.
    const auto liczba = [&](int kolumna, double &pole) {
        const QString tekst = model.Tekst(wiersz, kolumna);
        return CzytajLiczbe(tekst, pole) ? QString() : BladLiczby(tekst);
    };
    // Set before any conversion, so a row that fails part way still counts as changed for the
    // fields already stored.
    Zmieniono = true;
    // Barcode items have no font: their font, size and style cells are not read.
    if (!item.BarCode) {
        item.FontName = model.Tekst(wiersz, M::KolCzcionka);
        if (QString blad = liczba(M::KolRozmiar, item.FontSize); !blad.isEmpty())
            return blad;
        item.Bold = model.Tekst(wiersz, M::KolBold) == QLatin1String("T");
        item.Italic = model.Tekst(wiersz, M::KolItalic) == QLatin1String("T");
    }
    item.FontColor = KolorZapisany(model.Kolor(wiersz));
    const QString wyr = model.Tekst(wiersz, M::KolWyr);
    // "S" gives 1 and "P" gives 2, which RysujElementZestawu draws centred and right-aligned;
    // anything else is 0, left-aligned.
    item.Align = wyr == QLatin1String("S") ? 1 : wyr == QLatin1String("P") ? 2 : 0;
    if (QString blad = liczba(M::KolX, item.MarginX); !blad.isEmpty())
        return blad;
    if (QString blad = liczba(M::KolY, item.MarginY); !blad.isEmpty())
        return blad;
    // Height is read only for barcodes; text items always get 0.
    if (item.BarCode) {
        if (QString blad = liczba(M::KolH, item.Height); !blad.isEmpty())
            return blad;
    } else {
        item.Height = 0;
    }
    ZaplanujPodglad();
    return QString();
}

void ReceptyEdytor::KolorPozycji(int wiersz, const QColor &kolor)
{
    if (!model.CzyPozycja(wiersz))
        return;
    _ReceptaParamSet *zestaw = ZnajdzZestaw(gReceptaParamZestawy, model.NazwaZestawu(wiersz));
    if (!zestaw)
        return;
    // The grid and the item change together, so the next KoniecEdycji on this row stores the same
    // colour again.
    model.UstawKolor(wiersz, kolor);
    (*zestaw)[model.Pozycja(wiersz)].FontColor = KolorZapisany(kolor);
    Zmieniono = true;
    ZaplanujPodglad();
}

void ReceptyEdytor::LCKolorClick(const QColor &lcKolor, const QColor &lpKolor)
{
    _ReceptaParamSet *z = BiezacyZestaw();
    if (!z)
        return;
    z->CiagaKolor = KolorZapisany(lcKolor);
    z->PrzerywanaKolor = KolorZapisany(lpKolor);
    Zmieniono = true;
    ZaplanujPodglad();
}

void ReceptyEdytor::LCGruboscChange(const KontrolkiZestawu &k)
{
    if (Wypelnianie)
        return;
    _ReceptaParamSet *z = BiezacyZestaw();
    if (!z)
        return;
    // A width that does not convert keeps its value; the others are stored all the same.
    CzytajLiczbe(k.lcGrubosc, z->CiagaPrzerywana);
    CzytajLiczbe(k.lpGrubosc, z->PrzerywanaGrubosc);
    CzytajLiczbe(k.lpSpace, z->PrzerywanaSpace);
    if (k.formatDaty >= 0 && k.formatDaty < FormatyDaty().size())
        z->DataFormat = FormatyDaty()[k.formatDaty];
    z->PrzerywanaUkryj = k.lpNierysuj;
    Zmieniono = true;
    ZaplanujPodglad();
}

// --- the menu

StanMenuEdytora ReceptyEdytor::PopupMenu1Popup(int kolumna) const
{
    StanMenuEdytora s;
    // The default set can be neither renamed nor deleted; "Nowy na podstawie" always names the
    // current set.
    s.zmienNazwe = wybrana != kDomyslny;
    s.usun = s.zmienNazwe;
    s.czcionkaDlaWszystkich = kolumna == ModelZestawuEdytora::KolCzcionka;
    s.nowyNaPodstawie = QStringLiteral("Nowy na podstawie [") + wybrana + QLatin1Char(']');
    return s;
}

bool ReceptyEdytor::WybierzNazwe(const QString &tytul, const QString &etykieta, const QString &start, bool zmiana,
                                 QString &nazwa)
{
    // Loops until the user cancels, gives a free name, or renames a set to the name it already
    // resolves to; an empty or taken name shows a message and asks again with the last answer
    // filled in.
    if (!pytania)
        return false;
    QString tekst = start;
    for (;;) {
        QString odpowiedz;
        if (!pytania->Zapytaj(tytul, etykieta, tekst, odpowiedz))
            return false;
        // The layout file reads a name back without blanks at its ends: so it is stored, shown and found.
        odpowiedz = odpowiedz.trimmed();
        if (odpowiedz.isEmpty()) {
            pytania->Komunikat(kPustaNazwa);
            tekst = odpowiedz;
            continue;
        }
        const _ReceptaParamSet *znaleziony = ZnajdzZestaw(gReceptaParamZestawy, odpowiedz);
        if (!znaleziony) {
            nazwa = odpowiedz;
            return true;
        }
        // Renaming to a name ZnajdzZestaw resolves to the set being renamed ends the prompt with
        // false rather than asking again.
        if (zmiana && znaleziony == BiezacyZestaw()) {
            pytania->Komunikat(QStringLiteral("Nie zmieniono nazwy zestawu!"));
            return false;
        }
        pytania->Komunikat(QStringLiteral("Zestaw o podanej nazwie już jest. Podaj inną nazwę!"));
        tekst = odpowiedz;
    }
}

void ReceptyEdytor::PoZmianieListy(const QString &nazwa)
{
    // WczytajListeZestawow sets NowaLista; clearing it right after lets Button1Click fill the grid
    // now instead of on the next activation.
    WczytajListeZestawow(nazwa);
    Zmieniono = true;
    NowaLista = false;
    Button1Click();
}

void ReceptyEdytor::Dodaj1Click()
{
    QString nazwa;
    if (!WybierzNazwe(QStringLiteral("Nowy zestaw"), QStringLiteral("Nazwa nowego zestawu"), QString(), false, nazwa))
        return;
    ZestawDomyslny(gReceptaParamZestawy, nazwa, nullptr);
    PoZmianieListy(nazwa);
}

void ReceptyEdytor::Utwrzkopizestawu1Click()
{
    if (!BiezacyZestaw())
        return;
    QString nazwa;
    if (!WybierzNazwe(QStringLiteral("Kopia zestawu"), QStringLiteral("Nazwa nowego zestawu"), QString(), false, nazwa))
        return;
    // Looked up again after the prompt, and copied into a local value before Dodaj adds to the
    // same list, so the new set is built from a standalone value.
    const _ReceptaParamSet *zrodlo = BiezacyZestaw();
    if (!zrodlo)
        return;
    _ReceptaParamSet kopia = *zrodlo;
    kopia.Name = nazwa;
    gReceptaParamZestawy.Dodaj(kopia);
    PoZmianieListy(nazwa);
}

void ReceptyEdytor::Zmienazw1Click()
{
    if (!BiezacyZestaw() || wybrana == kDomyslny)
        return;
    QString nazwa;
    if (!WybierzNazwe(
            QStringLiteral("Zmiana nazwy zestaw"), QStringLiteral("Nowa nazwa dla zestawu"), wybrana, true, nazwa))
        return;
    _ReceptaParamSet *z = BiezacyZestaw();
    if (!z)
        return;
    z->Name = nazwa;
    PoZmianieListy(nazwa);
}

void ReceptyEdytor::Przywrdomylneustawienia1Click()
{
    if (!BiezacyZestaw() || !pytania)
        return;
    if (!pytania->Potwierdz(QStringLiteral("Czy na pewno chcesz przywrócić domyślne ustawienia dla zestawu [") + wybrana
                            + QStringLiteral("]?")))
        return;
    _ReceptaParamSet *z = BiezacyZestaw();
    if (!z)
        return;
    // Resets the set in place under its own name; the grid and controls are then refilled from it.
    ZestawDomyslny(gReceptaParamZestawy, z->Name, z);
    Zmieniono = true;
    Button1Click();
    ZaplanujPodglad();
}

void ReceptyEdytor::Ustawwybranczcionkdowszystkichp1Click(int wiersz, int kolumna)
{
    if (kolumna != ModelZestawuEdytora::KolCzcionka || !model.CzyPozycja(wiersz) || !BiezacyZestaw() || !pytania)
        return;
    const QString czcionka = model.Tekst(wiersz, ModelZestawuEdytora::KolCzcionka);
    // A barcode row's cell is empty: no font to give the text items.
    if (czcionka.isEmpty())
        return;
    if (!pytania->Potwierdz(QStringLiteral("Czy chcesz zmienić wszystkie czcionki na: [") + czcionka
                            + QStringLiteral("]?")))
        return;
    _ReceptaParamSet *z = BiezacyZestaw();
    if (!z)
        return;
    for (_ReceptaParamItem &item : z->Items) {
        if (!item.BarCode)
            item.FontName = czcionka;
    }
    // The grid rows are changed as well as the items, skipping barcode rows on both sides, so both
    // agree without a refill.
    for (int r = 0; r < model.rowCount(); ++r) {
        if (model.CzyPozycja(r) && !model.KodKreskowy(r))
            model.UstawTekst(r, ModelZestawuEdytora::KolCzcionka, czcionka);
    }
    Zmieniono = true;
    ZaplanujPodglad();
}

void ReceptyEdytor::Usu1Click()
{
    if (!BiezacyZestaw() || wybrana == kDomyslny || !pytania)
        return;
    if (!pytania->Potwierdz(QStringLiteral("Czy na pewno chcesz usunąć zestaw [") + wybrana + QStringLiteral("]?")))
        return;
    UsunZestaw(gReceptaParamZestawy, wybrana);
    // An empty name matches nothing, so the list falls back to the default set.
    PoZmianieListy(QString());
}

// --- the preview

void ReceptyEdytor::ZaplanujPodglad()
{
    // Stop then start restarts the full 300 ms, so a burst of edits renders the preview once,
    // after the last one.
    Timer1.stop();
    Timer1.start();
}

void ReceptyEdytor::Timer1Timer()
{
    // Stopped first, so that a rendering that fails is not repeated.
    Timer1.stop();
    try {
        PokazPodglad();
    } catch (const std::exception &) {
        obrazPelny = QImage();
        obrazPudelka = QImage();
    }
    emit PodgladGotowy();
}

void ReceptyEdytor::ZapiszObrazPelny()
{
    const Rezultat<> zapis = PlikPodgladu::Zapisz(m_ustawienia.Foldery.FolderUstawien, obrazPelny);
    if (zapis) {
        bladPodgladuZgloszony = false;
    } else if (!bladPodgladuZgloszony) {
        // Once until a write succeeds again, not after every change of the set.
        bladPodgladuZgloszony = true;
        emit Blad(zapis.blad());
    }
}

const _ReceptyWymiary &ReceptyEdytor::WymiaryPodgladu(int indeks) const
{
    return m_ustawienia.Zestaw(indeks);
}

_ReceptaInfo ReceptyEdytor::PrzykladowaRecepta(const QString &nazwaZestawu, const QString &probka,
                                               const _ReceptyWymiary &wymiary)
{
    _ReceptaInfo r;
    PrzykladowyPacjent(r.pacjent, 1);
    PrzykladowyWystawca(r.wystawca, 1);
    // The printed layout comes from the named set; margins are zeroed and Nadruk is off, so the
    // sample sits at the page origin.
    r.wystawca.TYP_PROFILU = 0;
    r.wystawca.receptaDrukZestaw = nazwaZestawu;
    r.wymiary = wymiary;
    r.wymiary.cMargX = 0;
    r.wymiary.cMargY = 0;
    r.Nadruk = false;
    r.numer = QStringLiteral("0212345678901234567890");
    r.data = Clock::today();
    r.Realizacja = true;
    // The realisation date is ten days after today, so that field is filled.
    r.data_realizacji = r.data.addDays(10);
    r.proF = true;
    if (probka == QLatin1String("Rpw")) {
        r.typRecepty = QStringLiteral("Rpw");
        r.leki.append(LekRpw());
    } else if (probka == QLatin1String("Receptura")) {
        r.typRecepty = QStringLiteral("Rp");
        r.leki.append(LekReceptura());
    } else {
        r.typRecepty = QStringLiteral("Rp");
        for (int i = 0; i < 4; ++i)
            r.leki.append(LekRp());
    }
    return r;
}

// Example: box 317x565 and picture 800x1200 give ax 287 and ay 535, sx 0.35875 and sy about 0.446;
// width is tighter, so s is 0.35875 and the rest of the height is split: oy 52.25, giving the
// rectangle (15, 67, 287, 431).
QRect ReceptyEdytor::DopasujObraz(const QSize &pudelko, const QSize &obraz)
{
    if (obraz.isEmpty())
        return QRect();
    const double ax = pudelko.width() - 30.0;
    const double ay = pudelko.height() - 30.0;
    const double w = obraz.width();
    const double h = obraz.height();
    const double sx = ax / w;
    const double sy = ay / h;
    double s = 0, ox = 0, oy = 0;
    if (sy >= sx) {
        s = sx;
        oy = (ay - h * s) * 0.5;
    } else {
        s = sy;
        ox = (ax - w * s) * 0.5;
    }
    return QRect(static_cast<int>(std::lround(ox + 15)),
                 static_cast<int>(std::lround(oy + 15)),
                 static_cast<int>(std::lround(w * s)),
                 static_cast<int>(std::lround(h * s)));
}

void ReceptyEdytor::PokazPodglad()
{
    const _ReceptyWymiary &wymiary = WymiaryPodgladu(IndeksWymiarow);
    const _ReceptaInfo recepta = PrzykladowaRecepta(wybrana, probka, wymiary);
    RysunekRecepty r;
    // Page size in millimetres times four, matching pikseliNaMm; for example a width of 100 mm
    // gives a 400-pixel picture.
    r.szerokoscStrony = wymiary.cRecSzerokosc * 4;
    r.wysokoscStrony = wymiary.cRecWysokosc * 4;
    r.pikseliNaMm = 4.0;
    r.alignH = 1;
    r.alignV = 1;
    r.kodPesel = true;

    obrazPelny = QImage(r.szerokoscStrony, r.wysokoscStrony, QImage::Format_RGB32);
    if (!obrazPelny.isNull()) {
        obrazPelny.fill(Qt::white);
        QPainter p(&obrazPelny);
        DrukujRecepte(recepta, m_ustawienia, p, r);
        p.end();
        ZapiszObrazPelny();
    }

    // The box's picture in the screen's pixels, the sample drawn again straight into its place
    // rather than the rendering scaled into it, so that its small print is laid out at the size
    // it is shown; the frame is one screen pixel wide.
    obrazPudelka = QImage(rozmiarPudelka.expandedTo(QSize(1, 1)) * pikseleEkranuPudelka, QImage::Format_RGB32);
    obrazPudelka.fill(Qt::white);
    {
        QPainter p(&obrazPudelka);
        if (!obrazPelny.isNull()) {
            const QRect miejsce = DopasujObraz(rozmiarPudelka, obrazPelny.size());
            // Transforms compose from the box's screen pixels, through the fitted rectangle's
            // offset, down to the full rendering's page pixels, so the same page coordinates land
            // in the fitted place; the clip keeps drawing inside the page.
            p.scale(pikseleEkranuPudelka, pikseleEkranuPudelka);
            p.translate(miejsce.topLeft());
            p.scale(double(miejsce.width()) / obrazPelny.width(), double(miejsce.height()) / obrazPelny.height());
            p.setClipRect(obrazPelny.rect());
            DrukujRecepte(recepta, m_ustawienia, p, r);
            p.resetTransform();
            p.setClipping(false);
        }
        p.setPen(Qt::black);
        p.drawRect(0, 0, obrazPudelka.width() - 1, obrazPudelka.height() - 1);
    }
    // The ratio is set last so the view shows the picture at the box's logical size while it keeps
    // its extra screen pixels.
    obrazPudelka.setDevicePixelRatio(pikseleEkranuPudelka);
}
