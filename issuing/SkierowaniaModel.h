#pragma once

#include "issuing/SiatkaEDokumentowModel.h"

#include <QDate>
#include <QList>

// The e-referral grid of the prescription window: five shown columns of rich text
// (RichTextDelegate) and the hidden date (5), key (6) and cancellation date (7). Column 0
// carries the referral's ider under RolaId. Every stored value is escaped before it joins the
// markup.
class SkierowaniaModel final : public SiatkaEDokumentowModel
{
    Q_OBJECT

public:
    enum Kolumna {
        KolumnaData,
        KolumnaNazwa,
        KolumnaRefundacja,
        KolumnaStatus,
        KolumnaPin,
        KolumnaDataUkryta,
        KolumnaKlucz,
        KolumnaDataAnulowania,
        LiczbaKolumn
    };
    static constexpr int LiczbaWidocznych = KolumnaDataUkryta;

    struct Wiersz {
        int ider = -1;
        QDate data;
        QString dzien; // the relative day
        QString tytul;
        QString kod;
        QString nfz;
        QString status;
        QString pin;
        QString klucz;
        QDate dataAnulowania;
    };

    explicit SkierowaniaModel(QObject *parent = nullptr);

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
