#pragma once

#include "sender/XmlDokument.h"

#include "common/Rezultat.h"

#include <QByteArray>
#include <QString>

struct RequestFields;

// The five P1 operations and what the envelope of each needs.
enum class OperacjaP1 { ZapisRecept, WeryfikacjaRecept, AnulowanieRecepty, Skierowanie, AnulowanieSkierowania };

// The SOAP envelope of one exchange: the operation's template with the call context filled in, and the
// documents placed base64-encoded into its body.
class KopertaSoap
{
public:
    // skierowanie first, then anulowanieRecepty, then weryfikacja.
    static OperacjaP1 operacja(const RequestFields &f);
    static QString nazwaSzablonu(OperacjaP1 op); // e.g. "MemoXMLZapisRecept", also its developer tab memo
    static QString szablon(OperacjaP1 op);       // the template text
    static QByteArray soapAction(OperacjaP1 op, bool weryfikacja);
    static QString sciezkaUslugi(OperacjaP1 op);

    // Fills the template's placeholders (values XML-escaped) and loads it; fails when the result is not XML.
    Rezultat<> zbuduj(OperacjaP1 op, const RequestFields &f, const QString &szablon);
    Rezultat<> zbuduj(OperacjaP1 op, const RequestFields &f) { return zbuduj(op, f, szablon(op)); }

    // Places document `numer` (1-based) of the request.
    Rezultat<> umiescDokument(int numer, const QByteArray &dokumentUtf8, const RequestFields &f);

    Rezultat<QByteArray> tekst() const { return m_xml.zapisz(); }

private:
    OperacjaP1 m_op = OperacjaP1::ZapisRecept;
    XmlDokument m_xml;
};
