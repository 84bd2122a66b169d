#pragma once

#include "platform/OknoNaZadanie.h"
#include "registers/ImportCSV.h"

#include <QDialog>

#include <array>
#include <memory>

class QComboBox;

namespace Ui {
class TFormImportCSV;
}

// "Import z pliku CSV": maps the columns of a CSV file onto ten patient fields, previews the
// records and inserts the patients not yet stored.
class TFormImportCSV final : public QDialog
{
    Q_OBJECT

public:
    explicit TFormImportCSV(QWidget *parent = nullptr);
    ~TFormImportCSV() override;

    // Empties the file name and the mapping lists; separator, splits and uniqueness stay.
    void Przygotuj();
    // Opens the import with an empty file name and mapping.
    void Importuj();

public slots:
    void Button1Click();
    void Button2Click();
    void ImportujDane();
    void WybierzPlik();

private:
    void doLogiki();
    void uruchom(bool podglad);

    std::unique_ptr<Ui::TFormImportCSV> ui;
    ImportCSV logika_;
    std::array<QComboBox *, ImportCSV::LiczbaPol> mapowanie_{};
    std::array<QComboBox *, ImportCSV::LiczbaCzesci> czesci_{};
};

extern OknoNaZadanie<TFormImportCSV> FormImportCSV;
