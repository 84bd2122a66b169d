#pragma once

#include <QLatin1String>
#include <QString>
#include <QStringView>

#include <algorithm>

// The two files of one exchange between Kardelo and Vesperin, defined once for the writer and the reader
// of each side.
//
// Request file "<stem>.txt", written by Kardelo, read by Vesperin: "key=value" lines ended by CR LF, in
// cp1250 (a file that begins with the UTF-8 byte-order mark is UTF-8 instead). The first line with a key
// wins; a missing key reads as empty. Switches are true only when exactly "Tak". Keys of `Zapytanie` stand
// as they are; keys of `Dokument` are written once per document with its prefix "<n>_" (n = 1..5), e.g.
// "2_lek_nazwa". A line break inside a value is written as "#$#". Certificate passwords may come as
// "key=value" lines on Vesperin's standard input (UTF-8) instead; those lines win.
//
// Result file "<stem>.out", written by Vesperin beside the request, read by Kardelo: an INI text (CR LF, the
// request's encoding) with the section `Wynik::sekcja` and one section `Wynik::sekcjaDokumentu(n)` per
// document. Line breaks in values are written as "#$#"; the diagnostic text is cut into slices of 500
// characters under `Wynik::informacje(k)` (k = 1..`Informacje_num`).
//
// Claim file "<stem>.zajecie", the run's journal beside its request, written and read by Kardelo only: "key=value"
// lines ended by CR LF, in UTF-8; the first line with a key wins. Keys of `Zajecie` stand as they are; the keys of
// row n (n = 1..`Zajecie::Liczba`) with its prefix "<n>_", as a request's documents. A kept result stands under the
// result file's keys: `Wynik::Status`, `KluczPakietuRecept`, `KodPakietuRecept`, `DocumentNumer`, and with each
// row's prefix `NumerRecepty`, `NumerReceptyWPakiecie`, `KluczRecepty`.
namespace PlikiWymiany {

// Unprefixed keys of the request file.
namespace Zapytanie {
inline constexpr QLatin1String weryfikacja{"weryfikacja"};
inline constexpr QLatin1String anulowanieRecepty{"anulowanieRecepty"};
inline constexpr QLatin1String skierowanie{"skierowanie"};
inline constexpr QLatin1String skierowanieAnulowanie{"skierowanieAnulowanie"};
inline constexpr QLatin1String refundacja{"refundacja"};
inline constexpr QLatin1String zapiszRecepte{"zapiszRecepte"};
inline constexpr QLatin1String GenerowaniePodglad{"GenerowaniePodglad"};
inline constexpr QLatin1String numerDokumentu{"numerDokumentu"};
inline constexpr QLatin1String platforma_testowa{"platforma_testowa"};
inline constexpr QLatin1String Pilne{"Pilne"};
inline constexpr QLatin1String szablonSkierowania{"szablonSkierowania"};
inline constexpr QLatin1String Title{"Title"};
inline constexpr QLatin1String Code{"Code"};
inline constexpr QLatin1String Rozpoznanie1{"Rozpoznanie1"};
inline constexpr QLatin1String Rozpoznanie2{"Rozpoznanie2"};
inline constexpr QLatin1String Rozpoznanie1Strona{"Rozpoznanie1Strona"};
inline constexpr QLatin1String Rozpoznanie2Strona{"Rozpoznanie2Strona"};
inline constexpr QLatin1String OpieDotSkalaBarthel{"OpieDotSkalaBarthel"};
inline constexpr QLatin1String PsychUbez{"PsychUbez"};
inline constexpr QLatin1String PsychOsoba{"PsychOsoba"};
inline constexpr QLatin1String PsychPrzedUstaw{"PsychPrzedUstaw"};
inline constexpr QLatin1String PsychMiejsceUrodzenia{"PsychMiejsceUrodzenia"};
inline constexpr QLatin1String OdbiorcaOsobaPrefix{"OdbiorcaOsobaPrefix"};
inline constexpr QLatin1String OdbiorcaOsobaImie{"OdbiorcaOsobaImie"};
inline constexpr QLatin1String OdbiorcaOsobaNazwisko{"OdbiorcaOsobaNazwisko"};
inline constexpr QLatin1String OdbiorcaPodmiotKod{"OdbiorcaPodmiotKod"};
inline constexpr QLatin1String OdbiorcaPodmiotNumerKsiegi{"OdbiorcaPodmiotNumerKsiegi"};
inline constexpr QLatin1String OdbiorcaPodmiotName{"OdbiorcaPodmiotName"};
inline constexpr QLatin1String OdbiorcaPodmiotTel{"OdbiorcaPodmiotTel"};
inline constexpr QLatin1String peselPacjenta{"peselPacjenta"};
inline constexpr QLatin1String pacjent_oddzial_nfz{"pacjent_oddzial_nfz"};
inline constexpr QLatin1String pacjent_inny_dokument_typ{"pacjent_inny_dokument_typ"};
inline constexpr QLatin1String pacjent_inny_dokument_panstwo{"pacjent_inny_dokument_panstwo"};
inline constexpr QLatin1String pacjent_inny_dokument_numer{"pacjent_inny_dokument_numer"};
inline constexpr QLatin1String pacjent_panstwo_kod{"pacjent_panstwo_kod"};
inline constexpr QLatin1String idPacjenta{"idPacjenta"};
inline constexpr QLatin1String imie1Pacjenta{"imie1Pacjenta"};
inline constexpr QLatin1String imie2Pacjenta{"imie2Pacjenta"};
inline constexpr QLatin1String nazwiskoPacjenta{"nazwiskoPacjenta"};
inline constexpr QLatin1String plecPacjent{"plecPacjent"};
inline constexpr QLatin1String birthPacjent{"birthPacjent"};
inline constexpr QLatin1String adrPanstwoPacjent{"adrPanstwoPacjent"};
inline constexpr QLatin1String adrKodPacjent{"adrKodPacjent"};
inline constexpr QLatin1String adrPocztaPacjent{"adrPocztaPacjent"};
inline constexpr QLatin1String adrMscPacjent{"adrMscPacjent"};
inline constexpr QLatin1String telPacjent{"telPacjent"};
inline constexpr QLatin1String adrUlicaPacjent{"adrUlicaPacjent"};
inline constexpr QLatin1String adrUlicaNumerPacjent{"adrUlicaNumerPacjent"};
inline constexpr QLatin1String adrNumerMieszkaniaPacjent{"adrNumerMieszkaniaPacjent"};
inline constexpr QLatin1String idLokalnePodmiotu{"idLokalnePodmiotu"};
inline constexpr QLatin1String idPodmiotuExt{"idPodmiotuExt"};
inline constexpr QLatin1String izba_praktyki{"izba_praktyki"};
inline constexpr QLatin1String numerWpisu_praktyki{"numerWpisu_praktyki"};
inline constexpr QLatin1String numerRegon_praktyki{"numerRegon_praktyki"};
inline constexpr QLatin1String nazwa_praktyki{"nazwa_praktyki"};
inline constexpr QLatin1String idPracownikaRoot{"idPracownikaRoot"};
inline constexpr QLatin1String idRolaBiznesowa{"idRolaBiznesowa"};
inline constexpr QLatin1String nrKsiegiRejestrowej{"nrKsiegiRejestrowej"};
inline constexpr QLatin1String nrKsiegiRejestrowejNumer{"nrKsiegiRejestrowejNumer"};
inline constexpr QLatin1String idPracownikaExt{"idPracownikaExt"};
inline constexpr QLatin1String imie1Pracownik{"imie1Pracownik"};
inline constexpr QLatin1String imie2Pracownik{"imie2Pracownik"};
inline constexpr QLatin1String nazwiskoPracownik{"nazwiskoPracownik"};
inline constexpr QLatin1String zawodMedyczny{"zawodMedyczny"};
inline constexpr QLatin1String CertTLS{"_CertTLS"};
inline constexpr QLatin1String CertWSS{"_CertWSS"};
inline constexpr QLatin1String CertUser{"_CertUser"};
inline constexpr QLatin1String CertTLSPass{"_CertTLSPass"};
inline constexpr QLatin1String CertWSSPass{"_CertWSSPass"};
inline constexpr QLatin1String CertUserPass{"_CertUserPass"};
inline constexpr QLatin1String refundacja_kod_platnika_autora{"refundacja_kod_platnika_autora"};
inline constexpr QLatin1String recepty_ilosc{"recepty_ilosc"};
inline constexpr QLatin1String refundacja_umowa_skierowanie{"refundacja_umowa_skierowanie"};
inline constexpr QLatin1String refundacja_powod{"refundacja_powod"};
inline constexpr QLatin1String refundacja_uprawnienia{"refundacja_uprawnienia"};
inline constexpr QLatin1String refundacja_dokument{"refundacja_dokument"};
inline constexpr QLatin1String refundacja_dokument_typ{"refundacja_dokument_typ"};
inline constexpr QLatin1String anulowanaReceptaKlucz{"anulowanaReceptaKlucz"};
inline constexpr QLatin1String anulowanaReceptaData{"anulowanaReceptaData"};
inline constexpr QLatin1String anulowanaReceptaDataDisplay{"anulowanaReceptaDataDisplay"};
inline constexpr QLatin1String anulowanaReceptaNumer{"anulowanaReceptaNumer"};
inline constexpr QLatin1String TypWystawcyDokumentu{"_TypWystawcyDokumentu"};
inline constexpr QLatin1String Badania{"Badania"};
inline constexpr QLatin1String WynikiBadan{"WynikiBadan"};
inline constexpr QLatin1String Zalaczniki{"Zalaczniki"};
inline constexpr QLatin1String Tresc{"Tresc"};
inline constexpr QLatin1String CelPorady{"CelPorady"};
inline constexpr QLatin1String BadaniaWykonane{"BadaniaWykonane"};
inline constexpr QLatin1String UzdrSzkola{"UzdrSzkola"};
inline constexpr QLatin1String UzdrWywiad{"UzdrWywiad"};
inline constexpr QLatin1String UzdroBadPrzed{"UzdroBadPrzed"};
inline constexpr QLatin1String UzdroInfoDodad{"UzdroInfoDodad"};
inline constexpr QLatin1String OpieDotLecz{"OpieDotLecz"};
inline constexpr QLatin1String OpieInfoDodatk{"OpieInfoDodatk"};
inline constexpr QLatin1String OpDlugWywiad{"OpDlugWywiad"};
inline constexpr QLatin1String OpDlugBadaniePrzed{"OpDlugBadaniePrzed"};
inline constexpr QLatin1String PsychInfo{"PsychInfo"};
inline constexpr QLatin1String nazwa_podmiotu{"nazwa_podmiotu"};
inline constexpr QLatin1String nazwa_podmiotu_jedn_komorka{"nazwa_podmiotu_jedn_komorka"};
inline constexpr QLatin1String nazwa_podmiotu_kod_komorka{"nazwa_podmiotu_kod_komorka"};
inline constexpr QLatin1String kod_pocztowy_podmiotu{"kod_pocztowy_podmiotu"};
inline constexpr QLatin1String miasto_podmiotu{"miasto_podmiotu"};
inline constexpr QLatin1String ulica_podmiotu{"ulica_podmiotu"};
inline constexpr QLatin1String numerDomu_podmiotu{"numerDomu_podmiotu"};
inline constexpr QLatin1String numerLokalu_podmiotu{"numerLokalu_podmiotu"};
inline constexpr QLatin1String regon14_podmiotu{"regon14_podmiotu"};
inline constexpr QLatin1String panstwo_praktyki{"panstwo_praktyki"};
inline constexpr QLatin1String kod_pocztowy_praktyki{"kod_pocztowy_praktyki"};
inline constexpr QLatin1String miasto_praktyki{"miasto_praktyki"};
inline constexpr QLatin1String ulica_praktyki{"ulica_praktyki"};
inline constexpr QLatin1String numerDomu_praktyki{"numerDomu_praktyki"};
inline constexpr QLatin1String numerLokalu_praktyki{"numerLokalu_praktyki"};
inline constexpr QLatin1String panstwo_praktyki_miejsce_pracy{"panstwo_praktyki_miejsce_pracy"};
inline constexpr QLatin1String kod_pocztowy_praktyki_miejsce_pracy{"kod_pocztowy_praktyki_miejsce_pracy"};
inline constexpr QLatin1String miasto_praktyki_miejsce_pracy{"miasto_praktyki_miejsce_pracy"};
inline constexpr QLatin1String ulica_praktyki_miejsce_pracy{"ulica_praktyki_miejsce_pracy"};
inline constexpr QLatin1String numerDomu_praktyki_miejsce_pracy{"numerDomu_praktyki_miejsce_pracy"};
inline constexpr QLatin1String numerLokalu_praktyki_miejsce_pracy{"numerLokalu_praktyki_miejsce_pracy"};
inline constexpr QLatin1String miasto_zamieszkania_wystawcy{"miasto_zamieszkania_wystawcy"};
inline constexpr QLatin1String kod_pocztowy_zamieszkania_wystawcy{"kod_pocztowy_zamieszkania_wystawcy"};
inline constexpr QLatin1String ulica_zamieszkania_wystawcy{"ulica_zamieszkania_wystawcy"};
inline constexpr QLatin1String numerDomu_zamieszkania_wystawcy{"numerDomu_zamieszkania_wystawcy"};
inline constexpr QLatin1String numerLokalu_zamieszkania_wystawcy{"numerLokalu_zamieszkania_wystawcy"};
inline constexpr QLatin1String numerTelefonu_zamieszkania_wystawcy{"numerTelefonu_zamieszkania_wystawcy"};
inline constexpr QLatin1String tel_podmiotu{"tel_podmiotu"};
inline constexpr QLatin1String tel_praktyki{"tel_praktyki"};
inline constexpr QLatin1String specjalizacja_1{"specjalizacja_1"};
inline constexpr QLatin1String specjalizacja_2{"specjalizacja_2"};
inline constexpr QLatin1String specjalizacja_3{"specjalizacja_3"};
// The referral text of older referral records; their next save moves it to Tresc.
inline constexpr QLatin1String Cel{"Cel"};
// Keys of the profile's e-settings record that Vesperin does not read: the entity's country and whether
// the e-prescription tab opens first.
inline constexpr QLatin1String panstwo_podmiotu{"panstwo_podmiotu"};
inline constexpr QLatin1String pokazErecepty{"pokazErecepty"};

inline constexpr QLatin1String wszystkie[] = {weryfikacja,
                                              anulowanieRecepty,
                                              skierowanie,
                                              skierowanieAnulowanie,
                                              refundacja,
                                              zapiszRecepte,
                                              GenerowaniePodglad,
                                              numerDokumentu,
                                              platforma_testowa,
                                              Pilne,
                                              szablonSkierowania,
                                              Title,
                                              Code,
                                              Rozpoznanie1,
                                              Rozpoznanie2,
                                              Rozpoznanie1Strona,
                                              Rozpoznanie2Strona,
                                              OpieDotSkalaBarthel,
                                              PsychUbez,
                                              PsychOsoba,
                                              PsychPrzedUstaw,
                                              PsychMiejsceUrodzenia,
                                              OdbiorcaOsobaPrefix,
                                              OdbiorcaOsobaImie,
                                              OdbiorcaOsobaNazwisko,
                                              OdbiorcaPodmiotKod,
                                              OdbiorcaPodmiotNumerKsiegi,
                                              OdbiorcaPodmiotName,
                                              OdbiorcaPodmiotTel,
                                              peselPacjenta,
                                              pacjent_oddzial_nfz,
                                              pacjent_inny_dokument_typ,
                                              pacjent_inny_dokument_panstwo,
                                              pacjent_inny_dokument_numer,
                                              pacjent_panstwo_kod,
                                              idPacjenta,
                                              imie1Pacjenta,
                                              imie2Pacjenta,
                                              nazwiskoPacjenta,
                                              plecPacjent,
                                              birthPacjent,
                                              adrPanstwoPacjent,
                                              adrKodPacjent,
                                              adrPocztaPacjent,
                                              adrMscPacjent,
                                              telPacjent,
                                              adrUlicaPacjent,
                                              adrUlicaNumerPacjent,
                                              adrNumerMieszkaniaPacjent,
                                              idLokalnePodmiotu,
                                              idPodmiotuExt,
                                              izba_praktyki,
                                              numerWpisu_praktyki,
                                              numerRegon_praktyki,
                                              nazwa_praktyki,
                                              idPracownikaRoot,
                                              idRolaBiznesowa,
                                              nrKsiegiRejestrowej,
                                              nrKsiegiRejestrowejNumer,
                                              idPracownikaExt,
                                              imie1Pracownik,
                                              imie2Pracownik,
                                              nazwiskoPracownik,
                                              zawodMedyczny,
                                              CertTLS,
                                              CertWSS,
                                              CertUser,
                                              CertTLSPass,
                                              CertWSSPass,
                                              CertUserPass,
                                              refundacja_kod_platnika_autora,
                                              recepty_ilosc,
                                              refundacja_umowa_skierowanie,
                                              refundacja_powod,
                                              refundacja_uprawnienia,
                                              refundacja_dokument,
                                              refundacja_dokument_typ,
                                              anulowanaReceptaKlucz,
                                              anulowanaReceptaData,
                                              anulowanaReceptaDataDisplay,
                                              anulowanaReceptaNumer,
                                              TypWystawcyDokumentu,
                                              Badania,
                                              WynikiBadan,
                                              Zalaczniki,
                                              Tresc,
                                              CelPorady,
                                              BadaniaWykonane,
                                              UzdrSzkola,
                                              UzdrWywiad,
                                              UzdroBadPrzed,
                                              UzdroInfoDodad,
                                              OpieDotLecz,
                                              OpieInfoDodatk,
                                              OpDlugWywiad,
                                              OpDlugBadaniePrzed,
                                              PsychInfo,
                                              nazwa_podmiotu,
                                              nazwa_podmiotu_jedn_komorka,
                                              nazwa_podmiotu_kod_komorka,
                                              kod_pocztowy_podmiotu,
                                              miasto_podmiotu,
                                              ulica_podmiotu,
                                              numerDomu_podmiotu,
                                              numerLokalu_podmiotu,
                                              regon14_podmiotu,
                                              panstwo_praktyki,
                                              kod_pocztowy_praktyki,
                                              miasto_praktyki,
                                              ulica_praktyki,
                                              numerDomu_praktyki,
                                              numerLokalu_praktyki,
                                              panstwo_praktyki_miejsce_pracy,
                                              kod_pocztowy_praktyki_miejsce_pracy,
                                              miasto_praktyki_miejsce_pracy,
                                              ulica_praktyki_miejsce_pracy,
                                              numerDomu_praktyki_miejsce_pracy,
                                              numerLokalu_praktyki_miejsce_pracy,
                                              miasto_zamieszkania_wystawcy,
                                              kod_pocztowy_zamieszkania_wystawcy,
                                              ulica_zamieszkania_wystawcy,
                                              numerDomu_zamieszkania_wystawcy,
                                              numerLokalu_zamieszkania_wystawcy,
                                              numerTelefonu_zamieszkania_wystawcy,
                                              tel_podmiotu,
                                              tel_praktyki,
                                              specjalizacja_1,
                                              specjalizacja_2,
                                              specjalizacja_3};
} // namespace Zapytanie

// Keys read under the prefix of each document ("<n>_" + key).
namespace Dokument {
inline constexpr QLatin1String data_realizacji{"data_realizacji"};
inline constexpr QLatin1String data_realizacji_display{"data_realizacji_display"};
inline constexpr QLatin1String data_wystawienia{"data_wystawienia"};
inline constexpr QLatin1String data_realizacji_do{"data_realizacji_do"};
inline constexpr QLatin1String data_realizacji_do_display{"data_realizacji_do_display"};
inline constexpr QLatin1String lek_ean{"lek_ean"};
inline constexpr QLatin1String lek_idrl{"lek_idrl"};
inline constexpr QLatin1String lek_nazwa{"lek_nazwa"};
inline constexpr QLatin1String lek_postac{"lek_postac"};
inline constexpr QLatin1String lek_dawka{"lek_dawka"};
inline constexpr QLatin1String lek_opakowanieWielkosc{"lek_opakowanieWielkosc"};
inline constexpr QLatin1String lek_opakowanieWielkoscJednostka{"lek_opakowanieWielkoscJednostka"};
inline constexpr QLatin1String lek_liczba{"lek_liczba"};
inline constexpr QLatin1String lek_dawkowanie{"lek_dawkowanie"};
inline constexpr QLatin1String lek_informacja_dla_osoby_wydajacej{"lek_informacja_dla_osoby_wydajacej"};
inline constexpr QLatin1String lek_odplatnosc{"lek_odplatnosc"};
inline constexpr QLatin1String lek_NZ{"lek_NZ"};
inline constexpr QLatin1String lek_receptura_opakowanie{"lek_receptura_opakowanie"};
inline constexpr QLatin1String lek_receptura_opakowanie_ilosc{"lek_receptura_opakowanie_ilosc"};
inline constexpr QLatin1String lek_refundacja_powod{"lek_refundacja_powod"};
inline constexpr QLatin1String lek_refundacja_uprawnienia{"lek_refundacja_uprawnienia"};
inline constexpr QLatin1String lek_refundacja_dokument{"lek_refundacja_dokument"};
inline constexpr QLatin1String lek_refundacja_dokument_typ{"lek_refundacja_dokument_typ"};
inline constexpr QLatin1String lek_receptura_ilosc{"lek_receptura_ilosc"};
inline constexpr QLatin1String lek_receptura_jednostka{"lek_receptura_jednostka"};
inline constexpr QLatin1String receptaTyp{"receptaTyp"};
inline constexpr QLatin1String lek_psychotropowy{"lek_psychotropowy"};
inline constexpr QLatin1String receptaRodzaj{"receptaRodzaj"};
inline constexpr QLatin1String receptaRpwISC{"receptaRpwISC"};
inline constexpr QLatin1String receptaRpwJednostka{"receptaRpwJednostka"};
inline constexpr QLatin1String receptaZWPAPF{"receptaZWPAPF"};
inline constexpr QLatin1String lek_receptura_liczba{"lek_receptura_liczba"};
inline constexpr QLatin1String lek_receptura_podsumuj{"lek_receptura_podsumuj"};

// Keys of Kardelo's drug-line record that Vesperin does not read: whether the line is valid for 365
// days, the single package text of older lines, split into size and unit before a line is sent, and
// the line's row in Kardelo's database, which the send adds to each document.
inline constexpr QLatin1String recepta365{"recepta365"};
inline constexpr QLatin1String lek_opakowanie{"lek_opakowanie"};
inline constexpr QLatin1String dbid{"dbid"};

// The fields of ingredient k (k = 1..lek_receptura_liczba) of a compounded drug, read by the document
// filler from the list itself under "lek_receptura_sub_<k>_<field>".
namespace Skladnik {
inline constexpr QLatin1String nazwa{"nazwa"};
inline constexpr QLatin1String uwaga{"uwaga"};
inline constexpr QLatin1String ilosc{"ilosc"};
inline constexpr QLatin1String jednostka{"jednostka"};
inline constexpr QLatin1String id{"id"};
} // namespace Skladnik

inline QString kluczSkladnika(int numer, QLatin1String pole)
{
    return QStringLiteral("lek_receptura_sub_") + QString::number(numer) + QLatin1Char('_') + pole;
}

inline QString klucz(int numer, QLatin1String nazwa)
{
    return QString::number(numer) + QLatin1Char('_') + nazwa;
}

inline constexpr QLatin1String wszystkie[] = {data_realizacji,
                                              data_realizacji_display,
                                              data_wystawienia,
                                              data_realizacji_do,
                                              data_realizacji_do_display,
                                              lek_ean,
                                              lek_idrl,
                                              lek_nazwa,
                                              lek_postac,
                                              lek_dawka,
                                              lek_opakowanieWielkosc,
                                              lek_opakowanieWielkoscJednostka,
                                              lek_liczba,
                                              lek_dawkowanie,
                                              lek_informacja_dla_osoby_wydajacej,
                                              lek_odplatnosc,
                                              lek_NZ,
                                              lek_receptura_opakowanie,
                                              lek_receptura_opakowanie_ilosc,
                                              lek_refundacja_powod,
                                              lek_refundacja_uprawnienia,
                                              lek_refundacja_dokument,
                                              lek_refundacja_dokument_typ,
                                              lek_receptura_ilosc,
                                              lek_receptura_jednostka,
                                              receptaTyp,
                                              lek_psychotropowy,
                                              receptaRodzaj,
                                              receptaRpwISC,
                                              receptaRpwJednostka,
                                              receptaZWPAPF,
                                              lek_receptura_liczba,
                                              lek_receptura_podsumuj};
} // namespace Dokument

// Keys of the result file.
namespace Wynik {
inline constexpr QLatin1String sekcja{"Answer"};
inline constexpr QLatin1String Status{"Status"};
inline constexpr QLatin1String StatusInfo{"StatusInfo"};
inline constexpr QLatin1String Komunikat{"Komunikat"};
inline constexpr QLatin1String Wersja{"Wersja"};
inline constexpr QLatin1String Informacje_num{"Informacje_num"};
inline constexpr QLatin1String KluczPakietuRecept{"KluczPakietuRecept"};
inline constexpr QLatin1String KodPakietuRecept{"KodPakietuRecept"};
inline constexpr QLatin1String DocumentNumer{"DocumentNumer"};
inline constexpr QLatin1String NumerRecepty{"NumerRecepty"};
inline constexpr QLatin1String NumerReceptyWPakiecie{"NumerReceptyWPakiecie"};
inline constexpr QLatin1String KluczRecepty{"KluczRecepty"};
// "Tak" in the placeholder Vesperin writes right before its post: from then on the platform may have the
// documents. A placeholder without it comes from a run that cannot have sent anything.
inline constexpr QLatin1String Wysylanie{"Wysylanie"};

// "Answer_<n>": the section of document n (1-based).
inline QString sekcjaDokumentu(int numer)
{
    return QStringLiteral("Answer_") + QString::number(numer);
}

// "Informacje_<k>": slice k (1-based) of the diagnostic text.
inline QString informacje(int numer)
{
    return QStringLiteral("Informacje_") + QString::number(numer);
}

// The diagnostic text of an exchange whose answer was not taken after the request had gone out (the
// connection broke, or the answer ran past the size cap, whose reason then follows on the next line): the
// platform may have taken the documents. Kardelo reads it to mark the rows it sent; what arrived of the
// answer is the raw answer file.
inline QString przerwanePoWyslaniu()
{
    return QStringLiteral("Połączenie zostało przerwane po wysłaniu danych. Platforma mogła przyjąć dokumenty — "
                          "sprawdź je przed ponownym wysłaniem.");
}

// The reason under that mark when the answer came whole but names no outcome (empty, not XML, no P1 answer).
inline QString bezWynikuOperacji()
{
    return QStringLiteral("Odpowiedź serwera nie jest odpowiedzią systemu P1, z której można odczytać wynik operacji.");
}

// Opens the description (StatusInfo) of the "ERROR" result of a sender that could not lock its request: it read
// nothing and sent nothing, so the result names no document. The lock's failure follows on the next lines.
inline QString bezBlokady()
{
    return QStringLiteral("Dokumentów nie wysłano do systemu P1 - program Vesperin nie mógł zablokować pliku "
                          "zapytania, a bez blokady program Kardelo nie może stwierdzić, czy wysyłka jeszcze trwa.");
}
} // namespace Wynik

// The names of one exchange's files, built from its request's path alike by both programs: the request
// "<stem>.txt" (<stem>: its path without what follows the last "." of its name), the result "<stem>.out", the
// raw answer "<stem>_odpP1.txt", the sender's room reserve ".<stem>.out.rezerwa", and the temporary of each
// file the sender writes, ".<name>.<random>.tmp" beside it (<random>: lowercase letters and digits). Every
// verdict Kardelo draws from the folder rests on these names matching the sender's.
namespace Nazwy {

inline QString rdzen(const QString &sciezkaZapytania)
{
    const qsizetype kropka = sciezkaZapytania.lastIndexOf(QLatin1Char('.'));
    return kropka > sciezkaZapytania.lastIndexOf(QLatin1Char('/')) ? sciezkaZapytania.left(kropka) : sciezkaZapytania;
}

inline QString wyniku(const QString &sciezkaZapytania)
{
    return rdzen(sciezkaZapytania) + QStringLiteral(".out");
}

inline QString odpowiedzi(const QString &sciezkaZapytania)
{
    return rdzen(sciezkaZapytania) + QStringLiteral("_odpP1.txt");
}

// The hidden file of `sciezka`'s own beside it: "." + its name + koncowka.
inline QString ukryty(const QString &sciezka, const QString &koncowka)
{
    const qsizetype ukosnik = sciezka.lastIndexOf(QLatin1Char('/'));
    return sciezka.left(ukosnik + 1) + QLatin1Char('.') + sciezka.mid(ukosnik + 1) + koncowka;
}

inline QString rezerwy(const QString &sciezkaZapytania)
{
    return ukryty(wyniku(sciezkaZapytania), QStringLiteral(".rezerwa"));
}

inline QString tymczasowy(const QString &sciezka, const QString &losowy)
{
    return ukryty(sciezka, QLatin1Char('.') + losowy + QStringLiteral(".tmp"));
}

// Whether the file name `nazwa` is a temporary of a file named `plik` (empty: of any file).
inline bool jestTymczasowym(QStringView nazwa, QStringView plik = {})
{
    const QLatin1String koniec(".tmp");
    if (!nazwa.startsWith(QLatin1Char('.')) || !nazwa.endsWith(koniec))
        return false;
    const QStringView srodek = nazwa.mid(1, nazwa.size() - 1 - koniec.size());
    const qsizetype kropka = srodek.lastIndexOf(QLatin1Char('.'));
    const QStringView losowy = srodek.mid(kropka + 1);
    const auto znakLosowy = [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z'); };
    return kropka > 0 && !losowy.isEmpty() && std::all_of(losowy.begin(), losowy.end(), znakLosowy)
           && (plik.isEmpty() || srodek.left(kropka) == plik);
}

// The stem of the request whose result the file name `nazwa` is a temporary of (".<stem>.out.<random>.tmp"), or
// empty.
inline QString rdzenTymczasowegoWyniku(QStringView nazwa)
{
    const QLatin1String wynik(".out");
    if (!jestTymczasowym(nazwa))
        return {};
    const QStringView plik = nazwa.mid(1, nazwa.lastIndexOf(QLatin1Char('.'), nazwa.size() - 5) - 1);
    return plik.endsWith(wynik) ? plik.chopped(wynik.size()).toString() : QString();
}

// The claim file's name ending, after the request's stem.
inline constexpr QLatin1String kKoncowkaZajecia{".zajecie"};

inline QString zajecia(const QString &sciezkaZapytania)
{
    return rdzen(sciezkaZapytania) + kKoncowkaZajecia;
}

// Whether the file name `nazwa` is a sender's room reserve.
inline bool jestRezerwa(QStringView nazwa)
{
    const QLatin1String koniec(".out.rezerwa");
    return nazwa.startsWith(QLatin1Char('.')) && nazwa.endsWith(koniec) && nazwa.size() > koniec.size() + 1;
}

} // namespace Nazwy

// Keys of the claim file.
namespace Zajecie {
inline constexpr QLatin1String Rodzaj{"Rodzaj"};
inline constexpr QLatin1String Liczba{"Liczba"};
// Written until the run's sender may start: a claim without it (also every claim of an earlier version) may
// belong to a run whose sender ran.
inline constexpr QLatin1String NicNieWyslano{"NicNieWyslano"};
// The patient on one line; missing in a claim an earlier version wrote.
inline constexpr QLatin1String Pacjent{"Pacjent"};
// The claim keeps a result.
inline constexpr QLatin1String Wynik{"Wynik"};
// The value of a switch that is on; any other reads as off.
inline constexpr QLatin1String Tak{"Tak"};

// Keys of each row, under its prefix.
inline constexpr QLatin1String ider{"ider"};
inline constexpr QLatin1String odczytana{"odczytana"};
inline constexpr QLatin1String zajeta{"zajeta"};
inline constexpr QLatin1String opis{"opis"};
inline constexpr QLatin1String zgloszony{"zgloszony"};

// "<n>_" + key: a key of row n (1-based).
inline QString klucz(int numer, QLatin1String nazwa)
{
    return Dokument::klucz(numer, nazwa);
}
} // namespace Zajecie

} // namespace PlikiWymiany
