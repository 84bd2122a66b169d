#pragma once

#include "sender/UstawieniaNadawcy.h"
#include "sender/WymianaP1.h"
#include "sender/WynikWymiany.h"

#include "common/NameValueList.h"

#include <QMap>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// The sender's one window ("Moduł E-Recepty"). In client mode it is the compact waiting window of one
// exchange and closes by itself; in developer mode it is the workbench with the intermediate texts.
class TForm2 : public QWidget
{
    Q_OBJECT

public:
    static const QString Wersja; // "5.3.3.0"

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
    bool ZapiszWynik(const QString &sciezkaZapytania);

    const WynikWymiany &wynik() const { return m_wynik; }
    QString host() const { return m_host; }
    bool trybDeweloperski() const { return m_deweloper; }

    void Button3Click();

private:
    void zbudujOkno();
    void zbudujZakladki();
    QPlainTextEdit *dodajMemo(QWidget *strona, const QString &nazwa, const QString &tekst, bool tylkoDoOdczytu);
    bool wczytajZapytanie(const QString &sciezka);
    NameValueList zapytanieZOkna() const;
    void pokazTeksty();

    QStringList m_argumenty;
    UstawieniaNadawcy m_ustawienia;
    NameValueList m_hasla;
    NameValueList m_zapytanie;
    QString m_sciezkaZapytania;
    QString m_folderZapytania;
    QString m_host;
    bool m_deweloper = false;
    bool m_utf8 = false; // the request came as UTF-8 with a byte-order mark: so does its result
    WynikWymiany m_wynik;
    WymianaP1 m_wymiana;

    QWidget *m_panelTop = nullptr;
    QWidget *m_panelKomunikacji = nullptr;
    QTabWidget *m_pageControl = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_labelStatus = nullptr;
    QCheckBox *m_checkBoxPodpisz = nullptr;
    QPushButton *m_button1 = nullptr;
    QMap<QString, QPlainTextEdit *> m_memo;
};
