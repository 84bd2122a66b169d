/*
 * Runs the print dialog for paper prescriptions, eRecepts and eReferrals. Choices live in Wybor,
 * which is loaded from and saved to m_ustawienia.Wydruk. UstawWydruk prepares a run with
 * Ustawianie set, so the change handlers ignore the setup. PlanPodgladu and PlanWydruku turn the
 * items into RysunekSlotu records, and Rysuj hands each one to the renderer of its kind. Drukuj
 * saves the choices, switches printer and tray, renders every sheet into a temporary PDF, lets
 * Zajecie claim the items, sends the file to the printer backend and records whether the paper run
 * printed.
 */
#include "printouts/DrukowanieRecept.h"

#include "data/Globals.h"
#include "data/eReceptyLista.h"
#include "platform/DrukarkaProgramu.h"
#include "printouts/ArkuszeRecept.h"
#include "printouts/DrukRecepty.h"
#include "printouts/InformacjaERecept.h"
#include "printouts/InformacjaESkierowania.h"
#include "printouts/PO_Podajniki.h"
#include "printouts/PdfStron.h"
#include "printouts/PlikPodgladu.h"

#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

namespace {

const QString kNieMoznaZmienicDrukarki = QStringLiteral("Nie można zmienić drukarki lub podajnika!");
const QString kTytulZadania = QStringLiteral("Recepta");

// Puts the printer and tray back on every way out of a print run that chose them.
class PrzywrocenieDrukarki
{
public:
    explicit PrzywrocenieDrukarki(PO_Podajniki &podajniki)
        : m_podajniki(podajniki)
    {}
    ~PrzywrocenieDrukarki()
    {
        if (m_aktywne) {
            m_podajniki.PrzywrocDrukarke();
        }
    }
    PrzywrocenieDrukarki(const PrzywrocenieDrukarki &) = delete;
    PrzywrocenieDrukarki &operator=(const PrzywrocenieDrukarki &) = delete;
    void wlacz() { m_aktywne = true; }

private:
    PO_Podajniki &m_podajniki;
    // Set only by wlacz after a successful switch, so a failed switch restores nothing.
    bool m_aktywne = false;
};

// eRecepta wins when both flags are set.
RysunekSlotu::Rodzaj rodzaj(bool eSkierowanie, bool eRecepta)
{
    if (eRecepta) {
        return RysunekSlotu::Rodzaj::ERecepta;
    }
    return eSkierowanie ? RysunekSlotu::Rodzaj::ESkierowanie : RysunekSlotu::Rodzaj::Recepta;
}

// The slot's place on the page, at zoom 1 and no Y offset.
void ustawPolozenie(PolozenieSlotu &polozenie, const RysunekSlotu &r)
{
    polozenie.szerokoscStrony = r.szerokosc;
    polozenie.wysokoscStrony = r.wysokosc;
    polozenie.pikseliNaMm = r.pikseleNaMm;
    polozenie.alignH = r.alignH;
    polozenie.alignV = r.alignV;
    polozenie.offsetX = r.offsetX;
    polozenie.slot = r.slot;
}

// The renderer of the slot's kind.
void rysujRendererem(const Konfiguracja &ustawienia, QPainter &p, const RysunekSlotu &r)
{
    if (r.rodzaj == RysunekSlotu::Rodzaj::Recepta) {
        RysunekRecepty recepta;
        ustawPolozenie(recepta, r);
        recepta.przekaz = r.naKartce;
        recepta.trybRamki = r.ramka;
        recepta.kodPesel = r.pesel;
        recepta.drukowanie = r.drukowanie;
        DrukujRecepte(r.nosnik, ustawienia, p, recepta);
        return;
    }
    RysunekInformacji informacja;
    ustawPolozenie(informacja, r);
    informacja.grupa = r.grupa;
    informacja.naStronie = r.naKartce;
    informacja.ramka = r.ramka;
    informacja.pelnyKod = r.pesel;
    informacja.pokazPesel = r.pesel;
    if (r.rodzaj == RysunekSlotu::Rodzaj::ERecepta)
        DrukujInformacjeERecept(r.nosnik, p, informacja);
    else
        DrukujInformacjeESkierowania(r.nosnik, p, informacja);
}

} // namespace

// Rysuj captures ustawienia by reference, so the settings object must outlive every drawing call.
DrukowanieRecept::DrukowanieRecept(Konfiguracja &ustawienia)
    : Rysuj([&ustawienia](QPainter &p, const RysunekSlotu &r) { rysujRendererem(ustawienia, p, r); })
    , m_ustawienia(ustawienia)
{}

int DrukowanieRecept::LiczbaElementow() const
{
    return TrybPapierowy() ? Recepty.Liczba() : gEReceptyLista.LiczbaGrup();
}

const _ReceptyWymiary &DrukowanieRecept::ZestawWUzyciu() const
{
    return m_ustawienia.Zestaw(Wybor.zestaw);
}

QStringList DrukowanieRecept::NazwyZestawow() const
{
    return {
        m_ustawienia.ReceptyWymiary1.cNazwa, m_ustawienia.ReceptyWymiary2.cNazwa, m_ustawienia.ReceptyWymiary3.cNazwa};
}

int DrukowanieRecept::ZestawProfilu() const
{
    // A non-numeric value reads as 0 and larger ones stop at 2, so " 5" gives 2, the third of the
    // three named sets.
    return std::clamp(Profil.receptaDrukWymiary.trimmed().toInt(), 0, 2);
}

QString DrukowanieRecept::KomunikatNil() const
{
    // Only the value 1 means the codes are shown; any other value gives the second message.
    if (Profil.NIL_POKAZKODY == 1) {
        return QStringLiteral("UWAGA! Recepta zgodna z zaleceniem NIL. Kody kreskowe są wyświetlane. Aby wyłączyć "
                              "kody, wejdź do ustawień profilu i wyłącz opcję 'Pokaż kody kreskowe numerów: REGON, "
                              "PESEL i PWZ'");
    }
    return QStringLiteral("UWAGA! Recepta zgodna z zaleceniem NIL. Kody kreskowe nie są wyświetlane. Aby włączyć "
                          "wyświetlanie kodów, wejdź do ustawień profilu i włącz opcję 'Pokaż kody kreskowe numerów: "
                          "REGON, PESEL i PWZ'");
}

QString DrukowanieRecept::LiniaLiczby() const
{
    QString poczatek = QStringLiteral("Liczba recept do wydruku: <B>");
    if (eRecepta) {
        poczatek = QStringLiteral("Liczba eRecept do wydruku: <B>");
    } else if (eSkierowanie) {
        poczatek = QStringLiteral("Liczba eSkierowań do wydruku: <B>");
    }
    return poczatek + QString::number(LiczbaElementow()) + QStringLiteral("</B>");
}

QString DrukowanieRecept::NapisDrukuj() const
{
    return QStringLiteral("Drukuj (") + QString::number(LiczbaElementow()) + QLatin1Char(')');
}

QString DrukowanieRecept::LiniaDrukarki() const
{
    // The name is HTML-escaped because the line is rich text with <B> markup.
    return QStringLiteral("Drukarka: <B>") + DrukarkaProgramu().nazwa.toHtmlEscaped();
}

void DrukowanieRecept::UstawWydruk(bool eSkierowanie_, bool eRecepta_, bool bezPytania)
{
    eSkierowanie = eSkierowanie_;
    eRecepta = eRecepta_;
    BezPytania = bezPytania;
    Wydrukowano = false;
    // While Ustawianie is true, ZmienionoUklad, ZmienionoKartke, ZmienionoNadruk and PokazDrukarke
    // return at once. Loading the choices therefore cannot write them back halfway.
    Ustawianie = true;
    Strona = 0;
    // With Strona at 0 this backward step clamps to page 0.
    ButtonNextClick(0);
    WczytajUstawienia();
    Wybor.zestaw = ZestawProfilu();
    const QString drukarka = m_ustawienia.Wydruk.Drukarka;
    // The configured printer is selected only when it is set and differs, ignoring case, from the
    // current one.
    if (!drukarka.isEmpty() && drukarka.compare(DrukarkaProgramu().nazwa, Qt::CaseInsensitive) != 0) {
        PO_Podajniki().WybierzDrukarke(drukarka, -1);
    }
    PO_Podajniki().UstawOrientacje(Wybor.kartka == 0);
    Ustawianie = false;
    // Called after Ustawianie is cleared; before that it would return without reading the page
    // size.
    PokazDrukarke();
    Wybor.podajnik = m_ustawienia.Wydruk.DrukarkaPodajnik;
}

void DrukowanieRecept::ButtonNextClick(int kierunek)
{
    const int n = LiczbaElementow();
    // Any kierunek not above zero steps back one page. Only reaching exactly n is pulled back to n
    // − 1, and a negative page becomes 0.
    Strona += kierunek > 0 ? 1 : -1;
    if (Strona == n) {
        Strona = n - 1;
    }
    if (Strona < 0) {
        Strona = 0;
    }
}

void DrukowanieRecept::ZmienionoUklad()
{
    if (Ustawianie) {
        return;
    }
    // Any liczba choice other than 0 resets horizontal alignment to 0.
    if (Wybor.liczba != 0) {
        Wybor.alignH = 0;
    }
    Strona = 0;
    ButtonNextClick(0);
}

void DrukowanieRecept::ZmienionoKartke()
{
    if (Ustawianie) {
        return;
    }
    PO_Podajniki().UstawOrientacje(Wybor.kartka == 0);
    m_ustawienia.Wydruk.RecDrukUkladKartki = Wybor.kartka;
    PokazDrukarke();
}

void DrukowanieRecept::ZmienionoDrukarke()
{
    // Orientation follows the newly chosen printer's. The tray choice is cleared both in the
    // dialog and in the settings, and this handler does not check Ustawianie.
    Wybor.kartka = DrukarkaProgramu().orientacja == QPageLayout::Portrait ? 0 : 1;
    m_ustawienia.Wydruk.RecDrukUkladKartki = Wybor.kartka;
    Wybor.podajnik.clear();
    m_ustawienia.Wydruk.DrukarkaPodajnik.clear();
    PokazDrukarke();
}

void DrukowanieRecept::ZmienionoNadruk()
{
    if (Ustawianie) {
        return;
    }
    m_ustawienia.Wydruk.SWKodNadruk = Wybor.swKod;
    m_ustawienia.Wydruk.SWDaneNadruk = Wybor.swDane;
    m_ustawienia.Wydruk.LekarzDaneNadruk = Wybor.lekarzDane;
    m_ustawienia.Wydruk.LekarzKodNadruk = Wybor.lekarzKod;
}

bool DrukowanieRecept::PobierzPodajniki(QList<PodajnikDrukarki> &podajniki)
{
    if (PO_Podajniki().PobierzPodajniki(DrukarkaProgramu().nazwa, podajniki)) {
        return true;
    }
    Komunikat(QStringLiteral("Nie można pobrać listy podajników z drukarki!"));
    return false;
}

void DrukowanieRecept::PokazDrukarke()
{
    if (Ustawianie) {
        return;
    }
    // Stores the printable area in device pixels and the printer's density; previews and plans
    // derive every size from these three values.
    const UstawieniaDrukarki &d = DrukarkaProgramu();
    m_ustawienia.Wydruk.Drukarka = d.nazwa;
    const QRectF obszar = d.ObszarWydruku();
    SzerokoscStrony = obszar.width();
    WysokoscStrony = obszar.height();
    PikseleNaMm = d.PikseleNaMm();
}

void DrukowanieRecept::WczytajUstawienia()
{
    // An index outside its group (a hand-edited INI file) takes the group's nearest item.
    Wybor.kartka = std::clamp(m_ustawienia.Wydruk.RecDrukUkladKartki, 0, 1);
    Wybor.liczba = std::clamp(m_ustawienia.Wydruk.RecDrukIloscRecept, 0, 2);
    Wybor.alignH = std::clamp(m_ustawienia.Wydruk.RecDrukAlignH, 0, 2);
    Wybor.alignV = std::clamp(m_ustawienia.Wydruk.RecDrukAlignV, 0, 2);
    Wybor.ramka = std::clamp(m_ustawienia.Wydruk.RecDrukRamka, 0, 2);
    Wybor.peselKod = m_ustawienia.Wydruk.RecDrukPeselKod;
    Wybor.nadruk = m_ustawienia.Wydruk.RecNadruk;
    Wybor.swDane = m_ustawienia.Wydruk.SWDaneNadruk;
    Wybor.swKod = m_ustawienia.Wydruk.SWKodNadruk;
    Wybor.lekarzDane = m_ustawienia.Wydruk.LekarzDaneNadruk;
    Wybor.lekarzKod = m_ustawienia.Wydruk.LekarzKodNadruk;
    Wybor.peselWithPin = m_ustawienia.Wydruk.RecDrukPeselWithPin;
    Wybor.adres = m_ustawienia.Wydruk.ShowPacjentaAdres;
    Wybor.telefon = m_ustawienia.Wydruk.ShowPacjentaTelefon;
    Wybor.badania = m_ustawienia.Wydruk.ShowBadaniaWykonane;
    Wybor.wyniki = m_ustawienia.Wydruk.ShowWynikiBadan;
    Wybor.zalaczniki = m_ustawienia.Wydruk.ShowZalaczniki;
    Wybor.podajnik = m_ustawienia.Wydruk.DrukarkaPodajnik;
}

void DrukowanieRecept::ZapiszUstawienia()
{
    m_ustawienia.Wydruk.RecDrukUkladKartki = Wybor.kartka;
    m_ustawienia.Wydruk.RecDrukIloscRecept = Wybor.liczba;
    m_ustawienia.Wydruk.RecDrukAlignH = Wybor.alignH;
    m_ustawienia.Wydruk.RecDrukAlignV = Wybor.alignV;
    m_ustawienia.Wydruk.RecDrukRamka = Wybor.ramka;
    m_ustawienia.Wydruk.RecDrukPeselKod = Wybor.peselKod;
    m_ustawienia.Wydruk.RecNadruk = Wybor.nadruk;
    m_ustawienia.Wydruk.SWDaneNadruk = Wybor.swDane;
    m_ustawienia.Wydruk.SWKodNadruk = Wybor.swKod;
    m_ustawienia.Wydruk.LekarzDaneNadruk = Wybor.lekarzDane;
    m_ustawienia.Wydruk.LekarzKodNadruk = Wybor.lekarzKod;
    m_ustawienia.Wydruk.RecDrukPeselWithPin = Wybor.peselWithPin;
    m_ustawienia.Wydruk.ShowPacjentaAdres = Wybor.adres;
    m_ustawienia.Wydruk.ShowPacjentaTelefon = Wybor.telefon;
    m_ustawienia.Wydruk.ShowBadaniaWykonane = Wybor.badania;
    m_ustawienia.Wydruk.ShowWynikiBadan = Wybor.wyniki;
    m_ustawienia.Wydruk.ShowZalaczniki = Wybor.zalaczniki;
    // The saved printer is the one currently selected, not a dialog choice.
    m_ustawienia.Wydruk.Drukarka = DrukarkaProgramu().nazwa;
    m_ustawienia.Wydruk.DrukarkaPodajnik = Wybor.podajnik;
}

void DrukowanieRecept::nosnik(_ReceptaInfo &r, bool nadruk) const
{
    r.pacjent = Pacjent;
    r.wystawca = Profil;
    r.wymiary = ZestawWUzyciu();
    // A printable height of 3300 pixels at 11.8 pixels/mm gives int(279.7) = 279, so a 297 mm
    // blank is cut to 279 mm. A density of 0 leaves the height unchanged.
    if (!TrybPapierowy() && PikseleNaMm > 0) {
        // A sheet ends with "data i podpis": it is made short enough to end on the printable area.
        r.wymiary.cRecWysokosc = std::min(r.wymiary.cRecWysokosc, int(WysokoscStrony / PikseleNaMm));
    }
    r.Nadruk = nadruk;
    r.ShowPacjentaAdres = Wybor.adres;
    r.ShowPacjentaTelefon = Wybor.telefon;
    r.ShowBadaniaWykonane = Wybor.badania;
    r.ShowWynikiBadan = Wybor.wyniki;
    r.ShowZalaczniki = Wybor.zalaczniki;
}

RysunekSlotu DrukowanieRecept::slot(int indeks, int s, int n, double skala, int alignH, int ramka) const
{
    RysunekSlotu r;
    r.rodzaj = rodzaj(eSkierowanie, eRecepta);
    r.pikseleNaMm = skala;
    r.alignH = alignH;
    r.alignV = Wybor.alignV;
    // Slot s is shifted s − 1 blank widths right; at skala 3 with a 100 mm blank, slot 2 starts at
    // 300 pixels.
    r.offsetX = (s - 1) * ZestawWUzyciu().cRecSzerokosc * skala;
    r.grupa = indeks;
    r.slot = s;
    r.naKartce = n;
    r.ramka = ramka;
    // Paper prescriptions use the PESEL-code choice; the other kinds use the PESEL-with-PIN
    // choice.
    r.pesel = TrybPapierowy() ? Wybor.peselKod : Wybor.peselWithPin;
    return r;
}

QList<RysunekSlotu> DrukowanieRecept::PlanPodgladu() const
{
    QList<RysunekSlotu> plan;
    const int n = NaKartce();
    // The preview page is a quarter of the printer page in each direction.
    const double skala = PikseleNaMm * 0.25;
    for (int s = 1; s <= n; ++s) {
        const int indeks = Strona + s - 1;
        // A paper slot exists while its index is within the list. Otherwise slot 1 always exists,
        // and slot s only when there are at least s groups.
        const bool jest = TrybPapierowy() ? indeks < Recepty.Liczba() : s == 1 || gEReceptyLista.LiczbaGrup() >= s;
        if (!jest) {
            continue;
        }
        RysunekSlotu r = slot(indeks, s, n, skala, n > 1 ? 0 : Wybor.alignH, Wybor.ramka);
        r.szerokosc = int(SzerokoscStrony * 0.25);
        r.wysokosc = int(WysokoscStrony * 0.25);
        if (TrybPapierowy()) {
            r.nosnik = Recepty[indeks];
        }
        // eRecept and eReferral slots start from an empty carrier filled only with patient, issuer
        // and layout. Overprint applies to paper mode only.
        nosnik(r.nosnik, TrybPapierowy() && NadrukWlaczony());
        plan << r;
    }
    return plan;
}

QImage DrukowanieRecept::Podglad(const QSize &pole, QString *bladZapisu, qreal pikseleEkranu) const
{
    // Composed at the screen's pixels, so that a scaled screen shows the page's detail rather than
    // an enlarged picture of the box; it is laid out in the box's pixels all the same.
    QImage obraz(pole.expandedTo(QSize(1, 1)) * pikseleEkranu, QImage::Format_RGB32);
    obraz.setDevicePixelRatio(pikseleEkranu);
    obraz.fill(Qt::white);
    if (LiczbaElementow() == 0) {
        return obraz;
    }
    const QList<RysunekSlotu> plan = PlanPodgladu();
    const auto rysujPlan = [this, &plan](QPainter &p) {
        for (const RysunekSlotu &r : plan) {
            p.save();
            Rysuj(p, r);
            p.restore();
        }
    };
    QImage strona(
        std::max(1, int(SzerokoscStrony * 0.25)), std::max(1, int(WysokoscStrony * 0.25)), QImage::Format_RGB32);
    strona.fill(Qt::white);
    {
        QPainter p(&strona);
        rysujPlan(p);
    }
    // The quarter page is also saved through PlikPodgladu. A failure is reported only when
    // bladZapisu is given, and the preview goes on.
    if (const Rezultat<> zapis = PlikPodgladu::Zapisz(m_ustawienia.Foldery.FolderUstawien, strona);
        !zapis && bladZapisu) {
        *bladZapisu = zapis.blad();
    }
    // The page fitted into the paint box less 30 pixels each way, centred across the spare room.
    const double a = pole.width() - 30;
    const double b = pole.height() - 30;
    const double sx = a / strona.width();
    const double sy = b / strona.height();
    double x = 0;
    double y = 0;
    // With pole 430 × 330, a = 400 and b = 300. For a 620 × 877 page, sx ≈ 0.645 and sy ≈ 0.342,
    // so k = sy. The page, about 212 pixels wide, gets x ≈ 94 and lands at left 108 after the
    // 15-pixel margin.
    double k = sx;
    if (sy < sx) {
        k = sy;
        x = (a - strona.width() * sy) * 0.5;
    } else {
        y = (b - strona.height() * sx) * 0.5;
    }
    const QRect prostokat(int(x + 15), int(y + 15), int(strona.width() * k), int(strona.height() * k));
    QPainter p(&obraz);
    // The page is drawn again straight into its place rather than the picture scaled into it: the
    // small print is then laid out at the size it is shown.
    p.save();
    p.translate(prostokat.topLeft());
    p.scale(double(prostokat.width()) / strona.width(), double(prostokat.height()) / strona.height());
    // The clip is given in page coordinates after the transform, so drawing stays inside the
    // framed rectangle.
    p.setClipRect(strona.rect());
    rysujPlan(p);
    p.restore();
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(prostokat);
    return obraz;
}

QList<QList<RysunekSlotu>> DrukowanieRecept::PlanWydruku()
{
    QList<QList<RysunekSlotu>> kartki;
    const int n = NaKartce();
    const bool nadruk = TrybPapierowy() && NadrukWlaczony();
    int q = 0;
    for (int j = 0; j < LiczbaElementow(); ++j) {
        // A new sheet opens at the start, for every item when n is 1, or when the current sheet
        // holds n. With n = 2, five items give sheets {0, 1}, {2, 3} and {4}.
        if (kartki.isEmpty() || n == 1 || q == n) {
            kartki.append(QList<RysunekSlotu>());
            q = 0;
        }
        // Outside paper mode the single Recepta is refilled for each item and then copied into its
        // slot.
        _ReceptaInfo &r = TrybPapierowy() ? Recepty[j] : Recepta;
        nosnik(r, nadruk);
        // On a pre-printed blank no frame is drawn, whatever the frame choice.
        RysunekSlotu s = slot(j, q + 1, n, PikseleNaMm, n > 1 ? 0 : Wybor.alignH, nadruk ? 0 : Wybor.ramka);
        s.offsetX = q * ZestawWUzyciu().cRecSzerokosc * PikseleNaMm;
        s.szerokosc = SzerokoscStrony;
        s.wysokosc = WysokoscStrony;
        s.nosnik = r;
        s.drukowanie = true;
        kartki.last() << s;
        ++q;
    }
    return kartki;
}

Rezultat<> DrukowanieRecept::rysujPdf(const QString &plik)
{
    const UstawieniaDrukarki &d = DrukarkaProgramu();
    const ArkuszeRecept arkusze(PlanWydruku(), d, Rysuj);
    QList<int> strony;
    // Every page from 1 to LiczbaStron goes into the PDF at the printer's resolution.
    for (int s = 1; s <= arkusze.LiczbaStron(); ++s)
        strony << s;
    return PdfStron::Zapisz(arkusze, strony, d.rozdzielczosc, kTytulZadania, plik);
}

std::optional<ZajecieWydruku::Wynik> DrukowanieRecept::wyslij()
{
    PO_Podajniki podajniki;
    PrzywrocenieDrukarki przywrocenie(podajniki);
    // A failed switch is only reported, and printing goes on to the current printer. On success
    // the guard calls PrzywrocDrukarke when wyslij returns.
    if (podajniki.UstawDrukarke(m_ustawienia.Wydruk.Drukarka, m_ustawienia.Wydruk.DrukarkaPodajnik)) {
        przywrocenie.wlacz();
    } else {
        Komunikat(kNieMoznaZmienicDrukarki);
    }
    // Refreshes the page size and density from the printer now selected, which PlanWydruku reads.
    PokazDrukarke();
    const Rezultat<ZajecieWydruku::Wynik> wydruk = wyslijPdf();
    if (!wydruk) {
        Komunikat(wydruk.blad());
        return std::nullopt;
    }
    return *wydruk;
}

Rezultat<ZajecieWydruku::Wynik> DrukowanieRecept::wyslijPdf()
{
    using Wynik = ZajecieWydruku::Wynik;
    // QTemporaryDir removes the folder and the PDF when it goes out of scope, after the backend
    // call has returned.
    QTemporaryDir folder;
    if (!folder.isValid())
        return Rezultat<Wynik>::Blad(
            DrukarkiBackend::NieWydrukowano(QStringLiteral("nie można przygotować stron wydruku")));
    const QString plik = folder.filePath(QStringLiteral("wydruk.pdf"));
    if (Rezultat<> narysowane = rysujPdf(plik); !narysowane)
        return Rezultat<Wynik>::Blad(DrukarkiBackend::NieWydrukowano(narysowane.blad()));
    // Without a claim hook the job is sent straight away. A claim failure, or any result other
    // than Drukuj, is returned without sending.
    if (Zajecie.zajmij) {
        const Rezultat<Wynik> zajete = Zajecie.zajmij();
        if (!zajete || *zajete != Wynik::Drukuj)
            return zajete;
    }
    const ZadanieDruku zadanie{DrukarkaProgramu().nazwa, kTytulZadania, DrukarkaProgramu().podajnik, plik};
    const Rezultat<> przyjete = DrukarkiBackend::Biezacy().Drukuj(zadanie);
    // When the backend refuses the job, the claim is handed back through oddaj before the error is
    // returned.
    if (!przyjete) {
        if (Zajecie.oddaj)
            Zajecie.oddaj();
        return Rezultat<Wynik>::Blad(DrukarkiBackend::NieWydrukowano(przyjete.blad()));
    }
    return Wynik::Drukuj;
}

bool DrukowanieRecept::Drukuj()
{
    ZapiszUstawienia();
    Wydrukowano = false;
    const std::optional<ZajecieWydruku::Wynik> wynik = wyslij();
    // Only paper prescriptions can report success: eRecept and eReferral runs return false once
    // sent, as do failures and BezWydruku.
    if (!wynik || !TrybPapierowy() || *wynik == ZajecieWydruku::Wynik::BezWydruku) {
        return false;
    }
    // A Potwierdzone result from the claim marks the run printed without asking.
    if (*wynik == ZajecieWydruku::Wynik::Potwierdzone) {
        Wydrukowano = true;
        return true;
    }
    // With BezPytania the run is taken as printed; otherwise the user waits for the printer and
    // answers.
    const OdpowiedzWydruku odpowiedz =
        BezPytania ? OdpowiedzWydruku::Wydrukowane
                   : Pytanie(QStringLiteral("Uwaga"),
                             QStringLiteral("Poczekaj na zakończenie wydruku i odpowiedź na poniższe "
                                            "pytanie:\n\nCzy wszystkie recepty zostały poprawnie "
                                            "wydrukowane?"));
    Wydrukowano = odpowiedz == OdpowiedzWydruku::Wydrukowane;
    // "Anuluj" decides nothing: the prescriptions stay taken, and the next job asks about them first.
    if (odpowiedz == OdpowiedzWydruku::Niewydrukowane && Zajecie.oddaj)
        Zajecie.oddaj();
    return Wydrukowano;
}
