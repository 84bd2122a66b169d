#pragma once

#include "blanks/DrukZestawow.h"
#include "blanks/PamiecSwiadczeniodawcy.h"
#include "blanks/ReceptyZakres.h"
#include "blanks/ZestawyModel.h"
#include "common/Rezultat.h"
#include "data/DaneRecepty.h"
#include "data/Konfiguracja.h"
#include "data/StanWiersza.h"
#include "data/ZestawyListaWBazie.h"
#include "registers/Wniosek.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class TDataModuleFak;

// The window "Druki recept": the list of blank-form sets with its filters, the selection rules
// of the buttons, marking sets printed, deleting, and the commands that make, change, split,
// copy and paste sets. Rows are named by their position in the list; questions and messages
// come back as texts for the window to show.
class DrukRecept
{
public:
    explicit DrukRecept(TDataModuleFak &dm);

    // Modes of marking: the two buttons' Tags, and the print run's call.
    enum Tryb { Wydrukowane = 1, Odblokuj = 2, PoWydruku = 3 };
    // Kinds of new sets by the command's button.
    enum Nowy { Kodowane = 0, NiekodowaneRp = 1, NiekodowaneRpw = 10 };

    struct Przyciski {
        bool edytuj = false;
        bool drukuj = false;
        bool usun = false;
        bool wydrukowany = false;
        bool odblokuj = false;
        bool podziel = false;
        bool operator==(const Przyciski &) const = default;
    };

    ZestawyListaWBazie::Filtr Filtr;
    int IdBiezacegoZestawu = -1;
    int IdKopiowanegoZestawu = -1;
    int ZapamietanyOkres = ZestawyListaWBazie::Dzisiaj; // the date filter kept from the last closing
    _Wniosek Wniosek;                                   // the number file read last
    PamiecSwiadczeniodawcy Pamiec;                      // provider looked up by short name

    ZestawyModel &Model() { return model_; }
    int IdWiersza(int wiersz) const;

    // Refills the list; the row to select: that of idz, else the first, -1 for an empty list. A
    // failed read empties the list and gives the message.
    Rezultat<int> OdswiezListeZestawow(int idz);

    // A row became selected or not; zaznaczone: every selected row after the change.
    Przyciski ZmianaZaznaczenia(int wiersz, bool zaznaczony, const QList<int> &zaznaczone);
    Przyciski StanPrzyciskow(const QList<int> &zaznaczone) const;

    // Marking: the sets of the selected rows that the mode concerns (a set whose print nobody
    // confirmed, in both modes), its question, the marks. After a print run the question is about
    // the run's sets, which its print job stored printed: "Tak" keeps them so and ends the take
    // (PoWydruku), "Nie" gives them back (Odblokuj), "Anuluj" leaves them as they are. When fewer
    // pages than the run's went to the printer, that question says how many of how many.
    QList<int> DoOznaczenia(int tryb, const QList<int> &zaznaczone) const;
    static QString PytanieOznaczenia(int tryb, int liczba, StronyWydruku strony = {});
    // Marks the sets; wczytane: by idz, the state of the sets a print run read or took, each given
    // back only while still stored so; znak: the run's own mark, whose take "Tak" ends on each set
    // still stored as taken (one another program changed under the take is given back, to print
    // again, and named so). Gives the message naming each set another program changed or deleted
    // meanwhile, left as it was (empty when every set was marked; after a print, also when the set
    // is stored printed all the same); on failure none is marked and the error names the sets that
    // kept their old mark.
    Rezultat<QString> Oznacz(int tryb, const QList<int> &zestawy, const QHash<int, StanWiersza> &wczytane = {},
                             const QString &znak = {});

    static QString PytanieUsun(int liczba);
    // All in one transaction. The failure's message names how many sets stayed, which and why.
    Rezultat<> Usun(const QList<int> &zaznaczone);

    // A new set of the kind, with the defaults the editor starts from.
    static _DaneRecepty NowyZestaw(int rodzaj);
    // The stored set for the editor, with its row's state for the editor's store.
    [[nodiscard]] Rezultat<> WczytajZestaw(int idz, _DaneRecepty &zestaw, StanWiersza &stan) const;
    // Saves a set the editor returned (idz -1: a new one); a refusal gives one message that says
    // the set was not saved and why.
    Rezultat<> ZapiszZestaw(int idz, _DaneRecepty &zestaw);
    // The set editor's store of the set idz (-1: a new one) through ZapiszZestaw; a stored set
    // loaded with the state wczytany is written only while its row is stored so.
    ReceptyZakres::ZapisZestawu ZapisZestawu(int idz, std::optional<StanWiersza> wczytany = std::nullopt);

    // "Nie można wczytać zestawu recept z bazy danych" with the reader's reason under it.
    static QString NieWczytanoZestawu(const QString &powod);
    static QString PytaniePodzialu(int liczba);
    // The split of the selected row: true when split, false when there is nothing to split (no
    // row, or a set of listed numbers); the message when the set cannot be read or split, also
    // when another program marked it printed. The list is refreshed on the first part.
    Rezultat<bool> Podziel(int wiersz);

    // Copy and paste of a set's provider or doctor.
    bool Kopiuj(const QList<int> &zaznaczone);
    bool WklejDostepne(const QList<int> &zaznaczone) const;
    // Writes every selected set but the copied one in one transaction: the message counting the
    // sets written and naming each set left as it was with its reason (empty when nothing was
    // copied), or, naming every set, why none was.
    Rezultat<QString> Wklej(bool swiadczeniodawca, const QList<int> &zaznaczone);

    // The folder of the last number file while it exists; else the program folder in the portable
    // layout (a practice's files stay on its own stick) and the user's documents folder in the
    // installed one, where the program folder is not the user's. A chosen folder ends with "/".
    static QString FolderPlikowNumerow(const QString &zapamietany, const Konfiguracja::SekcjaFoldery &foldery);

    // The first two characters of a 22-character number, else "".
    static QString OddzialZNumeru(const QString &numer);
    static QString CyfraKontrolnaNumeru(const QString &cyfry);

private:
    // The stored set idz written only while its row is stored as wczytany; on a change meanwhile
    // the set and wczytany take the row as stored now, for the next save to compare with.
    Rezultat<ZmianaWiersza> zmienZestaw(int idz, _DaneRecepty &zestaw, StanWiersza &wczytany);
    TDataModuleFak &dm_;
    ZestawyModel model_;
};
