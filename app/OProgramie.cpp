/*
 * Gives the texts of the about box: the caption, which puts the version in square brackets, and
 * the description, which ends with a link to the program's page.
 */
#include "app/OProgramie.h"

namespace {

const QString kAdresStrony = QStringLiteral("https://www.kardelo.pl");

} // namespace

QString OProgramie::TytulZWersja(const QString &wersja)
{
    return QStringLiteral("O programie [v.") + wersja + QStringLiteral("]");
}

QString OProgramie::Opis()
{
    // Both "%1" markers are filled by the single arg call, so the link text and its target are the
    // same address.
    return QStringLiteral(
               "Prosty w obsłudze program pozwalający na wystawianie i wydruk recept lekarskich, bezpośrednio na "
               "drukarce komputerowej.<br><br>Wbudowana baza leków refundowanych, możliwość tworzenia kopii recept "
               "oraz definiowanie recept cyklicznych znacznie przyspiesza proces wystawiania recept.<br><br>"
               "Strona programu: <a href=\"%1\">%1</a>")
        .arg(kAdresStrony);
}
