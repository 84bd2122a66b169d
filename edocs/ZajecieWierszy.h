#pragma once

#include "common/BlokadaPliku.h"
#include "common/BlokadaZapytania.h"
#include "common/NameValueList.h"
#include "common/Rezultat.h"
#include "data/BlokadaPrzyBazie.h"
#include "data/NiepewneWysylkiWBazie.h"
#include "edocs/TrescZajecia.h"
#include "edocs/WymianaZNadawca.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class TDataModuleFak;
struct _PacjentInfo;

// The rows of one exchange with the platform (a send or a cancellation), claimed before the sender starts
// so that another program on the same data file neither sends nor cancels them at the same time. The
// claim stands until the result is definite: a run that sent nothing for sure gives the rows back as they
// were read; any other leaves them marked (the list shows the send or the cancellation as uncertain)
// until keys or a cancellation are stored over the mark, and only over this claim.
//
// Every run has a name of its own (a GUID in braces), which its request and claim files carry and every
// row it claims holds (NiepewneWysylkiWBazie::WartoscZajecia), so a release, mark or store acts only on
// the rows of this run. The claim is also on disk, beside the request (<name>.zajecie, under a lock the
// system holds while its run lives: BlokadaPliku, and one beside the data file that every program on it tests,
// NiepewneWysylkiWBazie::SprawdzPrzebieg), from before the first row is marked until every row it names is settled:
// the kind, and each row's id, value read, claim and description. It is the run's journal: removed last, after the
// lock beside the data file. A result that could not be stored at once (Kardelo ended, the data file was locked) is
// stored from it later (ZalegleWyniki).
class ZajecieWierszy
{
public:
    using Rodzaj = NiepewneWysylkiWBazie::Zajecie;

    // Put after what was not done when the rows could not be given back.
    static const QString kNieZwolniono;
    // A claim on disk that is not read (%1: its path), with the reason under it: a link, no regular file,
    // past kMaksRozmiar, no whole claim (TrescZajecia::Czytaj), or one whose run cannot be told over
    // (kBlokadaNieutworzona, %1: the claim's or the request's lock, the reason under it; or
    // kBlokadaPrzebieguNieprzejeta, the run's lock beside the data file named under it with the reason and what to do).
    static const QString kOdrzucone;
    static const QString kBlokadaNieutworzona;
    static const QString kBlokadaPrzebieguNieprzejeta;
    // A claim holds at most 100 rows and one result: what is larger is no claim.
    static constexpr qint64 kMaksRozmiar = 1024 * 1024;

    // One claimed row and the one-line description its messages name it by.
    using Wiersz = TrescZajecia::Wiersz;

    // How the store of a definite result over the claimed rows went, by place in wiersze().
    struct Zapis {
        QList<int> zapisane;
        QList<int> bezKlucza; // the answer holds no key for it: it stays marked
        QList<int> cudze;     // it no longer holds this claim: another run claimed or stored it, or it is gone
        QList<int> wczesniej; // it holds this result already: its store was done before (a kill came after it)
    };

    // What PoWymianie left: what to tell (the rows could not be given back), and whether every row reached
    // its final state (given back, or marked with the numbers of the run's documents).
    struct Ustalenie {
        QString tekst;
        bool ustalone = true;
    };

    ZajecieWierszy(TDataModuleFak &dm, Rodzaj rodzaj);
    ZajecieWierszy(ZajecieWierszy &&) noexcept;
    ZajecieWierszy &operator=(ZajecieWierszy &&) = delete;
    ZajecieWierszy(const ZajecieWierszy &) = delete;
    ZajecieWierszy &operator=(const ZajecieWierszy &) = delete;

    Rodzaj rodzaj() const { return rodzaj_; }
    // The run's name: its request is named after it, and its claims carry it.
    const QString &Przebieg() const { return przebieg_; }
    bool wysylka() const { return rodzaj_ == Rodzaj::WysylkaLinii || rodzaj_ == Rodzaj::WysylkaSkierowania; }
    const QList<Wiersz> &wiersze() const { return wiersze_; }
    // The places of every row in wiersze(), for the steps that take all of them.
    QList<int> Wszystkie() const;

    // A row to claim with its marked column (a send: the key; a cancellation: the status) as read.
    void Dodaj(int ider, const QString &odczytana, const QString &opis = QString());
    // The patient the run's documents are for, on one line: a result whose rows are gone names it (empty in a
    // claim an earlier version wrote).
    void UstawPacjenta(const _PacjentInfo &pacjent);
    const QString &Pacjent() const { return pacjent_; }
    // Claims every row added in one transaction. False when another program sent, claimed, changed or
    // deleted one of them meanwhile (none is claimed then); a failure gives the database's reason.
    Rezultat<bool> Zajmij();
    // Whether a row lies under a profile another program deleted: what refuses its claim.
    Rezultat<bool> BezProfilu() const;

    // Whether a finished exchange certainly sent nothing: no final result of a run whose post never
    // began, or an error result other than a connection broken after the post.
    static bool NicNieWyslano(const Rezultat<WymianaZNadawca::Wynik> &wynik, const WymianaZNadawca &wymiana);
    // After the exchange: gives the rows back when nothing was sent; otherwise rows that stay marked get
    // the numbers of the documents the run sent.
    Ustalenie PoWymianie(const Rezultat<WymianaZNadawca::Wynik> &wynik, const WymianaZNadawca &wymiana);
    // Gives the rows back as they were read, where they still hold this claim.
    Rezultat<> Zwolnij();
    // The document numbers of the run kept on the rows that stay marked (a send only).
    Rezultat<> DopiszNumery(const WymianaZNadawca::Wynik &wynik, const QList<int> &ktore);

    // Stores a definite success in one transaction, each row only while it holds this claim: a send's
    // numbers and keys (a row whose key the answer lacks stays marked), a cancellation's status. A failure
    // stores nothing.
    Rezultat<Zapis> ZapiszWynik(const WymianaZNadawca::Wynik &wynik, const QDate &dzien);

    // The document number and key a row went out as in the result.
    QString NumerDokumentu(const WymianaZNadawca::Wynik &wynik, int i) const;
    QString KluczDokumentu(const WymianaZNadawca::Wynik &wynik, int i) const;

    // The claim on disk beside the request, locked while this object lives.
    static QString SciezkaZajecia(const QString &sciezkaZapytania);
    // The request a claim on disk stands beside.
    static QString SciezkaZapytania(const QString &plikZajecia);
    // Names the run on disk before any row is marked, so that every pickup sees it as live from the first
    // mark on: takes the run's lock beside the data file and the claim's lock, and writes the claim saying that its
    // sender has not started (which a pickup of a killed run takes as proof that nothing was sent: it gives the rows
    // back). When the claim cannot be written, neither it nor the run's lock file is left.
    Rezultat<> Zglos(const QString &sciezkaZapytania);
    // Once the run's lock beside the data file was taken: why other accounts may not be able to test it, or empty.
    const QString &UwagaBlokady() const { return blokadaBazy_.Uwaga(); }
    // The descriptor holding the run's lock beside the data file, or -1: the sender inherits it, so the run stays live
    // to every program while its sender runs, also when this program was killed.
    int DeskryptorBlokadyBazy() const { return blokadaBazy_.Deskryptor(); }
    // Writes the claim, under its lock (taken here when Zglos did not take it): from here on the sender may
    // run, so the claim no longer says that nothing was sent.
    Rezultat<> Zachowaj(const QString &sciezkaZapytania);
    // The claim on disk says that its sender had not started: nothing of the run reached the platform.
    bool PrzedNadawca() const { return przedNadawca_; }
    // Adds a success whose store did not end (or that holds keys of rows another run claimed) to the
    // claim on disk: it is stored from there later.
    Rezultat<> ZachowajWynik(const WymianaZNadawca::Wynik &wynik);
    // Keeps the result kept in the claim for good, in a file of the claim's own format that outlives the claim
    // (PlikiPrzebiegu::SciezkaNiezapisanegoWyniku: private, written whole or not at all), before a message names it.
    Rezultat<> ZachowajNiezapisany() const;
    QString PlikNiezapisanego() const;
    // Marks the rows whose trouble was told, so a later store does not tell them again.
    Rezultat<> OznaczZgloszone(const QList<int> &ktore);
    bool Zgloszony(int i) const { return zgloszone_.contains(i); }
    // A claimed row as it reads now: its status, marked column and document number(s).
    struct StanWiersza {
        QString status;
        QString klucz;
        QString numer;
    };
    // None when the row is gone.
    Rezultat<std::optional<StanWiersza>> Stan(int ider) const;
    // The places of the rows that still hold this run's claim.
    Rezultat<QList<int>> Trzymane() const;
    // No row can take the kept result any more: each was told, and none holds this claim or another that
    // may give it back (each is stored, sent or cancelled by another run, or gone).
    Rezultat<bool> Wygasle() const;
    // The places of the rows that do not hold the kept result: another run stored its own or holds them, or they are
    // gone. A row another run cancelled too holds a cancellation's.
    Rezultat<QList<int>> Niezapisane() const;
    // Removes the claim from disk: what it names is stored or marked. The run's lock file beside the data file goes
    // first, so a settled run leaves none; when it cannot go, the claim stays for the next pickup, which tries again.
    Rezultat<> Usun();
    const QString &PlikZajecia() const { return plik_; }

    // The claim a run left on disk, when no live run holds it: its rows and, where one was kept, its
    // result. None when a live program holds it or a sender runs on its request (both stay held by the
    // claim read, until it goes), or a live program holds the request's lock or the run's lock beside the data file; a
    // request lock the killed run left goes here, before anything of the claim does. A failure (kOdrzucone) when it
    // cannot be read or its run cannot be told over (also when its lock beside the data file cannot be taken): the file
    // stays and nothing is done with its rows; a failure (kObcyPrzebieg)
    // when a row it names does not carry the run of its file's name (another run's claim: nothing is done
    // over it).
    static Rezultat<std::optional<ZajecieWierszy>> Wczytaj(TDataModuleFak &dm, const QString &plik);
    const std::optional<WymianaZNadawca::Wynik> &ZachowanyWynik() const { return wynik_; }

    // Refused on reading a claim file whose rows carry another run's name (%1: the file).
    static const QString kObcyPrzebieg;

private:
    Rezultat<> ZapiszPlik() const;
    // Takes the run's lock beside the data file, once: every program on the data file sees the run live from its
    // first mark on, whatever its exchange folder.
    Rezultat<> ZajmijBlokadeBazy();
    Rezultat<> ZachowajNaDysku(const QString &sciezkaZapytania, bool przedNadawca);
    // The run could not name itself on disk: its locks go, the one beside the data file with its file. The failure to
    // give back, blad with what could not be removed.
    Rezultat<> PorzucZgloszenie(const QString &blad);
    // The row holds what this result stores: its store was done already.
    Rezultat<bool> ZapisanyWynik(const WymianaZNadawca::Wynik &wynik, int i) const;

    TDataModuleFak *dm_;
    Rodzaj rodzaj_;
    QString przebieg_;
    QList<Wiersz> wiersze_;
    QString pacjent_;
    QString plik_;
    BlokadaPliku blokada_;
    BlokadaPrzyBazie blokadaBazy_; // its file goes before the claim
    BlokadaZapytania nadawca_;
    std::optional<WymianaZNadawca::Wynik> wynik_;
    QList<int> zgloszone_;
    bool przedNadawca_ = false;
};
