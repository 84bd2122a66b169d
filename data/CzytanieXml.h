#pragma once

#include "common/Rezultat.h"

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

#include <memory>

// Parsing of the XML files the user hands the program (health fund number files, the ICD-9
// list): no network, no external subsets, no entity substitution, no messages on stderr. libxml2
// compares every attribute of a tag with all earlier ones, so a tag of a hundred thousand
// attributes would keep it busy for minutes; such tags are refused before that work starts.
namespace CzytanieXml {

// Tags with more attributes than this are refused; the files read here carry a handful per tag.
constexpr int MaksAtrybutow = 256;

struct ZwolnijDokument {
    void operator()(xmlDoc *dokument) const { xmlFreeDoc(dokument); }
};
using Dokument = std::unique_ptr<xmlDoc, ZwolnijDokument>;

// The parsed document, or a null one when the text is no well-formed XML. A tag of more than
// MaksAtrybutow attributes (written out, declared with defaults in the DTD, or inside an entity's
// text) is refused with the Polish reason naming plik.
Rezultat<Dokument> Wczytaj(const QByteArray &dane, const QString &plik);

// Whether some start tag of the text carries more than limit attributes, found in one pass over
// the bytes: each "=" outside the quoted values of a tag starts one.
bool ZaDuzoAtrybutow(const QByteArray &tekst, int limit);

} // namespace CzytanieXml
