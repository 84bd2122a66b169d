/*
 * Client of the eWUŚ insurance-check SOAP service. UstawZUstawien copies the settings and rebuilds
 * both message templates, dropping the session when anything changed. SprawdzCWU runs ZapytajCWU.
 * That call logs in when it has no session or token, sends the check with a PESEL and reads the
 * flags, names and extra information out of the raw answer text. SprawdzBledy runs after every
 * send and sets blad, bladTekst and ponowneLogowanie. An error that calls for a new login clears
 * the session, so the single retry logs in again.
 */
#include "issuing/eWUS.h"

#include "common/AtomicFile.h"
#include "common/Clock.h"
#include "common/PolaczenieHttps.h"
#include "common/Przytnij.h"
#include "data/Globals.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPalette>
#include <QRegularExpression>

// The one shared instance: session, token and the results of the last check live here between
// calls.
eWUS gEwus;

namespace {

// Every value put into a message: the service sees ordinary values unchanged.
QString xml(const QString &tekst)
{
    // toHtmlEscaped leaves the apostrophe, so it is escaped here too. For example, O'Neil becomes
    // O&#39;Neil and A&B becomes A&amp;B.
    return tekst.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

QString element(const QString &nazwa, const QString &wartosc)
{
    // Only the value is escaped; the item names are fixed texts of the callers.
    return QStringLiteral("<item><name>%1</name><value><stringValue>%2</stringValue></value></item>")
        .arg(nazwa, xml(wartosc));
}

// Replaces every occurrence, ignoring letter case.
void zastap(QString &tekst, const QString &znacznik, const QString &wartosc)
{
    tekst.replace(znacznik, wartosc, Qt::CaseInsensitive);
}

// The text of `dlugosc` characters after the first id=" within 500 characters from `od`.
QString identyfikatorPo(const QString &tekst, qsizetype od, int dlugosc)
{
    // Skips the 4 characters of id=" and takes exactly dlugosc characters, not up to the closing
    // quote. A start past the text or no id=" in the window gives an empty string.
    const QString okno = tekst.mid(od, 500);
    const qsizetype id = okno.indexOf(QLatin1String("id=\""));
    return id < 0 ? QString() : okno.mid(id + 4, dlugosc);
}

// Keeps only letters, digits, "-" and "_" of a text that becomes part of a file name.
QString doNazwyPliku(const QString &tekst)
{
    // For example, "85 01/x-1" becomes "8501x-1". isLetterOrNumber also keeps non-ASCII letters.
    QString wynik;
    for (const QChar z : tekst)
        if (z.isLetterOrNumber() || z == QLatin1Char('-') || z == QLatin1Char('_'))
            wynik += z;
    return wynik;
}

// One fault the service can name: the text searched for in the answer, whether it calls for a new
// login, and the message shown.
struct Wyjatek {
    const char *nazwa;
    bool ponownie;
    const char *komunikat;
};

// SprawdzBledy tests every entry in this order, so the last match gives the message. A new login
// follows if any match asks for it, which three entries do.
const Wyjatek kWyjatki[] = {
    {"AuthenticationException",
     true,
     "AuthenticationException – brak uwierzytelnienia – wymagane jest ponowne logowanie do systemu. Sprawdź dane "
     "do logowania."},
    {"AuthorizationException",
     false,
     "AuthorizationException – brak autoryzacji - wymagane jest nadanie odpowiedniego uprawnienia w systemie "
     "autoryzacyjnym i ponowne logowanie do systemu"},
    {"ServiceException", false, "ServiceException – błąd generowany przez serwis"},
    {"AuthTokenException",
     true,
     "AuthTokenException – brak lub niepoprawny token autoryzacyjny – wymagane ponowne logowanie do systemu. "
     "Kliknij ponownie przycisk Sprawdź."},
    {"ServerException", false, "ServerException – nieznany błąd serwera"},
    {"InputException",
     false,
     "InputException – błąd w parametrach wejściowych dla komunikatu (brak lub błędny numer PESEL)"},
    {"SessionException",
     true,
     "SessionException – błąd sesji - wymagane ponowne logowanie do systemu. Kliknij ponownie przycisk Sprawdź."},
};

// The character a reference names ("amp", "#380", "#x17C"); empty when it names none.
QString znakOdwolania(const QString &nazwa)
{
    static const QHash<QString, QString> nazwane = {{QStringLiteral("amp"), QStringLiteral("&")},
                                                    {QStringLiteral("lt"), QStringLiteral("<")},
                                                    {QStringLiteral("gt"), QStringLiteral(">")},
                                                    {QStringLiteral("quot"), QStringLiteral("\"")},
                                                    {QStringLiteral("apos"), QStringLiteral("'")}};
    // Names without "#" come from the table; an unknown name gives an empty string, which the
    // caller leaves in place.
    if (!nazwa.startsWith(QLatin1Char('#')))
        return nazwane.value(nazwa);
    // "#x17C" is read as hexadecimal and "#380" as decimal. The pattern allows at most 7 or 6
    // digits, so toUInt cannot overflow here.
    const bool szesnastkowy = nazwa.size() > 1 && nazwa.at(1).toLower() == QLatin1Char('x');
    bool ok = false;
    const uint kod = nazwa.mid(szesnastkowy ? 2 : 1).toUInt(&ok, szesnastkowy ? 16 : 10);
    // A bare "#x" fails the conversion. Zero, values above the Unicode range and surrogate code
    // points name no character.
    if (!ok || kod == 0 || kod > 0x10FFFF || (kod >= 0xD800 && kod <= 0xDFFF))
        return {};
    const char32_t znak = kod;
    return QString::fromUcs4(&znak, 1);
}

// Replaces each match of wzor (its first group names the character) by its character where
// dozwolony allows it; any other match stays as it is.
QString zastapOdwolania(const QString &tekst, const QRegularExpression &wzor,
                        const std::function<bool(const QString &)> &dozwolony)
{
    QString wynik;
    // od marks the end of the last match; the text between matches is copied unchanged.
    qsizetype od = 0;
    for (auto it = wzor.globalMatch(tekst); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString znak = znakOdwolania(m.captured(1));
        wynik += QStringView(tekst).mid(od, m.capturedStart() - od);
        // A match that names no character, or one dozwolony refuses, is copied back verbatim, for
        // example "&#0;".
        wynik += !znak.isEmpty() && dozwolony(znak) ? znak : m.captured(0);
        od = m.capturedEnd();
    }
    wynik += QStringView(tekst).mid(od);
    return wynik;
}

// The service escapes its texts twice ("U&amp;#380;ytkownik"): both levels of character
// references and entities are undone, giving the text as the service means it.
QString tekstUslugi(const QString &tekst)
{
    static const QRegularExpression odwolanie(
        QStringLiteral("&(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6}|amp|lt|gt|quot|apos);"));
    const auto kazdy = [](const QString &) { return true; };
    // Two passes, for example "U&amp;#380;ytkownik" → "U&#380;ytkownik" → "Użytkownik". A text
    // escaped once is fully decoded by the first pass, and the second pass then finds nothing.
    return zastapOdwolania(zastapOdwolania(tekst, odwolanie, kazdy), odwolanie, kazdy);
}

// For a saved answer, which stays XML: only the twice-escaped references of characters that need
// no escaping in XML become those characters.
QString literyWXml(const QString &tekst)
{
    // Matches only numeric references under an escaped "&"; named entities stay as they are.
    static const QRegularExpression odwolanie(QStringLiteral("&amp;(#[0-9]{1,7}|#[xX][0-9A-Fa-f]{1,6});"));
    return zastapOdwolania(tekst, odwolanie, [](const QString &znak) {
        // Control characters and the five XML specials stay escaped, so "&amp;#60;" is kept while
        // "&amp;#380;" becomes "ż".
        return znak.at(0).unicode() >= 0x20 && !QStringLiteral("&<>\"'").contains(znak);
    });
}

// The text between the first opening and the first closing marker, as it stands in the answer.
QString wytnij(const QString &tekst, const QString &otwarcie, const QString &zamkniecie)
{
    // Both markers are searched from the start independently. A closing marker before or right
    // after the opening gives an empty string; for example, "<a>x</a>" gives "x".
    const qsizetype o = tekst.indexOf(otwarcie);
    const qsizetype z = tekst.indexOf(zamkniecie);
    if (o < 0 || z < 0)
        return {};
    const qsizetype poczatek = o + otwarcie.size();
    return z > poczatek ? tekst.mid(poczatek, z - poczatek) : QString();
}

// 1 MiB, handed to the connection as its content limit.
constexpr qint64 kMaksOdpowiedzEwus = 1024 * 1024;

// The statuses of a check.
const QString kBrakOsoby = QStringLiteral("brak osoby w CWU");
const QString kBezUprawnien = QStringLiteral("osoba bez uprawnień");
const QString kUprawnienieDN = QStringLiteral("uprawnienie do świadczeń DN");
const QString kUprawnienie = QStringLiteral("uprawnienie do świadczeń");

// Shown when a send brings back an empty answer.
const QString kBladPolaczenia = QStringLiteral("Błąd komunikacja z serwerem eWUŚ. Sprawdź działanie sieci Internet!");

} // namespace

QString eWUS::KomunikatPlatformyTestowej()
{
    return QStringLiteral("System Ewuś łączy się z platformą testową przeznaczaną dla integratorów i producentów "
                          "oprogramowania.\r\n\r\nWyłącz opcję Platforma testowa na karcię E-wuś w ustawieniach "
                          "programu!!!");
}

QString eWUS::przestrzen(const char *sciezka) const
{
    // The namespace URIs are the configured host followed by a fixed path.
    return hostPrzestrzeni + QLatin1String(sciezka);
}

void eWUS::UstawSzablony(bool testowa, bool resetuj)
{
    // Clearing token and session makes the next check log in again.
    if (resetuj) {
        token.clear();
        sesja.clear();
    }
    test = testowa;
    // The # markers are filled in by ZalogujDoEwus; #TYPE# and #IDSWD# may become empty.
    szablonLogowania =
        QStringLiteral("<?xml version=\"1.0\"?><SOAP-ENV:Envelope "
                       "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                       "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                       "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><SOAP-ENV:Body>"
                       "<login xmlns=\"%1\"><credentials>"
                       "<item><name>login</name><value><stringValue>#USERNAME#</stringValue></value></item>"
                       "<item><name>domain</name><value><stringValue>#DOMAIN#</stringValue></value></item>"
                       "#TYPE##IDSWD#</credentials><password>#PASSWORD#</password></login>"
                       "</SOAP-ENV:Body></SOAP-ENV:Envelope>")
            .arg(przestrzen("/ws/kaas/login_types"));
    // session_id, token_id and PESEL_ID are filled in by ZapytajCWU. wersja3 selects version 3.0
    // and the v3 namespace, otherwise 5.0 and v5.
    szablonSprawdzenia =
        QStringLiteral("<?xml version=\"1.0\"?><soapenv:Envelope "
                       "xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:com=\"%1\" "
                       "xmlns:brok=\"%2\"><soapenv:Header>"
                       "<com:session id=\"session_id\" xmlns:ns1=\"%1\"/>"
                       "<com:authToken id=\"token_id\" xmlns:ns1=\"%1\"/></soapenv:Header><soapenv:Body>"
                       "<brok:executeService><com:location><com:namespace>%3</com:namespace>"
                       "<com:localname>checkCWU</com:localname><com:version>%4</com:version></com:location>"
                       "<brok:date>2008-09-12T09:37:36.406+01:00</brok:date><brok:payload><brok:textload>"
                       "<ewus:status_cwu_pyt xmlns:ewus=\"%5\"><ewus:numer_pesel>PESEL_ID</ewus:numer_pesel>"
                       "<ewus:system_swiad nazwa=\"eWUS\" wersja=\"2012.07.1.0\"/></ewus:status_cwu_pyt>"
                       "</brok:textload></brok:payload></brok:executeService></soapenv:Body></soapenv:Envelope>")
            .arg(przestrzen("/ws/common"),
                 przestrzen("/ws/broker"),
                 xml(nazwaUslugi),
                 wersja3 ? QStringLiteral("3.0") : QStringLiteral("5.0"),
                 przestrzen(wersja3 ? "/ws/broker/ewus/status_cwu/v3" : "/ws/broker/ewus/status_cwu/v5"));
}

void eWUS::UstawZUstawien(const Konfiguracja &ustawienia, bool testowa, bool resetuj)
{
    const Konfiguracja::SekcjaUstawienia &u = ustawienia.Ustawienia;
    // Compared before the fields are overwritten. Any change except plikCA drops the session
    // through UstawSzablony.
    const bool zmiana = login != u.EwusUser || domena != u.EwusDomain || typOperatora != u.EwusType
                        || identyfikator != u.EwusidWSD || haslo != u.EwusHaslo || wersja3 != u.EwusWersja3
                        || hostTestowy != u.EwusHostTestowy || hostProdukcyjny != u.EwusHostProdukcyjny
                        || hostPrzestrzeni != u.EwusHostPrzestrzeni || nazwaUslugi != u.EwusUsluga;
    login = u.EwusUser;
    domena = u.EwusDomain;
    typOperatora = u.EwusType;
    identyfikator = u.EwusidWSD;
    haslo = u.EwusHaslo;
    wersja3 = u.EwusWersja3;
    hostTestowy = u.EwusHostTestowy;
    hostProdukcyjny = u.EwusHostProdukcyjny;
    hostPrzestrzeni = u.EwusHostPrzestrzeni;
    nazwaUslugi = u.EwusUsluga;
    plikCA = ustawienia.Aktualizacja.PlikCA;
    UstawSzablony(testowa, resetuj || zmiana);
}

bool eWUS::WyslijHttps(const QString &plikCA, const QString &url, const QByteArray &tresc, QByteArray &odpowiedz)
{
    PolaczenieHttps polaczenie;
    polaczenie.ustawPlikCA(plikCA);
    polaczenie.ustawLimitTresci(kMaksOdpowiedzEwus);
    ZadanieHttps zadanie;
    zadanie.metoda = "POST";
    zadanie.url = url.toUtf8();
    zadanie.naglowki = {{"Content-Type", "text/xml; charset=utf-8"}, {"SOAPAction", "\"\""}};
    zadanie.tresc = tresc;
    const OdpowiedzHttps w = polaczenie.wykonajZPetla(zadanie);
    // A failed request leaves the answer empty whatever the connection returned.
    odpowiedz = w.ok ? w.tresc : QByteArray();
    return w.ok;
}

QString eWUS::adres(bool autoryzacja) const
{
    // test selects the test host and paths; autoryzacja selects the Auth service used for login
    // instead of the ServiceBroker used for checks.
    const QString host = test ? hostTestowy : hostProdukcyjny;
    const char *sciezka =
        test ? (autoryzacja ? "/ws-broker-server-ewus-auth-test/services/Auth"
                            : "/ws-broker-server-ewus-auth-test/services/ServiceBroker")
             : (autoryzacja ? "/ws-broker-server-ewus/services/Auth" : "/ws-broker-server-ewus/services/ServiceBroker");
    return host + QLatin1String(sciezka);
}

QByteArray eWUS::wyslij(bool autoryzacja, const QString &tresc)
{
    QByteArray odpowiedz;
    // A set Wyslij callback replaces the HTTPS transport.
    const bool wyslane = Wyslij ? Wyslij(adres(autoryzacja), tresc.toUtf8(), odpowiedz)
                                : WyslijHttps(plikCA, adres(autoryzacja), tresc.toUtf8(), odpowiedz);
    // Whatever a failed send left is dropped, so SprawdzBledy reports the connection error for it.
    if (!wyslane)
        odpowiedz.clear();
    return odpowiedz;
}

void eWUS::ZalogujDoEwus()
{
    // The old session is dropped first, so a failed login leaves none behind.
    token.clear();
    sesja.clear();
    // A set Haslo callback supplies the password and replaces the stored one.
    if (Haslo)
        haslo = Haslo();
    QString komunikat = szablonLogowania;
    zastap(komunikat, QStringLiteral("#USERNAME#"), xml(login));
    zastap(komunikat, QStringLiteral("#PASSWORD#"), xml(haslo));
    zastap(komunikat, QStringLiteral("#DOMAIN#"), xml(domena));
    // Domains in bezTypu send neither type nor identifier. SWD sends its identifier even when
    // empty; other operators send type LEK and idntLek only with an identifier.
    static const QStringList bezTypu = {"02", "03", "07", "10", "13", "14", "15", "16"};
    QString typ;
    QString id;
    if (!bezTypu.contains(domena) && typOperatora == QLatin1String("SWD")) {
        typ = element(QStringLiteral("type"), QStringLiteral("SWD"));
        id = element(QStringLiteral("idntSwd"), identyfikator);
    } else if (!bezTypu.contains(domena)) {
        typ = element(QStringLiteral("type"), QStringLiteral("LEK"));
        if (!identyfikator.isEmpty())
            id = element(QStringLiteral("idntLek"), identyfikator);
    }
    zastap(komunikat, QStringLiteral("#TYPE#"), typ);
    zastap(komunikat, QStringLiteral("#IDSWD#"), id);

    ostatniaOdpowiedz = wyslij(true, komunikat);
    SprawdzBledy();
    if (blad)
        return;
    const QString odpowiedz = QString::fromUtf8(ostatniaOdpowiedz);
    // The first "session" and "authToken" words are taken, and each id is read from the next id="
    // within 500 characters: 32 characters for the session, 22 for the token.
    const qsizetype s = odpowiedz.indexOf(QLatin1String("session"));
    const qsizetype t = odpowiedz.indexOf(QLatin1String("authToken"));
    if (s >= 0 && t >= 0) {
        sesja = identyfikatorPo(odpowiedz, s, 32);
        token = identyfikatorPo(odpowiedz, t, 22);
        const QString otwarcie =
            QStringLiteral("<ns1:loginReturn xmlns:ns1=\"%1\">").arg(przestrzen("/ws/kaas/login_types"));
        // The loginReturn content is decoded, its first five characters are dropped, and at most
        // 1023 are kept before trimming.
        loginTekst = Teksty::Przytnij(
            WytnijMiedzyZnacznikami(odpowiedz, otwarcie, QStringLiteral("</ns1:loginReturn>")).mid(5, 1023));
    }
    // Having only one of the two counts as a failure; a faultstring of the answer replaces the
    // generic message.
    if (sesja.isEmpty() || token.isEmpty()) {
        sesja.clear();
        token.clear();
        blad = true;
        bladTekst = QStringLiteral("Brak informacji o Sesji oraz Tokenie!");
        const QString usterka = WytnijMiedzyZnacznikami(odpowiedz, "<faultstring>", "</faultstring>");
        if (!usterka.isEmpty())
            bladTekst = QStringLiteral("Błąd: ") + usterka;
    }
}

void eWUS::wyczyscWyniki()
{
    // Every result is reset, so a failed check shows nothing of the previous patient.
    blad = false;
    ponowneLogowanie = false;
    bladTekst.clear();
    loginTekst.clear();
    pesel.clear();
    idOperacji.clear();
    imie.clear();
    nazwisko.clear();
    informacjeDodatkowe.clear();
    ubezpieczony = uprawniony = dn = false;
}

void eWUS::ZapytajCWU(const QString &numerPesel)
{
    if (test && Ostrzezenie)
        Ostrzezenie(KomunikatPlatformyTestowej());
    wyczyscWyniki();
    // The login runs only without token or session. After a relogin error SprawdzBledy has cleared
    // both, so the retry of SprawdzCWU logs in here.
    if (token.isEmpty() || sesja.isEmpty()) {
        ZalogujDoEwus();
        if (blad)
            return;
    }
    QString komunikat = szablonSprawdzenia;
    zastap(komunikat, QStringLiteral("session_id"), xml(sesja));
    zastap(komunikat, QStringLiteral("token_id"), xml(token));
    zastap(komunikat, QStringLiteral("PESEL_ID"), xml(numerPesel));
    // A transport failure leaves the answer empty, which SprawdzBledy reports like one of the login.
    ostatniaOdpowiedz = wyslij(false, komunikat);
    SprawdzBledy();
    if (blad)
        return;

    QString tekst = QString::fromUtf8(ostatniaOdpowiedz);
    // With the prefixes gone, the plain tags such as <imie> match.
    for (const char *przedrostek : {"soapenv:", "ns3:", "ns2:"})
        tekst.remove(QLatin1String(przedrostek));
    pesel = numerPesel;
    const qsizetype id = tekst.indexOf(QLatin1String("id_operacji=\""));
    if (id < 0) {
        blad = true;
        bladTekst = QStringLiteral("Brak pola: [id_operacji]");
        return;
    }
    // 13 is the length of id_operacji=".
    const qsizetype poczatek = id + 13;
    const qsizetype koniec = tekst.indexOf(QLatin1Char('"'), poczatek);
    // Up to the closing quote, or to the end when there is none, and at most 100 characters.
    idOperacji = tekst.mid(poczatek, koniec < 0 ? -1 : koniec - poczatek).left(100);
    // Plain substring tests, true when a 1 stands right before the closing tag or when the DN
    // attribute appears anywhere.
    ubezpieczony = tekst.contains(QLatin1String("1</status_cwu>"));
    uprawniony = tekst.contains(QLatin1String("1</status_ubezp>"));
    dn = tekst.contains(QLatin1String("ozn_rec=\"DN\""));
    imie = WytnijMiedzyZnacznikami(tekst, "<imie>", "</imie>");
    nazwisko = WytnijMiedzyZnacznikami(tekst, "<nazwisko>", "</nazwisko>");
    // Cut as it stands: its pairs are read from the attributes before their values are decoded.
    informacjeDodatkowe = wytnij(tekst, "<informacje_dodatkowe>", "</informacje_dodatkowe>");
    odczytajInformacje();
}

void eWUS::odczytajInformacje()
{
    if (informacjeDodatkowe.isEmpty())
        return;
    // A value runs to the next quote within 100 characters, or is the whole window when there is
    // none.
    const auto wartoscPo = [](const QString &zrodlo, qsizetype od) {
        const QString okno = zrodlo.mid(od, 100);
        const qsizetype koniec = okno.indexOf(QLatin1Char('"'));
        return koniec < 0 ? okno : okno.left(koniec);
    };
    QString zrodlo = informacjeDodatkowe;
    QString wynik;
    // Each round searches from the start of the shrinking zrodlo, and so does the search for
    // wartosc=". For example, kod="A" wartosc="B" gives "\r\nA: B". Both texts are decoded twice.
    for (qsizetype k = zrodlo.indexOf(QLatin1String("kod=\"")); k >= 0; k = zrodlo.indexOf(QLatin1String("kod=\""))) {
        const QString kod = wartoscPo(zrodlo, k + 5);
        const qsizetype w = zrodlo.indexOf(QLatin1String("wartosc=\""));
        const QString wartosc = w < 0 ? QString() : wartoscPo(zrodlo, w + 9);
        wynik += QStringLiteral("\r\n") + tekstUslugi(kod) + QStringLiteral(": ") + tekstUslugi(wartosc);
        // Without a value the rest holds no further pair worth reading.
        zrodlo = w < 0 ? QString() : zrodlo.mid(w + 9, 1000);
    }
    informacjeDodatkowe = wynik;
}

void eWUS::SprawdzCWU(const QString &numerPesel)
{
    ZapytajCWU(numerPesel);
    // At most one retry, and only for an error that asked for a new login.
    if (blad && ponowneLogowanie)
        ZapytajCWU(numerPesel);
}

void eWUS::SprawdzBledy()
{
    blad = false;
    ponowneLogowanie = false;
    bladTekst.clear();
    const QString odpowiedz = QString::fromUtf8(ostatniaOdpowiedz);
    // The faultstring is added on a new line after whichever error message wins.
    QString usterka = WytnijMiedzyZnacznikami(odpowiedz, "<faultstring>", "</faultstring>");
    if (!usterka.isEmpty())
        usterka.prepend(QLatin1Char('\n'));
    // An empty answer is a connection error unless a fault name found below replaces the message;
    // here it finds none.
    if (odpowiedz.isEmpty()) {
        blad = true;
        bladTekst = kBladPolaczenia;
    }
    for (const Wyjatek &w : kWyjatki) {
        if (odpowiedz.contains(QLatin1String(w.nazwa))) {
            blad = true;
            bladTekst = QString::fromUtf8(w.komunikat);
            ponowneLogowanie = ponowneLogowanie || w.ponownie;
        }
    }
    // Clearing both makes the next ZapytajCWU log in.
    if (ponowneLogowanie) {
        token.clear();
        sesja.clear();
    }
    if (blad)
        bladTekst += usterka;
}

QString eWUS::WytnijMiedzyZnacznikami(const QString &tekst, const QString &otwarcie, const QString &zamkniecie)
{
    return tekstUslugi(wytnij(tekst, otwarcie, zamkniecie));
}

QString eWUS::StatusTekst() const
{
    // The checks go in order: not insured, then not entitled, then the DN flag decides between the
    // two entitled statuses.
    if (!ubezpieczony)
        return kBrakOsoby;
    if (!uprawniony)
        return kBezUprawnien;
    return dn ? kUprawnienieDN : kUprawnienie;
}

QStringList eWUS::Statusy()
{
    return {kBrakOsoby, kBezUprawnien, kUprawnienieDN, kUprawnienie};
}

QColor eWUS::StatusKolor(const QString &status)
{
    // Red for the negative statuses, light green for the entitled ones, and the tooltip colour for
    // any other text, an empty one included.
    if (status == kBrakOsoby || status == kBezUprawnien)
        return QColor(255, 0, 0);
    if (status == kUprawnienieDN || status == kUprawnienie)
        return QColor(221, 255, 238);
    return QGuiApplication::palette().color(QPalette::ToolTipBase);
}

Rezultat<> eWUS::ZapiszOdpowiedz(const QString &folder) const
{
    // Without an existing folder it writes nothing and returns a default Rezultat.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return {};
    const QString odpowiedz = QString::fromUtf8(ostatniaOdpowiedz);
    // The cut starts right after the opening text, so the opening tag's attributes stay in it. The
    // raw answer is used here with its prefixes, and only the references literyWXml allows are
    // decoded.
    const QString tresc = QStringLiteral("<?xml version=\"1.0\"?>\r\n<ns2:status_cwu_odp")
                          + literyWXml(wytnij(odpowiedz, "<ns2:status_cwu_odp", "</ns2:status_cwu_odp>"))
                          + QStringLiteral("</ns2:status_cwu_odp>\r\n");
    // The name is PESEL_time_status_operation.xml. PESEL and operation id are filtered, and the
    // status text goes in as it stands.
    const QString nazwa = doNazwyPliku(pesel) + QLatin1Char('_')
                          + Clock::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss")) + QLatin1Char('_')
                          + StatusTekst() + QLatin1Char('_') + doNazwyPliku(idOperacji) + QStringLiteral(".xml");
    // Written whole through AtomicFile in its private mode.
    return AtomicFile::write(QDir(folder).filePath(nazwa), tresc.toUtf8(), AtomicFile::Mode::Private);
}
