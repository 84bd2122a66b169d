/*
 * Builds the SOAP envelope of a P1 call. operacja maps the request switches to one of five
 * operations, and the operation chooses the template resource, the SOAPAction and the service
 * path. zbuduj remembers the operation, fills the template's header placeholders in one pass and
 * loads the text into m_xml. umiescDokument then writes a base64 document and the fields of that
 * operation at fixed element paths. zbuduj must run first, since umiescDokument relies on m_op and
 * the loaded m_xml.
 */
#include "sender/KopertaSoap.h"

#include "sender/RequestFields.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

// The envelope templates are resources of the static library: they must be registered by hand, and from
// the global namespace.
static void zarejestrujKoperty()
{
    // The static initialiser runs the lambda only on the first call, so the resource is registered
    // once per process.
    static const bool zarejestrowane = [] {
        Q_INIT_RESOURCE(Koperty);
        return true;
    }();
    (void)zarejestrowane;
}

OperacjaP1 KopertaSoap::operacja(const RequestFields &f)
{
    if (f.skierowanie) {
        // skierowanieAnulowanie counts here only together with skierowanie; set alone, it falls
        // through to the prescription operations.
        return f.skierowanieAnulowanie ? OperacjaP1::AnulowanieSkierowania : OperacjaP1::Skierowanie;
    }
    if (f.anulowanieRecepty) {
        return OperacjaP1::AnulowanieRecepty;
    }
    // When no referral or cancellation switch is set, weryfikacja chooses package verification
    // over saving a package.
    return f.weryfikacja ? OperacjaP1::WeryfikacjaRecept : OperacjaP1::ZapisRecept;
}

QString KopertaSoap::nazwaSzablonu(OperacjaP1 op)
{
    // The array is indexed by int(op), so its order must follow the enumerator values of
    // OperacjaP1.
    static const char *const nazwy[] = {"MemoXMLZapisRecept",
                                        "MemoXMLWeryfikacjaRecept",
                                        "MemoXMLAnulowanieRecepty",
                                        "MemoXMLSkierowanie",
                                        "MemoXMLSkierowanieAnulowanie"};
    return QString::fromLatin1(nazwy[int(op)]);
}

QString KopertaSoap::szablon(OperacjaP1 op)
{
    zarejestrujKoperty();
    QFile file(QStringLiteral(":/koperty/%1.xml").arg(nazwaSzablonu(op)));
    // A resource that cannot be opened gives an empty string, not an error.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QByteArray KopertaSoap::soapAction(OperacjaP1 op, bool weryfikacja)
{
    switch (op) {
    case OperacjaP1::ZapisRecept:
        return "urn:zapisPakietuRecept";
    case OperacjaP1::WeryfikacjaRecept:
        return "urn:weryfikacjaPakietuRecept";
    case OperacjaP1::AnulowanieRecepty:
        return "urn:zapisDokumentuAnulowaniaRecepty";
    case OperacjaP1::Skierowanie:
        // Only referrals have a separate verification action; for the other operations the
        // weryfikacja argument is not used.
        return weryfikacja ? "urn:weryfikacjaDokumentuSkierowania" : "urn:zapisDokumentuSkierowania";
    case OperacjaP1::AnulowanieSkierowania:
        return "urn:zapisDokumentuAnulowaniaSkierowania";
    }
    // Reached only for a value outside the enumerators, which gives an empty action.
    return {};
}

QString KopertaSoap::sciezkaUslugi(OperacjaP1 op)
{
    return op == OperacjaP1::Skierowanie || op == OperacjaP1::AnulowanieSkierowania
               ? QStringLiteral("/services/ObslugaSkierowaniaWS")
               : QStringLiteral("/services/ObslugaReceptyWS");
}

Rezultat<> KopertaSoap::zbuduj(OperacjaP1 op, const RequestFields &f, const QString &szablon)
{
    m_op = op;
    // Each pair maps a template placeholder to its request field; @@numerSkierowania@@ takes the
    // cancelled number from anulowanaReceptaNumer.
    const QPair<const char *, QString> wartosci[] = {
        {"@@idBiznesowePodmiotuRoot@@", f.idBiznesowePodmiotuRoot},
        {"@@idBiznesowePodmiotuExt@@", f.idPodmiotuExt},
        {"@@idPracownikaRoot@@", f.idPracownikaRoot},
        {"@@idPracownikaExt@@", f.idPracownikaExt},
        {"@@idMiejscaPracyRoot@@", f.idMiejscaPracyRoot},
        {"@@idMiejscaPracyExt@@", f.idMiejscaPracyExt},
        {"@@rolaBiznesowa@@", f.idRolaBiznesowa},
        {"@@id_lokalne_podmiotu@@", f.idLokalnePodmiotu},
        {"@@numerSkierowania@@", f.anulowanaReceptaNumer},
    };
    // One pass over the template: a value is never searched again, so a value that looks like a
    // placeholder stays as it is.
    static const QRegularExpression znacznik(QStringLiteral("@@[A-Za-z0-9_]+@@"));
    QString tekst;
    qsizetype poprzedni = 0;
    // Example: for "a@@idPracownikaExt@@b@@x@@" with idPracownikaExt "A&B", the result is "a",
    // then "A&amp;B", then "b", and the unknown "@@x@@" is kept verbatim.
    for (auto it = znacznik.globalMatch(szablon); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        tekst += QStringView(szablon).mid(poprzedni, m.capturedStart() - poprzedni);
        const auto znany = std::find_if(std::begin(wartosci), std::end(wartosci), [&m](const auto &w) {
            return m.capturedView() == QLatin1String(w.first);
        });
        // toHtmlEscaped turns &, <, > and " into entities, so a value cannot break the XML.
        tekst += znany != std::end(wartosci) ? znany->second.toHtmlEscaped() : m.captured();
        poprzedni = m.capturedEnd();
    }
    // The text after the last placeholder, or the whole template when it has none, is copied
    // unchanged.
    tekst += QStringView(szablon).mid(poprzedni);
    // The filled text is parsed into m_xml, and a parse failure is returned as the result.
    return m_xml.wczytaj(tekst);
}

Rezultat<> KopertaSoap::umiescDokument(int numer, const QByteArray &dokumentUtf8, const RequestFields &f)
{
    // The document goes in as base64 text of its UTF-8 bytes, so the envelope needs no escaping
    // for it.
    const QString tresc = QString::fromLatin1(dokumentUtf8.toBase64());
    // The values set, in order: element path and text.
    QList<QPair<QString, QString>> wartosci;
    switch (m_op) {
    case OperacjaP1::Skierowanie:
        wartosci = {
            {QStringLiteral("soapenv:Body|v201:ZapisDokumentuSkierowaniaRequest|dokumentSkierowania|v202:tresc"),
             tresc}};
        break;
    case OperacjaP1::AnulowanieSkierowania: {
        const QString zadanie = QStringLiteral("soapenv:Body|v201:ZapisDokumentuAnulowaniaSkierowaniaRequest|");
        // The cancelled referral's number is written into its own element as well as into the
        // header placeholder filled by zbuduj.
        wartosci = {{zadanie + QStringLiteral("numerSkierowania|v202:numerSkierowania|v203:extension"),
                     f.anulowanaReceptaNumer},
                    {zadanie + QStringLiteral("dokumentAnulowaniaSkierowania|v202:tresc"), tresc}};
        break;
    }
    case OperacjaP1::AnulowanieRecepty: {
        const QString zadanie = QStringLiteral("soapenv:Body|v201:ZapisDokumentuAnulowaniaReceptyRequest|");
        wartosci = {{zadanie + QStringLiteral("kluczRecepty|v202:kluczRecepty"), f.anulowanaReceptaKlucz},
                    {zadanie + QStringLiteral("dokumentAnulowaniaRecepty|v202:tresc"), tresc}};
        break;
    }
    case OperacjaP1::WeryfikacjaRecept: {
        // A later document of the same request overwrites the earlier one.
        const QString recepta =
            QStringLiteral("soapenv:Body|v201:WeryfikacjaPakietuReceptRequest|pakietRecept|v202:recepty|v202:recepta|");
        // numer is not used here: the identifier is always 1 and the path has no index.
        wartosci = {{recepta + QStringLiteral("v202:identyfikatorDokumentuWPakiecie"), QStringLiteral("1")},
                    {recepta + QStringLiteral("v202:tresc"), tresc}};
        break;
    }
    case OperacjaP1::ZapisRecept: {
        const QString recepta =
            QStringLiteral("soapenv:Body|v20:ZapisPakietuReceptRequest|pakietRecept|v202:recepty|v202:recepta[%1]|")
                .arg(numer - 1);
        wartosci = {{recepta + QStringLiteral("v202:identyfikatorDokumentuWPakiecie"), QString::number(numer)},
                    {recepta + QStringLiteral("v202:tresc"), tresc}};
        break;
    }
    }
    // Values are set in list order; the first failure stops the rest and leaves the earlier ones
    // already set in m_xml.
    for (const auto &[sciezka, tekst] : std::as_const(wartosci)) {
        if (Rezultat<> r = m_xml.ustawTekst(sciezka, tekst); !r) {
            return r;
        }
    }
    return {};
}
