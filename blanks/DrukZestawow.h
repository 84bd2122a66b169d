#pragma once

#include "common/Rezultat.h"
#include "data/DaneRecepty.h"
#include "data/Konfiguracja.h"
#include "data/OznaczeniaZestawowWBazie.h"
#include "data/StanWiersza.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class TDataModuleFak;
class TFormPrzelew;
struct OpcjeDrukuBlankietow;

// How many of a print run's pages went to a printer, of how many the run laid out.
struct StronyWydruku {
    int wydrukowane = 0;
    int wszystkie = 0;
    bool Czesciowo() const { return wydrukowane < wszystkie; }
};

// One selected row of the list of sets as the print run reads it.
struct WierszZestawu {
    int idz = -1;
    QString nazwisko;
    QString swiadczeniodawca;
    bool wydrukowany = false; // its "Wydruk" entry reads "tak"
    // A print run took it and nobody confirmed the print: "tak?".
    bool niepotwierdzony = false;
    QString opis = {}; // "<first> - <last>: <doctor>" as listed
};

// The print run of "Drukuj zestawy": the selected sets, loaded and numbered, cut into booklets on
// the composition form's page list and shown in the preview. It reads the blank layout options the
// window has just taken from its settings page. Every print job sent from the preview first takes
// the run's sets in one step (OznaczeniaZestawowWBazie::Zajmij): stored printed under the run's
// own mark, each only while stored as the run read it, so of two programs printing one set only
// one prints it; when another program printed, marked, took or changed a set meanwhile the job
// is refused naming it, and nothing prints. A job the printer refused gives the sets back unless
// an earlier job of the preview printed them. Once a job of the preview went to a printer, the next
// one asks first, naming the sets, and "Nie" prints nothing. A set another run took and nobody
// confirmed is not printed: it is named, for the user to check the paper and mark or unlock it.
class DrukZestawow
{
public:
    // Reads the drawing switches of the Recepta section and the blank layout options, which both
    // outlive it.
    DrukZestawow(const Konfiguracja::SekcjaRecepta &recepta, const OpcjeDrukuBlankietow &opcje)
        : m_recepta(recepta)
        , m_opcje(opcje)
    {}
    DrukZestawow(const Konfiguracja::SekcjaRecepta &&, const OpcjeDrukuBlankietow &) = delete;
    DrukZestawow(const Konfiguracja::SekcjaRecepta &, const OpcjeDrukuBlankietow &&) = delete;

    std::function<void(const QString &tekst)> Komunikat;
    // After a message that refuses a field of the settings page: the field (objectName), whose page
    // the window shows and which it focuses.
    std::function<void(const QString &pole)> PokazPole;
    // A Tak/Nie question; true for "Tak". Unset: every question is answered "Nie".
    std::function<bool(const QString &pytanie)> Pytanie;

    // Runs over the selected rows in list order; sizes still at 0 stop it first. True when the
    // user printed from the preview.
    [[nodiscard]] bool DrukujZestawy(TDataModuleFak &dm, TFormPrzelew &przelew, const QList<WierszZestawu> &zaznaczone,
                                     bool pokwitowania);

    // The sets the last run laid out to print, in list order.
    const QList<int> &Zestawy() const { return m_kolejnosc; }
    // Their rows' state by idz, as the run read them or as its print job took them: the give-back
    // after the print writes a set only while it is still stored so.
    const QHash<int, StanWiersza> &Wczytane() const { return m_wczytane; }
    // The run's own mark on the sets it took, whose take the confirmation ends.
    const QString &Znak() const { return m_znak; }
    // The pages its preview's print jobs the printer took held, each counted once.
    StronyWydruku Strony() const { return {int(m_wydrukowaneStrony.size()), m_liczbaStron}; }

    // Why sets a print run took and nobody confirmed read as printed: who may hold them.
    static QString WydrukNiepotwierdzony(int liczba);
    // The question before "Edytuj" opens a set a print run took and nobody confirmed (its paper may
    // show what the edit changes); empty for any other set.
    static QString PytanieEdycji(const _DaneRecepty &zestaw);

    // The bounds of the section sizes; the window writes the clamped values back into their edits.
    static void OgraniczOpcje(OpcjeDrukuBlankietow &o);
    // A blank or frame size still at 0, which no print run can lay out: its label and its field
    // (objectName) on the settings page.
    struct BrakujacyWymiar {
        QString etykieta;
        QString pole;
    };
    // They are entered in each run.
    static QList<BrakujacyWymiar> BrakujaceWymiary(const OpcjeDrukuBlankietow &o);
    // The composition form takes the blank kind, an empty page list, the drawing switches and a
    // copy of the layout options.
    static void UstawFormularz(TFormPrzelew &przelew, const Konfiguracja::SekcjaRecepta &recepta,
                               const OpcjeDrukuBlankietow &opcje);
    // Blanks a sheet for the item index of "Liczba recept na stronie".
    static int ReceptNaKartce(int indeksLiczbyRecept);

private:
    using Zestaw = OznaczeniaZestawowWBazie::Zestaw;
    using Pominiety = OznaczeniaZestawowWBazie::Pominiety;

    // The user's leave for a print job of the preview: asked once a job went to a printer.
    bool ZgodaNaWydruk() const;
    // Before each print job of the preview: the run's sets taken, or the refusal naming the sets
    // another program changed.
    Rezultat<> Zajmij(TDataModuleFak &dm);
    // After it: a job the printer took counts its pages; one it refused gives the sets back while
    // no job of the run printed.
    void PoWydruku(TDataModuleFak &dm, const QList<int> &strony, bool przyjety);
    QList<Zestaw> DoZapisu() const;
    void Przyjmij(const QList<Zestaw> &zestawy);
    // Each set left as it was with what another program did to it.
    QString Opisy(const QList<Pominiety> &pominiete) const;
    // The sets another run took and nobody confirmed, which this run leaves out.
    static QString Niepotwierdzone(const QStringList &opisy);

    const Konfiguracja::SekcjaRecepta &m_recepta;
    const OpcjeDrukuBlankietow &m_opcje;
    QList<int> m_kolejnosc;
    QHash<int, StanWiersza> m_wczytane;
    QHash<int, QString> m_opisy; // "<first> - <last>: <doctor>" by idz
    QString m_znak;              // the run's own mark on the sets it takes
    bool m_zajete = false;       // the sets are stored as taken by this run
    bool m_wydrukowano = false;  // a job of this run went through the printer
    QSet<int> m_wydrukowaneStrony;
    int m_liczbaStron = 0; // of the run's preview
};
