#pragma once

#include "data/ReceptyLista.h"
#include "issuing/SiatkaTekstowaModel.h"

// The paper list of the prescription window: one row per prescription of the list, in its order
// (row = position in the list), its idr under RolaId. "Do wydruku" reads "+" for an unprinted
// prescription, "-" for a printed one and "?" for one a print job took and nobody confirmed.
class ReceptyPapieroweModel final : public SiatkaTekstowaModel
{
    Q_OBJECT

public:
    static constexpr int kKolumny = 6;

    explicit ReceptyPapieroweModel(QObject *parent = nullptr);

    void Ustaw(const _ReceptyLista &recepty);

    static QString Komorka(const _ReceptaInfo &recepta, int kolumna);
    // "Do wydruku" of a prescription whose print nobody confirmed says why it reads so.
    static QString Podpowiedz(const _ReceptaInfo &recepta, int kolumna);

private:
    int LiczbaWierszy() const override { return m_recepty.Liczba(); }
    QString TekstKomorki(int wiersz, int kolumna) const override { return Komorka(m_recepty[wiersz], kolumna); }
    int IdWiersza(int wiersz) const override { return m_recepty[wiersz].idr; }
    QString PodpowiedzKomorki(int wiersz, int kolumna) const override { return Podpowiedz(m_recepty[wiersz], kolumna); }

    _ReceptyLista m_recepty;
};
