#pragma once

#include <QObject>

class QTableView;

// The whole status cell of a row whose send may have been taken, shown as its tooltip: the cell is too
// narrow for the numbers of the documents the user checks in P1.
class PodpowiedzStatusu final : public QObject
{
    Q_OBJECT

public:
    // Watches the grid's viewport; the grid owns it.
    static void Zastosuj(QTableView *siatka, int kolumnaStatusu);

protected:
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    PodpowiedzStatusu(QTableView *siatka, int kolumnaStatusu);

    QTableView *siatka_;
    int kolumna_;
};
