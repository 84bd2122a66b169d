#pragma once

#include "sender/DocumentBuilder.h"
#include "sender/RequestFields.h"
#include "sender/UstawieniaNadawcy.h"
#include "sender/WynikWymiany.h"

#include "common/NameValueList.h"
#include "common/Rezultat.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class Certyfikat;
class CertyfikatWTle;
class ZapisWyniku;

// One exchange with P1 (TForm2::signAndSend with TForm2::PodpiszDokument): checks the request, builds and
// signs its documents, signs the envelope, posts it and parses the answer. Reports only through the result
// fields, the run log and the working texts.
class WymianaP1
{
public:
    struct Wejscie {
        NameValueList zapytanie;  // the request's key=value list
        QString folderZapytania;  // where the built document, stylesheet and raw answer go
        QString sciezkaZapytania; // the request path (for <stem>_odpP1.txt)
        QString host;             // the P1 host chosen by the caller, "name[:port]"
        bool deweloper = false;   // keep the built document beside the program as well
        QString folderProgramu;
        bool podpiszWeryfikacje = false;  // the developer window's "Podpisz recepte"
        QString szablonKoperty;           // empty: the operation's own template
        QHash<QString, QString> szablony; // the workbench's edited document templates, by file name
        // A client run's result file: its room is held before the post and the result is written as soon as
        // the answer is read, before any copy. None in the workbench.
        ZapisWyniku *zapisWyniku = nullptr;
    };

    explicit WymianaP1(const UstawieniaNadawcy &ustawienia);
    ~WymianaP1();

    // Lets the window paint (the waiting window is painted where the exchange lets messages through).
    void ustawObslugeZdarzen(std::function<void()> f) { m_zdarzenia = std::move(f); }

    void wykonaj(const Wejscie &wejscie, WynikWymiany &wynik);

    // Starts loading the certificates the request names in background threads, so their key derivation
    // (most of a run's work) overlaps whatever the caller does until wykonaj takes them.
    void wczytujCertyfikaty(const RequestFields &pola, bool podpiszWeryfikacje);
    // Documents are signed unless only previewed or verified without the workbench's "sign" switch.
    static bool podpisujeDokumenty(const RequestFields &pola, bool podpiszWeryfikacje);

    // Working texts of the last run (the developer tabs show them).
    const QStringList &log() const { return m_log; }
    QString koperta() const { return m_koperta; }      // MemoOutput
    QByteArray dokument() const { return m_dokument; } // MemoReceptaPodpisana
    QString odpowiedz() const { return m_odpowiedz; }  // MemoOutputFromServer

    void dodajLog(const QString &linia) { m_log << linia; }
    void dodajLogSekcja(const QString &naglowek, const QString &wartosc);

    static QString nazwaDokumentu(const RequestFields &f); // recepta_valid.xml / skierowanie_valid.xml
    static const QString kArkusz;                          // CDA_PL_IG_1.3.1.xsl
    // The diagnostic text of an answer not taken after the request went out (the connection broke, or the
    // answer ran past the size cap, whose reason then follows on the next line).
    static const QString kPrzerwanePoWyslaniu;
    // Follows the mark when the answer came whole but names no outcome (empty, not XML, no P1 answer).
    static const QString kBezWynikuOperacji;

private:
    // The steps below fail with the StatusInfo text of the result; the diagnostic text, where they have
    // one, they set themselves.
    void przebieg(const Wejscie &we, WynikWymiany &wynik);
    void zglosBladWLogu(const WynikWymiany &wynik);
    Rezultat<> sprawdzZapytanie() const;
    struct Zbudowany {
        RequestFields pola;
        Rezultat<DokumentZbudowany> dokument;
    };
    std::vector<Zbudowany> zbudujDokumenty(const Wejscie &we) const;
    Rezultat<> przyjmijDokument(const Wejscie &we, const DokumentZbudowany &zbudowany, int numer,
                                QList<QByteArray> &dokumenty, WynikWymiany &wynik);
    Rezultat<> wezCertyfikatUzytkownika(WynikWymiany &wynik);
    Rezultat<> podpiszDokumenty(const Wejscie &we, QList<QByteArray> &dokumenty, WynikWymiany &wynik);
    void wczytujWTle(const QString &sciezka, const QString &haslo);
    Rezultat<std::unique_ptr<Certyfikat>> certyfikat(const QString &sciezka, const QString &haslo);
    Rezultat<> zapiszPodglad(const Wejscie &we, WynikWymiany &wynik);
    Rezultat<> zapiszArkuszGdyBrak(const QString &folder, WynikWymiany &wynik);
    Rezultat<> wyslij(const Wejscie &we, const Certyfikat &tls, WynikWymiany &wynik);
    void przyjmijOdpowiedz(const Wejscie &we, const QByteArray &tresc, WynikWymiany &wynik);
    void zachowajCzescOdpowiedzi(const Wejscie &we, const QByteArray &tresc, WynikWymiany &wynik) const;
    void zachowajWynik(const Wejscie &we, const WynikWymiany &wynik);
    QStringList zapiszPoOdpowiedzi(const Wejscie &we, const QByteArray &tresc, bool jestXml,
                                   bool &odpowiedzZachowana) const;

    UstawieniaNadawcy m_ustawienia;
    std::function<void()> m_zdarzenia;
    RequestFields m_pola;
    std::unique_ptr<Certyfikat> m_certUzytkownika;
    // Certificates loading in the background, by file and password; each is taken once.
    std::vector<std::unique_ptr<CertyfikatWTle>> m_wTle;
    QStringList m_log;
    QString m_koperta;
    QByteArray m_dokument;
    QString m_odpowiedz;
};
