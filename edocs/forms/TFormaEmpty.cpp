/*
 * Fills and shows the result window of a failed exchange. The constructor builds the form,
 * enlarges the status label's font and wires both buttons. UstawStatus resets the text and selects
 * the result page, and DodajWiersz then appends labelled blocks, so the status comes first.
 * PokazWynik runs that sequence on a window of its own and shows it modally.
 */
#include "edocs/forms/TFormaEmpty.h"

#include "platform/widgets/DialogService.h"
#include "ui_TFormaEmpty.h"

#include <QClipboard>
#include <QGuiApplication>

OknoNaZadanie<TFormaEmpty> FormaEmpty;

TFormaEmpty::TFormaEmpty(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormaEmpty>())
{
    ui->setupUi(this);
    // The label uses Tahoma at a fixed 19 pixels, whatever font the form gives it.
    QFont czcionka = ui->LabelStatus->font();
    czcionka.setFamilies({QStringLiteral("Tahoma")});
    czcionka.setPixelSize(19);
    ui->LabelStatus->setFont(czcionka);
    connect(ui->Button1, &QPushButton::clicked, this, &TFormaEmpty::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &TFormaEmpty::Button2Click);
}

TFormaEmpty::~TFormaEmpty() = default;

void TFormaEmpty::UstawStatus(const QString &status)
{
    ui->LabelStatus->setText(status);
    // A new status starts a fresh text, so rows from an earlier fill do not stay.
    ui->MemoText->clear();
    ui->PageControl1->setCurrentWidget(ui->TabSheetWynik);
}

void TFormaEmpty::DodajWiersz(const QString &etykieta, const QString &tekst)
{
    // With no text the label is skipped as well, so an empty row leaves no trace.
    if (tekst.isEmpty()) {
        return;
    }
    QString wiersz = tekst;
    // Windows line ends become single ones and one trailing newline is dropped: "a\r\nb\r\n"
    // becomes "a\nb", so the block ends without an extra blank line.
    wiersz.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (wiersz.endsWith(QLatin1Char('\n'))) {
        wiersz.chop(1);
    }
    ui->MemoText->appendPlainText(etykieta + QLatin1Char(':'));
    ui->MemoText->appendPlainText(wiersz);
    ui->MemoText->appendPlainText(QString());
}

void TFormaEmpty::PokazWynik(const QString &status, const QVector<WymianaZNadawca::Wiersz> &wiersze)
{
    // The window is made on the stack with no owner and freed when exec returns.
    TFormaEmpty okno;
    okno.UstawStatus(status);
    for (const WymianaZNadawca::Wiersz &w : wiersze) {
        okno.DodajWiersz(w.etykieta, w.tekst);
    }
    okno.exec();
}

// The window opens at its first rows, the status details and the description, not at the end of the
// request dump that follows them.
void TFormaEmpty::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui->MemoText->moveCursor(QTextCursor::Start);
    ui->MemoText->ensureCursorVisible();
}

void TFormaEmpty::Button1Click()
{
    // Copies the whole text as it now stands, including any edits made in the window.
    QGuiApplication::clipboard()->setText(ui->MemoText->toPlainText());
    DialogService::information(this,
                               QStringLiteral("Zawartość została skopiowana do schowka. W treści maila "
                                              "wybierz skrót klawiszowy [CTRL+V]"));
}

void TFormaEmpty::Button2Click()
{
    close();
}
