#pragma once

#include "issuing/SiatkaTekstowaModel.h"

#include "issuing/KomorkiEDokumentow.h"

#include <QList>

// A text grid of e-documents (e-prescriptions, e-referrals): the text colour follows each row's status,
// the alignment is that of the e-document grids, and a deleted row leaves without a refill. Column 0
// also gives the row's stored status and key column and whether its last send may have been taken,
// which the status cell shows as text.
class SiatkaEDokumentowModel : public SiatkaTekstowaModel
{
    Q_OBJECT

public:
    static constexpr int RolaStatusu = RolaId + 1;
    static constexpr int RolaNiepewny = RolaId + 2;
    static constexpr int RolaKlucza = RolaId + 3;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The other rows keep their cells.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

protected:
    SiatkaEDokumentowModel(KomorkiEDokumentow::Siatka siatka, const QStringList &naglowki, int liczbaKolumn,
                           QObject *parent);

    virtual QString StatusWiersza(int wiersz) const = 0;
    virtual bool NiepewnyWiersz(int wiersz) const = 0;
    virtual bool WInnymProgramieWiersz(int wiersz) const = 0;
    // The key column as read, also while the row is unsent.
    virtual QString KluczWiersza(int wiersz) const = 0;
    virtual void UsunWiersze(int wiersz, int liczba) = 0;

private:
    KomorkiEDokumentow::Siatka m_siatka;
};

// An e-document grid over its own rows of type W (each with `ider`, `status`, `niepewny` and `wInnymProgramie`).
template<class W>
class WierszeEDokumentow : public SiatkaEDokumentowModel
{
public:
    void Ustaw(const QList<W> &wiersze)
    {
        beginResetModel();
        m_wiersze = wiersze;
        endResetModel();
    }
    const W &WierszNr(int wiersz) const { return m_wiersze.at(wiersz); }

protected:
    using SiatkaEDokumentowModel::SiatkaEDokumentowModel;

private:
    int LiczbaWierszy() const override { return int(m_wiersze.size()); }
    int IdWiersza(int wiersz) const override { return m_wiersze.at(wiersz).ider; }
    QString StatusWiersza(int wiersz) const override { return m_wiersze.at(wiersz).status; }
    bool NiepewnyWiersz(int wiersz) const override { return m_wiersze.at(wiersz).niepewny; }
    bool WInnymProgramieWiersz(int wiersz) const override { return m_wiersze.at(wiersz).wInnymProgramie; }
    void UsunWiersze(int wiersz, int liczba) override { m_wiersze.remove(wiersz, liczba); }

    QList<W> m_wiersze;
};
