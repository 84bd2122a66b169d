#pragma once

#include "common/Rezultat.h"

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

#include <memory>
#include <optional>

// Parsing of the XML files the user hands the program (health fund number files, the ICD-9
// list): no network, no external subsets, no entity substitution in the tree (the readers expand
// references as they take the text, through Tekst and Atrybut), no messages on stderr. libxml2
// compares every attribute of a tag with all earlier ones, and every value of an enumeration in
// the DTD with all before it, so a tag of a hundred thousand attributes or an enumeration of a
// hundred thousand values would keep it busy for minutes; such texts are refused before that
// work starts.
//
// The limits a file must keep, each told as such: its size, the attributes of one tag, the depth
// of nested tags, the length of one tag, comment, CDATA section, processing instruction, text or
// declaration, and its encoding, all before the text is parsed; the declarations, comments and
// processing instructions of its DTD, the values its attribute lists enumerate, what its entities
// stand for and the namespaces in force at once, as the parser meets them. A reference to an
// entity the file does not declare, or to an external one, refuses the file. The text is decoded
// here and handed to libxml2 as UTF-8 whatever its declaration says, so the tags counted are the
// tags parsed.
namespace CzytanieXml {

// Files larger than this are refused unread; the ICD-9 list is about 13 MB.
constexpr qint64 MaksRozmiar = 64LL * 1024 * 1024;
// Tags with more attributes than this are refused; the files read here carry a handful per tag.
constexpr int MaksAtrybutow = 256;
// Tags nested deeper than this are refused; the files read here nest three or four.
constexpr int MaksZaglebienie = 256;
// libxml2's own bound (XML_MAX_TEXT_LENGTH) on one comment, CDATA section, processing instruction
// and run of text, in bytes of UTF-8; a tag or a declaration longer than this goes past its
// lookahead. Past it libxml2 would call the file broken.
constexpr qint64 MaksTekstu = 10'000'000;
// Declarations of elements, attributes, entities and notations, comments and processing
// instructions in the DTD; the files read here have no DTD, and a flood of them keeps libxml2 busy
// for minutes.
constexpr int MaksDeklaracji = 1000;
// Values the attribute lists of the DTD enumerate in all, notations included, those a parameter
// entity brings counted at each reference: libxml2's work grows with the square of one list's
// length, a few milliseconds at this bound.
constexpr qint64 MaksWartosciWyliczen = 1000;
// What the references to the file's own entities stand for in all, in bytes of text, each
// reference counted as one more: the ICD-9 reader expands every reference in an attribute anew.
constexpr qint64 MaksRozwinieciaEncji = 64 * 1024;
// Namespace declarations in force at once; the files read here declare none, and libxml2 looks
// each unprefixed tag up among all of them.
constexpr int MaksPrzestrzeniNazw = 100;

struct ZwolnijDokument {
    void operator()(xmlDoc *dokument) const { xmlFreeDoc(dokument); }
};
using Dokument = std::unique_ptr<xmlDoc, ZwolnijDokument>;

// The parsed document, or a null one when the text is no well-formed XML. The text is read as
// UTF-8 when it starts with a UTF-8 byte-order mark, as UTF-16 when its first bytes say so, else
// by its declaration under any name of UTF-8, US-ASCII (read as UTF-8, of which it is a part),
// UTF-16, windows-1250 or ISO-8859-2, in any case; any other encoding is refused naming it. A
// text past any limit above (attributes also when declared in the DTD or inside an entity's
// text), or past one of libxml2's own, is refused with the Polish reason naming plik, never
// given as a broken file.
Rezultat<Dokument> Wczytaj(const QByteArray &dane, const QString &plik);

// The file read (a larger one than MaksRozmiar refused before it is read; one that cannot be read
// with the system's reason) and parsed as Wczytaj parses.
Rezultat<Dokument> WczytajPlik(const QString &plik);

// The text of the nodes from pierwszy on as the readers take an attribute's value or an element's
// text: text and CDATA sections, every entity reference replaced by what it stands for; tags,
// comments and processing instructions left out.
QString Tekst(const xmlNode *pierwszy);

// The value of the attribute written on the element's tag under that name without a prefix, as
// Tekst gives it; nullopt when the tag has none (a default the DTD declares is not the tag's).
std::optional<QString> Atrybut(const xmlNode *element, const char *nazwa);

// Whether some start tag of the text carries more than limit attributes, found in one pass over
// the bytes: each "=" outside the quoted values of a tag starts one.
bool ZaDuzoAtrybutow(const QByteArray &tekst, int limit);

} // namespace CzytanieXml
