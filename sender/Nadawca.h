#pragma once

#include "sender/KopertaSoap.h"
#include "sender/UstawieniaNadawcy.h"
#include "sender/WymianaP1.h"
#include "sender/WynikWymiany.h"
#include "sender/ZapisWyniku.h"

#include "common/BlokadaZapytania.h"
#include "common/NameValueList.h"
#include "common/Rezultat.h"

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
    // Opens the result of a client run that did not hold the lock on its request, the lock's failure under it; Kardelo
    // reads it as a run that sent nothing (PlikiWymiany::Wynik::bezBlokady).
    static const QString kBezBlokady;

    // Client mode, first thing, before anything is read: takes the lock on the request (waiting while another
    // process holds it), which `blokada` then holds to the run's end. A run that holds it, or finds no request
    // (or the request went while it waited), goes on: the latter finds nothing to read. A lock that failed lets
    // nothing be read or sent: the run's result says so (kBezBlokady), with why, so Kardelo tells a send that
    // failed and gives its rows back; the failure, with that of the result's write where it failed too, ends
    // the run.
    static Rezultat<> zablokujZapytanie(BlokadaZapytania &blokada, const QString &sciezkaZapytania);

    Nadawca(const QStringList &argumenty, const UstawieniaNadawcy &ustawienia, const NameValueList &hasla);
    ~Nadawca();
    Nadawca(const Nadawca &) = delete;
    Nadawca &operator=(const Nadawca &) = delete;

    // Clears the result and tells what the command line asks for: the developer workbench for the access
    // code, one client exchange for "client", else the end (wrong count of arguments, unknown mode).
    Tryb rozpoznajTryb();

    // Developer mode: the request named relative to the program's folder, the P1 test host. The workbench
    // opens also when the request cannot be read; the failure says why.
    Rezultat<> otworzWarsztat(const QString &folderProgramu);

    // Client mode, before the window is built: runs the exchange (przygotujWysylke, then wyslij) on a worker
    // thread, so the request is read, the documents are signed and the post is made while the window is set
    // up and shown. `przygotowano` is called on that thread once the request was read and may be sent (the
    // host is known), `zakonczono` at its end; the result is not written. False, with no thread, for any
    // other mode and when there is no folder to answer into (przygotujKlienta).
    [[nodiscard]] bool uruchomKlientaWTle(std::function<void()> przygotowano, std::function<void()> zakonczono);
    // Waits for that thread to end; at once when there is none.
    void czekajNaKlienta();
    // Client mode, before anything is shown: the request path in its real folder. Fails when that folder
    // does not exist (nothing could be written there).
    Rezultat<> przygotujKlienta();
    // Reads the request, chooses the host and proves the result file writable by writing "INIT" over any
    // stale one. Fails when nothing may be sent; the result then says why, as far as it can.
    Rezultat<> przygotujWysylke();
    // "Wersja 5.3.3.0 [<host>]".
    QString etykietaWersji() const;

    // Runs one exchange. In the workbench `zapytanieZOkna` is the request tab's text (masked passwords are
    // the real ones) and `szablonKoperty` the envelope template tab of the operation.
    void wyslij(bool podpiszWeryfikacje = false);
    void wyslijZWarsztatu(const QString &zapytanieZOkna, bool podpiszWeryfikacje, const QString &szablonKoperty,
                          const QHash<QString, QString> &szablony = {});
    // Operation of the request as the workbench shows it (for its envelope template tab).
    static OperacjaP1 operacja(const QString &zapytanieZOkna);

    // The final result file. When it cannot be written, the "INIT" placeholder goes too, so no stale
    // answer stands for this exchange, unless the result with the answer's keys was written before the
    // copies; the failure says why and names the keys of an answer that is not on disk.
    Rezultat<> zapiszWynik();

    // The request for the request tab: passwords shown as "********".
    QString widokZapytania() const;

    void wybierzHostTestowy() { m_host = m_ustawienia.hostTestowy; }
    void wybierzHostProdukcyjny() { m_host = m_ustawienia.hostProdukcyjny; }
    const WynikWymiany &wynik() const { return m_wynik; }
    const WymianaP1 &wymiana() const { return m_wymiana; }
    QString host() const { return m_host; }
    bool deweloper() const { return m_deweloper; }
    const UstawieniaNadawcy &ustawienia() const { return m_ustawienia; }

private:
    Rezultat<> wczytajZapytanie();
    NameValueList zHaslami(NameValueList zapytanie) const;
    NameValueList zOkna(const QString &tekst) const;
    ZapisWyniku &zapis();
    void wykonaj(const NameValueList &zapytanie, bool podpiszWeryfikacje, const QString &szablonKoperty,
                 const QHash<QString, QString> &szablony);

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
    ZapisWyniku m_zapis{Wersja};
    WymianaP1 m_wymiana;
    std::thread m_klient;
};
