#pragma once

#include "issuing/SiatkaTekstowaModel.h"

#include <QDate>
#include <QList>

// The e-prescription grid of the prescription window: eight shown columns of rich text
// (RichTextDelegate), the hidden date (8) and the package key (9). Column 0 carries the line's
// ider under RolaId. Every stored value is escaped before it joins the markup.
class EReceptyModel final : public SiatkaTekstowaModel
{
    Q_OBJECT

public:
    enum Kolumna {
        KolumnaData,
        KolumnaTyp,
        KolumnaRodzaj,
        KolumnaOpakowania,
        KolumnaNazwa,
        KolumnaRefundacja,
        KolumnaStatus,
        KolumnaPin,
        KolumnaDataUkryta,
        KolumnaKluczPakietu,
        LiczbaKolumn
    };
    static constexpr int LiczbaWidocznych = KolumnaDataUkryta;

    struct Wiersz {
        int ider = -1;
        QDate data;
        bool pierwszyZDnia = false; // the first row of its date shows the date, the others "-"
        QString dzien;              // the relative day
        QString typ;
        QString rodzaj;
        QString liczba;
        QString nazwa;
        QString dawka;
        QString odplatnosc;
        QString uprawnienie; // the short code under the refund level
        QString status;
        QString pin;
        QString kluczPakiet;
    };

    explicit EReceptyModel(QObject *parent = nullptr);

    void Ustaw(const QList<Wiersz> &wiersze);
    const Wiersz &WierszNr(int wiersz) const { return m_wiersze.at(wiersz); }

    static QString Komorka(const Wiersz &wiersz, int kolumna);

    // Text colour by the row's status and the alignment of the e-document grids.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A deleted row leaves the grid without a refill; the other rows keep their cells.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

private:
    int LiczbaWierszy() const override { return int(m_wiersze.size()); }
    QString TekstKomorki(int wiersz, int kolumna) const override { return Komorka(m_wiersze.at(wiersz), kolumna); }
    int IdWiersza(int wiersz) const override { return m_wiersze.at(wiersz).ider; }

    QList<Wiersz> m_wiersze;
};
