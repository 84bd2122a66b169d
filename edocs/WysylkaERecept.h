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
    // A sent row without its prescription key (the send's result lacked it) is not cancelled.
    static const QString kBrakKluczaRecepty;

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
        QString opis;          // several lines
        QString opisLinia;     // one line
        bool niepewna = false; // its last send may have reached the platform
    };

    // Stores the answer on the rows and tells it; uwaga, when given, follows the success message.
    void ZapiszWyslanie(const QList<Linia> &linie, const WymianaZNadawca::Wynik &wynik, const Interakcja &interakcja,
                        const QString &uwaga = QString());
    // The lines of a send that may have reached the platform are marked, so the next send asks, and the
    // list shows them so.
    void OznaczNiepewne(const QList<Linia> &linie, int idWybranego, const Interakcja &interakcja);

    KontekstEDokumentow kontekst_;
    TDataModuleFak &dm_;
};
