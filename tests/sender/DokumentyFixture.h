#pragma once

#include "common/Clock.h"
#include "common/NameValueList.h"
#include "sender/DocumentBuilder.h"
#include "sender/RequestReader.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>

#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// A request as Kardelo writes it: profile e-settings, patient block and one drug line (prefix "1_").
namespace DokumentyFixture {

using Zmiany = std::vector<std::pair<QString, QString>>;

inline QStringList profilPodmiotu()
{
    return {
        "idLokalnePodmiotu=2.16.840.1.113883.3.4424.2.7.123",
        "idPodmiotuExt=000000123456",
        "nrKsiegiRejestrowejNumer=01",
        "idRolaBiznesowa=LEKARZ_LEK_DENTYSTA_FELCZER",
        "idPracownikaExt=1234567",
        "specjalizacja_1=0705-choroby wewnętrzne",
        "specjalizacja_2=",
        "specjalizacja_3=",
        "imie1Pracownik=Anna",
        "imie2Pracownik=",
        "nazwiskoPracownik=Lekarska-Nowak",
        "zawodMedyczny=LEK-Lekarz",
        "refundacja_kod_platnika_autora=07 Mazowiecki",
        "refundacja_umowa_skierowanie=",
        "izba_praktyki=2.4.63-Numery wpisów Okręgowej Izby Lekarskiej",
        "panstwo_podmiotu=Polska",
        "kod_pocztowy_podmiotu=00-950",
        "miasto_podmiotu=Warszawa",
        "ulica_podmiotu=Zdrowa",
        "numerDomu_podmiotu=5",
        "numerLokalu_podmiotu=2",
        "regon14_podmiotu=12345678901234",
        "nazwa_podmiotu=Przychodnia Zdrowie Sp. z o.o.",
        "tel_podmiotu=22 123 45 67",
        "nazwa_podmiotu_jedn_komorka=Poradnia Ogólna",
        "nazwa_podmiotu_kod_komorka=001",
        "miasto_zamieszkania_wystawcy=Warszawa",
        "kod_pocztowy_zamieszkania_wystawcy=00-001",
        "ulica_zamieszkania_wystawcy=Domowa",
        "numerDomu_zamieszkania_wystawcy=7",
        "numerLokalu_zamieszkania_wystawcy=",
        "numerTelefonu_zamieszkania_wystawcy=600100200",
        "platforma_testowa=Tak",
        "pokazErecepty=Nie",
        "zapiszRecepte=Nie",
        "_CertTLS=/certs/tls.p12",
        "_CertTLSPass=a",
        "_CertWSS=/certs/wss.p12",
        "_CertWSSPass=b",
        "_CertUser=/certs/user.p12",
        "_CertUserPass=c",
        "_TypWystawcyDokumentu=2",
    };
}

inline QStringList blokPacjenta()
{
    return {
        "pacjent_oddzial_nfz=07",
        "peselPacjenta=80010112345",
        "pacjent_inny_dokument_typ=0",
        "pacjent_inny_dokument_panstwo=",
        "pacjent_inny_dokument_numer=",
        "pacjent_panstwo_kod=",
        "idPacjenta=42",
        "imie1Pacjenta=Jan",
        "imie2Pacjenta=",
        "nazwiskoPacjenta=Kowalski",
        "plecPacjent=M",
        "birthPacjent=19800101",
        "adrPanstwoPacjent=POLSKA",
        "adrKodPacjent=00-002",
        "adrPocztaPacjent=Warszawa",
        "adrMscPacjent=Warszawa",
        "adrUlicaPacjent=Długa",
        "adrUlicaNumerPacjent=10",
        "adrNumerMieszkaniaPacjent=4",
    };
}

inline QStringList lekGotowy(const QString &prefix = QStringLiteral("1_"))
{
    const QStringList line = {
        "receptaTyp=Rp",
        "receptaRodzaj=G",
        "receptaZWPAPF=0",
        "lek_psychotropowy=N",
        "lek_ean=05909990733620",
        "lek_nazwa=Polopiryna S",
        "lek_postac=tabletki",
        "lek_dawka=300 mg",
        "lek_opakowanieWielkosc=20",
        "lek_opakowanieWielkoscJednostka=szt.",
        "lek_liczba=2",
        "lek_dawkowanie=1 tabletka 3 x dziennie",
        "lek_odplatnosc=30%",
        "lek_NZ=N",
        "lek_refundacja_powod=NFZ",
        "lek_refundacja_uprawnienia=X",
        "data_wystawienia=20260315",
        "data_realizacji=20260315",
        "data_realizacji_display=15 marca 2026 r.",
    };
    QStringList out;
    for (const QString &l : line) {
        out << prefix + l;
    }
    return out;
}

// The base request with `zmiany` applied: a key is set in place (or appended), an empty value removes it.
inline NameValueList zapytanie(const Zmiany &zmiany = {}, const QStringList &dokument = lekGotowy())
{
    NameValueList list = NameValueList::fromLines(profilPodmiotu() + blokPacjenta() + dokument
                                                  + QStringList{"recepty_ilosc=1", "weryfikacja=Nie"});
    for (const auto &[key, value] : zmiany) {
        list.setValue(key, value);
    }
    return list;
}

// `request` with every value replaced by `value`, except the keys named in `zostaw` (switches, kinds, levels,
// counts), which keep theirs. An empty `value` removes the lines, as a missing key reads empty.
inline NameValueList wszystkieWartosci(const NameValueList &request, const QString &value, const QStringList &zostaw)
{
    NameValueList out;
    for (const QString &line : request.lines()) {
        const QString name = NameValueList::nameOf(line);
        if (zostaw.contains(name, Qt::CaseInsensitive)) {
            out.append(name, NameValueList::valueOf(line));
        } else if (!value.isEmpty()) {
            out.append(name, value);
        }
    }
    return out;
}

// A long value holding XML specials, a would-be placeholder and Polish letters.
inline QString dlugaWartosc()
{
    return QString::fromUtf8("Żółć & <b>\"x\"</b> 'y' @@numer_recepty@@ ").repeated(100);
}

// The fields as far as the request gives them; tests of the reader's errors check those themselves.
inline RequestFields odczytaj(const NameValueList &request, const QString &prefix = QStringLiteral("1_"))
{
    RequestFields fields;
    static_cast<void>(RequestReader::czytajDane(request, prefix, fields));
    return fields;
}

// A build laid flat for table assertions: the document and its number, or the failure's text.
struct BuiltDocument {
    bool ok = false;
    QByteArray xml;
    QString numer;
    QString error;
};

inline BuiltDocument plasko(const Rezultat<DokumentZbudowany> &r)
{
    return r ? BuiltDocument{true, r->xml, r->numer, QString()} : BuiltDocument{false, {}, {}, r.blad()};
}

inline BuiltDocument zbuduj(const NameValueList &request, const QString &prefix = QStringLiteral("1_"))
{
    int n = 0;
    DocumentBuilder builder([&n] { return QStringLiteral("TESTNUMER%1").arg(++n, 13, 10, QLatin1Char('0')); });
    return plasko(builder.build(odczytaj(request, prefix), request, prefix));
}

// Fixes "today" for the lifetime of the object.
class StalyZegar
{
public:
    StalyZegar()
        : m_clock(QDateTime(QDate(2026, 3, 15), QTime(10, 0)))
    {
        Clock::setInstance(&m_clock);
    }
    ~StalyZegar() { Clock::setInstance(nullptr); }

private:
    FixedClock m_clock;
};

// True when libxml2 (no network, no entities) parses the document.
inline bool poprawnyXml(const QByteArray &xml)
{
    xmlDocPtr doc = xmlReadMemory(xml.constData(),
                                  int(xml.size()),
                                  "doc.xml",
                                  nullptr,
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    const bool ok = doc != nullptr;
    xmlFreeDoc(doc);
    return ok;
}

inline QString sciezkaWzorca(const QString &name)
{
    return TestSupport::sourcePath(QStringLiteral("tests/sender/golden/") + name);
}

// Compares with the golden file; VESPERIN_ZAPISZ_WZORCE=1 rewrites it instead.
inline void sprawdzWzorzec(const QString &name, const QByteArray &xml)
{
    const QString path = sciezkaWzorca(name);
    if (QProcessEnvironment::systemEnvironment().value(QStringLiteral("VESPERIN_ZAPISZ_WZORCE"))
        == QLatin1String("1")) {
        TestSupport::writeAll(path, xml);
        return;
    }
    EXPECT_EQ(QString::fromUtf8(TestSupport::readAll(path)), QString::fromUtf8(xml)) << name.toStdString();
}

} // namespace DokumentyFixture
