#pragma once

#include "sender/KopertaSoap.h"
#include "sender/UstawieniaNadawcy.h"
#include "sender/WymianaP1.h"
#include "sender/WynikWymiany.h"

#include "common/NameValueList.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <thread>

// The state and rules of the sender's window (TForm2): the mode chosen by the command line, the request
// with the passwords of standard input laid over it, the P1 host, the exchange and its result file. The
// window only shows what this holds and passes on the workbench's edits.
class Nadawca
{
public:
    enum class Tryb { Koniec, Deweloper, Klient };

    static const QString Wersja; // "5.3.3.0"

    Nadawca(const QStringList &argumenty, const UstawieniaNadawcy &ustawienia, const NameValueList &hasla);
    ~Nadawca();
    Nadawca(const Nadawca &) = delete;
    Nadawca &operator=(const Nadawca &) = delete;

    // Clears the result and tells what the command line asks for: the developer workbench for the access
    // code, one client exchange for "client", else the end (wrong count of arguments, unknown mode).
    Tryb rozpoznajTryb();

    // Developer mode: the request named relative to the program's folder, the P1 test host.
    void otworzWarsztat(const QString &folderProgramu);

    // Client mode, before the window is built: runs the exchange (przygotujWysylke, then wyslij) on a worker
    // thread, so the request is read, the documents are signed and the post is made while the window is set
    // up and shown. `przygotowano` is called on that thread once the request was read and may be sent (the
    // host is known), `zakonczono` at its end; the result is not written. False, with no thread, for any
    // other mode and when there is no folder to answer into (przygotujKlienta).
    bool uruchomKlientaWTle(std::function<void()> przygotowano, std::function<void()> zakonczono);
    // Waits for that thread to end; at once when there is none.
    void czekajNaKlienta();
    // Client mode, before anything is shown: the request path in its real folder. False when that folder
    // does not exist (nothing could be written there).
    bool przygotujKlienta();
    // Reads the request, chooses the host and proves the result file writable by writing "INIT" over any
    // stale one. False when nothing may be sent; the result then says why, as far as it can.
    bool przygotujWysylke();
    // "Wersja 5.3.3.0 [<host>]".
    QString etykietaWersji() const;

    // Runs one exchange. In the workbench `zapytanieZOkna` is the request tab's text (masked passwords are
    // the real ones) and `szablonKoperty` the envelope template tab of the operation.
    void wyslij(bool podpiszWeryfikacje = false);
    void wyslijZWarsztatu(const QString &zapytanieZOkna, bool podpiszWeryfikacje, const QString &szablonKoperty);
    // Operation of the request as the workbench shows it (for its envelope template tab).
    static OperacjaP1 operacja(const QString &zapytanieZOkna);

    bool zapiszWynik();

    // The request for the request tab: passwords shown as "********".
    QString widokZapytania() const;

    void wybierzHostTestowy() { m_host = m_ustawienia.hostTestowy; }
    const WynikWymiany &wynik() const { return m_wynik; }
    const WymianaP1 &wymiana() const { return m_wymiana; }
    QString host() const { return m_host; }
    bool deweloper() const { return m_deweloper; }
    const UstawieniaNadawcy &ustawienia() const { return m_ustawienia; }

private:
    bool wczytajZapytanie();
    NameValueList zHaslami(NameValueList zapytanie) const;
    NameValueList zOkna(const QString &tekst) const;
    void wykonaj(const NameValueList &zapytanie, bool podpiszWeryfikacje, const QString &szablonKoperty);

    QStringList m_argumenty;
    UstawieniaNadawcy m_ustawienia;
    NameValueList m_hasla;
    NameValueList m_zapytanie;
    QString m_sciezkaZapytania;
    QString m_folderZapytania;
    QString m_folderProgramu;
    QString m_host;
    bool m_deweloper = false;
    bool m_utf8 = false; // the request came as UTF-8 with a byte-order mark: so does its result
    WynikWymiany m_wynik;
    WymianaP1 m_wymiana;
    std::thread m_klient;
};
