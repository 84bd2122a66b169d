#pragma once

#include "common/Rezultat.h"
#include "data/NiepewneWysylkiWBazie.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class TDataModuleFak;

// The marked e-documents a delete of what they belong to (a patient, a profile) judges first: a document a run not
// seen to end holds refuses the delete, and one a run that ended left possibly taken is named in its question.
class OznaczoneDokumenty
{
public:
    using Wiersz = NiepewneWysylkiWBazie::OznaczonyWiersz;
    using Komunikat = std::function<void(const QString &tekst)>;

    // Put before the documents whose run is not live and whose claim lies in another exchange folder, which picks
    // their result up.
    static const QString kOdbiorWInnymFolderze;
    // Put before the documents whose run's lock beside the data file cannot be tested: their run may be live.
    static const QString kNiesprawdzone;

    // The claims of runs not seen to end, as their rows carry them.
    struct Niezakonczone {
        QSet<QString> trwajace; // live runs hold them, or their claim files could not be judged
        // Runs whose lock beside the data file cannot be tested, each with why and what to check: a hold that cannot
        // be tested holds.
        QHash<QString, QString> niesprawdzone;
        QSet<QString> obce; // runs not live whose claims lie in another exchange folder, not settled yet
    };
    // Gives them (the exchange with the sender, a later folder, whose pickup first stores what runs that ended left
    // and tells it through komunikat). The start-up fills it; without it every claimed row is taken as one of a run
    // that ended.
    inline static std::function<Niezakonczone(TDataModuleFak &dm, const Komunikat &komunikat)> TrwajaceWysylki;

    struct Podzial {
        QList<Wiersz> wysylane;      // a run not seen to end holds it: the delete is refused
        QList<Wiersz> niesprawdzone; // its run's lock cannot be tested: the delete is refused
        QStringList powody;          // why those locks cannot be tested, each once
        QList<Wiersz> obce;          // its result waits in another exchange folder: the delete is refused
        QList<Wiersz> niepewne;      // a run that ended left it possibly taken: the question names it

        // The marks of the documents left possibly taken: the only ones the delete may take.
        QSet<QString> OznaczeniaNiepewnych() const;
    };

    // Reads the marked documents (odczyt) before the pickup and after it. A run names itself on disk before it marks
    // a row, so the pickup sees every run whose mark the first read found, live or ended, or names its claim as one
    // it could not judge, which is taken as live; a mark only the second read finds belongs to a run that began
    // meanwhile, which the pickup did not see end: it is taken as live too.
    static Rezultat<Podzial> PoOdbiorze(TDataModuleFak &dm, const std::function<Rezultat<QList<Wiersz>>()> &odczyt,
                                        const Komunikat &komunikat);

    // Why the delete is refused (wysylane: the text before the documents live runs hold), the documents named; empty
    // when it is not.
    static QString Odmowa(const Podzial &podzial, const QString &wysylane, bool zPacjentem);

    // The documents one a line, as a delete names them: kind, name and number, a cancellation marked so, and their
    // patient when asked for (a profile's documents are those of many).
    static QString Lista(const QList<Wiersz> &wiersze, bool zPacjentem);
};
