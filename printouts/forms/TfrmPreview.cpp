/*
 * Runs the shared print preview over a QPrintPreviewWidget. A caller passes a page source to
 * PokazDokument, which attaches it, moves to page 1, shows the window modally and detaches the
 * source again. The widget's paint request draws every page of the source, and PodgladStron in
 * m_logika keeps the current page, the zoom and the print and export work. Page buttons, the zoom
 * box and the view's own scrolling are kept in step through m_logika. The printer button closes
 * the window with ZmianaDrukarki set, which is how the caller learns that another printer is
 * wanted.
 */
#include "printouts/forms/TfrmPreview.h"

#include "ui_TfrmPreview.h"

#include "platform/FolderyPlikow.h"
#include "platform/widgets/DialogService.h"
#include "printouts/ZrodloStron.h"
#include "printouts/forms/TFormPostepWydruku.h"

#include <QFocusEvent>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

#include <algorithm>

OknoNaZadanie<TfrmPreview> frmPreview;

namespace {

// Grey shown above and left of a page the view moves to, as Qt's own page moves leave.
constexpr int kMarginesWidoku = 10;

} // namespace

TfrmPreview::TfrmPreview(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmPreview>())
{
    ui->setupUi(this);
    // One page at a time, so the current page is the one on view.
    ui->rvpp->setViewMode(QPrintPreviewWidget::SinglePageView);
    connect(ui->rvpp, &QPrintPreviewWidget::paintRequested, this, &TfrmPreview::rvppPaint);
    connect(ui->rvpp, &QPrintPreviewWidget::previewChanged, this, &TfrmPreview::rvppZoomChanged);
    connect(ui->Button1, &QPushButton::clicked, this, &TfrmPreview::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TfrmPreview::Button2Click);
    connect(ui->Button3, &QPushButton::clicked, this, &TfrmPreview::Button3Click);
    connect(ui->Button4, &QPushButton::clicked, this, &TfrmPreview::Button4Click);
    connect(ui->Button5, &QPushButton::clicked, this, &TfrmPreview::Button5Click);
    connect(ui->Button6, &QPushButton::clicked, this, &TfrmPreview::Button6Click);
    connect(ui->PDF, &QPushButton::clicked, this, &TfrmPreview::PDFClick);
    connect(ui->cmb, &QComboBox::activated, this, &TfrmPreview::ZastosujSkale);
    // The box has the focus and hands its keys to its field directly, past any filter on the field.
    ui->cmb->installEventFilter(this);
    // The box starts at a scale of 1.0, shown in the text PodgladStron gives for it.
    ui->cmb->setEditText(PodgladStron::TekstSkali(1.0));
}

TfrmPreview::~TfrmPreview() = default;

void TfrmPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
    // The view takes its size as the window shows; page 1 starts at its top in that size.
    if (m_logika.Strona() == 1)
        pokazPoczatek();
}

void TfrmPreview::FormActivate()
{
    // Cleared on each showing; only the printer button sets it again.
    ZmianaDrukarki = false;
}

void TfrmPreview::PodlaczWydruk(const ZrodloStron *zrodlo)
{
    m_logika.PodlaczWydruk(zrodlo);
    // updatePreview makes the widget ask for its pages again, through rvppPaint.
    ui->rvpp->updatePreview();
}

void TfrmPreview::rvppPaint(QPrinter *drukarka)
{
    const ZrodloStron *zrodlo = m_logika.Zrodlo();
    // With no source, or a source of zero pages, nothing is drawn.
    if (!zrodlo || zrodlo->LiczbaStron() < 1)
        return;
    // Full-page mode puts the painter's origin at the paper corner, not at the margins.
    drukarka->setFullPage(true);
    drukarka->setPageLayout(zrodlo->UkladStrony());
    QPainter p(drukarka);
    // The sheet in device pixels; for example an A4 page at 300 dpi is about 2480 by 3508.
    const QRectF arkusz(QPointF(0, 0), drukarka->pageLayout().fullRectPixels(drukarka->resolution()).size());
    for (int s = 1; s <= zrodlo->LiczbaStron(); ++s) {
        // New pages go between pages only, so there is no blank sheet before page 1.
        if (s > 1)
            drukarka->newPage();
        zrodlo->RysujStrone(p, s, arkusz);
    }
}

void TfrmPreview::rvppZoomChanged()
{
    const QString skala = PodgladStron::TekstSkali(ui->rvpp->zoomFactor());
    // The text is not overwritten while the user is typing in the box.
    if (!ui->cmb->hasFocus() && ui->cmb->currentText() != skala)
        ui->cmb->setEditText(skala);
    // Scrolling in the view can change the page, and the logic and label follow it; page 0 means
    // the widget has no page yet.
    if (ui->rvpp->currentPage() != m_logika.Strona() && ui->rvpp->currentPage() > 0) {
        m_logika.IdzDoStrony(ui->rvpp->currentPage());
        ui->Label1->setText(m_logika.EtykietaStrony());
    }
}

void TfrmPreview::idzDoStrony(int strona)
{
    m_logika.IdzDoStrony(strona);
    // The view takes whatever page the logic settled on, not the raw request.
    ui->rvpp->setCurrentPage(m_logika.Strona());
    if (m_logika.Strona() == 1)
        pokazPoczatek();
    ui->Label1->setText(m_logika.EtykietaStrony());
}

// Qt moves the view only to a page other than the current one, so page 1 asked for again (as every
// showing does) would stay where the last showing was scrolled or zoomed to. Its corner, that of the
// topmost page of the view's one column, is brought to the view's as Qt brings a page it moves to.
void TfrmPreview::pokazPoczatek()
{
    auto *widok = ui->rvpp->findChild<QGraphicsView *>();
    // Before any pages are laid out there is nothing to scroll to.
    if (!widok || widok->scene()->items().isEmpty())
        return;
    const QList<QGraphicsItem *> strony = widok->scene()->items();
    // The topmost page is the item with the smallest y.
    const QGraphicsItem *pierwsza = *std::min_element(
        strony.begin(), strony.end(), [](const QGraphicsItem *a, const QGraphicsItem *b) { return a->y() < b->y(); });
    const QPoint rog = widok->mapFromScene(pierwsza->pos());
    // The scroll bars move by the corner's offset less the margin; a corner at (40, 130) in view
    // coordinates moves them by 30 and 120.
    widok->verticalScrollBar()->setValue(widok->verticalScrollBar()->value() + rog.y() - kMarginesWidoku);
    widok->horizontalScrollBar()->setValue(widok->horizontalScrollBar()->value() + rog.x() - kMarginesWidoku);
}

void TfrmPreview::Button1Click()
{
    idzDoStrony(1);
}

void TfrmPreview::Button2Click()
{
    idzDoStrony(m_logika.Strona() - 1);
}

void TfrmPreview::Button3Click()
{
    idzDoStrony(m_logika.Strona() + 1);
}

void TfrmPreview::Button4Click()
{
    idzDoStrony(m_logika.LiczbaStron());
}

void TfrmPreview::UstawSkale(int procent)
{
    ui->cmb->setEditText(QString::number(procent) + QLatin1Char('%'));
    ZastosujSkale();
}

void TfrmPreview::ZastosujSkale()
{
    // Stops a nested call while one is running, such as one reaching here from the event filter
    // while the error box is open.
    if (m_wSkali)
        return;
    m_wSkali = true;
    if (!m_logika.ZastosujSkale(ui->cmb->currentText())) {
        DialogService::error(this, PodgladStron::kZlaSkala, PodgladStron::kTytulSkali);
    } else if (m_logika.skala.tryb == PodgladStron::TrybSkali::SzerokoscStrony) {
        ui->rvpp->fitToWidth();
    } else if (m_logika.skala.tryb == PodgladStron::TrybSkali::CalaStrona) {
        ui->rvpp->fitInView();
    } else {
        ui->rvpp->setZoomMode(QPrintPreviewWidget::CustomZoom);
        // A custom percentage becomes a factor, so 150 gives 1.5.
        ui->rvpp->setZoomFactor(m_logika.skala.procent / 100.0);
    }
    // The box is rewritten with the zoom actually in force, so a fit mode shows its resulting
    // percentage.
    ui->cmb->setEditText(PodgladStron::TekstSkali(ui->rvpp->zoomFactor()));
    m_wSkali = false;
}

bool TfrmPreview::eventFilter(QObject *obiekt, QEvent *zdarzenie)
{
    if (obiekt == ui->cmb) {
        if (zdarzenie->type() == QEvent::KeyPress) {
            const int klawisz = static_cast<QKeyEvent *>(zdarzenie)->key();
            if (klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter) {
                // Enter is consumed, so the editable box does not also act on the key itself.
                ZastosujSkale();
                return true;
            }
        } else if (zdarzenie->type() == QEvent::FocusOut) {
            const Qt::FocusReason powod = static_cast<QFocusEvent *>(zdarzenie)->reason();
            // Losing focus to the box's own popup or to another window does not apply the scale;
            // any other move of focus does.
            if (powod != Qt::PopupFocusReason && powod != Qt::ActiveWindowFocusReason)
                ZastosujSkale();
        }
    }
    return QDialog::eventFilter(obiekt, zdarzenie);
}

void TfrmPreview::PokazPrzyciskPDF(bool widoczny)
{
    ui->PDF->setVisible(widoczny);
}

void TfrmPreview::PokazPrzyciskDrukarka(bool widoczny)
{
    ui->Button6->setVisible(widoczny);
}

void TfrmPreview::Button5Click()
{
    const std::optional<ZakresWydruku> zakres = FormPostepWydruku->WybierzZakres(m_logika.LiczbaStron());
    // A cancelled range dialog prints nothing.
    if (!zakres)
        return;
    if (const Rezultat<> wydruk = m_logika.Drukuj(zakres->Zakres, zakres->StronaOd, zakres->StronaDo); !wydruk)
        DialogService::error(this, wydruk.blad());
}

void TfrmPreview::Button6Click()
{
    ZmianaDrukarki = true;
    // Closing through reject with ZmianaDrukarki set tells PokazDokument's caller that another
    // printer is wanted.
    reject();
}

void TfrmPreview::PDFClick()
{
    // Without document content there is nothing to export.
    if (!Dokument)
        return;
    // The entry chosen gives a name typed without an extension its own; the extension decides.
    const Rezultat<DialogService::SavedFile> wybrany =
        DialogService::saveFileNameWithEntry(this,
                                             QStringLiteral("Eksport do PDF"),
                                             FolderyPlikow::Startowy(FolderyPlikow::Rodzaj::Pdf),
                                             {QStringLiteral("Pliki (*.pdf)"), QStringLiteral("Plik (*.doc)")});
    if (!wybrany) {
        DialogService::error(this, wybrany.blad());
        return;
    }
    const QString &plik = wybrany->name;
    // An empty name means the save dialog was cancelled.
    if (plik.isEmpty())
        return;
    // The folder is remembered, so the next export starts there.
    FolderyPlikow::Zapamietaj(FolderyPlikow::Rodzaj::Pdf, plik);
    const Rezultat<> eksport = m_logika.Eksportuj(plik);
    if (eksport)
        return;
    // An unsupported format is reported as information, not as an error.
    if (eksport.blad() == PodgladStron::kZlyFormat)
        DialogService::information(this, eksport.blad());
    else
        DialogService::error(this, eksport.blad());
}

bool TfrmPreview::EksportujPDF(const QString &plik, bool otworz)
{
    const Rezultat<> eksport = m_logika.EksportujPDF(plik, otworz);
    if (!eksport)
        DialogService::error(this, eksport.blad());
    return eksport.ok();
}

bool TfrmPreview::PokazDokument(const ZrodloStron &strony, QTextDocument *tresc, QTextDocument *naglowek,
                                const QMarginsF &marginesy)
{
    // Works on the shared frmPreview window, not on this object; the content and margins are set
    // before the pages are attached.
    frmPreview->Dokument = tresc;
    frmPreview->Naglowek = naglowek;
    frmPreview->MarginesyEksportu = marginesy;
    frmPreview->PodlaczWydruk(&strony);
    // Every showing starts at page 1.
    frmPreview->Button1Click();
    frmPreview->exec();
    // The pages live only while the builder shows them.
    frmPreview->PodlaczWydruk(nullptr);
    return frmPreview->ZmianaDrukarki;
}
