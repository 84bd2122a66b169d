#pragma once

#include "common/NameValueList.h"
#include "edocs/WymianaZNadawca.h"
#include "issuing/KontekstEDokumentow.h"

#include <QDate>
#include <QString>

#include <functional>

class SiatkaEDokumentow;
class TDataModuleFak;

// The exchanges of the e-prescription tab with the sender: sending one line or every unsent line
// (at most 5 a package), verifying one line, cancelling a sent one; the answers stored in the rows.
class WysylkaERecept
{
public:
    enum class Tryb { WyslijJedna, WyslijWszystkie, Weryfikuj };

    struct Interakcja {
        std::function<void(const QString &tekst)> komunikat;
        std::function<bool(const QString &tekst)> pytanie; // defaults to "Nie"
        std::function<void(const QString &status, const QVector<WymianaZNadawca::Wiersz> &wiersze)> pokazBlad;
        std::function<void()> wybierzPacjenta;
        std::function<void(int ider)> odswiezListe;
    };

    static constexpr int kMaksLinii = 5;
    static const QString kWyslana;
    static const QString kPonadPiec;
    static const QString kZweryfikowana;
    static const QString kTylkoWyslana;
    static const QString kPytanieAnulowania;
    // A sent row without its prescription key (kept from older results that lacked it) is not cancelled.
    static const QString kBrakKluczaRecepty;
    static const QString kNieWyslano;
    // Another program sent, claimed, changed or deleted a line of the send since the list was filled.
    static const QString kWysylkaWInnymProgramie;
    // Over and under the lines a successful answer holds no key for: they stay uncertain.
    static const QString kBezKluczaRecepty;
    static const QString kSprawdzBezKlucza;
    static const QString kNieAnulowano;
    static const QString kAnulowanieWInnymProgramie;
    // Asked before a cancellation that left no definite result is repeated ("Nie" preselected).
    static const QString kPytanieNiepewnegoAnulowania;

    WysylkaERecept(const KontekstEDokumentow &kontekst, TDataModuleFak &dm);

    // Sends or verifies the lines of the mode; wiersz is the grid's current row.
    void ButtonSendEReceptaClick(Tryb tryb, const SiatkaEDokumentow &siatka, int wiersz, const Interakcja &interakcja);
    void ButtonAnulujRecepteClick(const SiatkaEDokumentow &siatka, int wiersz, const Interakcja &interakcja);

    // The changes and checks of one drug line before it joins a request, in their order; the
    // message of the first failed check, or empty. idrl: the drug-register id of its EAN.
    static QString ZmienLinie(NameValueList &linia, int ider, const QString &idrl, const _ReceptaWystawcaInfo &profil,
                              const _PacjentInfo &pacjent, const QDate &dzis);
    // The older single package text split into count and unit.
    static void PodzielOpakowanie(NameValueList &linia);

private:
    struct Linia {
        int ider = -1;
        QString opis;      // several lines
        QString opisLinia; // one line
        QString klucz;     // the key column as read: the mark of an uncertain last send
    };

    // Stores the answer on the rows and tells it; uwaga, when given, follows the success message. A line
    // whose key the answer lacks stays uncertain and is named.
    void ZapiszWyslanie(const QList<Linia> &linie, const WymianaZNadawca::Wynik &wynik, const Interakcja &interakcja,
                        const QString &uwaga = QString());
    // After a failed exchange: tells rows that could not be given back, and refreshes the list where
    // rows stay marked (niepewna: the platform may have them).
    static void PoNieudanej(bool niepewna, const QString &niezwolnione, int idWybranego, const Interakcja &interakcja);

    KontekstEDokumentow kontekst_;
    TDataModuleFak &dm_;
};
