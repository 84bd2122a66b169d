#pragma once

#include "common/Rezultat.h"
#include "data/ZapisPrzedZamknieciem.h"
#include "edocs/RekordSkierowania.h"

#include <QString>
#include <QStringList>

#include <optional>

class ListyKodowSkierowania;

// The logic of the referral editor: the kinds with their captions, defaults and pages, the state
// of one editing (set-up, prepared and saved flags, presets, the record) and the rules of the
// refund panel. The window shows what this decides.
class EdytorSkierowania
{
public:
    // The pages of the editor, in their order.
    enum Strona {
        StronaBadania,
        StronaZakladOpiekunczy,
        StronaSzpitalPsychiatryczny,
        StronaOpiekaDlugoterminowa,
        StronaUzdrowisko,
        StronaCel,
        StronaBadaniaWykonane,
        StronaAktualneWyniki,
        StronaZalaczniki,
        StronaRealizator,
        LiczbaStron
    };

    // The kind list, one line a kind ("10_do poradni…"), "00_-" a separator.
    static const QStringList &ListaRodzajow();
    // "Skierowanie " and the caption of the kind.
    static QString TytulPanelu(int rodzaj);
    static QString DomyslnyTytul(int rodzaj);
    static QString DomyslnaTresc(int rodzaj);
    static bool StronaWidoczna(Strona strona, int rodzaj);
    static bool WymaganeBadania(int rodzaj);
    static QString EtykietaRozpoznania1(int rodzaj);
    // The default reasons of a new psychiatric referral.
    static QString DomyslnePsychInfo();
    // The entries of the incapacitation box.
    static const QStringList &Ubezwlasnowolnienie();

    // What a save hands to the caller's store: the title, the refund value ("Tak" or "Nie") and
    // the record text.
    struct Zapis {
        QString tytul;
        QString refundacja;
        QString rekord;
    };
    // Stores a checked referral where the caller keeps it.
    using ZapisSkierowania = ZapisPrzedZamknieciem<Zapis>;

    // The caller's presets, put in before the set-up.
    QString PresetRozpoznanie1;
    QString PresetRozpoznanie2;
    QString PresetTelefon;

    // Set-up for a new referral (rodzaj, -1, profil, "", false), a copy (its kind, -1, profil,
    // its record, true) or an edit (its kind, its row, profil, its record, false), stored through
    // zapis.
    void Przygotuj(int rodzaj, int idRekordu, int idProfilu, const QString &tekstRekordu, bool kopia,
                   ZapisSkierowania zapis);
    // The first activation after a set-up loads; later ones (back from a picker) do not.
    bool ZdejmijPrzygotowanie();

    // What the controls show after loading: the record read back, then for a new referral the
    // presets, and for a new one or a copy the kind's defaults (kind 21: the laboratory unit).
    RekordSkierowania RekordDoEdycji(const ListyKodowSkierowania &listy) const;
    // A new referral, not a copy: the unit picker opens by itself after the window shows.
    bool WyborJednostkiPoOtwarciu() const { return m_idRekordu == -1 && !m_kopia; }

    // The save: the checks, then the record through the store. None with the failed check in blad;
    // else how the store ended (Zapisane() once stored).
    [[nodiscard]] std::optional<Rezultat<ZmianaWiersza>> Zapisz(const RekordSkierowania &rekord,
                                                               RekordSkierowania::Blad &blad);
    // The store of this set-up, for the questions after a row changed or deleted meanwhile.
    ZapisSkierowania &ZapisOkna() { return *m_zapis; }
    // The referral as stored once the store succeeded.
    void Zapisane();
    // The referral another program stored meanwhile, as the record to load.
    void WczytajZapisane(const Zapis &zapis) { m_tekstRekordu = zapis.rekord; }
    void Anuluj() { m_zapisano = false; }

    int Rodzaj() const { return m_rodzaj; }
    int IdRekordu() const { return m_idRekordu; }
    int IdProfilu() const { return m_idProfilu; }
    bool Kopia() const { return m_kopia; }
    bool Zapisano() const { return m_zapisano; }
    // The record handed to the set-up, or after a save the record written.
    QString TekstRekordu() const { return m_tekstRekordu; }

    // The refund panel after a change of its check box, payer or entitlement.
    struct PanelRefundacji {
        bool platnikWidoczny = false;
        bool uprawnieniaWidoczne = false;
        bool typDokumentuWidoczny = false;
        bool numerWidoczny = false;
        bool numerPodPlatnikiem = false; // "KP - Karta Polaka": the number under the payer box
        int platnik = -1;
        int uprawnienia = 0;
        bool wyczyscNumer = false;
    };
    static PanelRefundacji UstawPanelRefundacji(bool zaznaczona, bool platnikWidoczny, int platnik, int uprawnienia);

private:
    int m_rodzaj = 10;
    int m_idRekordu = -1;
    int m_idProfilu = 0;
    bool m_kopia = false;
    bool m_przygotowane = false;
    bool m_zapisano = false;
    QString m_tekstRekordu;
    std::optional<ZapisSkierowania> m_zapis;
};
