#pragma once

#include "support/OczekiwaneOkno.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// While it lives, answers the program's own save dialog as a person would, for a test that drives
// the real windows rather than the dialogs' test mode: it picks the file type at `wpis` in the list
// of types with the arrow keys, types the name and presses Enter; each message box after it is read
// and closed with Enter. A further file dialog is cancelled. A window still up after
// TestSupport::kCzekanieMs is hidden and Porzucone() says so.
class ZapisNaEkranie
{
public:
    ZapisNaEkranie(int wpis, const QString &nazwa)
        : wpis_(wpis)
        , nazwa_(nazwa)
        , koniec_(TestSupport::kCzekanieMs)
    {
        krok_.setInterval(10);
        QObject::connect(&krok_, &QTimer::timeout, [this] { Odpowiedz(); });
        krok_.start();
    }
    ZapisNaEkranie(const ZapisNaEkranie &) = delete;
    ZapisNaEkranie &operator=(const ZapisNaEkranie &) = delete;

    // The types the dialog offered and the one chosen, as it showed them.
    const QStringList &Rodzaje() const { return rodzaje_; }
    const QString &Wybrany() const { return wybrany_; }
    const QStringList &Komunikaty() const { return komunikaty_; }
    bool Porzucone() const { return porzucone_; }

private:
    void Odpowiedz()
    {
        QWidget *okno = QApplication::activeModalWidget();
        if (!okno)
            return;
        if (koniec_.hasExpired()) {
            porzucone_ = true;
            okno->hide();
        } else if (auto *dialog = qobject_cast<QFileDialog *>(okno)) {
            if (odpowiedziano_)
                dialog->reject();
            else
                Zapisz(dialog);
        } else if (auto *komunikat = qobject_cast<QMessageBox *>(okno)) {
            komunikaty_ << komunikat->text();
            QTest::keyClick(komunikat, Qt::Key_Return);
        }
    }

    void Zapisz(QFileDialog *dialog)
    {
        odpowiedziano_ = true;
        auto *rodzaje = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        auto *nazwa = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!rodzaje || !nazwa) {
            porzucone_ = true;
            dialog->reject();
            return;
        }
        for (int i = 0; i < rodzaje->count(); ++i)
            rodzaje_ << rodzaje->itemText(i);
        while (rodzaje->currentIndex() < wpis_ && rodzaje->currentIndex() + 1 < rodzaje->count())
            QTest::keyClick(rodzaje, Qt::Key_Down);
        wybrany_ = rodzaje->currentText();
        QTest::keyClicks(nazwa, nazwa_);
        QTest::keyClick(nazwa, Qt::Key_Return);
    }

    const OczekiwaneOkno dialog_{QFileDialog::staticMetaObject};
    const OczekiwaneOkno komunikat_{QMessageBox::staticMetaObject};
    const int wpis_;
    const QString nazwa_;
    const QDeadlineTimer koniec_;
    QTimer krok_;
    bool odpowiedziano_ = false;
    QStringList rodzaje_;
    QString wybrany_;
    QStringList komunikaty_;
    bool porzucone_ = false;
};
