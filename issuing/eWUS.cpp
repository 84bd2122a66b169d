#include "issuing/eWUS.h"

#include "common/AtomicFile.h"
#include "common/Clock.h"
#include "common/PolaczenieHttps.h"
#include "data/Globals.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPalette>

eWUS gEwus;

namespace {

// Every value put into a message: the service sees ordinary values unchanged.
QString xml(const QString &tekst)
{
    return tekst.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

QString element(const QString &nazwa, const QString &wartosc)
{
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
    const QString okno = tekst.mid(od, 500);
    const qsizetype id = okno.indexOf(QLatin1String("id=\""));
    return id < 0 ? QString() : okno.mid(id + 4, dlugosc);
}

// Keeps only letters, digits, "-" and "_" of a text that becomes part of a file name.
QString doNazwyPliku(const QString &tekst)
{
    QString wynik;
    for (const QChar z : tekst)
        if (z.isLetterOrNumber() || z == QLatin1Char('-') || z == QLatin1Char('_'))
            wynik += z;
    return wynik;
}

struct Wyjatek {
    const char *nazwa;
    bool ponownie;
    const char *komunikat;
};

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

// The service escapes Polish letters twice; applied in this order.
const QPair<const char *, char16_t> kLitery[] = {
    {"&amp;#261;", u'ą'},
    {"&amp;#260;", u'Ą'},
    {"&amp;#281;", u'ę'},
    {"&amp;#280;", u'Ę'},
    {"&amp;#243;", u'ó'},
    {"&amp;#211;", u'Ó'},
    {"&amp;#347;", u'ś'},
    {"&amp;#346;", u'Ś'},
    {"&amp;#322;", u'ł'},
    {"&amp;#321;", u'Ł'},
    {"&amp;#380;", u'ż'},
    {"&amp;#379;", u'Ż'},
    {"&amp;#378;", u'ź'},
    {"&amp;#377;", u'Ź'},
    {"&amp;#263;", u'ć'},
    {"&amp;#262;", u'Ć'},
    {"&amp;#324;", u'ń'},
    {"&amp;#323;", u'Ń'},
};

constexpr qint64 kMaksOdpowiedzEwus = 1024 * 1024;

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
    return hostPrzestrzeni + QLatin1String(sciezka);
}

void eWUS::UstawSzablony(bool testowa, bool resetuj)
{
    if (resetuj) {
        token.clear();
        sesja.clear();
    }
    test = testowa;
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
    odpowiedz = w.ok ? w.tresc : QByteArray();
    return w.ok;
}

QString eWUS::adres(bool autoryzacja) const
{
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
    const bool wyslane = Wyslij ? Wyslij(adres(autoryzacja), tresc.toUtf8(), odpowiedz)
                                : WyslijHttps(plikCA, adres(autoryzacja), tresc.toUtf8(), odpowiedz);
    if (!wyslane)
        odpowiedz.clear();
    return odpowiedz;
}

void eWUS::ZalogujDoEwus()
{
    token.clear();
    sesja.clear();
    if (Haslo)
        haslo = Haslo();
    QString komunikat = szablonLogowania;
    zastap(komunikat, QStringLiteral("#USERNAME#"), xml(login));
    zastap(komunikat, QStringLiteral("#PASSWORD#"), xml(haslo));
    zastap(komunikat, QStringLiteral("#DOMAIN#"), xml(domena));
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
    const qsizetype s = odpowiedz.indexOf(QLatin1String("session"));
    const qsizetype t = odpowiedz.indexOf(QLatin1String("authToken"));
    if (s >= 0 && t >= 0) {
        sesja = identyfikatorPo(odpowiedz, s, 32);
        token = identyfikatorPo(odpowiedz, t, 22);
        const QString otwarcie =
            QStringLiteral("<ns1:loginReturn xmlns:ns1=\"%1\">").arg(przestrzen("/ws/kaas/login_types"));
        loginTekst =
            WytnijMiedzyZnacznikami(odpowiedz, otwarcie, QStringLiteral("</ns1:loginReturn>")).mid(5, 1023).trimmed();
    }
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
    for (const char *przedrostek : {"soapenv:", "ns3:", "ns2:"})
        tekst.remove(QLatin1String(przedrostek));
    pesel = numerPesel;
    const qsizetype id = tekst.indexOf(QLatin1String("id_operacji=\""));
    if (id < 0) {
        blad = true;
        bladTekst = QStringLiteral("Brak pola: [id_operacji]");
        return;
    }
    const qsizetype poczatek = id + 13;
    const qsizetype koniec = tekst.indexOf(QLatin1Char('"'), poczatek);
    idOperacji = tekst.mid(poczatek, koniec < 0 ? -1 : koniec - poczatek).left(100);
    ubezpieczony = tekst.contains(QLatin1String("1</status_cwu>"));
    uprawniony = tekst.contains(QLatin1String("1</status_ubezp>"));
    dn = tekst.contains(QLatin1String("ozn_rec=\"DN\""));
    imie = WytnijMiedzyZnacznikami(tekst, "<imie>", "</imie>");
    nazwisko = WytnijMiedzyZnacznikami(tekst, "<nazwisko>", "</nazwisko>");
    informacjeDodatkowe = WytnijMiedzyZnacznikami(tekst, "<informacje_dodatkowe>", "</informacje_dodatkowe>");
    odczytajInformacje();
}

void eWUS::odczytajInformacje()
{
    if (informacjeDodatkowe.isEmpty())
        return;
    const auto wartoscPo = [](const QString &zrodlo, qsizetype od) {
        const QString okno = zrodlo.mid(od, 100);
        const qsizetype koniec = okno.indexOf(QLatin1Char('"'));
        return koniec < 0 ? okno : okno.left(koniec);
    };
    QString zrodlo = informacjeDodatkowe;
    QString wynik;
    for (qsizetype k = zrodlo.indexOf(QLatin1String("kod=\"")); k >= 0; k = zrodlo.indexOf(QLatin1String("kod=\""))) {
        const QString kod = wartoscPo(zrodlo, k + 5);
        const qsizetype w = zrodlo.indexOf(QLatin1String("wartosc=\""));
        const QString wartosc = w < 0 ? QString() : wartoscPo(zrodlo, w + 9);
        wynik += QStringLiteral("\r\n") + kod + QStringLiteral(": ") + wartosc;
        // Without a value the rest holds no further pair worth reading.
        zrodlo = w < 0 ? QString() : zrodlo.mid(w + 9, 1000);
    }
    informacjeDodatkowe = wynik;
}

void eWUS::SprawdzCWU(const QString &numerPesel)
{
    ZapytajCWU(numerPesel);
    if (blad && ponowneLogowanie)
        ZapytajCWU(numerPesel);
}

void eWUS::SprawdzBledy()
{
    blad = false;
    ponowneLogowanie = false;
    bladTekst.clear();
    const QString odpowiedz = QString::fromUtf8(ostatniaOdpowiedz);
    QString usterka = WytnijMiedzyZnacznikami(odpowiedz, "<faultstring>", "</faultstring>");
    if (!usterka.isEmpty())
        usterka.prepend(QLatin1Char('\n'));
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
    if (ponowneLogowanie) {
        token.clear();
        sesja.clear();
    }
    if (blad)
        bladTekst += usterka;
}

QString eWUS::WytnijMiedzyZnacznikami(const QString &tekst, const QString &otwarcie, const QString &zamkniecie)
{
    const qsizetype o = tekst.indexOf(otwarcie);
    const qsizetype z = tekst.indexOf(zamkniecie);
    if (o < 0 || z < 0)
        return {};
    const qsizetype poczatek = o + otwarcie.size();
    QString wynik = z > poczatek ? tekst.mid(poczatek, z - poczatek) : QString();
    for (const auto &[sekwencja, litera] : kLitery)
        wynik.replace(QLatin1String(sekwencja), QString(QChar(litera)));
    return wynik;
}

QString eWUS::StatusTekst() const
{
    if (!ubezpieczony)
        return QStringLiteral("brak osoby w CWU");
    if (!uprawniony)
        return QStringLiteral("osoba bez uprawnień");
    return dn ? QStringLiteral("uprawnienie do świadczeń DN") : QStringLiteral("uprawnienie do świadczeń");
}

QColor eWUS::StatusKolor(const QString &status)
{
    if (status == QLatin1String("brak osoby w CWU") || status == QStringLiteral("osoba bez uprawnień"))
        return QColor(255, 0, 0);
    if (status == QStringLiteral("uprawnienie do świadczeń DN") || status == QStringLiteral("uprawnienie do świadczeń"))
        return QColor(221, 255, 238);
    return QGuiApplication::palette().color(QPalette::ToolTipBase);
}

bool eWUS::ZapiszOdpowiedz(const QString &folder, QString *blad) const
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return true;
    const QString odpowiedz = QString::fromUtf8(ostatniaOdpowiedz);
    const QString tresc = QStringLiteral("<?xml version=\"1.0\"?>\r\n<ns2:status_cwu_odp")
                          + WytnijMiedzyZnacznikami(odpowiedz, "<ns2:status_cwu_odp", "</ns2:status_cwu_odp>")
                          + QStringLiteral("</ns2:status_cwu_odp>\r\n");
    const QString nazwa = doNazwyPliku(pesel) + QLatin1Char('_')
                          + Clock::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss")) + QLatin1Char('_')
                          + StatusTekst() + QLatin1Char('_') + doNazwyPliku(idOperacji) + QStringLiteral(".xml");
    return AtomicFile::write(QDir(folder).filePath(nazwa), tresc.toUtf8(), AtomicFile::Mode::Private, blad);
}
