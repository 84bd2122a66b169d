/*
 * Reads a SOAP answer from the P1 platform to one of five operations and fills a WynikWymiany plus
 * a text log. Every XML location is a chain of element names joined by '|', and the Sciezki chosen
 * for the operation supply the response, rule-set and rule-list paths. The string overload parses
 * the answer and delegates. The XmlDokument overload reads every value first, then checks the two
 * fault shapes, then the major result code, and last records the rule verification. It returns
 * whether the answer was recognised: a fault, or any major code.
 */
#include "sender/AnalizaOdpowiedzi.h"

#include "sender/WynikWymiany.h"
#include "sender/XmlDokument.h"

const QString AnalizaOdpowiedzi::kSukces = QStringLiteral("urn:csioz:p1:kod:major:Sukces");

namespace {

// Line breaks in the texts built for the user and for the log are CR LF.
const QString kCrLf = QStringLiteral("\r\n");

// Paths of one operation's answer.
struct Sciezki {
    // Prefix for the reads of "|wynik|ns5:major", the minor code and komunikat.
    QString odpowiedz;  // response element
    // Text of the rule-set verification result; it is only logged.
    QString zbiorRegul; // rule-set result
    // The last step names each rule element, and the steps before it lead to their parent.
    QString listaRegul; // rule list
};

const Sciezki kZapisRecept{
    QStringLiteral("soap:Body|ns7:ZapisPakietuReceptResponse"),
    QStringLiteral("soap:Body|ns7:ZapisPakietuReceptResponse|potwierdzenieOperacjiZapisu|ns2:wynikZapisuPakietuRecept|"
                   "ns2:wynikWeryfikacji|ns2:weryfikowanaRecepta|ns2:wynikWeryfikacjiZbioruRegul|ns2:wynikWeryfikacji"),
    QStringLiteral("soap:Body|ns7:ZapisPakietuReceptResponse|potwierdzenieOperacjiZapisu|ns2:wynikZapisuPakietuRecept|"
                   "ns2:wynikWeryfikacji|ns2:weryfikowanaRecepta|ns2:wynikWeryfikacjiZbioruRegul|"
                   "ns2:wynikWeryfikacjiReguly")};
const Sciezki kWeryfikacja{
    QStringLiteral("soap:Body|ns7:WeryfikacjaPakietuReceptResponse"),
    QStringLiteral("soap:Body|ns7:WeryfikacjaPakietuReceptResponse|potwierdzenieOperacjiWeryfikacji|"
                   "ns2:wynikWeryfikacjiRecept|ns2:weryfikowanaRecepta|ns2:wynikWeryfikacjiZbioruRegul|"
                   "ns2:wynikWeryfikacji"),
    QStringLiteral("soap:Body|ns7:WeryfikacjaPakietuReceptResponse|potwierdzenieOperacjiWeryfikacji|"
                   "ns2:wynikWeryfikacjiRecept|ns2:weryfikowanaRecepta|ns2:wynikWeryfikacjiZbioruRegul|"
                   "ns2:wynikWeryfikacjiReguly")};
const Sciezki kAnulowanieRecepty{
    QStringLiteral("soap:Body|ns7:ZapisDokumentuAnulowaniaReceptyResponse"),
    QStringLiteral("soap:Body|ns7:ZapisDokumentuAnulowaniaReceptyResponse|wynikiWeryfikacjiDokumentuAnulowania|"
                   "ns2:wynikWeryfikacjiZbioruRegul|ns2:wynikWeryfikacji"),
    QStringLiteral("soap:Body|ns7:ZapisDokumentuAnulowaniaReceptyResponse|wynikiWeryfikacjiDokumentuAnulowania|"
                   "ns2:wynikWeryfikacjiZbioruRegul|ns2:wynikWeryfikacjiReguly")};
const Sciezki kSkierowanie{
    QStringLiteral("soap:Body|ns7:ZapisDokumentuSkierowaniaResponse"),
    QStringLiteral("soap:Body|ns7:ZapisDokumentuSkierowaniaResponse|potwierdzenieOperacjiZapisu|"
                   "ns2:wynikZapisuSkierowania|ns2:wynikWeryfikacjiZbioruRegul|ns2:wynikWeryfikacji"),
    QStringLiteral("soap:Body|ns7:ZapisDokumentuSkierowaniaResponse|potwierdzenieOperacjiZapisu|"
                   "ns2:wynikZapisuSkierowania|ns2:wynikWeryfikacjiZbioruRegul|ns2:wynikWeryfikacjiReguly")};
const Sciezki kAnulowanieSkierowania{
    QStringLiteral("soap:Body|ns7:ZapisDokumentuAnulowaniaSkierowaniaResponse"),
    QStringLiteral("soap:Body|ns7:ZapisDokumentuAnulowaniaSkierowaniaResponse|"
                   "wynikWeryfikacjiZbioruRegulDokumentuAnulowania|ns2:wynikWeryfikacji"),
    QStringLiteral("soap:Body|ns7:ZapisDokumentuAnulowaniaSkierowaniaResponse|"
                   "wynikWeryfikacjiZbioruRegulDokumentuAnulowania|ns2:wynikWeryfikacjiReguly")};

// Root of a package save's result, where the package key and code, each prescription's key and the
// prescription number are read.
const QString kPakiet =
    QStringLiteral("soap:Body|ns7:ZapisPakietuReceptResponse|potwierdzenieOperacjiZapisu|ns2:wynikZapisuPakietuRecept");
const QString kWynikSkierowania = QStringLiteral(
    "soap:Body|ns7:ZapisDokumentuSkierowaniaResponse|potwierdzenieOperacjiZapisu|ns2:wynikZapisuSkierowania");

// How bledyRegul lays out each rule: with a leading prescription number, with the rule's own
// result, or as code and description only.
enum class Wpis { ZNumeremRecepty, ZWynikiem, BezWyniku };

// The rules are the elements of the rule list's last step under the element its other steps lead to;
// one walk over them, each rule's values read from its own children (the "[i]|..." paths).
QString bledyRegul(const XmlDokument &xml, const QString &lista, Wpis wpis, const QString &numerRecepty)
{
    // For "a|b|ns2:wynikWeryfikacjiReguly", the parent path is "a|b" and the element name is
    // "ns2:wynikWeryfikacjiReguly".
    const qsizetype kreska = lista.lastIndexOf(QLatin1Char('|'));
    QString tekst;
    for (_xmlNode *regula : xml.elementy(lista.left(kreska), lista.mid(kreska + 1))) {
        const QString kod = XmlDokument::tekst(regula, QStringLiteral("ns2:kodRegulyWeryfikacji"));
        const QString opis = XmlDokument::tekst(regula, QStringLiteral("ns2:opisProblemu"));
        // The prescription number heads the text once, before the first rule, and each later rule
        // is preceded by one CR LF.
        if (wpis == Wpis::ZNumeremRecepty && tekst.isEmpty()) {
            tekst = QStringLiteral("Numer recepty: ") + numerRecepty + kCrLf + kCrLf;
        } else if (!tekst.isEmpty()) {
            tekst += kCrLf;
        }
        if (wpis == Wpis::BezWyniku) {
            tekst += kod + kCrLf + opis;
        } else {
            const QString wynikReguly = XmlDokument::tekst(regula, QStringLiteral("ns2:wynikWeryfikacji"));
            // Each entry ends in CR LF, so with the separator there is a blank line between
            // entries. Rules R1 and R2 give "R1", " -> W1", "O1", a blank line, then "R2", " ->
            // W2", "O2". With no rules the text stays empty.
            tekst += kod + kCrLf + QStringLiteral(" -> ") + wynikReguly + kCrLf + opis + kCrLf;
        }
    }
    return tekst;
}

// The documents of an accepted package that came back without their key, named by their number in the
// package and their prescription number: the platform may hold them, and nothing here can cancel them.
QString bezKluczy(const WynikWymiany &wynik, int liczbaDokumentow)
{
    QStringList dokumenty;
    // Slots are numbered from 1, matching the package positions shown to the user.
    for (int i = 1; i <= liczbaDokumentow; ++i) {
        const SlotWyniku &slot = wynik.slot(i);
        if (slot.KluczRecepty.isEmpty()) {
            dokumenty << QStringLiteral("- nr %1 w pakiecie, numer recepty %2").arg(i).arg(slot.NumerRecepty);
        }
    }
    if (dokumenty.isEmpty()) {
        return QString();
    }
    // A single missing key selects the singular wording. When every slot has a key, the result is
    // an empty string.
    const bool jedna = dokumenty.size() == 1;
    return (jedna ? QStringLiteral("Platforma P1 nie zwróciła klucza recepty:")
                  : QStringLiteral("Platforma P1 nie zwróciła kluczy recept:"))
           + kCrLf + dokumenty.join(kCrLf) + kCrLf
           + (jedna ? QStringLiteral("Sprawdź ją w systemie P1.") : QStringLiteral("Sprawdź je w systemie P1."));
}

} // namespace

void AnalizaOdpowiedzi::dodajLogSekcja(QStringList &log, const QString &naglowek, const QString &wartosc)
{
    // An empty value adds nothing; otherwise the log gets three lines: a blank line, the "---> "
    // header and the value.
    if (!wartosc.isEmpty()) {
        log << QString() << QStringLiteral("---> ") + naglowek << wartosc;
    }
}

bool AnalizaOdpowiedzi::analizuj(const QString &odpowiedz, const RodzajOperacji &op, WynikWymiany &wynik,
                                 QStringList &log)
{
    XmlDokument xml;
    const Rezultat<> wczytana = xml.wczytaj(odpowiedz);
    const bool rozpoznana = analizuj(xml, op, wynik, log);
    // Analysis runs even on an unparsed answer. A rejected document then gets its parse error in
    // Komunikat, overwriting anything the analysis put there.
    if (xml.odrzucony()) {
        wynik.Komunikat = wczytana.blad();
    }
    return rozpoznana;
}

bool AnalizaOdpowiedzi::analizuj(const XmlDokument &xml, const RodzajOperacji &op, WynikWymiany &wynik,
                                 QStringList &log)
{
    // There are two fault shapes: soap:, which carries only a faultstring, and soapenv:, whose
    // detail also carries an error code and a description.
    const QString soapFault = xml.tekst(QStringLiteral("soap:Body|soap:Fault|faultstring"));
    const QString soapenvFault = xml.tekst(QStringLiteral("soapenv:Body|soapenv:Fault|faultstring"));
    const QString faultKod =
        xml.tekst(QStringLiteral("soapenv:Body|soapenv:Fault|detail|r:bledyOperacji|blad|w:kodBleduMajor"));
    const QString faultOpis =
        xml.tekst(QStringLiteral("soapenv:Body|soapenv:Fault|detail|r:bledyOperacji|blad|w:opis"));

    // The referral flag is checked first, so skierowanieAnulowanie matters only together with it.
    // For prescriptions, cancellation wins over verification, and a plain package save is the
    // default.
    const Sciezki &sciezki = op.skierowanie ? (op.skierowanieAnulowanie ? kAnulowanieSkierowania : kSkierowanie)
                                            : (op.anulowanieRecepty ? kAnulowanieRecepty
                                               : op.weryfikacja     ? kWeryfikacja
                                                                    : kZapisRecept);
    const QString major = xml.tekst(sciezki.odpowiedz + QStringLiteral("|wynik|ns5:major"));
    const QString minor = xml.tekst(sciezki.odpowiedz + QStringLiteral("|wynik|ns5:minor"));
    const QString komunikat = xml.tekst(sciezki.odpowiedz + QStringLiteral("|wynik|ns5:komunikat"));
    const QString zbiorRegul = xml.tekst(sciezki.zbiorRegul);

    QString klucz;
    QString kod;
    Wpis wpis = Wpis::ZWynikiem;
    if (op.skierowanie) {
        klucz = xml.tekst(kWynikSkierowania + QStringLiteral("|ns2:kluczSkierowania|ns2:kluczSkierowania"));
        kod = xml.tekst(kWynikSkierowania + QStringLiteral("|ns2:kodSkierowania|ns2:kodSkierowania"));
        wpis = op.skierowanieAnulowanie ? Wpis::BezWyniku : Wpis::ZWynikiem;
    } else {
        klucz = xml.tekst(kPakiet + QStringLiteral("|ns2:kluczPakietuRecept"));
        kod = xml.tekst(kPakiet + QStringLiteral("|ns2:kodPakietuRecept"));
        // weryfikowanaRecepta[k] counts from 0 while slots count from 1, so element 0 fills slot
        // 1. These keys are stored before any fault check, so they are set whatever the outcome.
        for (int k = 0; k < op.liczbaDokumentow; ++k) {
            wynik.slot(k + 1).KluczRecepty = xml.tekst(
                kPakiet + QStringLiteral("|ns2:wynikWeryfikacji|ns2:weryfikowanaRecepta[%1]|ns2:kluczRecepty").arg(k));
        }
        // Cancelling lists only code and description, verification adds each rule's result, and a
        // package save also names the prescription number.
        wpis = op.anulowanieRecepty ? Wpis::BezWyniku : op.weryfikacja ? Wpis::ZWynikiem : Wpis::ZNumeremRecepty;
    }
    const QString numerRecepty =
        xml.tekst(kPakiet + QStringLiteral("|ns2:wynikWeryfikacji|ns2:weryfikowanaRecepta|ns2:numerReceptyWPakiecie"));
    const QString bledy = bledyRegul(xml, sciezki.listaRegul, wpis, numerRecepty);

    dodajLogSekcja(log, QStringLiteral("Błąd: "), soapFault);
    dodajLogSekcja(log, QStringLiteral("Błąd SOAP: "), soapenvFault);
    // Both faults are logged before either is checked. A soap:Fault takes precedence, and either
    // fault counts as a recognised answer.
    if (!soapFault.isEmpty()) {
        wynik.blad(QStringLiteral("soap:Fault"));
        // The fault text is the only reason the user gets for a rejected call.
        wynik.Komunikat = soapFault;
        return true;
    }
    if (!soapenvFault.isEmpty()) {
        wynik.blad(QStringLiteral("soapenv:Fault"));
        wynik.Komunikat = faultKod;
        wynik.Informacje = faultOpis;
        return true;
    }
    // Only the exact success code counts. Any other value, an empty one included, goes to the
    // failure branch.
    if (major == kSukces) {
        dodajLogSekcja(log, QStringLiteral("Wynik: "), major);
        dodajLogSekcja(log, QStringLiteral("Komunikat: "), komunikat);
        wynik.Status = QStringLiteral("OK");
        wynik.StatusInfo.clear();
        wynik.Komunikat = komunikat;
        // Verification returns no package key or code to keep.
        if (!op.weryfikacja) {
            dodajLogSekcja(log, QStringLiteral("KluczPakietuRecept: "), klucz);
            dodajLogSekcja(log, QStringLiteral("KodPakietuRecept: "), kod);
            if (op.skierowanie) {
                dodajLogSekcja(log, QStringLiteral("Numer dokumentu: "), wynik.DocumentNumer);
            }
            wynik.KluczPakietuRecept = klucz;
            wynik.KodPakietuRecept = kod;
        }
        // Only a plain package save checks for missing prescription keys, and StatusInfo stays
        // empty when all of them came back.
        if (!op.skierowanie && !op.anulowanieRecepty && !op.weryfikacja) {
            wynik.StatusInfo = bezKluczy(wynik, op.liczbaDokumentow);
        }
    } else {
        dodajLogSekcja(log, QStringLiteral("Kod błędu: "), major);
        dodajLogSekcja(log, QStringLiteral("Treść błędu: "), komunikat);
        // For example, major "X" with minor "Y" passes "X [Y]" to blad.
        wynik.blad(major + QStringLiteral(" [") + minor + QStringLiteral("]"));
        wynik.Komunikat = komunikat;
    }
    // This is reached after success and failure alike, so rule results are recorded in both cases.
    dodajLogSekcja(log,
                   op.skierowanie ? QStringLiteral("Kod wyniku weryfikacji skierowania:  ")
                                  : QStringLiteral("Kod wyniku weryfikacji recepty:  "),
                   zbiorRegul);
    if (!bledy.isEmpty()) {
        dodajLogSekcja(log, QStringLiteral("Kody i opis błędów: "), bledy);
        // Rule errors replace whatever Informacje held.
        wynik.Informacje = bledy;
    }
    // An answer with neither a fault nor a major code is reported as unrecognised.
    return !major.isEmpty();
}
