/*
 * Builds the factory layout of a prescription set from a fixed table that has one row per position
 * of the set. It copies each row into the item at the same index, then sets the line values and
 * the date format. ZestawDomyslny either appends that set to a list or overwrites a given set with
 * it.
 */
#include "data/ZestawDomyslny.h"

#include <array>

namespace {

// One row of the factory table. Its fields carry the names of the item fields they are copied
// into, so the table reads like the items.
struct WierszFabryczny {
    double FontSize;
    bool Bold;
    bool Italic;
    // Only 0, 1 or 2 appear here in the table.
    int Align;
    double MarginX;
    double MarginY;
    // Height is non-zero only in the rows with BarCode set, each of them 6.0.
    double Height;
    bool BarCode;
};

// Every item is "Tahoma" in black; the rows follow the positions of the set.
const std::array<WierszFabryczny, LiczbaPozycjiZestawu> kPozycje = {{
    {5.0, true, false, 0, 3.0, 3.0, 0.0, false},   // _LabelRecepta
    {3.5, false, false, 0, 3.0, 0.6, 0.0, false},  // _LabelSw
    {3.5, false, false, 0, 3.0, 0.6, 0.0, false},  // _LabelPacjent
    {3.5, false, false, 0, 3.0, 0.6, 0.0, false},  // _LabelPesel
    {3.5, false, false, 0, 3.0, 0.6, 0.0, false},  // _LabelRp
    {3.5, false, false, 0, 0.6, 0.6, 0.0, false},  // _LabelOddzial
    {3.5, false, false, 0, 0.6, 0.6, 0.0, false},  // _LabelUpr1
    {2.5, false, false, 0, 0.6, 4.0, 0.0, false},  // _LabelUpr2
    {3.5, false, false, 1, 3.0, 0.6, 0.0, false},  // _LabelOdplatnosc
    {3.0, false, false, 0, 3.0, 0.6, 0.0, false},  // _LabelDataW
    {3.0, false, false, 0, 3.0, 0.6, 0.0, false},  // _LabelDataR
    {3.0, false, false, 0, 3.0, 0.6, 0.0, false},  // _LabelDaneLekarza
    {3.0, false, false, 0, 3.0, 3.0, 0.0, false},  // _LabelWydrukWlasny
    {3.0, false, false, 0, 3.0, 6.0, 0.0, false},  // _LabelDanePodmiotDrukujacy
    {5.0, true, false, 2, 10.0, 3.0, 0.0, false},  // _DaneNumerRecepty
    {3.5, false, false, 1, 0.0, 4.0, 6.0, true},   // _DaneNumerReceptyBarcode
    {3.5, false, false, 1, 0.0, 0.0, 0.0, false},  // _DaneNumerReceptyBarcodeLabel
    {4.0, true, false, 1, 3.0, 9.0, 0.0, false},   // _DaneSw1
    {3.7, false, false, 1, 3.0, 0.0, 0.0, false},  // _DaneSw2
    {3.7, false, false, 1, 3.0, 0.0, 0.0, false},  // _DaneSw3
    {3.7, false, false, 1, 3.0, 0.0, 0.0, false},  // _DaneSw4
    {3.7, false, false, 1, 3.0, 0.0, 0.0, false},  // _DaneSw5
    {3.7, false, false, 1, 3.0, 0.0, 0.0, false},  // _DaneSw6
    {3.5, false, false, 2, 10.0, 4.0, 6.0, true},  // _DaneSwiadczeniodawcaBarcode
    {3.5, false, false, 1, 0.0, 0.0, 0.0, false},  // _DaneSwiadczeniodawcaBarcodeLabel
    {3.5, true, false, 0, 3.0, 5.0, 0.0, false},   // _DanePacjent1
    {3.5, true, false, 0, 3.0, 0.0, 0.0, false},   // _DanePacjent2
    {3.5, true, false, 0, 3.0, 0.0, 0.0, false},   // _DanePacjent3
    {3.5, true, false, 0, 15.0, 0.6, 0.0, false},  // _DanePacjentPesel
    {3.5, false, true, 0, 3.0, 7.0, 0.0, false},   // _DanePacjentProfamilia
    {3.5, false, false, 2, 3.0, 6.0, 6.0, true},   // _DanePacjentBarcode
    {3.5, false, false, 2, 0.0, 0.0, 0.0, false},  // _DanePacjentBarcodeLabel
    {3.5, true, false, 1, 3.0, 5.0, 0.0, false},   // _DaneLekarz1
    {3.5, false, false, 1, 3.0, 0.0, 0.0, false},  // _DaneLekarz2
    {3.5, false, false, 1, 3.0, 0.0, 0.0, false},  // _DaneLekarz3
    {3.5, false, false, 1, 3.0, 12.0, 6.0, true},  // _DaneLekarzBarcode
    {3.5, false, false, 1, 0.0, 0.0, 0.0, false},  // _DaneLekarzBarcodeLabel
    {3.5, true, false, 0, 3.0, 7.0, 0.0, false},   // _DaneDataWystawienia
    {3.5, true, false, 0, 3.0, 7.0, 0.0, false},   // _DaneDataRealizacji
    {3.5, true, false, 1, 3.0, 7.0, 0.0, false},   // _DaneOddzialNFZ
    {3.5, true, false, 1, 3.0, 7.0, 0.0, false},   // _DaneUprawnienia
    {3.5, true, false, 0, 3.0, 0.5, 0.0, false},   // _DaneLekiNazwa
    {3.0, false, false, 0, 3.0, 0.0, 0.0, false},  // _DaneLekiPostac
    {3.5, true, false, 2, 3.0, 0.0, 0.0, false},   // _DaneLekiIlosc
    {3.0, false, false, 0, 3.0, 0.0, 0.0, false},  // _DaneLekiDawkowanie
    {3.5, false, false, 0, 3.0, 0.6, 0.0, false},  // _DaneLekiReceptura
    {3.5, false, false, 0, 3.0, 10.0, 0.0, false}, // _DaneLekiRpwIloscSCh
    {3.5, false, false, 0, 3.0, 10.0, 0.0, false}, // _DaneLekiRpwDJ
    {3.5, false, false, 0, 3.0, 10.0, 0.0, false}, // _DaneLekiRpwDD
    {3.5, true, false, 1, 3.0, 7.0, 0.0, false},   // _DaneLekiOdplatnosc
}};

} // namespace

_ReceptaParamSet ZestawFabryczny(const QString &nazwa)
{
    _ReceptaParamSet zestaw;
    zestaw.Name = nazwa;
    // The table is a std::array sized by LiczbaPozycjiZestawu, so its row count matches the loop
    // bound at compile time; at() still checks each index.
    for (int i = 0; i < LiczbaPozycjiZestawu; ++i) {
        const WierszFabryczny &w = kPozycje.at(i);
        _ReceptaParamItem &item = zestaw[i];
        // Each item is reset first, so every field the table does not hold starts from
        // _ReceptaParamItem's defaults, whatever the item held before.
        item = _ReceptaParamItem{};
        item.FontSize = w.FontSize;
        item.Bold = w.Bold;
        item.Italic = w.Italic;
        item.Align = w.Align;
        item.MarginX = w.MarginX;
        item.MarginY = w.MarginY;
        item.Height = w.Height;
        item.BarCode = w.BarCode;
    }
    // These line settings belong to the whole set, not to one item.
    zestaw.CiagaKolor = 0;
    zestaw.CiagaPrzerywana = 0.2;
    zestaw.PrzerywanaKolor = 0;
    zestaw.PrzerywanaGrubosc = 0.05;
    zestaw.PrzerywanaSpace = 1.0;
    zestaw.PrzerywanaUkryj = true;
    zestaw.DataFormat = QStringLiteral("dd-MM-rrrr");
    return zestaw;
}

void ZestawDomyslny(_ReceptaParamZestawy &lista, const QString &nazwa, _ReceptaParamSet *cel)
{
    // Built once before the branch, so a target and an appended set get identical values and
    // differ only in where they go.
    const _ReceptaParamSet zestaw = ZestawFabryczny(nazwa);
    // A null cel selects appending; with a target, lista is not touched.
    if (cel) {
        *cel = zestaw;
    } else {
        lista.Dodaj(zestaw);
    }
}
