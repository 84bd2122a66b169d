#pragma once

#include "common/Rezultat.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class Polaczenie;

// A fixed query whose rows a register grid shows. odswiez() reads every row again; a failure
// leaves the model empty. Columns are found by name without regard to case.
class ModelZapytania : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The text shown for one cell instead of its raw value.
    using Format = std::function<QString(const ModelZapytania &model, int wiersz)>;

    ModelZapytania(const Polaczenie *polaczenie, const QString &sql, QObject *parent = nullptr);

    [[nodiscard]] Rezultat<> odswiez();
    void zamknij();
    bool otwarty() const { return otwarty_; }
    QString sql() const { return sql_; }

    void ustawFormat(const QString &kolumna, Format format);

    int kolumna(const QString &nazwa) const;
    QVariant wartosc(int wiersz, const QString &kolumna) const;
    QString tekst(int wiersz, const QString &kolumna) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const Polaczenie *polaczenie_;
    QString sql_;
    bool otwarty_ = false;
    QStringList nazwy_;
    QHash<QString, int> kolumny_;
    QList<QVariantList> wiersze_;
    QHash<QString, Format> formaty_; // by lower-case column name
};
