#include "data/forms/TFormSlownikEdycja.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormSlownikEdycja *FormSlownikEdycja = nullptr;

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
{
    setObjectName(QStringLiteral("FormSlownikEdycja"));
    UtworzKontrolki();
}

void TFormSlownikEdycja::UtworzKontrolki()
{
    setFixedSize(550, 279);

    auto *labelNazwa = new QLabel(QStringLiteral("Nazwa"), this);
    MemoNazwa = new QPlainTextEdit(this);
    MemoNazwa->setObjectName(QStringLiteral("MemoNazwa"));
    MemoNazwa->setFixedSize(449, 170);
    UstawTloPodpowiedzi(MemoNazwa);

    auto *labelGrupa = new QLabel(QStringLiteral("Grupa"), this);
    AdvComboBoxGrupa = new QComboBox(this);
    AdvComboBoxGrupa->setObjectName(QStringLiteral("AdvComboBoxGrupa"));
    AdvComboBoxGrupa->setEditable(true);
    AdvComboBoxGrupa->setInsertPolicy(QComboBox::NoInsert);
    AdvComboBoxGrupa->setFixedWidth(449);
    UstawTloPodpowiedzi(AdvComboBoxGrupa);
    UstawTloPodpowiedzi(AdvComboBoxGrupa->lineEdit());

    Button2 = new QPushButton(QStringLiteral("Zapisz"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("Zamknij"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Enter belongs to the memo and the combo box, never to a button.
    for (QPushButton *przycisk : {Button2, Button1}) {
        przycisk->setAutoDefault(false);
    }

    auto *pola = new QGridLayout;
    pola->addWidget(labelNazwa, 0, 0, Qt::AlignRight | Qt::AlignTop);
    pola->addWidget(MemoNazwa, 0, 1);
    pola->addWidget(labelGrupa, 1, 0, Qt::AlignRight);
    pola->addWidget(AdvComboBoxGrupa, 1, 1);

    auto *przyciski = new QHBoxLayout;
    przyciski->addStretch();
    przyciski->addWidget(Button2);
    przyciski->addWidget(Button1);

    auto *uklad = new QVBoxLayout(this);
    uklad->addLayout(pola);
    uklad->addStretch();
    uklad->addLayout(przyciski);

    connect(Button2, &QPushButton::clicked, this, &TFormSlownikEdycja::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TFormSlownikEdycja::Button1Click);
}

void TFormSlownikEdycja::Przygotuj(SL_Item &wiersz, const QStringList &grupy)
{
    setWindowTitle(wiersz.id == -1 ? QStringLiteral("Nowa pozycja") : QStringLiteral("Edycja pozycji"));
    MemoNazwa->setPlainText(QString(wiersz.nazwa).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    AdvComboBoxGrupa->clear();
    AdvComboBoxGrupa->addItems(grupy);
    AdvComboBoxGrupa->setEditText(wiersz.grupa);
    pozycja = &wiersz;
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
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormSlownikEdycja::FormActivate()
{
    if (MemoNazwa->isEnabled() && MemoNazwa->isVisible()) {
        MemoNazwa->setFocus();
    }
}

void TFormSlownikEdycja::Button2Click()
{
    if (pozycja) {
        pozycja->nazwa = MemoNazwa->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        pozycja->grupa = AdvComboBoxGrupa->currentText();
        pozycja->typ.clear();
    }
    accept();
}

void TFormSlownikEdycja::Button1Click()
{
    reject();
}
