#pragma once

#include "issuing/SiatkaEDokumentowModel.h"

#include <QDate>
#include <QList>

// The e-prescription grid of the prescription window: eight shown columns of rich text
// (RichTextDelegate), the hidden date (8) and the package key (9). Column 0 carries the line's
// ider under RolaId. Every stored value is escaped before it joins the markup.
class EReceptyModel final : public SiatkaEDokumentowModel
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

private:
    int LiczbaWierszy() const override { return int(m_wiersze.size()); }
    QString TekstKomorki(int wiersz, int kolumna) const override { return Komorka(m_wiersze.at(wiersz), kolumna); }
    int IdWiersza(int wiersz) const override { return m_wiersze.at(wiersz).ider; }
    QString StatusWiersza(int wiersz) const override { return m_wiersze.at(wiersz).status; }
    void UsunWiersze(int wiersz, int liczba) override { m_wiersze.remove(wiersz, liczba); }

    QList<Wiersz> m_wiersze;
};
