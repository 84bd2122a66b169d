#pragma once

#include "data/ReceptaParamItem.h"

#include <array>

// The 50 positions of a layout set, in the order of the set (and of the layout INI file).
enum PozycjaZestawu : int {
    LabelRecepta,
    LabelSw,
    LabelPacjent,
    LabelPesel,
    LabelRp,
    LabelOddzial,
    LabelUpr1,
    LabelUpr2,
    LabelOdplatnosc,
    LabelDataW,
    LabelDataR,
    LabelDaneLekarza,
    LabelWydrukWlasny,
    LabelDanePodmiotDrukujacy,
    DaneNumerRecepty,
    DaneNumerReceptyBarcode,
    DaneNumerReceptyBarcodeLabel,
    DaneSw1,
    DaneSw2,
    DaneSw3,
    DaneSw4,
    DaneSw5,
    DaneSw6,
    DaneSwiadczeniodawcaBarcode,
    DaneSwiadczeniodawcaBarcodeLabel,
    DanePacjent1,
    DanePacjent2,
    DanePacjent3,
    DanePacjentPesel,
    DanePacjentProfamilia,
    DanePacjentBarcode,
    DanePacjentBarcodeLabel,
    DaneLekarz1,
    DaneLekarz2,
    DaneLekarz3,
    DaneLekarzBarcode,
    DaneLekarzBarcodeLabel,
    DaneDataWystawienia,
    DaneDataRealizacji,
    DaneOddzialNFZ,
    DaneUprawnienia,
    DaneLekiNazwa,
    DaneLekiPostac,
    DaneLekiIlosc,
    DaneLekiDawkowanie,
    DaneLekiReceptura,
    DaneLekiRpwIloscSCh,
    DaneLekiRpwDJ,
    DaneLekiRpwDD,
    DaneLekiOdplatnosc,
    LiczbaPozycjiZestawu
};

// One named layout set: the frame-line pens, the date pattern and 50 items. A plain value.
struct _ReceptaParamSet {
    QString Name;
    int CiagaKolor = 0;
    double CiagaPrzerywana = 0.1; // solid line width, mm
    int PrzerywanaKolor = 0;
    double PrzerywanaGrubosc = 0.1; // dashed line width, mm
    double PrzerywanaSpace = 1.0;   // dash and gap length, mm
    bool PrzerywanaUkryj = true;
    QString DataFormat;
    std::array<_ReceptaParamItem, LiczbaPozycjiZestawu> Items{};

    _ReceptaParamItem &operator[](int pozycja) { return Items.at(pozycja); }
    const _ReceptaParamItem &operator[](int pozycja) const { return Items.at(pozycja); }
    bool operator==(const _ReceptaParamSet &) const = default;
};
