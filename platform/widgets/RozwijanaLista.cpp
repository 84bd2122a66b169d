#include "platform/widgets/RozwijanaLista.h"

RozwijanaLista::RozwijanaLista(QWidget *parent)
    : QComboBox(parent)
{}

void RozwijanaLista::showPopup()
{
    emit rozwijanie();
    QComboBox::showPopup();
}
