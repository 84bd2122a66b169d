#pragma once

#include "platform/UstawieniaDrukarki.h"

#include <QDialog>
#include <QList>
#include <QPageSize>

class QComboBox;
class QRadioButton;

// The printer set-up "Ustawienia wydruku": a printer of the program's list (the print queues and
// "Drukuj do pliku PDF"), its paper and the orientation. It opens on the given settings; another
// printer chosen shows that printer's own paper and orientation.
class OknoDrukarki final : public QDialog
{
public:
    explicit OknoDrukarki(const UstawieniaDrukarki &biezaca, QWidget *parent = nullptr);

    QString Drukarka() const;
    QPageSize Papier() const;
    QPageLayout::Orientation Orientacja() const;

private:
    void pokaz(const UstawieniaDrukarki &u);

    UstawieniaDrukarki biezaca_;
    QList<QPageSize> rozmiary_;
    QComboBox *drukarki_ = nullptr;
    QComboBox *papiery_ = nullptr;
    QRadioButton *pionowa_ = nullptr;
    QRadioButton *pozioma_ = nullptr;
};
