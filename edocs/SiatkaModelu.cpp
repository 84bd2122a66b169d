#include "edocs/SiatkaModelu.h"

#include <QAbstractItemModel>

SiatkaModelu::SiatkaModelu(const QAbstractItemModel *model, std::function<void(int)> usun)
    : model_(model)
    , usun_(std::move(usun))
{}

int SiatkaModelu::LiczbaWierszy() const
{
    return model_ ? model_->rowCount() : 0;
}

QString SiatkaModelu::Tekst(int wiersz, int kolumna) const
{
    return model_ ? model_->index(wiersz, kolumna).data().toString() : QString();
}

int SiatkaModelu::Id(int wiersz) const
{
    const QModelIndex indeks = model_ ? model_->index(wiersz, 0) : QModelIndex();
    bool ok = false;
    const int id = indeks.data(Qt::UserRole).toInt(&ok);
    return ok ? id : -1;
}

void SiatkaModelu::UsunWiersz(int wiersz)
{
    if (usun_)
        usun_(wiersz);
}
