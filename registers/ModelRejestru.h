#pragma once

#include <QAbstractTableModel>
#include <QList>

#include <span>

// The grid model the registers' lists share: the rows as read, fixed header texts and the
// field each header click sorts by. The list's own model says what each cell shows.
template<class Wiersz>
class ModelRejestru : public QAbstractTableModel
{
public:
    void ustawWiersze(const QList<Wiersz> &wiersze)
    {
        beginResetModel();
        wiersze_ = wiersze;
        endResetModel();
    }
    const Wiersz &wiersz(int i) const { return wiersze_.at(i); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(wiersze_.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(naglowki_.size());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
            || section >= static_cast<int>(naglowki_.size()))
            return QAbstractTableModel::headerData(section, orientation, role);
        return QString::fromUtf8(naglowki_[section]);
    }

protected:
    ModelRejestru(std::span<const char *const> naglowki, QObject *parent)
        : QAbstractTableModel(parent)
        , naglowki_(naglowki)
    {}

    // The field at `kolumna` among `pola`, empty outside them.
    static QString pole(std::span<const char *const> pola, int kolumna)
    {
        return kolumna >= 0 && kolumna < static_cast<int>(pola.size()) ? QString::fromLatin1(pola[kolumna])
                                                                        : QString();
    }

    bool poza(const QModelIndex &index) const { return !index.isValid() || index.row() >= wiersze_.size(); }

    QList<Wiersz> wiersze_;

private:
    std::span<const char *const> naglowki_;
};
