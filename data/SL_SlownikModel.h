#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QList>
#include <QStringList>

// The entry rows of the picker's dictionary page (one column "Nazwa"). A row remembers its
// entry's id and full text; the caption is cut for display.
class SL_SlownikModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The mark shown beside chosen rows; the view supplies its style's icon.
    void UstawIkoneZaznaczenia(const QIcon &ikona) { ikonaZaznaczenia = ikona; }
    struct Wiersz {
        int id = -1;
        QString nazwa;
        QString opis;
    };

    SL_SlownikModel(const QStringList &zaznaczone, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void Wyczysc();
    void Ustaw(const QList<Wiersz> &wiersze, bool pokazZaznaczenia);
    Wiersz Pozycja(int r) const;
    void OdswiezZaznaczenia();

    // The caption of an entry: its first 100 characters, line breaks shown as blanks.
    static QString Opis(const QString &nazwa);

private:
    QList<Wiersz> wiersze;
    const QStringList &zaznaczone;
    bool pokazZaznaczenia = false;
    QIcon ikonaZaznaczenia;
};
