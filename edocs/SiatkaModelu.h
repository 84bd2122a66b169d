#pragma once

#include "edocs/SiatkaEDokumentow.h"

#include <functional>

class QAbstractItemModel;

// An e-document grid read through its table model: the shown text of a cell, the row's id, status,
// uncertain send and key column under the roles of column 0 (SiatkaEDokumentowModel), and a removal the
// model's owner performs.
class SiatkaModelu final : public SiatkaEDokumentow
{
public:
    SiatkaModelu(const QAbstractItemModel *model, std::function<void(int wiersz)> usun);

    int LiczbaWierszy() const override;
    QString Tekst(int wiersz, int kolumna) const override;
    int Id(int wiersz) const override;
    QString Status(int wiersz) const override;
    bool Niepewny(int wiersz) const override;
    QString Klucz(int wiersz) const override;
    void UsunWiersz(int wiersz) override;

private:
    const QAbstractItemModel *model_;
    std::function<void(int)> usun_;
};
