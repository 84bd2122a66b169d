#pragma once

#include "data/Konfiguracja.h"
#include "registers/OznaczoneDokumenty.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <functional>

class QDir;
class TDataModuleFak;
class ZajecieWierszy;

// What runs left behind in the exchange folder when their result was not stored at once: Kardelo ended
// while the sender ran, the data file was locked when the keys came, or another run had claimed the row.
// Each such run's claim (ZajecieWierszy on disk) names its rows; once no live run holds it, its result
// (kept with the claim, or the sender's result file) is stored over the rows that still hold the claim,
// the rows of a run whose result says it sent nothing are given back, those of an unknown or missing
// result stay marked, and the request and result files go, the claim last. Runs at start, when a list is shown, before any
// question about sending again, and before a row is opened for editing or deleted and a patient is deleted.
// The program makes one at its start and hands it to every place that runs it, so that what it tells is told once
// while the program runs.
class ZalegleWyniki
{
public:
    static const QString kZapisanoWysylke;
    static const QString kZapisanoAnulowanie;
    static const QString kNieZapisano;
    static const QString kNieczytelnyWynik;
    static const QString kOdpowiedzNieznanegoWyniku;
    // A run whose result is not known, and whose rows were deleted meanwhile: they are on no list, and follow with the
    // patient and the numbers they went out as, to check in P1.
    static const QString kUsunieteNieznane;
    static const QString kCzekaNaZapis;
    // A row whose claim a live run holds (this program or another on the data file, whatever its exchange folder):
    // it is neither sent, cancelled, edited, deleted nor asked about until that run ends.
    static const QString kWysylaInnyProgram;
    // The lock of another exchange folder's run beside the data file cannot be tested (why and what to check follow):
    // its rows are refused as a live run's.
    static const QString kNieSprawdzono;
    // Put before the question about one document whose result waits in another exchange folder.
    static const QString kWInnymFolderze;
    // The question about sending or cancelling a possibly taken document again, with kWInnymFolderze first when its
    // result waits in another exchange folder.
    static QString Pytanie(const QString &pytanie, bool wInnymFolderze);
    // A success that named documents the platform gave no key for: they follow, each with its number, and
    // the raw answer, which stays.
    static const QString kBezKlucza;
    // A run whose claim is left without its result file: the rows that still hold the claim follow, each
    // with the number(s) it carries, to check in P1.
    static const QString kBrakWynikuWysylki;
    static const QString kBrakWynikuAnulowania;
    // A result some row did not take, kept in its claim by an earlier version, and the file it is kept in for good
    // now (%1: the claim, %2: that file); its documents follow.
    static const QString kWynikPrzeniesiony;
    // A raw answer left beside a settled result that no message named: the documents and the file follow.
    static const QString kPozostalaOdpowiedz;

    // What is left after Dokoncz: whether a row changed, and the rows whose keys or cancellation are
    // still only on disk (the data file was locked or the disk full when they were to be stored, or
    // another run holds the row). Sending or cancelling such a row again could issue or cancel a second
    // document, so it is neither sent nor asked about until the result is stored. Also the claims that live
    // runs hold, as their rows carry them in the marked column (a send's key column, a cancellation's status):
    // a row that carries one is being sent or cancelled now; the runs of other exchange folders are told by their
    // locks beside the data file. And the claims whose files it found but could not judge (refused, unreadable, or
    // their lock could not be taken): their runs may still be live. And the claims of runs not live whose claim files
    // lie in another exchange folder, not settled yet: their rows stay possibly taken, never counted as ended.
    // A run of another exchange folder whose lock cannot be tested is taken as live (niesprawdzone, with why).
    struct Dokonczenie {
        bool zmiana = false;
        QSet<int> linie;
        QSet<int> skierowania;
        QSet<QString> trwajace;
        QHash<QString, QString> niesprawdzone;
        QSet<QString> nierozstrzygniete;
        QSet<QString> obce;

        // Why a row carrying the claim is neither sent, cancelled, edited, deleted nor asked about; empty when no run
        // the pickup did not see end holds it that way.
        QString Wstrzymanie(const QString &oznaczenie) const;
        // The claims of runs whose lock beside the data file cannot be tested, which the list names so.
        QSet<QString> NiesprawdzoneOznaczenia() const
        {
            return QSet<QString>(niesprawdzone.keyBegin(), niesprawdzone.keyEnd());
        }
        // The claims of runs the pickup did not see end: a row that carries one is not deleted.
        OznaczoneDokumenty::Niezakonczone niezakonczone() const
        {
            return {trwajace + nierozstrzygniete, niesprawdzone, obce};
        }
    };

    // Where it runs: before a send or a cancellation every store waits for another program's lock; a list
    // refill does not hold the window for the store of a claim whose failure was told already (it is tried
    // again at the next refill).
    enum class Tryb { PrzedWysylka, PrzyOdswiezeniu };

    ZalegleWyniki() = default;
    // A copy would tell again what this one told.
    ZalegleWyniki(const ZalegleWyniki &) = delete;
    ZalegleWyniki &operator=(const ZalegleWyniki &) = delete;

    // Stores what it can and tells it. A failure it told (a claim refused or whose store failed, a leftover that
    // could not be removed) is tried again at every pickup and not told again by this object.
    Dokonczenie Dokoncz(TDataModuleFak &dm, const Konfiguracja::SekcjaFoldery &foldery,
                        const std::function<void(const QString &tekst)> &komunikat, Tryb tryb = Tryb::PrzedWysylka);

private:
    // Settles one claim no live run holds: stores or gives back its rows, or names them, removes its run's files,
    // and the claim last, once its request is gone and every file of its run is removed or kept and named.
    void DokonczZajecie(ZajecieWierszy &z, const std::function<void(const QString &tekst)> &komunikat,
                        Dokonczenie &dokonczenie);

    // The marks of the data file whose claims are not in this exchange folder, by their runs' locks beside it; then
    // the runs' lock files that no mark names go.
    void PrzebiegiInnychFolderow(TDataModuleFak &dm, const QDir &folder, Dokonczenie &dokonczenie,
                                 const std::function<void(const QString &tekst)> &komunikat);

    // Each tells tekst once while this object lives, by its own key. A claim's refusal or the first failure of its
    // store or of its rows' numbers, whatever the text: by the claim.
    void powiedzAwarieZajeciaRaz(const QString &plik, const QString &tekst,
                                 const std::function<void(const QString &tekst)> &komunikat);
    // Each text of a claim's settlement: by the claim and the text.
    void powiedzTekstZajeciaRaz(const QString &plik, const QString &tekst,
                                const std::function<void(const QString &tekst)> &komunikat);
    // A leftover, or a file that cannot go, whichever step meets it: by the text.
    void powiedzTekstRaz(const QString &tekst, const std::function<void(const QString &tekst)> &komunikat);
    // Whether klucz is not in powiedziane yet; it is from then on.
    static bool pierwszyRaz(QSet<QString> &powiedziane, const QString &klucz);

    // What was told: the claims whose refusal or first failure was (by their path), each claim's texts (by its path,
    // then the text), and the texts told whatever meets them.
    QSet<QString> awarieZajec_;
    QHash<QString, QSet<QString>> tekstyZajec_;
    QSet<QString> teksty_;
    // The claims settled and told whose files could not be removed (by their path).
    QSet<QString> bezUsuniecia_;
};
