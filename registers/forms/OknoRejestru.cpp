/*
 * The shared logic of a filtered list window; RejestrFiltrowany holds the data and the subclasses
 * supply the filter texts, the editor and the picked row. polacz must run before the window is
 * shown, because every handler uses rejestr_ and kontrolki_. Each refresh first copies the filter
 * texts through przepiszFiltry and then shows the outcome in pokazWynik.
 */
#include "registers/forms/OknoRejestru.h"

#include "data/KomunikatBazy.h"
#include "platform/widgets/DialogService.h"
#include "registers/RejestrFiltrowany.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

OknoRejestru::OknoRejestru(QWidget *parent)
    : QDialog(parent)
{}

void OknoRejestru::polacz(RejestrFiltrowany &rejestr, const Kontrolki &kontrolki)
{
    rejestr_ = &rejestr;
    kontrolki_ = kontrolki;
    QHeaderView *naglowek = kontrolki_.siatka->horizontalHeader();
    naglowek->setSectionsClickable(true);
    naglowek->setSortIndicatorShown(true);
    // Column -1 shows no sort indicator until the first header click.
    naglowek->setSortIndicator(-1, Qt::AscendingOrder);
    for (QComboBox *pole : kontrolki_.filtry)
        connect(pole->lineEdit(), &QLineEdit::returnPressed, this, &OknoRejestru::ZmianaFiltru);
    connect(kontrolki_.wyczysc, &QPushButton::clicked, this, &OknoRejestru::AdvGlowButton5Click);
    connect(naglowek, &QHeaderView::sectionClicked, this, &OknoRejestru::DBAdvGridNabywcyClickSort);
    connect(kontrolki_.dodaj, &QPushButton::clicked, this, &OknoRejestru::DodajTowar);
    connect(kontrolki_.edytuj, &QPushButton::clicked, this, &OknoRejestru::EdytujTowar);
    connect(kontrolki_.usun, &QPushButton::clicked, this, &OknoRejestru::UsunTowarZListy);
    connect(kontrolki_.wybierz, &QPushButton::clicked, this, &OknoRejestru::DBAdvGridNabywcyDblClick);
    connect(kontrolki_.siatka, &QAbstractItemView::doubleClicked, this, &OknoRejestru::DBAdvGridNabywcyDblClick);
    UstawTrybWyboru(false);
}

void OknoRejestru::UstawTrybWyboru(bool tryb)
{
    rejestr_->UstawTrybWyboru(tryb);
    // Each change of mode clears the previous choice.
    IdWybranego = -1;
    kontrolki_.wybierz->setVisible(tryb);
}

bool OknoRejestru::Wybierz()
{
    UstawTrybWyboru(true);
    // Only the double-click or choose path closes the window with mrYes; any other close gives
    // false.
    const bool wybrano = exec() == mrYes;
    UstawTrybWyboru(false);
    return wybrano;
}

void OknoRejestru::Przegladaj()
{
    UstawTrybWyboru(false);
    exec();
}

void OknoRejestru::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The list is reloaded with the current filters every time the window is shown.
    ZmianaFiltru();
}

void OknoRejestru::ZmianaFiltru()
{
    przepiszFiltry();
    pokazWynik(rejestr_->ZmianaFiltru());
}

void OknoRejestru::pokazWynik(const Rezultat<> &wynik)
{
    // After an error the grid is still refreshed, and its first row is selected whenever it has
    // rows.
    if (!wynik)
        DialogService::error(this, KomunikatBleduBazy(wynik.blad()));
    if (!rejestr_->Pusta())
        kontrolki_.siatka->selectRow(0);
    kontrolki_.siatka->resizeColumnsToContents();
}

int OknoRejestru::biezacyWiersz() const
{
    if (rejestr_->Pusta())
        return -1;
    const QModelIndex biezacy = kontrolki_.siatka->currentIndex();
    // A list with rows but no current index counts as standing on row 0.
    return biezacy.isValid() ? biezacy.row() : 0;
}

void OknoRejestru::AdvGlowButton5Click()
{
    // BlokujFiltr stops filtering while each box is cleared; a single refresh follows once all the
    // boxes are empty.
    rejestr_->BlokujFiltr = true;
    for (QComboBox *pole : kontrolki_.filtry)
        pole->setCurrentText(QString());
    rejestr_->BlokujFiltr = false;
    ZmianaFiltru();
}

void OknoRejestru::DBAdvGridNabywcyClickSort(int kolumna)
{
    // Columns without a sort field ignore the click.
    if (rejestr_->PoleSortowania(kolumna).isEmpty())
        return;
    // Example: clicking column 2 three times gives ascending, then descending, then ascending.
    // Moving to another column always starts ascending.
    kierunek_ =
        (kolumna == kolumnaSortowania_ && kierunek_ == Qt::AscendingOrder) ? Qt::DescendingOrder : Qt::AscendingOrder;
    kolumnaSortowania_ = kolumna;
    kontrolki_.siatka->horizontalHeader()->setSortIndicator(kolumna, kierunek_);
    przepiszFiltry();
    pokazWynik(rejestr_->Sortuj(kolumna, kierunek_ == Qt::DescendingOrder));
}

void OknoRejestru::DodajTowar()
{
    otworzEdytor(-1);
}

void OknoRejestru::EdytujTowar()
{
    const int wiersz = biezacyWiersz();
    if (wiersz >= 0)
        otworzEdytor(rejestr_->IdWiersza(wiersz));
}

void OknoRejestru::UsunTowarZListy()
{
    const int wiersz = biezacyWiersz();
    if (wiersz < 0 || !DialogService::ZapytajTakNie(rejestr_->PytanieUsuniecia(), 1))
        return;
    // The failure says itself what was not deleted.
    if (const Rezultat<> usunieto = rejestr_->Usun(wiersz); !usunieto)
        DialogService::error(this, usunieto.blad());
    // The grid is refreshed with a success result, because any delete error was already shown.
    pokazWynik({});
}

void OknoRejestru::DBAdvGridNabywcyDblClick()
{
    const int wiersz = biezacyWiersz();
    if (wiersz < 0)
        return;
    // Outside picker mode a double click or the choose button opens the editor instead.
    if (!rejestr_->TrybWyboru) {
        EdytujTowar();
        return;
    }
    IdWybranego = wybierz(wiersz);
    done(mrYes);
}
