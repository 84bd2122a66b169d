/*
 * Lists by name which windows of the start-up table exist at the moment, so a test can check that
 * an action made no window as a side effect. Each entry pairs a global's name with the pointer its
 * Istniejace() gives. A null pointer counts as a window not made yet. The result keeps table order
 * and leaves out absent windows, so an empty list means none of them exists.
 */
#pragma once

#include "app/forms/TFormUstawieniaProgramu.h"
#include "app/forms/TFormoprogramie.h"
#include "blanks/TFormPrzelew.h"
#include "blanks/forms/TFormDrukRecept.h"
#include "blanks/forms/TFormReceptyZakres.h"
#include "data/forms/TFormSlownikEdycja.h"
#include "data/forms/TFormSlownikWybor.h"
#include "edocs/forms/TFormSkierowanie.h"
#include "edocs/forms/TFormaEmpty.h"
#include "issuing/forms/TFormBazaLekow.h"
#include "issuing/forms/TFormDaneLeku.h"
#include "issuing/forms/TFormDaneRecepty.h"
#include "issuing/forms/TFormZalecenia.h"
#include "printouts/TFormCreateWydruk.h"
#include "printouts/forms/TFormDrukowanieRecept.h"
#include "printouts/forms/TFormPostepWydruku.h"
#include "printouts/forms/TFormPytanie.h"
#include "printouts/forms/TFormRaportGen.h"
#include "printouts/forms/TFormReceptyEdytor.h"
#include "printouts/forms/TfrmPreview.h"
#include "registers/forms/TFormBadanieTyp.h"
#include "registers/forms/TFormBazaLekarzy.h"
#include "registers/forms/TFormBazaPacjentow.h"
#include "registers/forms/TFormBazaSwiadczeniodawcow.h"
#include "registers/forms/TFormImportCSV.h"
#include "registers/forms/TFormLekDodaj.h"
#include "registers/forms/TFormLekarzDodaj.h"
#include "registers/forms/TFormLogin.h"
#include "registers/forms/TFormObliczSubChemiczna.h"
#include "registers/forms/TFormPacjentDodaj.h"
#include "registers/forms/TFormPodsumowanieW.h"
#include "registers/forms/TFormPulaDodaj.h"
#include "registers/forms/TFormSwiadczeniodawca.h"
#include "registers/forms/TFormSwiadczeniodawcaDodaj.h"

#include <QStringList>

// The windows of the start-up table after the two main windows that exist now, by global name;
// asking does not make them.
inline QStringList IstniejaceOknaTabeli()
{
    // The list is written out by hand. A window added to the start-up table is never reported
    // unless an entry is added here too.
    const std::pair<const char *, const void *> okna[] = {
        {"FormaEmpty", FormaEmpty.Istniejace()},
        {"FormBazaPacjentow", FormBazaPacjentow.Istniejace()},
        {"FormPacjentDodaj", FormPacjentDodaj.Istniejace()},
        {"FormObliczSubChemiczna", FormObliczSubChemiczna.Istniejace()},
        {"FormImportCSV", FormImportCSV.Istniejace()},
        {"FormBadanieTyp", FormBadanieTyp.Istniejace()},
        {"FormLogin", FormLogin.Istniejace()},
        {"FormPulaDodaj", FormPulaDodaj.Istniejace()},
        {"FormCreateWydruk", FormCreateWydruk.Istniejace()},
        {"frmPreview", frmPreview.Istniejace()},
        {"FormUstawieniaProgramu", FormUstawieniaProgramu.Istniejace()},
        {"FormBazaSwiadczeniodawcow", FormBazaSwiadczeniodawcow.Istniejace()},
        {"FormSlownikEdycja", FormSlownikEdycja.Istniejace()},
        {"FormSlownikWybor", FormSlownikWybor.Istniejace()},
        {"FormRaportGen", FormRaportGen.Istniejace()},
        {"Formoprogramie", Formoprogramie.Istniejace()},
        {"FormDrukRecept", FormDrukRecept.Istniejace()},
        {"FormPodsumowanieW", FormPodsumowanieW.Istniejace()},
        {"FormPostepWydruku", FormPostepWydruku.Istniejace()},
        {"FormReceptyEdytor", FormReceptyEdytor.Istniejace()},
        {"FormPytanie", FormPytanie.Istniejace()},
        {"FormZalecenia", FormZalecenia.Istniejace()},
        {"FormReceptyZakres", FormReceptyZakres.Istniejace()},
        {"FormPrzelew", FormPrzelew.Istniejace()},
        {"FormBazaLekow", FormBazaLekow.Istniejace()},
        {"FormDaneLeku", FormDaneLeku.Istniejace()},
        {"FormDaneRecepty", FormDaneRecepty.Istniejace()},
        {"FormDrukowanieRecept", FormDrukowanieRecept.Istniejace()},
        {"FormSwiadczeniodawcaDodaj", FormSwiadczeniodawcaDodaj.Istniejace()},
        {"FormBazaLekarzy", FormBazaLekarzy.Istniejace()},
        {"FormLekarzDodaj", FormLekarzDodaj.Istniejace()},
        {"FormLekDodaj", FormLekDodaj.Istniejace()},
        {"FormSwiadczeniodawca", FormSwiadczeniodawca.Istniejace()},
        {"FormSkierowanie", FormSkierowanie.Istniejace()},
    };
    // Collects the names whose pointer is set, in the order of the array above.
    QStringList istniejace;
    for (const auto &[nazwa, okno] : okna) {
        // A null pointer means the window has not been made, and its name is left out.
        if (okno)
            istniejace << QString::fromLatin1(nazwa);
    }
    // For example, if only FormLogin and FormPytanie had been made, the result is {"FormLogin",
    // "FormPytanie"}, in that order.
    return istniejace;
}
