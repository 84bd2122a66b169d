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
//
// The limits a file must keep, each told as such before the text is parsed: its size, the
// attributes of one tag, the depth of nested tags, and its encoding. The text is decoded here and
// handed to libxml2 as UTF-8 whatever its declaration says, so the tags counted are the tags parsed.
namespace CzytanieXml {

// Files larger than this are refused unread; the ICD-9 list is about 13 MB.
constexpr qint64 MaksRozmiar = 64LL * 1024 * 1024;
// Tags with more attributes than this are refused; the files read here carry a handful per tag.
constexpr int MaksAtrybutow = 256;
// Tags nested deeper than this are refused; the files read here nest three or four.
constexpr int MaksZaglebienie = 256;

struct ZwolnijDokument {
    void operator()(xmlDoc *dokument) const { xmlFreeDoc(dokument); }
};
using Dokument = std::unique_ptr<xmlDoc, ZwolnijDokument>;

// The parsed document, or a null one when the text is no well-formed XML. The text is read as
// UTF-8, UTF-16 (told by its first bytes) or as its declaration's windows-1250 or ISO-8859-2; any
// other encoding is refused naming it. A text over MaksRozmiar, a tag of more than MaksAtrybutow
// attributes (written out, declared in the DTD, or inside an entity's text) or nested deeper than
// MaksZaglebienie, and a text past libxml2's own limits are refused with the Polish reason naming
// plik, never given as a broken file.
Rezultat<Dokument> Wczytaj(const QByteArray &dane, const QString &plik);

// The file read (a larger one than MaksRozmiar refused before it is read; one that cannot be read
// with the system's reason) and parsed as Wczytaj parses.
Rezultat<Dokument> WczytajPlik(const QString &plik);

// Whether some start tag of the text carries more than limit attributes, found in one pass over
// the bytes: each "=" outside the quoted values of a tag starts one.
bool ZaDuzoAtrybutow(const QByteArray &tekst, int limit);

} // namespace CzytanieXml
