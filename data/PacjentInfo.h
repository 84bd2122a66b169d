#pragma once

#include <QString>

// One patient as the windows hand it to one another (a D_PACJENT row).
struct _PacjentInfo {
    int idp = -1; // -1: no patient chosen or not stored yet
    QString pesel;
    QString data_ur; // "dd-mm-yyyy" for a patient without a usable PESEL
    QString imie;
    QString nazwisko;
    QString kod;
    QString miejscowosc;
    QString ulica;
    QString numerDomu;
    QString mumerMieszkania;
    QString telefon;
    QString panstwo; // empty: Poland
    QString plec;    // "F", "M", "UN", or empty to take it from the PESEL
    QString poczta;  // empty: same as miejscowosc
    QString uprawnienia = QStringLiteral("X");
    QString oddzialNFZ; // "X" after Wyczysc
    QString przewlekle = QStringLiteral("X");
    bool proF = false;
    bool proA = false;
    int inny_dokument_typ = 0; // 0 none, 1 ID, 2 identity card, 3 driving licence, 4 seaman's book, 5 passport
    QString inny_dokument_panstwo;
    QString inny_dokument_numer;

    void Wyczysc();

    QString Panstwo() const;
    QString Poczta() const;
    QString ImieNazwisko() const;
    QString AdresPelny() const;
    QString UlicaINumer() const;
    QString KodIMiejscowosc() const;
    bool MaDokumentTozsamosci() const;
    QString DokumentTekst(int format) const;

    // Derived from the PESEL or data_ur (see Walidatory.h).
    // "yyyymmdd" or ""; when data_ur is unusable the reason goes to *komunikat for the caller to show.
    QString DataUrodzenia(QString *komunikat = nullptr) const;
    int WiekLat() const;
    QString Plec() const;
    QString PlecSlownie() const;
};

// Sample patient for the layout editor's preview; the document fields are left alone.
void PrzykladowyPacjent(_PacjentInfo &pacjent, int id);

// "Imię Nazwisko" followed by the age mark; limited leaves out adult ages and the SENIOR mark.
QString WiekPacjenta(const _PacjentInfo &pacjent, bool ograniczony);
// The age mark alone (" (82 lata)"); unlimited, from 75 years on it ends in the red SENIOR mark,
// which is HTML; empty without a readable birth date.
QString OpisWiekuPacjenta(const _PacjentInfo &pacjent, bool ograniczony);
