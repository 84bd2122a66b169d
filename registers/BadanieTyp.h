#pragma once

#include "common/Rezultat.h"
#include "data/BadaniaTyp.h"
#include "data/StanWiersza.h"
#include "data/ZmianaWiersza.h"
#include "registers/TekstPieczatki.h"

#include <QString>
#include <QTextDocument>

#include <optional>

class QTextCursor;
class TDataModuleFak;

// The examination-type template editor: the template being edited, its description as a
// document, the save, and the description toolbar's paragraph rules (indent and bullets).
class BadanieTyp
{
public:
    BadanieTyp();

    bool Nowy = true;
    int IdProfilu = -1;  // the profile a new template belongs to; kept until set again
    int IdSzablonu = -1; // the template an edit loads
    _BadaniaTyp Dane;    // names, fields and flags as the window shows them
    QTextDocument Opis;

    // Resets to a new template (active, photographs allowed, empty description) and, when not
    // new, loads the template IdSzablonu. The loader's message when it cannot be read.
    Rezultat<> Przygotuj(TDataModuleFak &dm, bool nowy);
    // Stores Dane with the description as RTF; a new template gets its id, an existing one is
    // written only while its row is as this editor loaded or last saved it. The failure is the
    // message to show.
    Rezultat<ZmianaWiersza> Zapisz(TDataModuleFak &dm);
    // After another program changed the row: writes what was typed over it.
    Rezultat<ZmianaWiersza> Nadpisz(TDataModuleFak &dm);
    // After another program changed the row: the stored template into Dane and Opis; false when
    // it is gone.
    Rezultat<bool> WczytajZapisany(TDataModuleFak &dm);
    static QString NieZapisano() { return QStringLiteral("Nie udało się zapisać szablonu badania."); }

    // The whole document as an RTF document.
    static QString TekstRTF(const QTextDocument &dokument);
    // A stored description: RTF shows formatted, anything else as plain text.
    static void UstawOpis(QTextDocument &dokument, const QString &szablon);

    // The first-line indent in points after "Zmniejsz wcięcie" (30) or "Zwiększ wcięcie" (31):
    // 10 points a step, kept within 0 to 200.
    static qreal Wciecie(qreal obecne, int tag);
    static void ZmienWciecie(QTextCursor &kursor, int tag);
    // The selected paragraphs become bulleted, or lose their numbering.
    static void UstawPunktory(QTextCursor &kursor, bool punktory);

    struct StanPaska {
        TekstPieczatki::StanPaska styl;
        bool punktory = false;
    };
    static StanPaska Stan(const QTextCursor &kursor);

private:
    void wyczysc();
    Rezultat<bool> wczytaj(TDataModuleFak &dm);
    Rezultat<ZmianaWiersza> zapisz(TDataModuleFak &dm, bool nadpisz);

    std::optional<StanWiersza> wczytany_; // the row's state as loaded or last saved
};
