#pragma once

#include <QString>
#include <QStringList>

class XmlDokument;
struct WynikWymiany;

// Which of the five operations an answer belongs to, from the request switches.
struct RodzajOperacji {
    bool skierowanie = false;
    bool skierowanieAnulowanie = false;
    bool anulowanieRecepty = false;
    bool weryfikacja = false;
    int liczbaDokumentow = 1;
};

// Reads a P1 answer through literal element paths and sets the result fields (TForm2::AnalizaOdp and
// TForm2::AnalizaOdpSkierowania). Fields it does not set keep their values. An accepted package some of
// whose documents came back without a key names them in StatusInfo.
class AnalizaOdpowiedzi
{
public:
    // `log` receives the run-log entries the parser writes (the log is emptied before them by the caller).
    // An answer refused unread (a DOCTYPE, too many attributes) gets the reason as its Komunikat. False
    // when the answer names no outcome (no fault, no result code): it says neither that the platform took
    // the documents nor that it refused them.
    static bool analizuj(const QString &odpowiedz, const RodzajOperacji &operacja, WynikWymiany &wynik,
                         QStringList &log);
    // The same over an answer already loaded (an empty document when it was no XML); the caller tells why
    // an answer was refused.
    static bool analizuj(const XmlDokument &xml, const RodzajOperacji &operacja, WynikWymiany &wynik, QStringList &log);

    // One run-log block: an empty line, "---> " + caption and the value; an empty value adds nothing.
    static void dodajLogSekcja(QStringList &log, const QString &naglowek, const QString &wartosc);

    static const QString kSukces;
};
