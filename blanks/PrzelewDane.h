#pragma once

#include <QString>

// The job record of a blank-form page run: its kind and, for payment slips, the slip's data.
struct _PrzelewDane {
    _PrzelewDane();

    QString rachunek_odbiorcy_format;
    QString rachunek_odbiorcy;
    int rodzaj_wydruku = 1; // 1 bank or cash slip, 2 social-insurance slip, 3 blank prescription forms
    QString nip_platnika;
    QString typ_identyfikatora;
    QString identyfikator;
    QString typ_wplaty;
    QString nr_deklaracji = QStringLiteral("01");
    QString deklaracja; // the month before today, "mmyyyy"
    QString nr_decyzji;
    QString nazwa_odbiorcy;
    QString nazwa_odbiorcy_cd;
    QString rachunek_zleceniodawcy;
    QString nazwa_zleceniodawcy;
    QString nazwa_zleceniodawcy_cd;
    QString tytul;
    QString tytul_cd;
    double kwota = 0;
    QString waluta;
    int tryb_kopii = 0;
    QString adresat;
    int forma_wplaty = 1; // 1 cash deposit, 2 transfer
    bool tylko_tekst = false;

    // The amount in the slip's short words: a four-letter abbreviation a digit, the currency sign
    // and the grosze, "minus " before a negative amount.
    QString KwotaSlownie() const;
    // The amount with two decimals and a decimal comma; "" for 0.
    QString KwotaTekst() const;
    // The account numbers, with blanks and a leading "PL" removed when bezSpacji is set.
    QString RachunekOdbiorcy(bool bezSpacji) const;
    QString RachunekZleceniodawcy(bool bezSpacji) const;
    // The payer's NIP without hyphens.
    QString NipPlatnika() const;
    // The recipient's account in the stub's groups ("12 3456 ... 3456 "), the zero pattern for any
    // other length than 26; also kept in rachunek_odbiorcy_format.
    QString FormatujRachunek();
};

// "zł", "$" or "€" for PLN, USD and EUR in any case; any other code as given.
QString SymbolWaluty(const QString &kod);
