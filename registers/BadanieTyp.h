#pragma once

#include "common/Rezultat.h"
#include "data/BadaniaTyp.h"
#include "registers/EdycjaWiersza.h"
#include "registers/TekstPieczatki.h"

#include <QString>
#include <QTextDocument>

class QTextCursor;
class TDataModuleFak;

// The examination-type template editor: the template being edited, its description as a
// document, the save, and the description toolbar's paragraph rules (indent and bullets).
class BadanieTyp : public EdycjaWiersza<_BadaniaTyp>
{
public:
    BadanieTyp();

    int IdProfilu = -1;  // the profile a new template belongs to; kept until set again
    int IdSzablonu = -1; // the template an edit loads
    _BadaniaTyp Dane;    // names, fields and flags as the window shows them
    QTextDocument Opis;

    // Resets to a new template (active, photographs allowed, empty description) and, when not
    // new, loads the template IdSzablonu. The loader's message when it cannot be read. The saves
    // go to dm.
    Rezultat<> Przygotuj(TDataModuleFak &dm, bool nowy);
    // "Zapisz" stores Dane with the description as RTF; a new template gets its id, an existing one
    // is written only while its row is as this editor loaded or last saved it. WczytajZapisany
    // puts the stored template into Dane and Opis.
    using EdycjaWiersza::Nadpisz;
    using EdycjaWiersza::WczytajZapisany;
    using EdycjaWiersza::Zapisz;
    // The same, the saves going to dm from now on.
    Rezultat<ZmianaWiersza> Zapisz(TDataModuleFak &dm);
    Rezultat<ZmianaWiersza> Nadpisz(TDataModuleFak &dm);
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
    // What the toolbar shows at the cursor. Bold and the bullets are one group of buttons, at most
    // one of them down: in a bulleted paragraph the bullets, whatever the letters.
    static StanPaska Stan(const QTextCursor &kursor);

private:
    void wyczysc();
    Rezultat<_BadaniaTyp> doZapisu() override;
    Rezultat<ZmianaWiersza> dodaj(_BadaniaTyp &zapis, StanWiersza &stan) override;
    Rezultat<ZmianaWiersza> zmien(_BadaniaTyp &zapis, const std::optional<StanWiersza> &jakWczytany,
                                  StanWiersza &stan) override;
    void zapisano(const _BadaniaTyp &zapis) override;
    Rezultat<bool> wczytajZapisany() override;

    TDataModuleFak *dm_ = nullptr;
};
