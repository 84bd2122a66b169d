#pragma once

#include <QList>
#include <QString>

class QTableView;

// Column widths of grids laid out in pixels for a narrower font than the one in use: a column
// never cuts its header.
namespace KolumnyTabeli {

// Each column gets the width asked for, or its header's width at the grid's font when that is
// wider; -1 leaves a column as it is.
void UstawSzerokosci(QTableView &tabela, const QList<int> &szerokosci);

// The width of a cell that shows the text whole at the grid's font, its margins included.
int SzerokoscTekstu(const QTableView &tabela, const QString &tekst);

// A cell whose text the grid cuts shows the whole text as its tooltip.
void PodpowiedziUcietych(QTableView &tabela);

} // namespace KolumnyTabeli
