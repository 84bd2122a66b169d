#pragma once

#include <QString>

class QTextDocument;

// Writes a document as RTF 1 (code page 1250, a font table and a colour table): paragraphs with
// left, centre, right or justified alignment, a first-line indent, bullets, space before and
// after, side indents, a fixed line height and a rule under them; runs with bold, italic, plain or
// dotted underline, colour, font family and size; tables with their column widths and cell
// borders; pictures as JPEG. Lengths of the document are read as 96-dpi pixels. Characters beyond
// ASCII are written as \uN?.
class RtfWriter
{
public:
    static QString write(const QTextDocument &document);
};
