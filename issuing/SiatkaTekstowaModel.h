#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// A read-only grid of text cells over rows that a subclass keeps: the header texts of the shown
// columns, one text per cell with the tooltips a subclass gives, and each row's id under RolaId in
// column 0.
class SiatkaTekstowaModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int RolaId = Qt::UserRole;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    // Columns past the headers are hidden cells without a title.
    SiatkaTekstowaModel(const QStringList &naglowki, int liczbaKolumn, QObject *parent);

    virtual int LiczbaWierszy() const = 0;
    virtual QString TekstKomorki(int wiersz, int kolumna) const = 0;
    virtual int IdWiersza(int wiersz) const = 0;
    // The cell's tooltip; none when empty.
    virtual QString PodpowiedzKomorki(int /*wiersz*/, int /*kolumna*/) const { return {}; }

private:
    QStringList m_naglowki;
    int m_liczbaKolumn;
};
