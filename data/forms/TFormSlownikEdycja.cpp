/*
 * A modal editor of one dictionary item's name and group. Edytuj fills the fields, hands the row
 * and its store to m_logika, and runs the dialog. The save button passes the typed text to
 * m_logika and settles a row changed or deleted by another program through ZapisEdytora. The
 * dialog closes accepted only once the item is stored, and the close button rejects it.
 */
#include "data/forms/TFormSlownikEdycja.h"

#include "data/forms/ZapisEdytora.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/ListaPola.h"
#include "ui_TFormSlownikEdycja.h"

#include <QKeyEvent>
#include <QLineEdit>

OknoNaZadanie<TFormSlownikEdycja> FormSlownikEdycja;

namespace {

// Both fields of the editor share the tool-tip background, as the users know it.
void UstawTloPodpowiedzi(QWidget *kontrolka)
{
    QPalette paleta = kontrolka->palette();
    paleta.setColor(QPalette::Base, paleta.color(QPalette::ToolTipBase));
    paleta.setColor(QPalette::Text, paleta.color(QPalette::ToolTipText));
    kontrolka->setPalette(paleta);
}

} // namespace

TFormSlownikEdycja::TFormSlownikEdycja(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormSlownikEdycja>())
{
    ui->setupUi(this);
    UstawTloPodpowiedzi(ui->MemoNazwa);
    UstawTloPodpowiedzi(ui->AdvComboBoxGrupa);
    // The combo's line edit is a widget of its own with its own palette, so it is coloured
    // separately from the combo.
    UstawTloPodpowiedzi(ui->AdvComboBoxGrupa->lineEdit());
    connect(ui->Button2, &QPushButton::clicked, this, &TFormSlownikEdycja::Button2Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TFormSlownikEdycja::Button1Click);
}

TFormSlownikEdycja::~TFormSlownikEdycja() = default;

void TFormSlownikEdycja::Przygotuj(SL_Item &wiersz, const QStringList &grupy, SlownikEdycja::ZapisPozycji zapis)
{
    setWindowTitle(SlownikEdycja::Tytul(wiersz));
    ui->MemoNazwa->setPlainText(SlownikEdycja::TekstDoEdycji(wiersz));
    ui->AdvComboBoxGrupa->clear();
    ui->AdvComboBoxGrupa->addItems(grupy);
    ListaPola::Ustaw(ui->AdvComboBoxGrupa, wiersz.grupa);
    // The fields are filled first; m_logika then keeps the row and the store that the save button
    // uses.
    m_logika.Przygotuj(wiersz, std::move(zapis));
}

bool TFormSlownikEdycja::Edytuj(SL_Item &wiersz, const QStringList &grupy, SlownikEdycja::ZapisPozycji zapis)
{
    Przygotuj(wiersz, grupy, std::move(zapis));
    // True only when Button2Click stored the item and accepted; the close button and the close box
    // give false.
    return exec() == QDialog::Accepted;
}

void TFormSlownikEdycja::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormSlownikEdycja::keyPressEvent(QKeyEvent *event)
{
    // Esc does not close this window; only "Zamknij" and the close box do.
    if (event->key() == Qt::Key_Escape) {
        // Accepting and returning keeps QDialog's own key handling, which would reject the dialog
        // on Esc, from running.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormSlownikEdycja::FormActivate()
{
    if (ui->MemoNazwa->isEnabled() && ui->MemoNazwa->isVisible()) {
        ui->MemoNazwa->setFocus();
    }
}

void TFormSlownikEdycja::Button2Click()
{
    const Rezultat<ZmianaWiersza> wynik =
        m_logika.Zapisz(ui->MemoNazwa->toPlainText(), ui->AdvComboBoxGrupa->currentText());
    auto &zapis = m_logika.ZapisOkna();
    // Used when the stored row is loaded in place of the typed values, so the fields show what is
    // actually stored.
    const auto pokazZapisana = [&] {
        ui->MemoNazwa->setPlainText(SlownikEdycja::TekstDoEdycji(zapis.Zapisany()));
        ListaPola::Ustaw(ui->AdvComboBoxGrupa, zapis.Zapisany().grupa);
    };
    if (ZapisEdytora::Zakoncz(this, ZapisEdytora::Zapisz(this, zapis, wynik), pokazZapisana, &DialogService::error)) {
        // m_logika learns of the save before accept closes the dialog; when Zakoncz gives false
        // the dialog stays open.
        m_logika.Zapisana();
        accept();
    }
}

void TFormSlownikEdycja::Button1Click()
{
    reject();
}
