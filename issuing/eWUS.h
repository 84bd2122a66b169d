#pragma once

#include "common/Rezultat.h"
#include "data/Konfiguracja.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

// Client of the health fund's eWUŚ service: logs in, keeps the session and token, asks whether a
// patient (by PESEL) is entitled to funded care (checkCWU), detects the service's faults and
// retries once after a fault that asks for a new login. One object lives for the whole run
// (gEwus). The HTTPS exchange goes through Wyslij when a test plugs in its own, else through the
// program's HTTPS connection.
class eWUS
{
public:
    // Posts a UTF-8 SOAP body to the URL; false (answer empty) on any transport failure.
    using Transport = std::function<bool(const QString &url, const QByteArray &tresc, QByteArray &odpowiedz)>;

    // The health fund's published addresses, the defaults of the settings.
    static QString DomyslnyHost() { return Konfiguracja::DomyslnyHostEwus(); }
    static QString DomyslnyHostPrzestrzeni() { return Konfiguracja::DomyslnyHostPrzestrzeniEwus(); }
    static QString DomyslnaNazwaUslugi() { return Konfiguracja::DomyslnaUslugaEwus(); }

    // The SOAP POST over the program's HTTPS connection (peer and host verified, plikCA trusted
    // beside the system's CAs, answers up to 1 MiB); it waits behind the busy window when called
    // from the GUI thread. Any complete answer counts, whatever its HTTP status: faults come with
    // status 500.
    static bool WyslijHttps(const QString &plikCA, const QString &url, const QByteArray &tresc, QByteArray &odpowiedz);

    // --- settings (copied in by the settings code, then UstawSzablony)
    QString login;
    QString domena;       // NFZ branch "01".."16"
    QString typOperatora; // "SWD" or "LEK"
    QString identyfikator;
    QString haslo;
    bool wersja3 = false;
    QString hostTestowy = DomyslnyHost();
    QString hostProdukcyjny = DomyslnyHost();
    QString hostPrzestrzeni = DomyslnyHostPrzestrzeni(); // host of the interface namespaces
    QString nazwaUslugi = DomyslnaNazwaUslugi();
    QString plikCA; // the extra CA setting; empty: the system's CAs only

    // Gives the password just before a log-in, so it is fetched only when the service is used;
    // unset, haslo is used as set.
    std::function<QString()> Haslo;

    Transport Wyslij; // unset: WyslijHttps
    // Told the test-platform warning at every attempt of a check; the caller shows it.
    std::function<void(const QString &tekst)> Ostrzezenie;

    // --- state
    bool test = false;
    QString token;
    QString sesja;
    QString szablonLogowania;
    QString szablonSprawdzenia;
    QByteArray ostatniaOdpowiedz;

    // --- results of the last check
    QString pesel;
    QString idOperacji;
    QString imie;
    QString nazwisko;
    QString informacjeDodatkowe;
    bool ubezpieczony = false; // "1</status_cwu>"
    bool uprawniony = false;   // "1</status_ubezp>"
    bool dn = false;           // ozn_rec="DN"

    // --- outcome of the last step
    bool blad = false;
    bool ponowneLogowanie = false;
    QString bladTekst;
    QString loginTekst;

    void UstawSzablony(bool testowa, bool resetuj);
    // Copies the six eWUŚ settings, the four service addresses and the extra CA setting of
    // ustawienia into the object, forgets the login when any of the first ten changed (or resetuj
    // asks), then builds the messages.
    void UstawZUstawien(const Konfiguracja &ustawienia, bool testowa, bool resetuj);
    void ZalogujDoEwus();
    void ZapytajCWU(const QString &numerPesel);
    void SprawdzCWU(const QString &numerPesel);
    void SprawdzBledy();
    // The text between the first opening and the first closing marker, with the service's twice
    // escaped character references and entities decoded: the text as it is to be shown.
    static QString WytnijMiedzyZnacznikami(const QString &tekst, const QString &otwarcie, const QString &zamkniecie);
    QString StatusTekst() const;
    // Every text StatusTekst gives.
    static QStringList Statusy();
    static QColor StatusKolor(const QString &status);
    // Saves the answer's status element as <folder>/<PESEL>_<time>_<status>_<operation id>.xml.
    // Succeeds also when there is no such folder (nothing is kept); a failed write gives its reason.
    Rezultat<> ZapiszOdpowiedz(const QString &folder) const;

    static QString KomunikatPlatformyTestowej();

private:
    QString przestrzen(const char *sciezka) const;
    QString adres(bool autoryzacja) const;
    QByteArray wyslij(bool autoryzacja, const QString &tresc);
    void wyczyscWyniki();
    void odczytajInformacje();
};

extern eWUS gEwus;
