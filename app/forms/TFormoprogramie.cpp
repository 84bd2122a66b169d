/*
 * An about box, made on demand through OknoNaZadanie. The constructor paints the logo, fills the
 * description label and sets the caption. Links in the description open through OtwieraczPulpitu.
 * The caption's version lives in a function-local static, so PokazWersjeWTytule works before the
 * box exists, and the constructor applies the stored version later.
 */
#include "app/forms/TFormoprogramie.h"

#include "app/OProgramie.h"
#include "platform/OtwieraczPulpitu.h"
#include "ui_TFormoprogramie.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QUrl>

OknoNaZadanie<TFormoprogramie> Formoprogramie;

namespace {

// The program's logo, drawn rather than shipped as a picture file.
QPixmap logo()
{
    QPixmap obraz(200, 132);
    obraz.fill(Qt::transparent);
    QPainter p(&obraz);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0x1f, 0x5f, 0x9f));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(4, 4, 192, 124), 14, 14);
    p.setBrush(Qt::white);
    // The two white bars, 40×12 and 12×40, share their centre (50, 52), so together they form a
    // cross.
    p.drawRect(QRectF(30, 46, 40, 12));
    p.drawRect(QRectF(44, 32, 12, 40));
    QFont czcionka = p.font();
    czcionka.setPixelSize(30);
    czcionka.setBold(true);
    p.setFont(czcionka);
    p.setPen(Qt::white);
    p.drawText(QRectF(76, 30, 120, 44), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Rx"));
    czcionka.setPixelSize(24);
    p.setFont(czcionka);
    p.drawText(QRectF(4, 84, 192, 36), Qt::AlignCenter, QStringLiteral("Kardelo"));
    return obraz;
}

// The version the caption shows; "" for the caption of the window's layout.
QString &wersjaWTytule()
{
    // Being static, the value exists before any window is made and survives the window's
    // destruction.
    static QString wersja;
    return wersja;
}

} // namespace

TFormoprogramie::TFormoprogramie(QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFormoprogramie>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->Image1->setPixmap(logo());
    ui->HTMLabel2->setText(OProgramie::Opis());
    ustawTytul();
    connect(ui->Button4, &QPushButton::clicked, this, &TFormoprogramie::Button4Click);
    // Through the program's opener, which says when the page cannot be opened.
    connect(ui->HTMLabel2, &QLabel::linkActivated, this, [](const QString &adres) {
        OtwieraczPulpitu::Otworz(QUrl(adres));
    });
}

TFormoprogramie::~TFormoprogramie() = default;

void TFormoprogramie::PokazOProgramie()
{
    // Only the description label is visible each time the box shows.
    ui->HTMLabel1->hide();
    ui->HTMLabel2->show();
    exec();
}

void TFormoprogramie::PokazWersjeWTytule(const QString &wersja)
{
    wersjaWTytule() = wersja;
    // When no window exists, none is made; the constructor reads the stored version instead.
    if (TFormoprogramie *okno = Formoprogramie.Istniejace()) {
        okno->ustawTytul();
    }
}

void TFormoprogramie::ustawTytul()
{
    const QString &wersja = wersjaWTytule();
    // An empty version gives the plain caption "O programie".
    setWindowTitle(wersja.isEmpty() ? QStringLiteral("O programie") : OProgramie::TytulZWersja(wersja));
}

void TFormoprogramie::Button4Click()
{
    // Closing the modal box ends its exec.
    close();
}
