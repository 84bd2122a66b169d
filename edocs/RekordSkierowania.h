#pragma once

#include "issuing/RekordLeku.h"

#include <QString>
#include <QStringList>

// One e-referral as the editor holds it, and its record: the Name=Value text stored in
// eskierowania.tresc and appended to the sender's request. Memo texts are kept here with real
// line breaks; the record carries them coded as "#$#".
struct RekordSkierowania {
    bool pilne = false;
    QString kod; // unit: four-digit code, a blank, the name
    QString tytul;
    QString rozpoznanie1;
    QString rozpoznanie2;
    int strona1 = 0; // index into Strony()
    int strona2 = 0;

    // The receiver block: never shown, read and written back so that stored keys survive an edit.
    int rodzajOdbiorcy = -1; // -1 none, 0 "Podmiot leczniczy", 1 "Praktyka"
    QString izba;            // chamber entry of a "Praktyka"
    QString odbiorcaNazwa;
    QString odbiorcaNumerKsiegi;
    QString odbiorcaTel;
    QString osobaPrefix;
    QString osobaImie;
    QString osobaNazwisko;

    QString tresc;
    QString badania;
    QString celPorady;
    QString badaniaWykonane;
    QString wynikiBadan;
    QString zalaczniki;
    QString uzdrSzkola;
    QString uzdrWywiad;
    QString uzdroBadPrzed;
    QString uzdroInfoDodad;
    QString opieDotLecz;
    QString opieDotSkalaBarthel;
    QString opieInfoDodatk;
    QString telPacjent;
    QString opDlugWywiad;
    QString opDlugBadaniePrzed;
    QString psychInfo;
    QString psychUbez;
    QString psychOsoba;
    QString psychPrzedUstaw;
    QString psychMiejsceUrodzenia;

    bool refundacja = false;
    int platnik = -1;    // index into Platnicy(), -1 none chosen
    int uprawnienia = 0; // index into Uprawnienia(), 0 "X"
    QString dokument;    // document number
    int dokumentTyp = 0; // index into TypyDokumentu()

    // The record text in the written key order, CR LF after every line.
    QString Zapisz(int rodzaj) const;
    // Reads a record by the reading rules: legacy Cel before Tresc, sides and indexes as numbers
    // (anything else reads 0), refund entries matched by their codes.
    static RekordSkierowania Wczytaj(const QString &tekst);

    // The memo's line breaks as "#$#": CR LF first, then a lone CR, then a lone LF.
    static QString KodujNowaLinie(const QString &memo);
    // Every "#$#" back to CR LF; nothing trimmed.
    static QString DekodujNowaLinie(const QString &wartosc);

    // The value lists of the editor's boxes; payers, entitlements and document types are those of
    // the e-prescription drug lines.
    static const QStringList &Platnicy() { return RekordLeku::Platnicy(); }
    static const QStringList &Uprawnienia() { return RekordLeku::Uprawnienia(); }
    static const QStringList &TypyDokumentu() { return RekordLeku::TypyDokumentu(); }
    static const QStringList &Strony();
    static const QStringList &RodzajeOdbiorcy();
    // What the receiver kind "Podmiot leczniczy" is stored as.
    static QString KodPodmiotuLeczniczego() { return QStringLiteral("2.3.1-"); }

    // The first failing check before a save: its message and the objectName of the field to
    // focus (empty where the focus stays where it is).
    struct Blad {
        int numer = 0; // 0: every check passed
        QString komunikat;
        QString pole;
        bool jest() const { return numer != 0; }
    };
    // The checks before a record is written, in order; emptiness is tested without trimming, the
    // book number is trimmed and counted, "za|bez" is looked for with case.
    Blad Sprawdz(int rodzaj) const;
};
