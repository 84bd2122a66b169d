#include "issuing/forms/TFormBazaLekow.h"

#include "data/Globals.h"
#include "data/TDataModuleFak.h"
#include "issuing/LekiModel.h"
#include "issuing/WynikModalny.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/RichTextDelegate.h"
#include "ui_TFormBazaLekow.h"

#include <QHeaderView>

TFormBazaLekow *FormBazaLekow = nullptr;

TFormBazaLekow::TFormBazaLekow(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormBazaLekow>())
    , m_model(new LekiModel(this))
{
    ui->setupUi(this);
    setObjectName(QStringLiteral("FormBazaLekow"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    UstawSiatke();
    ui->AdvGlowButton2->setVisible(false);
    ui->LabelOdplatnoscWybor->setVisible(m_logika.PokazFiltrOdplatnosci());
    ui->AdvOfficeComboBoxOdplatnosc->setVisible(m_logika.PokazFiltrOdplatnosci());
    connect(ui->AdvGlowButton2, &QPushButton::clicked, this, &TFormBazaLekow::AdvGlowButton2Click);
}

TFormBazaLekow::~TFormBazaLekow() = default;

void TFormBazaLekow::UstawSiatke()
{
    QTableView *siatka = ui->AdvStringGridLeki;
    siatka->setModel(m_model);
    siatka->setItemDelegate(new RichTextDelegate(siatka));
    siatka->horizontalHeader()->setFixedHeight(35);
    siatka->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    siatka->verticalHeader()->setDefaultSectionSize(44);
    const int szerokosci[LekiModel::kKolumny] = {91, 140, 314, 163, 134, 77, 79};
    for (int k = 0; k < LekiModel::kKolumny; ++k) {
        siatka->setColumnWidth(k, szerokosci[k]);
    }
}

void TFormBazaLekow::UstawTrybWyboru(bool wybor, int typ)
{
    m_logika.UstawTrybWyboru(wybor, typ);
    ui->AdvGlowButton2->setVisible(m_logika.PrzyciskWyboruWidoczny);
    setWindowTitle(m_logika.Tytul);
}

void TFormBazaLekow::UstawNazwe(const QString &nazwa)
{
    ui->AdvOfficeComboBoxNazwa->setEditText(nazwa);
}

void TFormBazaLekow::UstawOdswiezPrzyAktywacji(bool odswiez)
{
    m_logika.OdswiezPrzyAktywacji = odswiez;
}

bool TFormBazaLekow::TylkoWyroby() const
{
    return m_logika.TylkoWyroby;
}

bool TFormBazaLekow::TylkoSrodkiSpozywcze() const
{
    return m_logika.TylkoSrodkiSpozywcze;
}

const std::optional<wrLekDane> &TFormBazaLekow::WybranyLek() const
{
    return m_logika.WybranyLek;
}

void TFormBazaLekow::WyczyscWybranyLek()
{
    m_logika.WybranyLek.reset();
}

void TFormBazaLekow::ZmianaFiltru()
{
    if (!DataModuleFak) {
        return;
    }
    BazaLekow::Filtr &filtr = m_logika.filtr;
    filtr.nazwa = ui->AdvOfficeComboBoxNazwa->currentText();
    filtr.wlasna = ui->AdvOfficeCheckBoxWlasna->isChecked();
    filtr.wlasnaWidoczna = !ui->AdvOfficeCheckBoxWlasna->isHidden();
    filtr.tylkoRefundacja = ui->AdvOfficeCheckBoxTylkoRefundacja->isChecked();
    filtr.tylkoRefundacjaWidoczna = !ui->AdvOfficeCheckBoxTylkoRefundacja->isHidden();
    filtr.grupa = ui->AdvOfficeComboBoxGrupa->currentText();
    filtr.odplatnosc = ui->AdvOfficeComboBoxOdplatnosc->currentText();
    filtr.pokazRekordy = ui->ComboBoxPokazRekordy->currentText();

    const bool pokazOdplatnosc = m_logika.PokazFiltrOdplatnosci();
    ui->LabelOdplatnoscWybor->setVisible(pokazOdplatnosc);
    ui->AdvOfficeComboBoxOdplatnosc->setVisible(pokazOdplatnosc);

    const BazaLekow::Wynik wynik = m_logika.ZmianaFiltru(*DataModuleFak, gWylaczBLR);
    for (const QString &komunikat : wynik.komunikaty) {
        DialogService::information(this, komunikat);
    }
    if (!wynik.bladWlasnej.isEmpty()) {
        DialogService::error(this, wynik.bladWlasnej);
    }
    if (!wynik.wykonano) {
        return;
    }
    ui->AdvGlowButtonDodaj->setEnabled(wynik.dodaj);
    ui->AdvGlowButtonUsun->setEnabled(wynik.usun);
    ui->AdvGlowButtonEdytuj->setEnabled(wynik.edytuj);
    m_model->Ustaw(m_logika.ListaWynikow);
    if (wynik.wierszDoZaznaczenia >= 0) {
        ui->AdvStringGridLeki->selectRow(wynik.wierszDoZaznaczenia);
    }
}

void TFormBazaLekow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormBazaLekow::FormActivate()
{
    if (m_logika.OdswiezPrzyAktywacji) {
        m_logika.OdswiezPrzyAktywacji = false;
        ZmianaFiltru();
    }
}

void TFormBazaLekow::AdvGlowButton2Click()
{
    if (m_logika.TrybWyboru && m_logika.Wybierz(ui->AdvStringGridLeki->currentIndex().row())) {
        done(mrYes);
    }
}
