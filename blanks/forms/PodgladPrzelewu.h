#pragma once

class TFormPrzelew;

// Shows the composed pages in the shared preview "Podgląd wydruku", modally at their first page,
// and tells whether the user printed. Blank forms are shown at 100 % without "PDF" and
// "Drukarka", which are shown again when the preview closes.
bool PokazPodgladPrzelewu(TFormPrzelew &przelew);
