#pragma once

#include "data/Konfiguracja.h"
#include "data/StanWiersza.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDataModuleFak;
class TFormPrzelew;
struct OpcjeDrukuBlankietow;

// One selected row of the list of sets as the print run reads it.
struct WierszZestawu {
    int idz = -1;
    QString nazwisko;
    QString swiadczeniodawca;
    bool wydrukowany = false; // its "Wydruk" entry reads "tak"
};

// The print run of "Drukuj zestawy": the selected sets, loaded and numbered, cut into booklets on
// the composition form's page list and shown in the preview. It reads the blank layout options the
// window has just taken from its settings page.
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

    // Runs over the selected rows in list order; sizes still at 0 stop it first. True when the
    // user printed from the preview.
    [[nodiscard]] bool DrukujZestawy(TDataModuleFak &dm, TFormPrzelew &przelew, const QList<WierszZestawu> &zaznaczone,
                                     bool pokwitowania);

    // The sets the last run read to print, by idz, with their rows' state then: the marking after
    // the print marks a set only while it is still stored so.
    const QHash<int, StanWiersza> &Wczytane() const { return m_wczytane; }

    // The bounds of the section sizes; the window writes the clamped values back into their edits.
    static void OgraniczOpcje(OpcjeDrukuBlankietow &o);
    // The labels of the blank and frame sizes still at 0, which no print run can lay out; they are
    // entered in each run.
    static QStringList BrakujaceWymiary(const OpcjeDrukuBlankietow &o);
    // The composition form takes the blank kind, an empty page list, the drawing switches and a
    // copy of the layout options.
    static void UstawFormularz(TFormPrzelew &przelew, const Konfiguracja::SekcjaRecepta &recepta,
                               const OpcjeDrukuBlankietow &opcje);
    // Blanks a sheet for the item index of "Liczba recept na stronie".
    static int ReceptNaKartce(int indeksLiczbyRecept);

private:
    const Konfiguracja::SekcjaRecepta &m_recepta;
    const OpcjeDrukuBlankietow &m_opcje;
    QHash<int, StanWiersza> m_wczytane;
};
