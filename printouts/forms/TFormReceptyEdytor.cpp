/*
 * Drives the layout-set editor window on top of ReceptyEdytor, which holds the data and the rules.
 * The grid shows the logic's model, and group rows are merged after every model reset. The set
 * list, the set controls, the preview and errors arrive as signals from the logic. User edits go
 * back to it through its handler methods: the combo boxes, the line edits and check box funnelled
 * into LCGruboscChange, the colour panels and the grid's colour column through colour pickers, and
 * the popup menu through pointer-to-member calls. The logic asks its questions back through this
 * class's PytaniaEdytora overrides.
 */
#include "printouts/forms/TFormReceptyEdytor.h"

#include "platform/widgets/DialogService.h"
#include "platform/widgets/EdycjaWToku.h"
#include "printouts/forms/DelegatZestawuEdytora.h"
#include "printouts/forms/TFormPytanie.h"
#include "ui_TFormReceptyEdytor.h"

#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include <array>

OknoNaZadanie<TFormReceptyEdytor> FormReceptyEdytor;

namespace {

using M = ModelZestawuEdytora;

// One width in pixels per model column, in column order.
constexpr std::array<int, M::LiczbaKolumn> kSzerokosci{21, 125, 135, 130, 60, 42, 47, 51, 37, 38, 40, 43};

// A panel keeps its colour only in the Window role of its palette; the value is read back from
// there.
QColor KolorPanelu(const QFrame *panel)
{
    return panel->palette().color(QPalette::Window);
}

void UstawKolorPanelu(QFrame *panel, const QColor &kolor)
{
    QPalette paleta = panel->palette();
    paleta.setColor(QPalette::Window, kolor);
    panel->setPalette(paleta);
}

} // namespace

TFormReceptyEdytor::TFormReceptyEdytor(QWidget *parent)
    : QDialog(parent)
    , logika(gKonfiguracja)
    , Zmieniono(logika.Zmieniono)
    , IndeksWymiarow(logika.IndeksWymiarow)
    , ui(std::make_unique<Ui::TFormReceptyEdytor>())
{
    ui->setupUi(this);
    // From here on the logic's questions, messages and confirmations open as dialogs over this
    // window.
    logika.UstawPytania(this);
    UstawSiatke();
    UtworzMenu();

    connect(&logika, &ReceptyEdytor::ListaZestawow, this, &TFormReceptyEdytor::UstawListeZestawow);
    connect(&logika, &ReceptyEdytor::UstawKontrolki, this, &TFormReceptyEdytor::UstawKontrolki);
    // Queued, so the error box opens after the logic's current call has returned, not in the
    // middle of it.
    connect(
        &logika,
        &ReceptyEdytor::Blad,
        this,
        [this](const QString &tekst) { DialogService::error(this, tekst); },
        Qt::QueuedConnection);
    // Marks the next paint as one the rendering asked for, so that RysujPodglad does not schedule
    // yet another rendering.
    connect(&logika, &ReceptyEdytor::PodgladGotowy, this, [this] {
        odswiezeniePodgladu = true;
        ui->PaintBoxSzer->update();
    });

    connect(ui->AdvComboBoxZestawy, &QComboBox::currentIndexChanged, this, [this] {
        logika.AdvComboBoxZestawyChange(ui->AdvComboBoxZestawy->currentText());
    });
    connect(ui->AdvComboBoxRecepty, &QComboBox::currentIndexChanged, this, [this] {
        logika.AdvComboBoxReceptyChange(ui->AdvComboBoxRecepty->currentText());
    });
    connect(ui->AdvGlowButton2, &QPushButton::clicked, this, [this] {
        // The menu opens at the button's top-right corner.
        PopupMenu1->popup(ui->AdvGlowButton2->mapToGlobal(QPoint(ui->AdvGlowButton2->width(), 0)));
    });
    connect(ui->AdvStringGrid1, &QTableView::clicked, this, [this](const QModelIndex &i) {
        // Only a click in the colour column opens the colour picker.
        if (i.column() == M::KolKolor)
            AdvStringGrid1AnchorClick(i.row());
    });
    // Every set-level control leads to the same slot, which rebuilds all their values at once.
    for (QLineEdit *edycja : {ui->LCGrubosc, ui->LPGrubosc, ui->LPSpace})
        connect(edycja, &QLineEdit::textChanged, this, &TFormReceptyEdytor::LCGruboscChange);
    connect(ui->AdvComboBoxFormatDaty, &QComboBox::currentIndexChanged, this, &TFormReceptyEdytor::LCGruboscChange);
    connect(ui->LPNierysuj, &QCheckBox::clicked, this, &TFormReceptyEdytor::LCGruboscChange);
    // The filters make the colour panels act as buttons and let this class paint the preview box.
    ui->LCKolor->installEventFilter(this);
    ui->LPKolor->installEventFilter(this);
    ui->PaintBoxSzer->installEventFilter(this);
}

TFormReceptyEdytor::~TFormReceptyEdytor() = default;

void TFormReceptyEdytor::UstawSiatke()
{
    QTableView *siatka = ui->AdvStringGrid1;
    siatka->setModel(&logika.Model());
    // The grid is the delegate's parent and deletes it.
    siatka->setItemDelegate(new DelegatZestawuEdytora(siatka));
    siatka->setFont(QFont(QStringLiteral("Tahoma"), 8));
    siatka->verticalHeader()->hide();
    siatka->verticalHeader()->setDefaultSectionSize(18);
    siatka->horizontalHeader()->setFixedHeight(22);
    siatka->horizontalHeader()->setMinimumSectionSize(10);
    siatka->setSelectionMode(QAbstractItemView::SingleSelection);
    siatka->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
    for (int k = 0; k < M::LiczbaKolumn; ++k)
        siatka->setColumnWidth(k, kSzerokosci[k]);
    siatka->setColumnHidden(M::KolGrupa, true);
    // Spans depend on which rows are groups, so they are rebuilt after every reset.
    connect(&logika.Model(), &QAbstractItemModel::modelReset, this, &TFormReceptyEdytor::PoWypelnieniu);
}

// Group rows are merged across the grid; an empty grid (no set) is disabled.
void TFormReceptyEdytor::PoWypelnieniu()
{
    QTableView *siatka = ui->AdvStringGrid1;
    // Old spans are cleared first, since after a reset group rows can sit at other indexes.
    siatka->clearSpans();
    const ModelZestawuEdytora &m = logika.Model();
    for (int r = 0; r < m.rowCount(); ++r) {
        if (m.CzyGrupa(r))
            siatka->setSpan(r, 0, 1, M::LiczbaKolumn);
    }
    siatka->setEnabled(m.rowCount() > 0);
}

void TFormReceptyEdytor::UtworzMenu()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each action is named after its variable and calls the given member of the logic when
    // triggered.
    const auto dodaj = [this](const char *nazwa, const QString &tekst, void (ReceptyEdytor::*polecenie)()) {
        QAction *a = PopupMenu1->addAction(tekst);
        a->setObjectName(QString::fromLatin1(nazwa));
        connect(a, &QAction::triggered, this, [this, polecenie] { (logika.*polecenie)(); });
        return a;
    };
    Dodaj1 = dodaj("Dodaj1", QStringLiteral("Nowy"), &ReceptyEdytor::Dodaj1Click);
    PopupMenu1->addSeparator();
    Utwrzkopizestawu1 =
        dodaj("Utwrzkopizestawu1", QStringLiteral("Nowy na podstawie"), &ReceptyEdytor::Utwrzkopizestawu1Click);
    PopupMenu1->addSeparator();
    Zmienazw1 = dodaj("Zmienazw1", QStringLiteral("Zmień nazwę"), &ReceptyEdytor::Zmienazw1Click);
    PopupMenu1->addSeparator();
    Przywrdomylneustawienia1 = dodaj("Przywrdomylneustawienia1",
                                     QStringLiteral("Przywróć domyślne ustawienia"),
                                     &ReceptyEdytor::Przywrdomylneustawienia1Click);
    PopupMenu1->addSeparator();
    // This command needs the current cell, so it is wired by hand instead of through the helper.
    Ustawwybranczcionkdowszystkichp1 =
        PopupMenu1->addAction(QStringLiteral("Ustaw wybraną czcionkę dla wszystkich atrybutów "));
    Ustawwybranczcionkdowszystkichp1->setObjectName(QStringLiteral("Ustawwybranczcionkdowszystkichp1"));
    connect(Ustawwybranczcionkdowszystkichp1, &QAction::triggered, this, [this] {
        const QModelIndex biezacy = ui->AdvStringGrid1->currentIndex();
        logika.Ustawwybranczcionkdowszystkichp1Click(biezacy.row(), biezacy.column());
    });
    PopupMenu1->addSeparator();
    Usu1 = dodaj("Usu1", QStringLiteral("Usuń"), &ReceptyEdytor::Usu1Click);
    // The enabled states and the text of the copy command are refreshed each time, just before the
    // menu shows.
    connect(PopupMenu1, &QMenu::aboutToShow, this, &TFormReceptyEdytor::PopupMenu1Popup);
}

void TFormReceptyEdytor::PopupMenu1Popup()
{
    // What is allowed depends on the column of the current cell.
    const StanMenuEdytora s = logika.PopupMenu1Popup(ui->AdvStringGrid1->currentIndex().column());
    Zmienazw1->setEnabled(s.zmienNazwe);
    Usu1->setEnabled(s.usun);
    Ustawwybranczcionkdowszystkichp1->setEnabled(s.czcionkaDlaWszystkich);
    Utwrzkopizestawu1->setText(s.nowyNaPodstawie);
}

void TFormReceptyEdytor::done(int wynik)
{
    // If the pending edit cannot be committed, the window stays open.
    if (EdycjaWToku::Zatwierdz(this))
        QDialog::done(wynik);
}

void TFormReceptyEdytor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TFormReceptyEdytor::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The logic is also refreshed each time the window becomes active again, not only when it
    // first shows.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TFormReceptyEdytor::FormActivate()
{
    logika.FormActivate();
}

void TFormReceptyEdytor::UstawListeZestawow(const QStringList &nazwy, int wybrany)
{
    // Blocked, so that refilling the list does not report a set change back to the logic.
    const QSignalBlocker blokada(ui->AdvComboBoxZestawy);
    ui->AdvComboBoxZestawy->clear();
    ui->AdvComboBoxZestawy->addItems(nazwy);
    ui->AdvComboBoxZestawy->setCurrentIndex(wybrany);
}

void TFormReceptyEdytor::UstawKontrolki(const KontrolkiZestawu &k)
{
    UstawKolorPanelu(ui->LCKolor, k.lcKolor);
    UstawKolorPanelu(ui->LPKolor, k.lpKolor);
    ui->AdvComboBoxFormatDaty->setCurrentIndex(k.formatDaty);
    ui->LPNierysuj->setChecked(k.lpNierysuj);
    ui->LCGrubosc->setText(k.lcGrubosc);
    ui->LPGrubosc->setText(k.lpGrubosc);
    ui->LPSpace->setText(k.lpSpace);
}

void TFormReceptyEdytor::LCGruboscChange()
{
    // k carries no colours; the colours go to the logic separately through LCKolorClick.
    KontrolkiZestawu k;
    k.lcGrubosc = ui->LCGrubosc->text();
    k.lpGrubosc = ui->LPGrubosc->text();
    k.lpSpace = ui->LPSpace->text();
    k.formatDaty = ui->AdvComboBoxFormatDaty->currentIndex();
    k.lpNierysuj = ui->LPNierysuj->isChecked();
    logika.LCGruboscChange(k);
}

void TFormReceptyEdytor::LCKolorClick(QFrame *panel)
{
    // With no current set there is nothing to colour.
    if (!logika.BiezacyZestaw())
        return;
    QColor kolor = KolorPanelu(panel);
    if (!DialogService::chooseColor(this, kolor))
        return;
    UstawKolorPanelu(panel, kolor);
    // Both panel colours are sent, the changed one and the other, as read back from their
    // palettes.
    logika.LCKolorClick(KolorPanelu(ui->LCKolor), KolorPanelu(ui->LPKolor));
}

void TFormReceptyEdytor::AdvStringGrid1AnchorClick(int wiersz)
{
    // Only item rows carry a colour; group rows are ignored.
    if (!logika.Model().CzyPozycja(wiersz))
        return;
    QColor kolor = logika.Model().Kolor(wiersz);
    if (DialogService::chooseColor(this, kolor))
        logika.KolorPozycji(wiersz, kolor);
}

bool TFormReceptyEdytor::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if ((obiekt == ui->LCKolor || obiekt == ui->LPKolor) && zdarzenie->type() == QEvent::MouseButtonRelease) {
        LCKolorClick(static_cast<QFrame *>(obiekt));
        // Returning true consumes the release once the click has been handled.
        return true;
    }
    if (obiekt == ui->PaintBoxSzer) {
        // The device pixel ratio goes with the size so that the rendering matches the screen
        // pixels.
        if (zdarzenie->type() == QEvent::Resize)
            logika.UstawRozmiarPodgladu(ui->PaintBoxSzer->size(), ui->PaintBoxSzer->devicePixelRatio());
        if (zdarzenie->type() == QEvent::Paint) {
            RysujPodglad();
            // Painting is done here, so the box's own paint handling is skipped.
            return true;
        }
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

// Shows the last rendering; a repaint that the rendering did not ask for schedules a new one.
void TFormReceptyEdytor::RysujPodglad()
{
    QPainter p(ui->PaintBoxSzer);
    p.fillRect(ui->PaintBoxSzer->rect(), Qt::white);
    if (!logika.ObrazPodgladu().isNull())
        p.drawImage(0, 0, logika.ObrazPodgladu());
    if (odswiezeniePodgladu)
        odswiezeniePodgladu = false;
    else
        logika.ZaplanujPodglad();
}

bool TFormReceptyEdytor::Edytuj(const QString &zestaw, int indeksWymiarow)
{
    // Reset first, so the result reports only changes made while this showing lasts.
    Zmieniono = false;
    WczytajListeZestawow(zestaw);
    IndeksWymiarow = indeksWymiarow;
    exec();
    return Zmieniono;
}

bool TFormReceptyEdytor::Zapytaj(const QString &tytul, const QString &etykieta, const QString &tekst,
                                 QString &odpowiedz)
{
    // If FormPytanie tests false, the question counts as declined and odpowiedz is left as it was.
    if (!FormPytanie)
        return false;
    return FormPytanie->Zapytaj(tytul, etykieta, tekst, odpowiedz);
}

void TFormReceptyEdytor::Komunikat(const QString &tekst)
{
    DialogService::information(this, tekst);
}

bool TFormReceptyEdytor::Potwierdz(const QString &pytanie)
{
    // Only Yes confirms; No and Cancel both give false.
    return DialogService::ask(this,
                              QStringLiteral("Uwaga"),
                              pytanie,
                              DialogService::Yes | DialogService::No | DialogService::Cancel,
                              DialogService::Yes)
           == DialogService::Yes;
}
