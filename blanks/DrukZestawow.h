#pragma once

#include "data/Konfiguracja.h"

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
    // Reads the drawing switches of the Recepta section, which outlives it.
    explicit DrukZestawow(const Konfiguracja::SekcjaRecepta &recepta)
        : m_recepta(recepta)
    {}
    explicit DrukZestawow(const Konfiguracja::SekcjaRecepta &&) = delete;

    std::function<void(const QString &tekst)> Komunikat;

    // Runs over the selected rows in list order; sizes still at 0 stop it first. True when the
    // user printed from the preview.
    [[nodiscard]] bool DrukujZestawy(TDataModuleFak &dm, TFormPrzelew &przelew, const QList<WierszZestawu> &zaznaczone,
                                     bool pokwitowania);

    // The bounds of the section sizes; the window writes the clamped values back into their edits.
    static void OgraniczOpcje(OpcjeDrukuBlankietow &o);
    // The labels of the blank and frame sizes still at 0, which no print run can lay out; they are
    // entered in each run.
    static QStringList BrakujaceWymiary(const OpcjeDrukuBlankietow &o);
    // The composition form takes the blank kind, an empty page list and the drawing switches.
    static void UstawFormularz(TFormPrzelew &przelew, const Konfiguracja::SekcjaRecepta &recepta);
    // Blanks a sheet for the item index of "Liczba recept na stronie".
    static int ReceptNaKartce(int indeksLiczbyRecept);

private:
    const Konfiguracja::SekcjaRecepta &m_recepta;
};
