#include "app/forms/TFormoprogramie.h"

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

TFormoprogramie *Formoprogramie = nullptr;

namespace {

const QString kAdresStrony = QStringLiteral("https://www.kardelo.pl");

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

} // namespace

TFormoprogramie::TFormoprogramie(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Formoprogramie"));
    setWindowTitle(QStringLiteral("O programie"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(200, 132);
    Image1->setPixmap(logo());
    Image1->setScaledContents(false);
    Image1->setAlignment(Qt::AlignCenter);

    HTMLabel2 = new QLabel(this);
    HTMLabel2->setObjectName(QStringLiteral("HTMLabel2"));
    HTMLabel2->setWordWrap(true);
    HTMLabel2->setTextFormat(Qt::RichText);
    HTMLabel2->setOpenExternalLinks(true);
    HTMLabel2->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    HTMLabel2->setText(
        QStringLiteral(
            "Prosty w obsłudze program pozwalający na wystawianie i wydruk recept lekarskich, bezpośrednio na "
            "drukarce komputerowej.<br><br>Wbudowana baza leków refundowanych, możliwość tworzenia kopii recept "
            "oraz definiowanie recept cyklicznych znacznie przyspiesza proces wystawiania recept.<br><br>"
            "Strona programu: <a href=\"%1\">%1</a>")
            .arg(kAdresStrony));

    // A second description that the main window always hides; it carries no text of its own.
    HTMLabel1 = new QLabel(this);
    HTMLabel1->setObjectName(QStringLiteral("HTMLabel1"));
    HTMLabel1->hide();

    Button4 = new QPushButton(QStringLiteral("Zamknij"), this);
    Button4->setObjectName(QStringLiteral("Button4"));
    connect(Button4, &QPushButton::clicked, this, &TFormoprogramie::Button4Click);

    auto *uklad = new QGridLayout(this);
    uklad->addWidget(Image1, 0, 0, Qt::AlignTop);
    uklad->addWidget(HTMLabel2, 0, 1);
    uklad->addWidget(HTMLabel1, 0, 1);
    uklad->addWidget(Button4, 1, 1, Qt::AlignRight);
    uklad->setColumnStretch(1, 1);
    uklad->setRowStretch(0, 1);
    setFixedSize(670, 256);
}

void TFormoprogramie::PokazOProgramie()
{
    HTMLabel1->hide();
    HTMLabel2->show();
    exec();
}

void TFormoprogramie::PokazWersjeWTytule(const QString &wersja)
{
    setWindowTitle(QStringLiteral("O programie [v.") + wersja + QStringLiteral("]"));
}

void TFormoprogramie::Button4Click()
{
    close();
}
