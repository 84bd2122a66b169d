#pragma once

#include <QString>

class QTextDocument;

// Reads RTF into a document: what RtfWriter writes, and the usual output of a Windows rich-edit
// control (groups, \par, \pard, \plain, \b0, \fs, \cf, \f, \ql/\qc/\qr, \fi, \pntext, \'hh in
// the declared code page, \uN with \ucN). Ignorable destinations, pictures, objects and unknown
// words are skipped; a field keeps its visible result. It never fails: a text that is no RTF is
// loaded as plain text, and broken RTF gives what could be read. Work is bounded by the input's
// length and group nesting is capped.
class RtfReader
{
public:
    // Replaces the document's content. False when the text was no RTF and was loaded as plain text.
    static bool read(const QString &rtf, QTextDocument &document);
};
