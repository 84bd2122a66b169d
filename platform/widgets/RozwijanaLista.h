#pragma once

#include <QComboBox>

// A combo box that says when its list is about to drop down, so that its items can be read
// afresh each time; the list then opens at the entry the field holds.
class RozwijanaLista final : public QComboBox
{
    Q_OBJECT
public:
    explicit RozwijanaLista(QWidget *parent = nullptr);

    void showPopup() override;

signals:
    void rozwijanie();
};
