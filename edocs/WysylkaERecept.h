#pragma once

#include "common/NameValueList.h"
#include "edocs/PrzebiegWymiany.h"
#include "edocs/WymianaZNadawca.h"
#include "edocs/ZajecieWierszy.h"
#include "edocs/ZalegleWyniki.h"
#include "issuing/KontekstEDokumentow.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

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
    // Asked before lines whose last send may have been taken go again ("Nie" preselected); %1: the lines with
    // their document numbers.
    static const QString kPytanieNiepewnych;
    // Over the lines "Wyślij wszystkie" left out after "Nie" to the question about a send that may have
    // been taken.
    static const QString kPominieteNiepewne;
    static const QString kPominieteCzekajace;
    // Over the lines "Wyślij wszystkie" left out as a live run sends them.
    static const QString kPominieteTrwajace;
    // Put before the lines left out whose run's lock beside the data file cannot be tested; why follows them.
    static const QString kPominieteNiesprawdzone;

    // zalegle: the program's pickup, run before a send or a cancellation.
    WysylkaERecept(const KontekstEDokumentow &kontekst, TDataModuleFak &dm, ZalegleWyniki &zalegle);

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

    // Tells how the answer's store went: the success, the lines whose key the answer lacks (they stay
    // uncertain) and, when the write failed, the keys; uwaga, when given, follows the success message.
    void ZapiszWyslanie(const QList<Linia> &linie, const WymianaZNadawca::Wynik &wynik, const Interakcja &interakcja,
                        const QString &uwaga, const Rezultat<ZajecieWierszy::Zapis> &zapis);
    // Asks before lines whose last send may have been taken go again. "Nie" to a send of every line
    // leaves those out and tells them; false when nothing is left to send. Once it asked, it looks at the lines
    // again as DokonczZalegle and PominWstrzymane do, as the question may have stood open for long. Lines whose
    // result waits in another exchange folder (obce) are named so in the question.
    bool PominNiepewne(QList<WierszERecepty> &doWyslania, bool wszystkie, int idWybranego, const QSet<QString> &obce,
                       const Interakcja &interakcja);
    // Leaves out lines that are never asked about, as sending them again could issue a second prescription:
    // those whose last result is still only on disk, and those a live run sends now. A send of one such line
    // is refused, a send of every line goes on without them and names them; false when nothing is left.
    static bool PominWstrzymane(QList<WierszERecepty> &doWyslania, bool wszystkie,
                                const ZalegleWyniki::Dokonczenie &zalegle, const Interakcja &interakcja);
    static PrzebiegWymiany::Interakcja Przebieg(const Interakcja &interakcja);
    // Stores what earlier runs left unstored before anything is asked or sent. When a row changed the
    // list is refilled and the click ends (the rows are no longer as the list showed them): none then;
    // otherwise what is left: the lines whose result is still only on disk, the claims live runs hold.
    std::optional<ZalegleWyniki::Dokonczenie> DokonczZalegle(int idWybranego, const Interakcja &interakcja);
    // Whether the line may be cancelled now (DokonczZalegle): neither its last result waits on disk nor does a
    // live run hold its status as the list read it; else the user is told why. wInnymFolderze, when given, tells
    // whether its last cancellation's result waits in another exchange folder.
    bool DoAnulowania(int ider, const QString &status, const Interakcja &interakcja, bool *wInnymFolderze = nullptr);

    KontekstEDokumentow kontekst_;
    TDataModuleFak &dm_;
    ZalegleWyniki &zalegle_;
};
