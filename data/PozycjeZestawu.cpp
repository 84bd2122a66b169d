/*
 * Holds one fixed table of layout-set positions, an INI section suffix, an editor group and a
 * caption for each, and answers lookups by position index. OpisPozycji returns the entry itself.
 * The other three functions each turn one field of it into a QString: the suffix is read as
 * Latin-1, and the group and caption as UTF-8, since those hold Polish letters.
 */
#include "data/PozycjeZestawu.h"

#include <array>

namespace {

// Entry i describes position i, because OpisPozycji indexes this array directly. An entry inserted
// or moved therefore shifts the INI suffix, group and caption of every position after it. Suffixes
// are plain ASCII, while groups and captions carry Polish letters and are stored as UTF-8.
const std::array<OpisPozycjiZestawu, LiczbaPozycjiZestawu> kOpisy = {{
    {"_LabelRecepta", "Etykiety", "Recepta"},
    {"_LabelSw", "Etykiety", "Świadczeniodawca"},
    {"_LabelPacjent", "Etykiety", "Pacjent"},
    {"_LabelPesel", "Etykiety", "PESEL"},
    {"_LabelRp", "Etykiety", "Rp"},
    {"_LabelOddzial", "Etykiety", "Oddział NFZ"},
    {"_LabelUpr1", "Etykiety", "Uprawnienia #1"},
    {"_LabelUpr2", "Etykiety", "Uprawnienia #2"},
    {"_LabelOdplatnosc", "Etykiety", "Odpłatność"},
    {"_LabelDataW", "Etykiety", "Data wystawienia"},
    {"_LabelDataR", "Etykiety", "Data realizacji"},
    {"_LabelDaneLekarza", "Etykiety", "Dane i podpis lek."},
    {"_LabelWydrukWlasny", "Etykiety", "Wydruk własny"},
    {"_LabelDanePodmiotDrukujacy", "Etykiety", "Dane podm. druk."},
    {"_DaneNumerRecepty", "Recepta", "Numer"},
    {"_DaneNumerReceptyBarcode", "Recepta", "Kod kreskowy"},
    {"_DaneNumerReceptyBarcodeLabel", "Recepta", "Kod kreskowy - opis"},
    {"_DaneSw1", "Dane świadczeniodawcy", "Linia #1"},
    {"_DaneSw2", "Dane świadczeniodawcy", "Linia #2"},
    {"_DaneSw3", "Dane świadczeniodawcy", "Linia #3"},
    {"_DaneSw4", "Dane świadczeniodawcy", "Linia #4"},
    {"_DaneSw5", "Dane świadczeniodawcy", "Linia #5"},
    {"_DaneSw6", "Dane świadczeniodawcy", "Linia #6"},
    {"_DaneSwiadczeniodawcaBarcode", "Dane świadczeniodawcy", "Kod kreskowy"},
    {"_DaneSwiadczeniodawcaBarcodeLabel", "Dane świadczeniodawcy", "Kod kreskowy - opis"},
    {"_DanePacjent1", "Dane pacjenta", "Linia #1"},
    {"_DanePacjent2", "Dane pacjenta", "Linia #2"},
    {"_DanePacjent3", "Dane pacjenta", "Linia #3"},
    {"_DanePacjentPesel", "Dane pacjenta", "Numer PESEL"},
    {"_DanePacjentProfamilia", "Dane pacjenta", "Oznaczenie [pro familia]"},
    {"_DanePacjentBarcode", "Dane pacjenta", "Kod kreskowy"},
    {"_DanePacjentBarcodeLabel", "Dane pacjenta", "Kod kreskowy - opis"},
    {"_DaneLekarz1", "Dane lekarza", "Linia #1"},
    {"_DaneLekarz2", "Dane lekarza", "Linia #2"},
    {"_DaneLekarz3", "Dane lekarza", "Linia #3"},
    {"_DaneLekarzBarcode", "Dane lekarza", "Kod kreskowy"},
    {"_DaneLekarzBarcodeLabel", "Dane lekarza", "Kod kreskowy - opis"},
    {"_DaneDataWystawienia", "Inne", "Data wystawienia"},
    {"_DaneDataRealizacji", "Inne", "Data realizacji"},
    {"_DaneOddzialNFZ", "Inne", "Oddział NFZ"},
    {"_DaneUprawnienia", "Inne", "Uprawnienia"},
    {"_DaneLekiNazwa", "Leki", "Linia #1 - nazwa"},
    {"_DaneLekiPostac", "Leki", "Linia #2 - postać"},
    {"_DaneLekiIlosc", "Leki", "Linia #3 - ilość"},
    {"_DaneLekiDawkowanie", "Leki", "Linia #4 - dawkowanie"},
    {"_DaneLekiReceptura", "Leki", "Receptura"},
    {"_DaneLekiRpwIloscSCh", "Leki", "Rpw - ilość subst."},
    {"_DaneLekiRpwDJ", "Leki", "Rpw - dawka jednorazowa"},
    {"_DaneLekiRpwDD", "Leki", "Rpw - dawka dobowa"},
    {"_DaneLekiOdplatnosc", "Leki", "Odpłatność"},
}};

} // namespace

const OpisPozycjiZestawu &OpisPozycji(int pozycja)
{
    // at() checks the index, so a position below zero or past the table's end throws
    // std::out_of_range instead of reading outside the array.
    return kOpisy.at(pozycja);
}

QString SufiksPozycji(int pozycja)
{
    // Latin-1 decoding is enough here because every suffix in the table is ASCII.
    return QString::fromLatin1(OpisPozycji(pozycja).sufiks);
}

QString GrupaPozycji(int pozycja)
{
    // Decoding as UTF-8 keeps the Polish letters of groups such as "Dane świadczeniodawcy" and of
    // captions such as "Odpłatność".
    return QString::fromUtf8(OpisPozycji(pozycja).grupa);
}

QString EtykietaPozycji(int pozycja)
{
    return QString::fromUtf8(OpisPozycji(pozycja).etykieta);
}
