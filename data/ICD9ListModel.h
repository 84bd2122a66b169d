#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <QStringList>

class ICD9List;

// The picker's code list: a view over the visible items of an ICD9List, building only the rows
// on display. Marked codes (by key) show the check image in the first column.
class ICD9ListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The mark shown beside chosen rows; the view supplies its style's icon.
    void UstawIkoneZaznaczenia(const QIcon &ikona) { ikonaZaznaczenia = ikona; }
    ICD9ListModel(const ICD9List &lista, const QStringList &zaznaczone, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // After a search: the row count follows the list's visible items.
    void Odswiez();
    // After a change of the marks: repaint the rows.
    void OdswiezZaznaczenia();

private:
    const ICD9List &lista;
    const QStringList &zaznaczone;
    QIcon ikonaZaznaczenia;
};
