/*
 * Shows the summary of an imported number file and lets the user tick the booklet lines to take
 * over. Wybierz drives the whole exchange. It fills the header labels and empties the list through
 * DodajBloczek with wyczysc set. It then adds one unticked line per summary line, runs the dialog
 * modally and, after Accepted, collects the 1-based numbers of the ticked lines through
 * CzyZaznaczony. Button1 and Button2 tick or untick every line. Button3 accepts only when some
 * line is ticked, and Button4 rejects, which Wybierz reports as no value.
 */
#include "registers/forms/TFormPodsumowanieW.h"

#include "platform/widgets/DialogService.h"
#include "registers/PodsumowanieW.h"
#include "ui_TFormPodsumowanieW.h"

OknoNaZadanie<TFormPodsumowanieW> FormPodsumowanieW;

TFormPodsumowanieW::TFormPodsumowanieW(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormPodsumowanieW>())
{
    ui->setupUi(this);
    QFont czcionka(QStringLiteral("Tahoma"));
    czcionka.setPixelSize(12);
    ui->CheckListBoxBloczki->setFont(czcionka);
    connect(ui->Button1, &QPushButton::clicked, this, &TFormPodsumowanieW::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TFormPodsumowanieW::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TFormPodsumowanieW::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &QDialog::reject);
}

TFormPodsumowanieW::~TFormPodsumowanieW()
{
    // The global handle forgets this dialog when it is destroyed, so the next caller's null test
    // creates a fresh one.
    if (FormPodsumowanieW == this)
        FormPodsumowanieW = nullptr;
}

void TFormPodsumowanieW::UstawNaglowek(const QString &nazwa, const QString &regon, int liczbaBloczkow, int liczbaRecept)
{
    ui->LabelLNaz->setText(nazwa);
    ui->LabelLRegon->setText(regon);
    ui->LabelBloczkiLiczba->setText(QString::number(liczbaBloczkow));
    ui->LabelReceptyLiczba->setText(QString::number(liczbaRecept));
}

void TFormPodsumowanieW::DodajBloczek(const QString &zakres, int nr, int liczba, bool wyczysc, const QString &opis)
{
    if (wyczysc) {
        ui->CheckListBoxBloczki->clear();
        return;
    }
    auto *pozycja = new QListWidgetItem(PodsumowanieW::LiniaBloczka(zakres, nr, liczba, opis));
    pozycja->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    pozycja->setCheckState(Qt::Unchecked);
    ui->CheckListBoxBloczki->addItem(pozycja);
}

bool TFormPodsumowanieW::CzyZaznaczony(int n) const
{
    // Line n is row n-1; past the last row there is no item and the result is false, e.g. n = 4
    // with three lines.
    const QListWidgetItem *pozycja = ui->CheckListBoxBloczki->item(n - 1);
    return n >= 1 && pozycja && pozycja->checkState() == Qt::Checked;
}

std::optional<QSet<int>> TFormPodsumowanieW::Wybierz(const ImportPul::Podsumowanie &p)
{
    UstawNaglowek(p.nazwa, p.regon, p.liczbaBloczkow, p.liczbaRecept);
    DodajBloczek(QString(), 0, 0, true, QString());
    for (const ImportPul::Podsumowanie::Linia &l : p.linie)
        DodajBloczek(l.zakres, l.nr, l.liczba, false, l.opis);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    QSet<int> zaznaczone;
    // Numbering starts at 1 to match CzyZaznaczony; with three lines and only the second ticked
    // the set is {2}.
    for (int n = 1; n <= ui->CheckListBoxBloczki->count(); ++n) {
        if (CzyZaznaczony(n))
            zaznaczone.insert(n);
    }
    return zaznaczone;
}

void TFormPodsumowanieW::zaznaczWszystkie(bool zaznacz)
{
    for (int i = 0; i < ui->CheckListBoxBloczki->count(); ++i)
        ui->CheckListBoxBloczki->item(i)->setCheckState(zaznacz ? Qt::Checked : Qt::Unchecked);
}

void TFormPodsumowanieW::Button1Click()
{
    zaznaczWszystkie(true);
}

void TFormPodsumowanieW::Button2Click()
{
    zaznaczWszystkie(false);
}

void TFormPodsumowanieW::Button3Click()
{
    for (int n = 1; n <= ui->CheckListBoxBloczki->count(); ++n) {
        if (CzyZaznaczony(n)) {
            accept();
            return;
        }
    }
    DialogService::information(this, PodsumowanieW::BrakZaznaczenia());
}
