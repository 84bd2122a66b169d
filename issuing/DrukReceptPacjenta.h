#pragma once

#include "common/Rezultat.h"
#include "data/BlokadaPrzyBazie.h"
#include "data/OznaczeniaReceptWBazie.h"
#include "data/ReceptyLista.h"
#include "printouts/DrukowanieRecept.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class TDataModuleFak;

// The print of a patient's unprinted paper prescriptions where the data file may be open in
// another program: the prescriptions are read afresh, each with its rows' state, and every print
// job of the dialog first takes them (OznaczeniaReceptWBazie::Zajmij): stored printed under the
// run's own mark, each only while stored as read, so of two programs printing one prescription
// only one prints it. When another program printed, took, changed or deleted one meanwhile the
// job is refused naming it, and nothing prints. A job the printer refused or the user said
// failed gives them back; the confirmed print marks printed those still stored as the job took them
// and names those another program deleted or changed meanwhile (one changed under the take is given
// back, to print again). A job whose question the user left undecided keeps its take, and the
// dialog's next job asks about it first. A run holds a lock for its take (BlokadaPrzyBazie, named by
// the take's mark) to its end, which the system lets go when its program ends: a take whose lock is
// held, or cannot be tested, belongs to a live run as far as anyone can tell and is neither asked
// about nor printed; one whose run ended (killed or closed before the print was decided) is printed
// again only when the user gives it back. A job whose own lock cannot be taken prints nothing: another
// program would take its take for an ended run's.
class DrukReceptPacjenta
{
public:
    // What the user says of prescriptions whose print nobody confirmed: "Tak", "Nie", "Anuluj".
    using Odpowiedz = OdpowiedzWydruku;

    explicit DrukReceptPacjenta(TDataModuleFak &dm);
    // The run's end: its lock's file goes.
    ~DrukReceptPacjenta();
    DrukReceptPacjenta(const DrukReceptPacjenta &) = delete;
    DrukReceptPacjenta &operator=(const DrukReceptPacjenta &) = delete;

    // Tells what a mark or a give-back left as it was, or why it failed.
    std::function<void(const QString &tekst)> Komunikat;
    // Asks about prescriptions whose print nobody confirmed; unset: BezZmian.
    std::function<Odpowiedz(const QString &pytanie)> Pytanie;

    // The prescriptions idr whose print nobody confirmed, read afresh (those no longer so are left
    // out): those a live job of another program holds are named as being printed there and left, as
    // are those whose job's lock cannot be tested, named with why;
    // the others are named in the question: "Tak" marks them printed, "Nie" gives them back, each
    // only while still stored as read; "Anuluj" leaves them. The idr given back, to print now.
    // First the lock files beside the data file that nobody holds and whose mark no prescription
    // carries (left by a job killed between its lock and its take) go.
    [[nodiscard]] Rezultat<QList<int>> Niepotwierdzone(const QList<int> &idr);
    // Reads the prescriptions idr afresh, in that order; those stored printed or deleted by now
    // are left out. The prescriptions to print.
    [[nodiscard]] Rezultat<_ReceptyLista> Wczytaj(const QList<int> &idr);
    // What each print job of the dialog does with the prescriptions read; valid while this lives.
    ZajecieWydruku Zajecie();
    // "Drukuj ponownie wybraną receptę" on a prescription whose print nobody confirmed: one a live job
    // of another program holds is named as printed there (Komunikat), one whose job's lock cannot be
    // tested is refused with why; for one whose job's program ended the user is asked (tak: "Tak").
    // True when it is to be printed again.
    bool Ponownie(const _ReceptaInfo &recepta, const std::function<bool(const QString &pytanie)> &tak);
    // After the user confirmed the print: the prescriptions are marked printed, each only while still
    // stored as the job took it; those another program deleted meanwhile are named, printed but gone,
    // those it changed under the take are given back and named, their paper showing what is no
    // longer stored, and a failure names them all.
    void Potwierdz();
    // The paper list shows what is no longer so: a prescription was left out, a job refused, a
    // give-back left one printed, a take nobody confirmed was answered, or the run's own take stands.
    bool ListaNieaktualna() const { return m_nieaktualna || m_zajete; }

    // The question before "Usuń receptę" deletes a prescription whose print nobody confirmed.
    static QString PytanieUsunieciaNiepotwierdzonej(const _ReceptaInfo &recepta);
    // The question before "Edytuj" opens a prescription whose print nobody confirmed.
    static QString PytanieEdycjiNiepotwierdzonej(const _ReceptaInfo &recepta);

private:
    using Recepta = OznaczeniaReceptWBazie::Recepta;
    using Pominieta = OznaczeniaReceptWBazie::Pominieta;

    // Before a print job: the prescriptions taken, or the message why nothing prints. While the
    // run's own take stands undecided, the user is asked about it first.
    Rezultat<ZajecieWydruku::Wynik> Zajmij();
    // The lock of the run's take, held to the end of the run: a mark whose lock's file stands already
    // (another job's) is left for another, a bounded number of times. The message when it cannot be taken.
    Rezultat<> Zablokuj();
    // The lock of the take znak, held while its prescriptions are asked about: none when a live job
    // holds it, or when it cannot be tested or taken (powod then says why): either way the take is
    // another program's live work as far as anyone can tell. A job that ended and removed its lock's
    // file has it made again, to be held through the question.
    std::optional<BlokadaPrzyBazie> BlokadaZakonczonego(int znak, QString &powod) const;
    // Those prescriptions are not printed, as a live job of another program prints them now.
    static QString DrukujeInnyProgram(const QStringList &opisy);
    // Those prescriptions are not printed, as nobody can tell whether another program prints them now.
    static QString NiesprawdzonyWydruk(const QStringList &opisy, const QStringList &powody);
    // After a job that printed nothing, or one the user said failed.
    void Oddaj();
    // Gives the prescriptions back, telling those left; the idr given back.
    QList<int> OddajRecepty(QList<Recepta> &recepty);
    // Each prescription, one a line.
    QString Lista(const QList<Recepta> &recepty) const;
    // Each prescription left as it was with what another program did to it; przyZajeciu: one
    // stored printed is said to be printed by another program (at a give-back it is this run's take).
    QString Opisy(const QList<Pominieta> &pominiete, bool przyZajeciu) const;
    static QString PytanieNiepotwierdzonych(const QStringList &opisy);
    // The question after the heading and the list: whether the prescriptions came out right.
    static QString PytanieOWydruk(bool jedna);
    // The name of the lock of the take znak beside the data file.
    static QString NazwaBlokady(int znak);
    // Removes the lock files beside the data file that nobody holds and whose mark no prescription
    // carries, each while holding it; one that cannot be taken is tried again at the next "Drukuj".
    Rezultat<> UsunPorzuconeBlokady();

    TDataModuleFak &m_dm;
    QList<Recepta> m_recepty;
    QHash<int, QString> m_opisy; // by idr
    int m_znak;                  // the run's own mark on the prescriptions it takes
    BlokadaPrzyBazie m_blokada;  // held from before the first take to the end of the run
    bool m_zablokowano = false;  // the lock is held
    bool m_zajete = false;       // the run's take stands: no job gave it back and no "Tak" confirmed it yet
    bool m_nieaktualna = false;
};
