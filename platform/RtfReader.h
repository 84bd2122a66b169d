#pragma once

#include <QString>

class QTextDocument;

// Reads RTF into a document: what RtfWriter writes, and the usual output of a Windows rich-edit
// control (groups, \par, \pard, \plain, \b0, \fs, \cf, \f, \ql/\qc/\qr, \fi, \pntext, \uN with
// \ucN, \'hh in the code page of the current font's \fcharset, else in the \ansicpg one).
// Ignorable destinations, pictures, objects and unknown words are skipped; a field keeps its
// visible result. It never fails: a text that is no RTF is loaded as plain text, and broken RTF
// gives what could be read. Work grows linearly with the input's length and group nesting is capped.
class RtfReader
{
public:
    // Windows font charset of Central European text (code page 1250).
    static constexpr int kCharsetCentralEuropean = 238;

    // Replaces the document's content. False when the text was no RTF and was loaded as plain text.
    // A forcedCharset of 0 or more stands for every font's own charset, as when a stamp written
    // with another charset must print its Polish letters.
    static bool read(const QString &rtf, QTextDocument &document, int forcedCharset = -1);
};
