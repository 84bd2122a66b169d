#pragma once

#include <QString>

// Values of one referral, read from the request's unprefixed referral keys. The builder of
// referral documents (TFormSkierowanie) works from these.
struct ReferralFields {
    bool Pilne = false;
    QString szablonSkierowania = QStringLiteral("10");
    QString Title;
    QString Code;
    QString Rozpoznanie1;
    QString Rozpoznanie2;
    QString Badania;
    QString Rozpoznanie1Strona;
    QString Rozpoznanie2Strona;
    QString WynikiBadan;
    QString Zalaczniki;
    QString Tresc;
    QString CelPorady;
    QString BadaniaWykonane;
    QString UzdrSzkola;
    QString UzdrWywiad;
    QString UzdroBadPrzed;
    QString UzdroInfoDodad;
    QString OpieDotLecz;
    QString OpieDotSkalaBarthel;
    QString OpieInfoDodatk;
    QString OpDlugWywiad;
    QString OpDlugBadaniePrzed;
    QString PsychUbez;
    QString PsychOsoba;
    QString PsychPrzedUstaw;
    QString PsychInfo;
    QString PsychMiejsceUrodzenia;
    QString OdbiorcaOsobaPrefix;
    QString OdbiorcaOsobaImie;
    QString OdbiorcaOsobaNazwisko;
    QString OdbiorcaPodmiotKod;
    QString OdbiorcaPodmiotNumerKsiegi;
    QString OdbiorcaPodmiotName;
    QString OdbiorcaPodmiotTel;

    bool operator==(const ReferralFields &) const = default;
};

// Every field the request reader fills. Fields are named after their request keys; the keys that begin
// with "_" (certificates, issuer type) drop that underscore because such names are reserved in C++.
// Document fields describe the document of the prefix last read.
struct RequestFields {
    // Switches and counts
    int recepty_ilosc = 0;
    QString weryfikacjaTekst;
    bool weryfikacja = false;
    bool anulowanieRecepty = false;
    bool skierowanie = false;
    bool skierowanieAnulowanie = false;
    bool refundacja = false;
    bool zapiszRecepte = false;
    bool GenerowaniePodglad = false;
    QString numerDokumentu;
    bool platforma_testowa = false;
    QString TypWystawcyDokumentu;

    // Refund values shared by referrals and prescriptions
    QString refundacja_umowa_skierowanie;
    QString refundacja_powod;
    QString refundacja_uprawnienia;
    QString refundacja_dokument;
    QString refundacja_dokument_typ;
    QString refundacja_kod_platnika_autora; // author's payer code: first two characters, trimmed

    // Cancelled document
    QString anulowanaReceptaKlucz;
    QString anulowanaReceptaData;
    QString anulowanaReceptaDataDisplay;
    QString anulowanaReceptaNumer;

    // Issuer, entity and practice
    QString idLokalnePodmiotu;
    QString idPodmiotuExt;
    QString nrKsiegiRejestrowej;
    QString nrKsiegiRejestrowejNumer;
    QString idRolaBiznesowa;
    QString idPracownikaRoot;
    QString idPracownikaExt;
    QString imie1Pracownik;
    QString imie2Pracownik;
    QString nazwiskoPracownik;
    QString zawodMedyczny;
    QString izba_praktyki;
    QString numerWpisu_praktyki;
    QString numerRegon_praktyki;
    QString nazwa_praktyki;
    QString nazwa_podmiotu;
    QString nazwa_podmiotu_jedn_komorka;
    QString nazwa_podmiotu_kod_komorka;
    QString kod_pocztowy_podmiotu;
    QString miasto_podmiotu;
    QString ulica_podmiotu;
    QString numerDomu_podmiotu;
    QString numerLokalu_podmiotu;
    QString regon14_podmiotu;
    QString tel_podmiotu;
    QString tel_praktyki;
    QString panstwo_praktyki;
    QString kod_pocztowy_praktyki;
    QString miasto_praktyki;
    QString ulica_praktyki;
    QString numerDomu_praktyki;
    QString numerLokalu_praktyki;
    QString panstwo_praktyki_miejsce_pracy;
    QString kod_pocztowy_praktyki_miejsce_pracy;
    QString miasto_praktyki_miejsce_pracy;
    QString ulica_praktyki_miejsce_pracy;
    QString numerDomu_praktyki_miejsce_pracy;
    QString numerLokalu_praktyki_miejsce_pracy;
    QString miasto_zamieszkania_wystawcy;
    QString kod_pocztowy_zamieszkania_wystawcy;
    QString ulica_zamieszkania_wystawcy;
    QString numerDomu_zamieszkania_wystawcy;
    QString numerLokalu_zamieszkania_wystawcy;
    QString numerTelefonu_zamieszkania_wystawcy;

    // Derived issuer values
    QString idBiznesowePodmiotuRoot;
    QString idMiejscaPracyRoot;
    QString idMiejscaPracyExt;
    QString izbaPrefiks;             // chamber prefix: izba_praktyki before its first "-"
    QString trybWystawieniaEtykieta; // dictionary label of "ZZwykla", trimmed
    QString specjalizacjaKod;        // combined specialty code, e.g. "0705_0714"
    QString specjalizacjaNazwy;      // combined specialty names joined by ", "
    bool kilkaSpecjalizacji = false;

    // Certificates (keys _CertTLS ... _CertUserPass)
    QString CertTLS;
    QString CertWSS;
    QString CertUser;
    QString CertTLSPass;
    QString CertWSSPass;
    QString CertUserPass;

    // Patient
    QString peselPacjenta;
    QString pacjent_oddzial_nfz;
    QString pacjent_inny_dokument_typ;
    QString pacjent_inny_dokument_panstwo;
    QString pacjent_inny_dokument_numer;
    QString pacjent_panstwo_kod;
    QString idPacjenta;
    QString imie1Pacjenta;
    QString imie2Pacjenta;
    QString nazwiskoPacjenta;
    QString plecPacjent;
    QString birthPacjent;
    QString adrPanstwoPacjent;
    QString adrKodPacjent;
    QString adrPocztaPacjent;
    QString adrMscPacjent;
    QString telPacjent;
    QString adrUlicaPacjent;
    QString adrUlicaNumerPacjent;
    QString adrNumerMieszkaniaPacjent;
    QString etykietaTeryt; // fixed "TERYT SIMC: "

    // Current document (keys read with the document prefix)
    QString receptaTyp;
    bool lekPsychotropowy = false;
    bool lekKontrolowany = false; // Rpw or psychotropic
    QString receptaRodzaj;
    QString receptaRpwISC;
    QString receptaRpwJednostka;
    QString receptaZWPAPF;
    bool proAuctoreProFamilia = false;
    QString data_wystawienia;
    QString data_realizacji;
    QString data_realizacji_display;
    QString data_realizacji_do;
    QString data_realizacji_do_display;
    QString lek_ean;
    QString lek_idrl;
    QString lek_nazwa;
    QString lek_postac;
    QString lek_dawka;
    QString lek_opakowanieWielkosc;
    QString lek_opakowanieWielkoscJednostka;
    QString lek_liczba;
    QString lek_dawkowanie;
    QString lek_informacja_dla_osoby_wydajacej;
    QString lek_odplatnosc;
    QString lek_NZ;
    QString lek_receptura_opakowanie;
    QString lek_receptura_opakowanie_ilosc;
    QString lek_receptura_ilosc;
    QString lek_receptura_jednostka;
    QString refundacjaRecepty; // "Tak" refunded, "Nie" at 100%, empty for referral requests

    ReferralFields skierowanieDane;

    bool operator==(const RequestFields &) const = default;
};
