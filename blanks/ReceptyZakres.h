#pragma once

#include "common/Rezultat.h"
#include "data/DaneRecepty.h"
#include "data/StanWiersza.h"
#include "data/ZapisPrzedZamknieciem.h"

#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <optional>

class TDataModuleFak;
struct DaneLekarza;
struct DaneSwiadczeniodawcy;

// What the controls of "Recepty - zestaw" hold; the stamp text is the editor's document.
struct PolaZestawu {
    QString sw_skrot;
    QString sw_p;
    QString sw_logo;
    QString sw_regon;
    bool sw_drukuj = true;
    bool sw_drukuj_regon = true;
    int indeksOddzialu = 0; // sw_drukuj_kodnfz - 1
    QString lek_nazwa;
    QString lek_spec;
    QString lek_telefon;
    QString lek_pwz;
    bool lek_drukuj = true;
    bool kodPWZ = true;
    QString PacjentDane;
    QString PacjentUlica;
    QString PacjentAdres;
    QString PacjentPESEL;
    QString PacjentAdnotacja;
    QString numerOd;
    QString numerDo;
    int liczba = 0;
    bool nrl = false;
    bool pielegniarki = false;
};

// The set editor "Recepty - zestaw": one set of blank forms loaded into the fields, the checks
// and the write-back of "Zapisz", the numbers of a set, the provider and prescriber taken from
// the registers and the provider written into the providers base. The caller owns the set.
class ReceptyZakres
{
public:
    explicit ReceptyZakres(TDataModuleFak &dm);

    // Ranges above this many numbers are refused; no list is built for them.
    static constexpr int MaksLiczbaNumerow = 100000;
    static const QString Placeholder;
    // What the question about another program's change adds when that program printed the set.
    static const QString kWydrukowanyWMiedzyczasie;

    PolaZestawu Pola;
    QTextDocument Pieczatka;

    // Stores the set where the caller keeps it.
    using ZapisZestawu = ZapisPrzedZamknieciem<_DaneRecepty>;

    // Loads the set into the fields; "Zapisz" stores it through zapis.
    void WczytajZestaw(_DaneRecepty &zestaw, ZapisZestawu zapis);
    _DaneRecepty *Zestaw() const { return zestaw_; }

    // What the window shows for the loaded set.
    QString TypRecept() const;
    bool Kodowany() const { return zestaw_ && zestaw_->recepty_puste == 0; }
    bool NumeryDostepne() const { return zestaw_ && zestaw_->recepty_zakres; }
    bool LiczbaWidoczna() const { return zestaw_ && zestaw_->recepty_puste > 0; }
    bool RodzajeWidoczne() const { return LiczbaWidoczna() && zestaw_->recepty_puste != 10; }

    // Checks 1 to 4 of "Zapisz" and the overlap with stored sets, in order: false with the
    // message and the objectName of the field it refuses (empty only when the stored sets cannot
    // be read). liczba: blanks to save.
    bool Sprawdz(QString &komunikat, QString &fokus, int &liczba) const;
    static QString PytanieZapisu(int liczba);
    // The typed range's numbers that profiles' pools already hold, one message each; none when
    // no range is typed here or a stored set keeps its numbers. The reason when the pools cannot
    // be read.
    Rezultat<QStringList> NumeryWPulach() const;
    // The fields into the set (and its numbers when it is a range).
    void Zastosuj(int liczba);
    // "Zapisz" once its checks and questions passed: the fields into the set, then the set through
    // the store (the set as stored once it succeeded); the fields stay as typed.
    [[nodiscard]] Rezultat<ZmianaWiersza> Zapisz(int liczba);
    // The store of this opening, for what its outcome asks.
    ZapisZestawu &ZapisOkna() { return *zapis_; }
    // The set as stored once the store succeeded.
    void Zapisany() { *zestaw_ = zapis_->Zapisany(); }
    // After "Nie" to a change meanwhile: the set as stored now into the set and the fields.
    void WczytajZapisany();
    // After a change meanwhile: kWydrukowanyWMiedzyczasie when the set loaded unprinted is stored
    // printed now (no save clears that mark), else empty.
    QString UwagaDoZmiany() const;

    // The list of numbers of a range set: placeholders for uncoded sets, the range of coded ones.
    static void WyznaczNumery(_DaneRecepty &zestaw);

    // Picks from the providers and doctors lists.
    void ZeSwiadczeniodawcy(const DaneSwiadczeniodawcy &s);
    void ZLekarza(const DaneLekarza &l);
    // The question about the picked doctor's default provider; empty when the doctor has none.
    QString PytanieOSwiadczeniodawceLekarza() const;
    // The doctor's default provider into the fields: the message to show, of the success or of
    // the failure (a failed read, or no provider of that name).
    Rezultat<QString> WczytajSwiadczeniodawceLekarza();

    // "Zapisz" of the provider page: the question to ask, or the message why not, with the
    // objectName of the field it refuses in fokus (empty when the providers cannot be read).
    Rezultat<QString> PytanieZapisuSwiadczeniodawcy(QString &fokus) const;
    // The provider as a default; a row loaded into the fields is written only while it is stored
    // as loaded. Another program's change or deletion is told, and the next save writes over it.
    Rezultat<> ZapiszSwiadczeniodawce();

    static bool RegonBledny(const QString &regon);
    // A print range code (0 all, 1 data only, 2 barcode only, 3 nothing) as its two boxes.
    static bool DrukujDane(int zakres) { return zakres == 0 || zakres == 1; }
    static bool DrukujKod(int zakres) { return zakres == 0 || zakres == 2; }

private:
    void ustawPieczatke(const QString &rtf, const QStringList &linie);

    TDataModuleFak &dm_;
    int idjWczytanego_ = -1;                     // the provider loaded into the fields
    std::optional<StanWiersza> stanWczytanego_; // and its row's state as loaded
    void wczytajPola(const _DaneRecepty &z);

    _DaneRecepty *zestaw_ = nullptr;
    std::optional<ZapisZestawu> zapis_;
    QString domyslnySwiadLekarza_;
};
