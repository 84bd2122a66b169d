#pragma once

#include <QObject>

class QLineEdit;
class QPushButton;
class QTextEdit;
class QToolButton;
class QWidget;

// The stamp and logo editor of the provider editor and of the blank-form set editor: the format
// buttons over the stamp's rich text (they follow the format at the cursor, a click formats the
// text), Ctrl+B and Ctrl+I around a selection, and the stamp and logo image pick and clear. The
// controls stay in the window's own layout; the editor gives them their behaviour.
class EdytorPieczatki final : public QObject
{
    Q_OBJECT
public:
    // The format buttons, as both windows' forms name them.
    struct Pasek {
        QToolButton *pogrubienie = nullptr;
        QToolButton *kursywa = nullptr;
        QToolButton *podkreslenie = nullptr;
        QToolButton *kolor = nullptr;
        QToolButton *doLewej = nullptr;
        QToolButton *doSrodka = nullptr;
        QToolButton *doPrawej = nullptr;
        QToolButton *czcionka = nullptr;
    };
    // The stamp and logo image fields with their pick and clear buttons.
    struct Obrazy {
        QLineEdit *pieczatka = nullptr;
        QPushButton *wstawPieczatke = nullptr;
        QPushButton *usunPieczatke = nullptr;
        QLineEdit *logo = nullptr;
        QPushButton *wstawLogo = nullptr;
        QPushButton *usunLogo = nullptr;
    };

    template<class Formularz>
    static Pasek PasekZ(const Formularz &ui)
    {
        return {ui.btnBold, ui.btnItalic, ui.btnUnderline, ui.btnFontColor, ui.btnLeft, ui.btnCenter, ui.btnRight,
                ui.btnFont};
    }

    EdytorPieczatki(QWidget *okno, QTextEdit *tekst, const Pasek &pasek, const Obrazy &obrazy);

private:
    void PokazFormat();
    // The button tagged `kod` was clicked.
    void Formatuj(int kod);
    void OtoczZaznaczenie(const QString &otwarcie, const QString &zamkniecie);
    void WstawObraz(QLineEdit *pole);

    QWidget *okno_;
    QTextEdit *tekst_;
    Pasek p_;
    Obrazy o_;
};
