/*
 * Runs the shared preview modally over the transfer form's pages. For blank forms (rodzaj_wydruku
 * 3) its PDF and printer buttons are hidden for that run only.
 */
#include "blanks/forms/PodgladPrzelewu.h"

#include "blanks/TFormPrzelew.h"
#include "printouts/forms/TfrmPreview.h"

bool PokazPodgladPrzelewu(TFormPrzelew &przelew)
{
    TfrmPreview &podglad = *frmPreview;
    const bool blankiety = przelew.Dane.rodzaj_wydruku == 3;
    podglad.UstawFlageWydruku(false);
    if (blankiety) {
        podglad.PokazPrzyciskPDF(false);
        podglad.PokazPrzyciskDrukarka(false);
    }
    podglad.PodlaczWydruk(&przelew.Strony());
    if (blankiety)
        podglad.UstawSkale(100);
    podglad.Button1Click();
    podglad.exec();
    // Detaches the pages after the modal run, so the shared preview keeps no pointer to przelew's
    // pages.
    podglad.PodlaczWydruk(nullptr);
    if (blankiety) {
        podglad.PokazPrzyciskPDF(true);
        podglad.PokazPrzyciskDrukarka(true);
    }
    return podglad.Wydrukowano;
}
