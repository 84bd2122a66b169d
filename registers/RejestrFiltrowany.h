#pragma once

#include <QString>

// What the doctors and providers lists share: filter boxes read under a lock, the order chosen by a
// header click (kept for the window's life), the picker mode and deletion of the current row. The
// list itself reads its rows and names its fields; failures come back as texts for the window.
class RejestrFiltrowany
{
public:
    virtual ~RejestrFiltrowany() = default;

    bool TrybWyboru = false;
    bool BlokujFiltr = false;

    void UstawTrybWyboru(bool tryb);
    // Reads the rows again from the filter boxes and the order; skipped while BlokujFiltr is set.
    // False with the reason in blad() when the database refused.
    bool ZmianaFiltru();
    // Empties the boxes under BlokujFiltr, then filters once.
    bool UsunFiltr();
    // A header click: the column's field in the given direction, then filtered again.
    bool Sortuj(int kolumna, bool malejaco);
    // " order by <field> asc|desc", empty before the first header click.
    QString Sortowanie() const;

    bool Pusta() const { return liczbaWierszy() == 0; }
    int IdWiersza(int wiersz) const;
    [[nodiscard]] bool Usun(int wiersz, QString &komunikat);
    virtual QString PytanieUsuniecia() const = 0;
    // The field a click on the column's header sorts by; empty for a column that does not sort.
    virtual QString PoleSortowania(int kolumna) const = 0;

    QString blad() const { return blad_; }

protected:
    bool wiersz(int w) const { return w >= 0 && w < liczbaWierszy(); }
    const QString &poleSortowania() const { return poleSortowania_; }
    bool malejaco() const { return malejaco_; }

    virtual bool wczytaj(QString &blad) = 0;
    virtual void wyczyscFiltry() = 0;
    virtual int liczbaWierszy() const = 0;
    virtual int idRekordu(int wiersz) const = 0;
    virtual bool usunRekord(int id, QString &komunikat) = 0;

private:
    QString poleSortowania_;
    bool malejaco_ = false;
    QString blad_;
};
