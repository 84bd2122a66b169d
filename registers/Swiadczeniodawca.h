#pragma once

#include "common/Rezultat.h"
#include "data/BadaniaTyp.h"
#include "data/BadaniaTypWBazie.h"
#include "data/PuleWBazie.h"
#include "data/ReceptaWystawcaInfo.h"
#include "data/StanWiersza.h"
#include "registers/ImportPul.h"
#include "registers/Wniosek.h"
#include "registers/ZapisProfilu.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// State and rules of the practice profile editor "Dane świadczeniodawcy": its mode, the issuer
// type's view, the layout-set choice and the copy of the stamp and logo pictures.
class TDataModuleFak;

class Swiadczeniodawca
{
public:
    _ReceptaWystawcaInfo Profil;
    // The state of the profile's row as the editor opened or reloaded it.
    std::optional<StanWiersza> Wczytany;
    int Tryb = 1;                // 1 edit, 3 view, 4 edit without the profile name and the password
    bool OtworzERecepty = false; // open on the page "E-Recepty"
    int TypWystawcy = -1;        // index of AdvComboBoxTypUzytkownika
    bool PuleZmienione = false;  // a pool was added, edited, deleted or imported
    bool SzablonyZmienione = false;
    QStringList ListaSzablonow; // the names a group adds
    _BadaniaTypyLista Szablony; // the profile's templates as listed, by nazwa
    _Wniosek Wniosek;           // the number file of the last pool import

    // Mode 10 is mode 1 opened on "E-Recepty".
    void UstawTryb(int tryb);

    // What the issuer type shows on the data tab.
    struct WidokTypu {
        bool zakladkaDanych = false; // the data tab is shown at all
        QString tytulZakladki;
        bool praktyka = false; // chamber and place of work; otherwise unit name and cell code
        QString etykietaAdresu;
        QString etykietaNazwy;
        QString podpowiedzRegon;
    };
    static WidokTypu Widok(int typ);

    // What activation sets, in modes 1 and 4 only (zmienia false in any other mode).
    struct WidokTrybu {
        bool zmienia = false;
        bool naERecepty = false;
        bool stronaHasla = false;
        bool nazwaProfilu = false;
        QString tytulOgolne;
    };
    WidokTrybu Aktywacja() const;

    // What loading the profile sets in the mode: the password box ticked by the stored hash (mode
    // 1 only; other modes leave the box as it is), the templates listed (mode 3, the view) and
    // "Zapisz" shown (every mode but the view).
    struct WidokOtwarcia {
        std::optional<bool> hasloZaznaczone;
        bool szablony = false;
        bool zapis = true;
    };
    WidokOtwarcia Otwarcie() const;
    // A new edit: no pool or template changed yet.
    void ZacznijEdycje();
    // After another program changed the profile: the stored row into Profil and Wczytany; false when
    // it is gone.
    Rezultat<bool> WczytajZapisany(TDataModuleFak &dm);
    // The editor opens on profil, read by its caller: Profil takes it, Wczytany the row's state.
    Rezultat<> Otworz(TDataModuleFak &dm, const _ReceptaWystawcaInfo &profil);

    // "Zapisz" of what the editor holds, as ZapisEdytora takes it: dane (checked already) and wiersz,
    // the general pages' values, written while the row is as dane.wczytany, or over another
    // program's change; "Nie" reloads the stored profile into the editor.
    class Zapis
    {
    public:
        Zapis(Swiadczeniodawca &logika, TDataModuleFak &dm, DaneZapisuProfilu dane, _ReceptaWystawcaInfo wiersz);

        [[nodiscard]] Rezultat<ZmianaWiersza> Zapisz() { return zapisz(dane_.wczytany); }
        [[nodiscard]] Rezultat<ZmianaWiersza> Nadpisz() { return zapisz(std::nullopt); }
        [[nodiscard]] Rezultat<bool> WczytajZapisany() { return logika_.WczytajZapisany(dm_); }
        static QString NieZapisano() { return ZapisProfilu::NieZapisano(); }

    private:
        Rezultat<ZmianaWiersza> zapisz(const std::optional<StanWiersza> &jakWczytany);

        Swiadczeniodawca &logika_;
        TDataModuleFak &dm_;
        DaneZapisuProfilu dane_;
        _ReceptaWystawcaInfo wiersz_;
    };

    // "Parametry graficzne": the layout-set names sorted, and the index of the profile's set;
    // a missing set makes the profile's set "Domyślny" (-1 when that is missing too).
    struct Zestawy {
        QStringList nazwy;
        int wybrany = -1;
    };
    Zestawy ZestawyParametrow(const QStringList &nazwyZestawow);

    // After the layout editor: the position of the remembered set among the names, else of
    // "Domyślny", else -1.
    static int WybranyZestaw(const QStringList &nazwy, const QString &zapamietany);
    // After the layout editor: the set names sorted, and the remembered set's position as above.
    static Zestawy ZestawyPoEdycji(QStringList nazwy, const QString &zapamietany);
    // The names of the program's layout sets (gReceptaParamZestawy).
    static QStringList NazwyZestawowProgramu();
    // Writes the program's layout sets to their file beside the settings file plikUstawien; a
    // failure gives its reason.
    static Rezultat<> ZapiszZestawyWydrukow(const QString &plikUstawien);

    // The pool import from a number file. WczytajPlikPul reads the file into Wniosek and
    // describes its booklets; on failure it gives the messages to show, in order.
    [[nodiscard]] QStringList WczytajPlikPul(const QString &plik);
    ImportPul::Podsumowanie PodsumowaniePliku() const;
    // The numbers of the ticked booklets that blank-form sets already hold.
    Rezultat<QStringList> NumeryPulWZestawach(TDataModuleFak &dm, const std::function<bool(int)> &zaznaczony) const;
    // Stores the ticked booklets as pools of the profile; the pools count as changed.
    [[nodiscard]] ImportPul::Wynik ImportujPule(TDataModuleFak &dm, const std::function<bool(int)> &zaznaczony);
    static QString KomunikatImportu(int zapisane);

    // The file-dialog filter of a certificate edit: CertUser also takes .pfx.
    static QString FiltrCertyfikatu(const QString &kontrolka);

    // Fills ListaSzablonow with the group's default names.
    void WypelnijListeDomyslna(int grupa);
    // Loads the profile's templates into Szablony (none when the read fails).
    [[nodiscard]] Rezultat<> WczytajSzablony(TDataModuleFak &dm);
    // Adds one template per entry of ListaSzablonow, all in one transaction.
    Rezultat<> DodajSzablonyGrupy(TDataModuleFak &dm);

    // Polish alphabetical order, letter case aside: how the editor's lists show their items.
    static void Posortuj(QStringList &lista);

    // Index of "Wymiary recept" from receptaDrukWymiary.
    int IndeksWymiarow() const;

    // The general tab's values that are not plain copies of the profile's texts.
    struct PolaOgolne {
        QString naglowek; // LF line ends
        bool bezRefundacji = false;
        bool pokazKody = false;
        bool receptyBezNumerow = false;
        bool lekarzPokazDane = true;
        int indeksWymiarow = 0;
    };
    PolaOgolne PolaZProfilu() const;
    // Puts them back: CR LF line ends, 1/0 flags, 1 (shown) or 2 for the doctor's data, the
    // dimension set's index (a negative one counts as the first).
    static void UstawPola(_ReceptaWystawcaInfo &profil, const PolaOgolne &pola);

    // Copies a picture into the documents folder under its own name. An existing file there is
    // replaced only when it is itself a picture, so the practice database or any other file of
    // the folder is never overwritten. Gives the bare name, or the Polish failure message (with the
    // file reader's or writer's reason under it when the picture could not be read or the copy written).
    static Rezultat<QString> KopiujObraz(const QString &zrodlo, const QString &folder);

    // The pools of the profile (none before it is stored) and the deletions of the pools and
    // templates pages; a failure gives the database's reason.
    Rezultat<QList<PuleWBazie::WierszPuli>> PuleProfilu(TDataModuleFak &dm) const;
    static Rezultat<> UsunPule(TDataModuleFak &dm, int idPuli);
    static Rezultat<BadaniaTypWBazie::WynikUsuniecia> UsunSzablon(TDataModuleFak &dm, int idSzablonu);
};
