#pragma once

#include "support/TestSupport.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlschemas.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

// Validation against the national CDA guide's schemas (version 1.3.1, copied into the fixtures), as
// the platform checks a document: the root is an extPL:ClinicalDocument, whose schema imports the
// CDA schemas with the pharmacy extension and the XML signature schema. Nothing is read from the network.
namespace SchematCda {

inline QString folderSchematow()
{
    return TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/plcda-xsd-1.3.1/"));
}

inline void zbierzBledy(void *lista, xmlErrorPtr blad)
{
    if (blad && blad->level >= XML_ERR_ERROR) {
        static_cast<QStringList *>(lista)->append(
            QStringLiteral("%1: %2").arg(blad->line).arg(QString::fromUtf8(blad->message).trimmed()));
    }
}

struct Zwolnij {
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
    void operator()(xmlSchema *s) const { xmlSchemaFree(s); }
    void operator()(xmlSchemaParserCtxt *c) const { xmlSchemaFreeParserCtxt(c); }
    void operator()(xmlSchemaValidCtxt *c) const { xmlSchemaFreeValidCtxt(c); }
};

// Schema loads refuse network addresses while the object lives.
class BezSieci
{
public:
    BezSieci()
        : m_poprzedni(xmlGetExternalEntityLoader())
    {
        xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
    }
    ~BezSieci() { xmlSetExternalEntityLoader(m_poprzedni); }
    BezSieci(const BezSieci &) = delete;
    BezSieci &operator=(const BezSieci &) = delete;

private:
    xmlExternalEntityLoader m_poprzedni;
};

// The schemas, parsed once, with the entry document they were parsed from.
struct Schematy {
    std::unique_ptr<xmlDoc, Zwolnij> wejscie;
    std::unique_ptr<xmlSchema, Zwolnij> schemat; // null when they failed to load
    QStringList bledy;                           // why they failed to load
};

inline const Schematy &schematy()
{
    static const Schematy wczytane = [] {
        Schematy s;
        BezSieci bezSieci;
        // The entry schema lies in the schema folder, so the import resolves against it.
        const QByteArray tekst = "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                                 "<xs:import namespace=\"http://www.csioz.gov.pl/xsd/extPL/r2\" "
                                 "schemaLocation=\"extPL_r2.xsd\"/></xs:schema>";
        const QByteArray adres = QFile::encodeName(folderSchematow() + QStringLiteral("dokument.xsd"));
        s.wejscie.reset(
            xmlReadMemory(tekst.constData(), int(tekst.size()), adres.constData(), nullptr, XML_PARSE_NONET));
        std::unique_ptr<xmlSchemaParserCtxt, Zwolnij> parser(xmlSchemaNewDocParserCtxt(s.wejscie.get()));
        xmlSchemaSetParserStructuredErrors(parser.get(), zbierzBledy, &s.bledy);
        s.schemat.reset(xmlSchemaParse(parser.get()));
        return s;
    }();
    return wczytane;
}

// The schema errors of a document, one a line, empty when it is valid. A ds:Signature under the
// root is left out first: libxml2 holds an xs:integer in at most 24 digits, and a real
// certificate's X509SerialNumber has 39.
inline std::string bledy(const QByteArray &dokument)
{
    const Schematy &s = schematy();
    if (!s.schemat) {
        return (QStringList(QStringLiteral("schematy nie wczytane")) + s.bledy).join(u'\n').toStdString();
    }
    std::unique_ptr<xmlDoc, Zwolnij> doc(
        xmlReadMemory(dokument.constData(), int(dokument.size()), "dokument.xml", nullptr, XML_PARSE_NONET));
    if (!doc) {
        return "dokument nie jest poprawnym XML";
    }
    xmlNode *root = xmlDocGetRootElement(doc.get());
    for (xmlNode *n = root ? root->children : nullptr; n;) {
        xmlNode *nastepny = n->next;
        if (n->type == XML_ELEMENT_NODE && n->ns
            && xmlStrEqual(n->ns->href, BAD_CAST "http://www.w3.org/2000/09/xmldsig#")
            && xmlStrEqual(n->name, BAD_CAST "Signature")) {
            xmlUnlinkNode(n);
            xmlFreeNode(n);
        }
        n = nastepny;
    }
    QStringList out;
    BezSieci bezSieci;
    std::unique_ptr<xmlSchemaValidCtxt, Zwolnij> walidacja(xmlSchemaNewValidCtxt(s.schemat.get()));
    xmlSchemaSetValidStructuredErrors(walidacja.get(), zbierzBledy, &out);
    if (xmlSchemaValidateDoc(walidacja.get(), doc.get()) != 0 && out.isEmpty()) {
        out << QStringLiteral("walidacja nie powiodła się");
    }
    return out.join(u'\n').toStdString();
}

} // namespace SchematCda
