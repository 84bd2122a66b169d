/*
 * Dialog that imports patients from a CSV file through ImportCSV. The user picks a file and
 * separator, then reads the header (Button2) to fill the field-mapping lists with its column
 * names. Next comes a preview (Button1) or the real import (Button3); doLogiki copies every
 * control into the logic before each step. Przygotuj resets the logic and the lists, and runs both
 * at construction and in each Importuj, so every opening starts empty.
 */
#include "registers/forms/TFormImportCSV.h"

#include "ui_TFormImportCSV.h"

#include "data/TDataModuleFak.h"
#include "platform/FolderyPlikow.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/OknoZajetosci.h"

#include <QCoreApplication>

OknoNaZadanie<TFormImportCSV> FormImportCSV;

TFormImportCSV::TFormImportCSV(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormImportCSV>())
    , logika_(*DataModuleFak)
{
    ui->setupUi(this);
    // List p feeds Mapowanie[p], so this order is the order of the logic's fields; doLogiki reads
    // LiczbaPol entries from it, and LiczbaCzesci entries from czesci_.
    mapowanie_ = {ui->AdvComboBoxPoleImie,
                  ui->AdvComboBoxPoleNazwisko,
                  ui->AdvComboBoxPolePESEL,
                  ui->AdvComboBoxPoleKod,
                  ui->AdvComboBoxPoleMiejscowosc,
                  ui->AdvComboBoxPoleUlica,
                  ui->AdvComboBoxPoleNumerDomu,
                  ui->AdvComboBoxPoleNumerMiesykania,
                  ui->AdvComboBoxTelefon,
                  ui->AdvComboBoxOdzial};
    czesci_ = {ui->ComboBoxImie, ui->ComboBoxNaz, ui->ComboBoxKod, ui->ComboBoxMiej};
    connect(ui->ButtonWybierzPlik, &QPushButton::clicked, this, &TFormImportCSV::WybierzPlik);
    connect(ui->Button2, &QPushButton::clicked, this, &TFormImportCSV::Button2Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TFormImportCSV::Button1Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TFormImportCSV::ImportujDane);
    connect(ui->Button4, &QPushButton::clicked, this, &QDialog::reject);
    Przygotuj();
}

TFormImportCSV::~TFormImportCSV() = default;

void TFormImportCSV::Importuj()
{
    Przygotuj();
    exec();
}

void TFormImportCSV::Przygotuj()
{
    logika_.Przygotuj();
    ui->CSVFileName->clear();
    for (QComboBox *lista : mapowanie_) {
        lista->clear();
        // Until a header is read, each list holds only the skip entry.
        lista->addItem(ImportCSV::Pomin());
    }
}

void TFormImportCSV::doLogiki()
{
    logika_.Plik = ui->CSVFileName->text();
    const QString sep = ui->AdvComboBoxSep->currentText();
    // An empty separator falls back to ';', and only the first character is used: ", " gives ','.
    logika_.Separator = sep.isEmpty() ? QLatin1Char(';') : sep.at(0);
    logika_.Unikatowosc = ui->AdvComboBoxUnikatowosc->currentIndex();
    for (int p = 0; p < ImportCSV::LiczbaPol; ++p)
        logika_.Mapowanie[p] = mapowanie_[p]->currentIndex();
    for (int c = 0; c < ImportCSV::LiczbaCzesci; ++c)
        logika_.Czesci[c] = czesci_[c]->currentIndex();
}

void TFormImportCSV::WybierzPlik()
{
    const QString wpisany = ui->CSVFileName->text();
    const QString plik =
        DialogService::openFileName(this,
                                    QStringLiteral("Import danych z pliku w formacie CSV"),
                                    wpisany.isEmpty() ? FolderyPlikow::Startowy(FolderyPlikow::Rodzaj::Csv) : wpisany,
                                    QStringLiteral("Plik CSV (*.csv)"));
    if (plik.isEmpty())
        return;
    FolderyPlikow::Zapamietaj(FolderyPlikow::Rodzaj::Csv, plik);
    ui->CSVFileName->setText(plik);
}

void TFormImportCSV::Button2Click()
{
    doLogiki();
    QStringList pola;
    QString komunikat;
    // BrakPliku returns silently; only the other failures show a dialog.
    switch (logika_.WczytajNaglowek(pola, komunikat)) {
    case ImportCSV::Naglowek::BrakPliku:
        return;
    case ImportCSV::Naglowek::Odrzucony:
        DialogService::error(this, komunikat);
        return;
    case ImportCSV::Naglowek::Pusty:
        DialogService::information(this, QStringLiteral("Plik jest pusty!"));
        return;
    case ImportCSV::Naglowek::Wczytany:
        break;
    }
    for (QComboBox *lista : mapowanie_) {
        lista->clear();
        lista->addItem(ImportCSV::Pomin());
        lista->addItems(pola);
        // Nothing is selected after a header read, so each mapping stays at -1 until the user
        // chooses.
        lista->setCurrentIndex(-1);
    }
}

void TFormImportCSV::uruchom(bool podglad)
{
    doLogiki();
    ImportCSV::Podsumowanie podsumowanie;
    QString komunikat;
    // The preview text is shown with OK and Cancel; true (OK) lets the logic go on.
    const auto pokaz = [this](const QString &tekst) {
        return DialogService::ask(this,
                                  QStringLiteral("Podgląd danych"),
                                  tekst,
                                  DialogService::Ok | DialogService::Cancel,
                                  DialogService::Ok,
                                  DialogService::Icon::Information)
               == DialogService::Ok;
    };
    // The import runs here; its window repaints while it reads the file or waits for the database,
    // and gives way to the preview's questions.
    OknoZajetosci okno(this);
    okno.setObjectName(QStringLiteral("OknoPostepuImportu"));
    okno.setWindowTitle(windowTitle());
    const auto postep = [&okno](const QString &tekst) {
        okno.ustawOpis(tekst);
        okno.show();
        // The wait is told from inside the database's busy handler, where no other event may run a
        // statement on the connection: the window is only painted then.
        if (tekst == ImportCSV::TekstOczekiwania())
            okno.repaint();
        else
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // The logic calls pokaz for the preview and postep for progress, and fills podsumowanie and
    // komunikat.
    const ImportCSV::Wynik wynik = logika_.ImportujDane(podglad, pokaz, podsumowanie, komunikat, postep);
    // The progress window is hidden before any result dialog opens.
    okno.hide();
    switch (wynik) {
    case ImportCSV::Wynik::BrakNazwy:
    case ImportCSV::Wynik::BrakPliku:
        DialogService::information(this, komunikat);
        return;
    case ImportCSV::Wynik::Odrzucony:
        DialogService::error(this, komunikat);
        return;
    case ImportCSV::Wynik::Przerwany:
        // An interrupted run, for example one cancelled in the preview, ends with no message.
        return;
    case ImportCSV::Wynik::Zakonczony:
        // A finished preview shows no summary; only the real import does.
        if (!podglad)
            DialogService::information(this, podsumowanie.Tekst());
        return;
    }
}

void TFormImportCSV::Button1Click()
{
    uruchom(true);
}

void TFormImportCSV::ImportujDane()
{
    uruchom(false);
}
