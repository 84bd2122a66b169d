#include "platform/widgets/RozwijanaLista.h"

#include "platform/widgets/ListaPola.h"

RozwijanaLista::RozwijanaLista(QWidget *parent)
    : QComboBox(parent)
{}

void RozwijanaLista::showPopup()
{
    emit rozwijanie();
    // The list read afresh opens at the entry the field holds.
    ListaPola::Uzgodnij(this);
    QComboBox::showPopup();
}
