#pragma once

#include "sender/Nadawca.h"

#include <QDialog>
#include <QMap>

#include <memory>

class QEventLoop;
class QPlainTextEdit;

namespace Ui {
class TForm2;
}

// The sender's one window ("Moduł E-Recepty"). In client mode it is the compact waiting window of one
// exchange and closes by itself; in developer mode it is the workbench with the intermediate texts.
// The rules live in Nadawca; this binds them to the controls.
class TForm2 final : public QDialog
{
    Q_OBJECT

public:
    // `argumenty`: the command line without the program name. `hasla`: key=value lines read from standard
    // input, which win over the request file's lines of the same name.
    TForm2(const QStringList &argumenty, const UstawieniaNadawcy &ustawienia, const NameValueList &hasla = {},
           QWidget *parent = nullptr);
    ~TForm2() override;

    // The driver: runs once the event loop is up. Returns true when the window stays open (developer mode);
    // otherwise it has asked the application to quit.
    bool FormActivate();

    void PokazOknoKomunikacji();
    void DodajLog(const QString &tekst);
    void signAndSend();
    Rezultat<> ZapiszWynik() { return m_logika.zapiszWynik(); }

    const WynikWymiany &wynik() const { return m_logika.wynik(); }
    QString host() const { return m_logika.host(); }
    bool trybDeweloperski() const { return m_logika.deweloper(); }
    // 1 when the result file could not be written, else 0.
    int kodWyjscia() const { return m_kodWyjscia; }

    void Button2Click();
    void Button3Click();

private:
    void zbudujZakladki();
    QHash<QString, QString> zmienioneSzablony() const;
    QPlainTextEdit *memo(const QString &nazwa) const { return m_memo.value(nazwa); }
    void pokazTeksty();
    void czekajNaKlienta();

    std::unique_ptr<Ui::TForm2> ui;
    Nadawca m_logika;
    QMap<QString, QPlainTextEdit *> m_memo;
    QMap<QString, QString> m_plikSzablonu; // template memo -> the template file it shows
    QMap<QString, QString> m_pokazany;     // template memo -> its text as first shown
    bool m_klientWTle = false;             // a client exchange runs on its own thread since construction
    bool m_klientZakonczony = false;       // that thread has reported its end
    QEventLoop *m_petla = nullptr;         // the wait for it, while one runs
    int m_kodWyjscia = 0;
};

// The window, created once by main().
extern TForm2 *Form2;
