#pragma once

#include <QString>

class QTextDocument;

// Writes a document as RTF 1 (code page 1250, a font table and a colour table): paragraphs with
// left, centre or right alignment, a first-line indent and bullets; runs with bold, italic,
// underline, colour, font family and size. Characters beyond ASCII are written as \uN?.
class RtfWriter
{
public:
    static QString write(const QTextDocument &document);
};
