#pragma once

#include "common/NameValueList.h"
#include "common/Rezultat.h"
#include "edocs/WymianaZNadawca.h"
#include "edocs/ZajecieWierszy.h"

#include <QString>
#include <QVector>

#include <functional>
#include <optional>

// The one sequence around an exchange with the platform, used by the send and the cancellation of
// e-prescriptions and e-referrals (and, without a claim, by the verification and the preview): the rows
// claimed, the exchange, the rows given back or left marked, the keys or the cancellation stored over
// this run's own claim, the result window and the clean-up. A success that could not be stored, or whose
// rows another run claimed meanwhile, stays on disk and is stored later (ZalegleWyniki).
class PrzebiegWymiany
{
public:
    struct Interakcja {
        std::function<void(const QString &tekst)> komunikat;
        std::function<void(const QString &status, const QVector<WymianaZNadawca::Wiersz> &wiersze)> pokazBlad;
        std::function<void(int ider)> odswiezListe;
    };

    struct Operacja {
        QString nieZrobiono;     // what was not done, when the claim failed
        QString wInnymProgramie; // another program sent, claimed, changed or deleted a row meanwhile
        QString profilUsuniety;  // another program deleted the profile of the rows
        QString etykietaParametrow;
        bool pustaLiniaPrzedParametrami = false;
        int liczbaDokumentow = 0; // Answer_<i> sections to read
        int idOdswiezenia = -1;   // the row the refilled list selects
    };

    // A definite success, or the keys of an accepted send taken from the sender's error output (uwaga
    // then kKluczeBezPlikuWyniku, else the result's StatusInfo), with how its store went (none when the
    // operation claims nothing). The operation tells its own success and its remote results here.
    using Sukces = std::function<void(const WymianaZNadawca::Wynik &wynik, const QString &uwaga,
                                      const std::optional<Rezultat<ZajecieWierszy::Zapis>> &zapis)>;

    // Said when keys or a cancellation could not be stored at once (%1: the file they are kept in).
    static const QString kZapiszePozniej;
    // A send whose row another run claimed or stored meanwhile: it may now be issued twice.
    static const QString kDwukrotnie;
    static const QString kDokumentTejWysylki;
    static const QString kDokumentDrugiejWysylki;
    static const QString kDrugaWysylkaTrwa;
    // A send whose row was deleted while it ran (by itself or with its patient): issued once, its row gone; the
    // document follows with what finds and cancels it in P1.
    static const QString kUsunietyZListy;
    // Keys that came only on the sender's error output and could not be kept in the claim (the reason follows,
    // then the documents with their keys, the package key of prescriptions and the access code): told before their
    // store is tried.
    static const QString kKluczeNiezachowane;
    // A cancellation whose row another run changed meanwhile.
    static const QString kAnulowanieNiezapisane;
    // Names the kept file of a result nothing stored (%1), after the message's documents and their keys.
    static const QString kWynikWPliku;
    // Put before the rows a run leaves possibly taken when its claim stays, each with its number to check in P1.
    static const QString kPozostajaNiepewne;
    // A result file that does not match its request (%1: the file; the reason follows).
    static const QString kNiezgodnyWynik;

    explicit PrzebiegWymiany(WymianaZNadawca &wymiana);

    // The rows of a claim, each on its own line and, below it, the document number it carries now (the number to
    // check in P1 of a row left possibly taken).
    static QString Niepewne(const ZajecieWierszy &zajecie, const QList<int> &ktore);
    // The access code of a send's documents and, of a package of prescriptions, its own key ("Kod pakietu"), as the
    // send's own message gives them.
    static QString KodyWysylki(const ZajecieWierszy &zajecie, const WymianaZNadawca::Wynik &wynik);

    // Runs the sequence; zajecie holds the rows to claim (none: nothing is claimed).
    void Wykonaj(std::optional<ZajecieWierszy> zajecie, const NameValueList &zapytanie, const Operacja &operacja,
                 const Interakcja &interakcja, const Sukces &sukces);

    // What PoZapisie leaves to tell (or empty), and the rows to mark told once it is (OznaczZgloszone): a kill
    // before that leaves them to the next pickup, so a key that was neither stored nor told never goes.
    struct DoZgloszenia {
        QString tekst;
        QList<int> wiersze;
    };

    // Over a success stored: keeps in the claim what could not be stored and tells the rows another run
    // claimed or that were deleted, with the file their result is kept in for good (ZachowajNiezapisany, written
    // before the text names it); then, what the result files carry being in the data file or the claim,
    // removes them (sprzataj), and the claim last, once every row is settled and every file gone. A claim that
    // stays has its rows marked told once the text is, so no pickup tells the store again; where what it keeps for
    // the rows another run holds could not be written, only those are left to tell again.
    static DoZgloszenia PoZapisie(ZajecieWierszy &zajecie, const WymianaZNadawca::Wynik &wynik,
                                  const Rezultat<ZajecieWierszy::Zapis> &zapis,
                                  const std::function<Rezultat<>()> &sprzataj);
    // Once PoZapisie's text is told: its rows are marked told in the claim. What to tell when that could not
    // be written, or empty.
    static QString OznaczZgloszone(ZajecieWierszy &zajecie, const DoZgloszenia &doZgloszenia);

    // A result nothing is stored from, which tekst names: the rows stay marked, the request goes and then the
    // claim, the result and a raw answer stay, the raw answer named too. What to tell; a claim that stays (its
    // request could not go) has its rows marked told once it is, so no pickup tells the refusal again.
    static DoZgloszenia Odrzuc(ZajecieWierszy &zajecie, const QString &sciezkaZapytania, const QString &tekst);
    // The same for a result that does not match its request (kNiezgodnyWynik, with why under it).
    static DoZgloszenia OdrzucNiezgodny(ZajecieWierszy &zajecie, const QString &sciezkaZapytania,
                                        const WymianaZNadawca::Wynik &wynik);

private:
    // Names the run on disk, then claims its rows; false, with the user told why, when it cannot (nothing is
    // claimed then).
    bool Zajmij(ZajecieWierszy &zajecie, const Operacja &operacja, const Interakcja &interakcja);

    WymianaZNadawca &wymiana_;
};
