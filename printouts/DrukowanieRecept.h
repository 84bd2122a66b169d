#pragma once

#include "common/Rezultat.h"
#include "data/Konfiguracja.h"
#include "data/PacjentInfo.h"
#include "data/ReceptaInfo.h"
#include "data/ReceptaWystawcaInfo.h"
#include "data/ReceptyLista.h"
#include "data/ReceptyWymiary.h"
#include "platform/DrukarkiBackend.h"
#include "printouts/RysunekSlotu.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QPainter;

// The choices of the print dialog's controls; item indexes of the radio groups.
struct WyborWydruku {
    int kartka = 1; // 0 portrait, 1 landscape
    int liczba = 1; // forms on a sheet - 1
    int alignH = 0;
    int alignV = 1;
    int ramka = 2; // 0 none, 1 frame, 2 corner marks
    bool peselKod = true;
    bool nadruk = false;
    bool swDane = true;
    bool swKod = true;
    bool lekarzDane = true;
    bool lekarzKod = true;
    bool peselWithPin = false;
    bool adres = true;
    bool telefon = true;
    bool badania = true;
    bool wyniki = true;
    bool zalaczniki = true;
    int zestaw = 0;   // dimension set 0..2
    QString podajnik; // the tray box's text
};

// What the user says of a print of paper prescriptions or numbered blanks: "Tak" (all came out
// right), "Nie" (the print failed), or "Anuluj" or the question closed (nothing is decided).
enum class OdpowiedzWydruku { Wydrukowane, Niewydrukowane, BezZmian };

// What the print jobs of a dialog do with the stored paper prescriptions they print, or with the
// numbers of numbered blanks: each job takes them first (zajmij; a refusal is shown as it is and
// nothing goes to the printer), and one the printer refused or the user said failed gives them back
// (oddaj). A job whose question was left undecided keeps its take, and the next job's zajmij asks
// about it first. Empty for prints that mark nothing.
struct ZajecieWydruku {
    // What a job's zajmij came to.
    enum class Wynik {
        Drukuj,       // taken: the job goes to the printer
        Potwierdzone, // the user confirmed the print of the dialog's earlier job, still taken: nothing prints
        BezWydruku    // the user left that take as it is: nothing prints
    };
    std::function<Rezultat<Wynik>()> zajmij;
    std::function<void()> oddaj;
};

// The print and preview dialog of paper prescriptions and e-document information sheets: its
// state, the rules of its controls, the preview picture and the print run. The window binds its
// controls to this and shows the messages and the question it asks for.
class DrukowanieRecept
{
public:
    using Renderer = RysowanieSlotu;

    // Reads and changes the print settings of the Wydruk section in ustawienia, which outlives it.
    explicit DrukowanieRecept(Konfiguracja &ustawienia);

    // Filled by the caller before UstawWydruk.
    _ReceptaWystawcaInfo Profil;
    _PacjentInfo Pacjent;
    _ReceptyLista Recepty;
    bool PusteRecepty = false; // numbered blanks from a pool: no overprint, no PESEL barcode

    bool eSkierowanie = false;
    bool eRecepta = false;
    bool BezPytania = false;
    bool Wydrukowano = false; // the user confirmed that every paper prescription came out right
    int Strona = 0;           // item in the preview's first slot
    bool Ustawianie = false;
    double SzerokoscStrony = 0;
    double WysokoscStrony = 0;
    double PikseleNaMm = 0;
    _ReceptaInfo Recepta; // carrier of the information sheets in a print run
    WyborWydruku Wybor;

    // Draws one slot: the renderer of paper prescriptions or of the information sheets, unless a
    // test puts its own.
    Renderer Rysuj;
    // Shows a message; asks "Czy wszystkie recepty…".
    std::function<void(const QString &)> Komunikat;
    std::function<OdpowiedzWydruku(const QString &tytul, const QString &tekst)> Pytanie;
    // Set by the caller for the paper prescriptions this dialog prints.
    ZajecieWydruku Zajecie;

    void UstawWydruk(bool eSkierowanie, bool eRecepta, bool bezPytania);

    bool TrybPapierowy() const { return !eRecepta && !eSkierowanie; }
    int LiczbaElementow() const;
    int NaKartce() const { return Wybor.liczba + 1; }
    const _ReceptyWymiary &ZestawWUzyciu() const;
    // The names of the three dimension sets, in the order of the set box.
    QStringList NazwyZestawow() const;
    // The profile's dimension set 0..2.
    int ZestawProfilu() const;

    bool KomunikatNilWidoczny() const { return Profil.TYP_PROFILU == 1; }
    QString KomunikatNil() const;
    QString LiniaLiczby() const;
    QString NapisDrukuj() const;
    QString LiniaDrukarki() const;
    // The overprint and PESEL barcode boxes.
    bool NadrukWidoczny() const { return TrybPapierowy() && !PusteRecepty; }
    bool NadrukWlaczony() const { return NadrukWidoczny() && Wybor.nadruk; }
    bool PokazPeselWidoczny() const { return !TrybPapierowy(); }
    bool PolaSkierowaniaWidoczne() const { return eSkierowanie; }
    // The dimension set box with its label and "...", and the four overprint boxes.
    bool PolaPapieroweWidoczne() const { return TrybPapierowy(); }
    bool PolaNadrukuWlaczone() const { return Wybor.nadruk; }
    bool AlignHWlaczone() const { return Wybor.liczba == 0; }

    // ">" (+1), "<" (-1) and the set-up's update without a button (0: back by one, no repaint).
    void ButtonNextClick(int kierunek);
    bool PoprzedniWlaczony() const { return Strona > 0; }
    bool NastepnyWlaczony() const { return Strona + 1 < LiczbaElementow(); }

    // Forms on a sheet or an alignment chosen: more than one form forces left alignment.
    void ZmienionoUklad();
    // Orientation chosen: the program printer turns and the page size follows.
    void ZmienionoKartke();
    // Another printer chosen in the printer set-up: orientation from it, no tray.
    void ZmienionoDrukarke();
    // The overprint box or one of its four boxes clicked.
    void ZmienionoNadruk();
    // The current printer's trays for the tray box; false after the message.
    bool PobierzPodajniki(QList<PodajnikDrukarki> &podajniki);
    // The printer line, page size and resolution from the program printer; Drukarka follows it.
    void PokazDrukarke();

    void WczytajUstawienia();
    void ZapiszUstawienia();

    // The sheets of a print run, each with its slots.
    QList<QList<RysunekSlotu>> PlanWydruku();
    // The slots of the preview's page at a quarter of the resolution.
    QList<RysunekSlotu> PlanPodgladu() const;
    // The preview paint box's picture: the page fitted into it, framed, in the screen's own pixels
    // (pikseleEkranu of them to a pixel of the box). The page itself is also written to
    // "podgladRecepty.bmp"; when that fails, *bladZapisu holds the reason.
    QImage Podglad(const QSize &pole, QString *bladZapisu = nullptr, qreal pikseleEkranu = 1) const;
    // The print run; true when the dialog closes with OK.
    [[nodiscard]] bool Drukuj();

private:
    Konfiguracja &m_ustawienia;

    RysunekSlotu slot(int indeks, int s, int n, double skala, int alignH, int ramka) const;
    void nosnik(_ReceptaInfo &r, bool nadruk) const;
    // The print run's sheets, a page source, as the PDF for the printer.
    Rezultat<> rysujPdf(const QString &plik);
    // Chooses printer and tray, sends the PDF and puts printer and tray back; what the job's take
    // came to, none after a message.
    std::optional<ZajecieWydruku::Wynik> wyslij();
    // Draws the print run into a temporary PDF, takes the prescriptions and hands it to the
    // printer (Drukuj); the message when the take refused it or nothing printed.
    Rezultat<ZajecieWydruku::Wynik> wyslijPdf();
};
