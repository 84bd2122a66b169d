#pragma once

#include "common/BlokadaPliku.h"
#include "common/KluczeWysylki.h"
#include "common/NameValueList.h"
#include "common/Rezultat.h"
#include "data/Konfiguracja.h"
#include "data/PacjentInfo.h"
#include "data/ReceptaWystawcaInfo.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

// One exchange of Kardelo with the sender program Vesperin, as its named steps: the patient block and
// the profile checks of the request list, the saving of the request file, the run of the sender, the
// reading of its result file, the rows of the failure window and the clean-up. Steps give their Polish
// messages to the caller, which shows them; the steps that write, run or read fail with theirs.
class WymianaZNadawca
{
public:
    // One document of a package: its section Answer_<i>.
    struct WynikDokumentu {
        QString NumerRecepty;
        QString NumerReceptyWPakiecie;
        QString KluczRecepty;
    };

    // What the result file of one exchange says.
    struct Wynik {
        QString Wersja;
        QString Status;
        QString StatusInfo;
        QString Komunikat;
        QString Opis; // the joined diagnostic slices
        QString KluczPakietuRecept;
        QString KodPakietuRecept;
        QString DocumentNumer;
        // "Wysylanie=Tak": the run's placeholder says its post had begun.
        bool Wysylanie = false;
        // Answer_1 … Answer_<n>, n the documents of the request; a missing section reads empty.
        QVector<WynikDokumentu> Dokumenty;
        // Why the file does not match its request (a document it did not name, one missing, numbers that
        // are not those of its documents, a file cut short); empty when it matches.
        QString Niezgodnosc;
    };

    // One row of the failure window: its label and its text.
    struct Wiersz {
        QString etykieta;
        QString tekst;
    };

    static const QString kEtykietaParametrowWysylki;    // send and verification
    static const QString kEtykietaParametrowAnulowania; // cancellation and e-referrals
    static const QString kBrakNadawcy;
    // The sender could not keep the run's lock beside the data file open, and ran nothing (the reason follows).
    static const QString kBlokadaNiePrzekazana;
    static const QString kBrakOdpowiedzi;
    // Said in place of kBrakOdpowiedzi where the sender wrote no result and its process did not end as a run of it
    // does: it ended before the program ran (kNieUruchomiono), or a signal ended it (kPrzerwany, %1: the signal).
    static const QString kNieUruchomiono;
    static const QString kPrzerwany;
    // Said under kBrakOdpowiedzi: the run stopped before its post, or after it.
    static const QString kNicNieWyslano;
    static const QString kMogloPrzyjac;
    // Opens the description of a verification or cancellation whose connection broke after its post.
    static const QString kPrzerwanePoWyslaniu;
    // Said instead of kMogloPrzyjac by the operations that issue nothing new: a verification and the
    // cancellations of a prescription and of a referral.
    static const QString kWeryfikacjaNieznana;
    static const QString kAnulowanieReceptyNieznane;
    static const QString kAnulowanieSkierowaniaNieznane;
    // Names the raw answer kept from a run whose result is unknown (%1: its full path).
    static const QString kZachowanaOdpowiedz;
    // Ends the start of a kept raw answer too long for the result window (%1: the file's full path).
    static const QString kOdpowiedzSkrocona;
    static constexpr qint64 kMaksOdpowiedziWOknie = 64 * 1024;
    // What stands under the name of one of the program's lock files and is no regular file, when it cannot be
    // removed (%1: its full path); the system's reason goes under it.
    static const QString kNieUsunietoBlokady;
    // Said when the keys of an accepted send came from the sender's error output.
    static const QString kKluczeBezPlikuWyniku;
    // Asked before a row whose last send was uncertain is sent again ("Nie" preselected).
    static const QString kPytanieNiepewnej;
    // Why a result file does not match its request (Wynik::Niezgodnosc).
    static const QString kWynikUrwany;
    static const QString kDokumentSpozaZapytania; // %1: the section's document number
    static const QString kBrakDokumentuZapytania; // %1: the request's document
    static const QString kDokumentBezNumeru;      // %1: the document
    static const QString kPowtorzonyNumer;        // %1, %2: the documents, %3: their number
    static const QString kObcyNumer;              // %1: the number

    // Shown around the wait for the sender (true before, false after); the window layer plugs in its
    // modal busy window here. Without it the wait shows nothing.
    static std::function<void(bool widoczne)> OknoOczekiwania;

    // foldery: the program's and the documents folder, and the program version the failure rows name.
    WymianaZNadawca(const _PacjentInfo &pacjent, const _ReceptaWystawcaInfo &profil,
                    const Konfiguracja::SekcjaFoldery &foldery);

    // Block A: a copy of the profile's e-settings lines.
    NameValueList PoczatekZapytania() const;

    // Patient block: checks the patient and adds block B; false with the messages of the failed check
    // (a malformed birth date has its own message before the check's).
    bool DodajDanePacjenta(NameValueList &zapytanie, QStringList *komunikaty) const;
    // Profile checks on block A: both, or the second only (e-referrals).
    static bool SprawdzProfil(const NameValueList &zapytanie, bool obie, QString *komunikat);

    // Request saving: holds the request text and writes the request without the certificate
    // passwords (they go to the sender's standard input). Gives the path; a failure names the file
    // and the system's reason. With blokada, the request's lock is taken before the request is
    // written and handed over there.
    Rezultat<QString> ZapiszZapytanie(const NameValueList &zapytanie, BlokadaPliku *blokada = nullptr);
    const QString &TekstZapytania() const { return m_tekstZapytania; }
    // The path of the request of the run named by Przebieg, in the exchange folder, which is made (or closed
    // again) for its owner only: the run's claim goes there before its request.
    Rezultat<QString> SciezkaZapytaniaPrzebiegu() const;

    static QString SciezkaNadawcy(const Konfiguracja::SekcjaFoldery &foldery);
    // Sender run, step 1: an executable sender is there; else it fails with kBrakNadawcy.
    static Rezultat<> JestNadawca(const Konfiguracja::SekcjaFoldery &foldery);
    // Sender run: starts Vesperin on the request, waits until it has ended and deletes the request
    // (on every path). Fails with kBrakNadawcy when the sender is missing or cannot start, and with
    // kBlokadaNiePrzekazana (and why) when it could not hold the run's lock and ran nothing; a request that could
    // not be deleted is then told under it.
    Rezultat<> UruchomNadawce(const QString &sciezkaZapytania);

    // Result reading: the values of the result file. Without one it fails with kBrakOdpowiedzi; a
    // result file that cannot be read adds the reason under it. liczbaDokumentow: how many
    // Answer_<i> sections to read (the request's lines; 0 for an operation on one document, whose
    // section is not read); a file that does not match them says why in Niezgodnosc.
    static Rezultat<Wynik> CzytajWynik(const QString &sciezkaZapytania, int liczbaDokumentow = 0);
    // The same, of a result file under another name.
    static Rezultat<Wynik> CzytajPlikWyniku(const QString &sciezkaWyniku, int liczbaDokumentow = 0);

    // The three steps in one: saves the request, runs the sender and reads its result. The request's path
    // comes back for the failure display and the clean-up; a failed step gives its message. The request's lock
    // is held until the result is read, or, with blokada, handed over there (a run that claims nothing holds it
    // past its result window and its clean-up). A run that left no final result (none, an "INIT" placeholder,
    // or one that cannot be read) fails with the missing answer's message, what the platform may have done
    // (told by the operation the request asks for), and the end of what the sender wrote on its error output
    // (its last 16 KiB, from a whole line); its exchange files are cleaned up (for a run, by
    // SprzatajPozostawione), but for the raw answer of a run whose result is unknown, which may be the only
    // copy of the keys: it stays and the message names it. A file the clean-up could not delete is told at the
    // message's end.
    Rezultat<Wynik> Wymien(const NameValueList &zapytanie, QString *sciezkaZapytania, int liczbaDokumentow = 0,
                           BlokadaPliku *blokada = nullptr);
    // Runs once the request is saved and before the sender starts, with the request's path; when it
    // fails, the sender is not started and Wymien fails with its message.
    void PrzedUruchomieniem(std::function<Rezultat<>(const QString &sciezkaZapytania)> krok)
    {
        m_przedUruchomieniem = std::move(krok);
    }
    // The run that claimed rows for the exchange: its request is named after it (empty: a name of its own),
    // and the files of a run that left no final result stay for it to remove (SprzatajPozostawione) once
    // the data file holds what they carry.
    void Przebieg(const QString &nazwa) { m_przebieg = nazwa; }
    // The descriptor of the run's lock beside the data file (-1: none): the sender inherits it and holds the lock
    // with the run until it ends, so the run is live to every program also while the sender outlives this one. A
    // sender that cannot inherit it does not run.
    void BlokadaPrzebiegu(int deskryptor) { m_blokadaPrzebiegu = deskryptor; }
    // Removes what Wymien left for the run: a raw answer that may hold the only copy of the keys stays.
    Rezultat<> SprzatajPozostawione(const QString &sciezkaZapytania) const;

    // The answer was not taken after the request had gone out (the connection broke, or the answer ran past
    // the sender's size cap): the platform may have taken the documents.
    static bool PrzerwanePoWyslaniu(const Wynik &wynik);
    // The sender could not lock its request: it read and sent nothing, and its "ERROR" result, whose description
    // opens with PlikiWymiany::Wynik::bezBlokady, names no document. Such a result matches any request and is an
    // error before the post.
    static bool BezBlokady(const Wynik &wynik);
    // The same of the whole result file beside the request.
    static bool BezBlokady(const QString &sciezkaZapytania);
    // The raw answer of a result not taken after the post is there, and stays.
    static bool ZostajeOdpowiedz(const QString &sciezkaZapytania, const Wynik &wynik);
    // The last Wymien left no final result, but its post may have begun: the platform may have the documents.
    bool MogloPrzyjac() const { return m_mogloPrzyjac; }
    // The last Wymien left no final result, but the sender named the keys of the accepted send on its error
    // output: they, over what its placeholder held (the document numbers).
    const std::optional<Wynik> &WynikZBledow() const { return m_wynikZBledow; }
    // The last Wymien left no final result but the sender's placeholder (it names the documents' numbers).
    const std::optional<Wynik> &WynikZastepczy() const { return m_wynikZastepczy; }

    // Failure display: the rows of the result window, in order, the empty ones left out. The description
    // names the raw answer that SprzatajPoBledzie keeps.
    QVector<Wiersz> WierszeBledu(const QString &sciezkaZapytania, const Wynik &wynik, const QString &etykietaParametrow,
                                 bool pustaLiniaPrzedParametrami = false) const;

    // Clean-up after a success: a result that tells in StatusInfo what it could not keep, or what the user must
    // check, leaves the raw answer, which holds it.
    static Rezultat<> SprzatajPoSukcesie(const QString &sciezkaZapytania, const Wynik &wynik);
    // Clean-up after a failure shown in the result window: what arrived of an answer not taken after the post
    // stays, as it may hold the keys of documents the platform issued.
    static Rezultat<> SprzatajPoBledzie(const QString &sciezkaZapytania, const Wynik &wynik);

    // A sender killed before it renamed its final result over its marked placeholder leaves that result in a hidden
    // temporary beside it, which no sender removes while its run's claim stands. One that no live sender holds and
    // that holds the platform's keys is kept under a name of its own beside the raw answer, where no clean-up takes
    // it (PlikiPrzebiegu::SciezkaNiedokonczonegoWyniku), and told by what it holds (kNiedokonczonyWynik, then its
    // keys and access code, then a failed rename's reason); one that contradicts its request, or whose keys the
    // platform cannot have given, as unreadable (kNiedokonczonyNieczytelny, with why). One kept before is told
    // alike. Empty when there is none.
    static QString ZachowajNiedokonczonyWynik(const QString &sciezkaZapytania, int liczbaDokumentow);
    static const QString kNiedokonczonyWynik;       // %1: the file it is kept in
    static const QString kNiedokonczonyNieczytelny; // %1: the file it is kept in; why follows
    static const QString kNiewiarygodnyKlucz;
    // The longest key, access code or document number a kept result may hold: the platform's are far shorter.
    static constexpr qsizetype kMaksKlucza = 256;
    // A request left without its claim beside a result or a raw answer (%1: the request; the files follow): named
    // and kept, as they may hold the only copy of the platform's keys.
    static const QString kZapytanieBezZajecia;

    static QString FolderZapytan(const Konfiguracja::SekcjaFoldery &foldery);
    // Requests of killed runs that hold nothing to store (a verification, a preview, or a send of an earlier
    // version killed before its claim was written, which never started the sender): no claim beside them, no
    // live program holding their lock, no sender running on them (BlokadaZapytania). Such a run was killed while
    // it held its request's lock before its clean-up (the lock file is left): it claims nothing, so it issued
    // nothing, and its result and raw answer go with it. A request left without that lock beside a result or a raw
    // answer stays with them, named (kZapytanieBezZajecia): a run that was not killed removes its request first,
    // so it is a claim's whose clean-up stopped there, and they may hold keys. Such a lock left
    // without its request or a claim (the run was killed after its sender ended, while its result window was
    // open) takes the result and the raw answer with it while the result is there; every clean-up removes the
    // result last, so a raw answer without it is one the clean-up kept and named, and it stays. Then the
    // temporary files of requests and claims that a kill left, the lock files of requests and claims that are
    // gone, the ".lock.rmlock" files that earlier versions left beside them, the sender's room reserves, and
    // results that say nothing was sent of requests and claims that are gone, go, each once no live process
    // holds it. What stands under those lock names and is no regular file holds no lock: it goes
    // (UsunNiezwyklaBlokade), or is named when it cannot. sciezkaZajecia: the path of the claim a request of a
    // send or cancellation has beside it.
    // What could not go is given back, each leftover's failure by itself (none when everything went).
    [[nodiscard]] static QStringList UsunPorzucone(const Konfiguracja::SekcjaFoldery &foldery,
                                                   const std::function<QString(const QString &)> &sciezkaZajecia);
    // Removes what stands under the name of one of the program's lock files when it is no regular file (a folder,
    // a link, a FIFO): no program holds a lock there. Nothing is followed or opened, and a folder goes only when it
    // is empty. Whether something went; a failure names it (kNieUsunietoBlokady) with the system's reason.
    static Rezultat<bool> UsunNiezwyklaBlokade(const QString &sciezka);

    // Bound of a result file read back: the largest answer the sender takes, twice, for the coding of its
    // line breaks.
    static constexpr qint64 kMaksRozmiarWyniku = 64 * 1024 * 1024;

private:
    static void UsunBlokadyBezZapytan(const QDir &folder, const std::function<QString(const QString &)> &sciezkaZajecia,
                                      QStringList &nieusuniete);
    static void UsunPozostalosci(const QDir &folder, const std::function<QString(const QString &)> &sciezkaZajecia,
                                 QStringList &nieusuniete);
    QString PlecDoZapytania() const;
    // What the platform may have done with the request, when the run's post may have begun, or not.
    static QString LosZapytania(const NameValueList &zapytanie, bool mogloPrzyjac);
    // The raw answer row of the result window.
    static QString OdpowiedzDoOkna(const QString &sciezkaZapytania, const Wynik &wynik);
    // The description row of the result window.
    QString OpisBledu(const QString &sciezkaZapytania, const Wynik &wynik) const;
    // The keys of the error output laid over a placeholder's values; document i takes key i.
    static Wynik WynikZKluczy(Wynik wynik, const KluczeWysylki &klucze, int liczbaDokumentow);
    QByteArray HaslaDlaNadawcy() const;

    _PacjentInfo m_pacjent;
    _ReceptaWystawcaInfo m_profil;
    Konfiguracja::SekcjaFoldery m_foldery;
    QString m_tekstZapytania;
    NameValueList m_hasla;
    QString m_bledyNadawcy;  // the end of the last run's error output
    QString m_koniecNadawcy; // how the last run's process ended, where not as a run of the sender ends, or empty
    bool m_mogloPrzyjac = false;
    std::optional<Wynik> m_wynikZBledow;
    std::optional<Wynik> m_wynikZastepczy;
    std::function<Rezultat<>(const QString &)> m_przedUruchomieniem;
    QString m_przebieg;
    int m_blokadaPrzebiegu = -1;
    bool m_zostawOdpowiedz = false;
};
