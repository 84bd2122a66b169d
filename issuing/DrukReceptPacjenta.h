#pragma once

#include "common/BlokadaPliku.h"
#include "common/Rezultat.h"
#include "data/OznaczeniaReceptWBazie.h"
#include "data/ReceptyLista.h"
#include "printouts/DrukowanieRecept.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TDataModuleFak;

// The print of a patient's unprinted paper prescriptions where the data file may be open in
// another program: the prescriptions are read afresh, each with its rows' state, and every print
// job of the dialog first takes them (OznaczeniaReceptWBazie::Zajmij): stored printed under the
// run's own mark, each only while stored as read, so of two programs printing one prescription
// only one prints it. When another program printed, took, changed or deleted one meanwhile the
// job is refused naming it, and nothing prints. A job the printer refused or the user said
// failed gives them back; the confirmed print marks printed those still stored as the job took them
// and names those another program deleted or changed meanwhile (one changed under the take is given
// back, to print again). A job holds a lock for its take (flock on a hidden file beside the data file,
// named by the take's mark), which the system lets go when its program ends: a take whose lock is
// held belongs to a live job and is neither asked about nor printed; one whose program ended (killed
// before its question) is printed again only when the user gives it back.
class DrukReceptPacjenta
{
public:
    // What the user says of prescriptions whose print nobody confirmed: "Tak", "Nie", "Anuluj".
    enum class Odpowiedz { Wydrukowane, Niewydrukowane, BezZmian };

    explicit DrukReceptPacjenta(TDataModuleFak &dm);

    // Tells what a mark or a give-back left as it was, or why it failed.
    std::function<void(const QString &tekst)> Komunikat;
    // Asks about prescriptions whose print nobody confirmed; unset: BezZmian.
    std::function<Odpowiedz(const QString &pytanie)> Pytanie;

    // The prescriptions idr whose print nobody confirmed, read afresh (those no longer so are left
    // out): those a live job of another program holds are named as being printed there and left;
    // the others are named in the question: "Tak" marks them printed, "Nie" gives them back, each
    // only while still stored as read; "Anuluj" leaves them. The idr given back, to print now.
    [[nodiscard]] Rezultat<QList<int>> Niepotwierdzone(const QList<int> &idr);
    // Reads the prescriptions idr afresh, in that order; those stored printed or deleted by now
    // are left out. The prescriptions to print.
    [[nodiscard]] Rezultat<_ReceptyLista> Wczytaj(const QList<int> &idr);
    // What each print job of the dialog does with the prescriptions read; valid while this lives.
    ZajecieWydruku Zajecie();
    // After the user confirmed the print: the prescriptions are marked printed, each only while still
    // stored as the job took it; those another program deleted meanwhile are named, printed but gone,
    // those it changed under the take are given back and named, their paper showing what is no
    // longer stored, and a failure names them all.
    void Potwierdz();
    // The paper list shows what is no longer so: a prescription was left out, a job refused, a
    // give-back left one printed or a take nobody confirmed was answered.
    bool ListaNieaktualna() const { return m_nieaktualna; }

    // The question before "Usuń receptę" deletes a prescription whose print nobody confirmed.
    static QString PytanieUsunieciaNiepotwierdzonej(const _ReceptaInfo &recepta);
    // The question before "Edytuj" opens a prescription whose print nobody confirmed.
    static QString PytanieEdycjiNiepotwierdzonej(const _ReceptaInfo &recepta);

private:
    using Recepta = OznaczeniaReceptWBazie::Recepta;
    using Pominieta = OznaczeniaReceptWBazie::Pominieta;

    // Before a print job: the prescriptions taken, or the message why nothing prints.
    Rezultat<> Zajmij();
    // After a job that printed nothing.
    void Oddaj();
    // Gives the prescriptions back, telling those left; the idr given back.
    QList<int> OddajRecepty(QList<Recepta> &recepty);
    // Each prescription, one a line.
    QString Lista(const QList<Recepta> &recepty) const;
    // Each prescription left as it was with what another program did to it; przyZajeciu: one
    // stored printed is said to be printed by another program (at a give-back it is this run's take).
    QString Opisy(const QList<Pominieta> &pominiete, bool przyZajeciu) const;
    static QString PytanieNiepotwierdzonych(const QStringList &opisy);
    // The lock file of the take znak beside the data file; empty for a database without a file.
    QString PlikBlokady(int znak) const;

    TDataModuleFak &m_dm;
    QList<Recepta> m_recepty;
    QHash<int, QString> m_opisy; // by idr
    int m_znak;                  // the run's own mark on the prescriptions it takes
    BlokadaPliku m_blokada;      // held from before the first take to the end of the run
    bool m_zablokowano = false;  // the lock was tried
    bool m_nieaktualna = false;
};
