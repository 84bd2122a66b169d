/*
 * Serves the e-document grid from a Qt table model: the row count and cell text come from the
 * model, while the id, status, uncertain flag and key are read from column 0 under the model's
 * roles. Removal goes to the callback given at construction. A null model reads as a grid with no
 * rows.
 */
#include "edocs/SiatkaModelu.h"

#include "issuing/SiatkaEDokumentowModel.h"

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
    // An id that is absent or not a number reads -1, as does a row past the model's rows or a null
    // model, whose index is invalid.
    const int id = indeks.data(SiatkaEDokumentowModel::RolaId).toInt(&ok);
    return ok ? id : -1;
}

QString SiatkaModelu::Status(int wiersz) const
{
    return model_ ? model_->index(wiersz, 0).data(SiatkaEDokumentowModel::RolaStatusu).toString() : QString();
}

bool SiatkaModelu::Niepewny(int wiersz) const
{
    return model_ && model_->index(wiersz, 0).data(SiatkaEDokumentowModel::RolaNiepewny).toBool();
}

QString SiatkaModelu::Klucz(int wiersz) const
{
    return model_ ? model_->index(wiersz, 0).data(SiatkaEDokumentowModel::RolaKlucza).toString() : QString();
}

void SiatkaModelu::UsunWiersz(int wiersz)
{
    // With no callback, removal does nothing.
    if (usun_)
        usun_(wiersz);
}
