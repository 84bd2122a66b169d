/*
 * Resolves the outcome of an editor's save when the row was changed or deleted meanwhile.
 * Rozstrzygnij loops over ZmianaWiersza outcomes, asks the user through the dialog service and
 * runs the editor's Kroki callbacks. The overwrite and save-as-new steps give a fresh outcome that
 * the loop examines again. It ends on a save, a reload, the user staying in the editor, or a
 * failure handed back, and Zakoncz then turns that result into window actions.
 */
#include "data/forms/ZapisEdytora.h"

#include "platform/widgets/DialogService.h"

namespace {

// Every question shares the caption "Uwaga" and the warning icon; only the text, the buttons and
// the default differ.
DialogService::Button zapytaj(QWidget *okno, const QString &tekst, DialogService::Buttons przyciski,
                              DialogService::Button domyslny)
{
    return DialogService::ask(
        okno, QStringLiteral("Uwaga"), tekst, przyciski, domyslny, DialogService::Icon::Warning);
}

// The remark follows the question after a blank line; a missing uwaga callback, or one giving
// empty text, leaves the bare question.
QString pytanieOZmianie(const ZapisEdytora::detail::Kroki &kroki)
{
    const QString pytanie = PytanieOZmianieWMiedzyczasie(kroki.nieZapisano);
    const QString uwaga = kroki.uwaga ? kroki.uwaga() : QString();
    return uwaga.isEmpty() ? pytanie : pytanie + QStringLiteral("\n\n") + uwaga;
}

} // namespace

Rezultat<ZapisEdytora::Koniec> ZapisEdytora::detail::Rozstrzygnij(QWidget *okno, Rezultat<ZmianaWiersza> zmiana,
                                                                  const Kroki &kroki)
{
    // Each pass handles one outcome. "Tak" and save-as-new assign a fresh outcome and loop, so a
    // row changed again during an overwrite asks again. A failed Rezultat leaves the loop and its
    // failure is returned below.
    while (zmiana) {
        switch (*zmiana) {
        case ZmianaWiersza::Zapisana:
            return Koniec::Zapisany;
        case ZmianaWiersza::ZmienionaWMiedzyczasie: {
            const DialogService::Button odpowiedz =
                zapytaj(okno,
                        pytanieOZmianie(kroki),
                        DialogService::Yes | DialogService::No | DialogService::Cancel,
                        DialogService::Cancel);
            if (odpowiedz == DialogService::Yes) {
                zmiana = kroki.nadpisz();
                break;
            }
            // "Anuluj", and a dialog closed any other way, keeps the editor open with what was
            // typed.
            if (odpowiedz != DialogService::No)
                return Koniec::Otwarty;
            const Rezultat<bool> wczytany = kroki.wczytajZapisany();
            if (!wczytany)
                return wczytany.niepowodzenie();
            // A false reload means the row vanished meanwhile, so the loop goes on as a deletion
            // instead of returning.
            if (*wczytany)
                return Koniec::Wczytany;
            zmiana = ZmianaWiersza::UsunietaWMiedzyczasie;
            break;
        }
        case ZmianaWiersza::UsunietaWMiedzyczasie:
            // Without a save-as-new step the user is only told, with the message form that offers
            // nothing.
            if (!kroki.zapiszJakoNowy) {
                DialogService::warning(okno, KomunikatUsunieciaWMiedzyczasie(kroki.nieZapisano, false));
                return Koniec::Otwarty;
            }
            if (zapytaj(okno,
                        KomunikatUsunieciaWMiedzyczasie(kroki.nieZapisano, true),
                        DialogService::Yes | DialogService::No,
                        DialogService::No)
                != DialogService::Yes)
                return Koniec::Otwarty;
            zmiana = kroki.zapiszJakoNowy();
            break;
        }
    }
    return zmiana.niepowodzenie();
}

bool ZapisEdytora::Zakoncz(QWidget *okno, const Rezultat<Koniec> &koniec, const std::function<void()> &pokazWczytany,
                           void (*pokazBlad)(QWidget *, const QString &, const QString &))
{
    // A failure is shown with an empty third argument and the window stays open.
    if (!koniec) {
        pokazBlad(okno, koniec.blad(), QString());
        return false;
    }
    if (*koniec == Koniec::Wczytany)
        pokazWczytany();
    // Wczytany and Otwarty both give false; only Zapisany lets the window close.
    return *koniec == Koniec::Zapisany;
}
