#pragma once

#include "blanks/Blankiet.h"

#include <QList>
#include <QRectF>
#include <QStringList>
#include <QTemporaryDir>

// Paints items on a 300 dpi PDF page as a printer would get them, and reads the page back as the
// tests need it: the decoded barcodes (pdftoppm + zbarimg) and the text with its boxes (pdftotext).
class RysunekBlankietu
{
public:
    RysunekBlankietu();

    // Blank geometry of a typical form.
    static OpcjeDrukuBlankietow TypoweOpcje();

    // Draws the item at (100, 100) px of a fresh page of 300 dpi, laid out for dpi; false when the PDF could not be
    // written.
    bool Rysuj(_Blankiet &blankiet, int dpi = 300);
    QStringList Kody() const; // the barcode contents, sorted
    QString Tekst() const;    // the page's text
    // The top y (in points) of the first word that equals slowo; -1 when there is none.
    double GoraSlowa(const QString &slowo) const;
    // The page's lines of text as pdftotext finds them: their boxes in points and their words.
    struct Linia {
        QRectF ramka;
        QString tekst;
    };
    QList<Linia> Linie() const;

private:
    QTemporaryDir m_katalog;
    QString m_pdf;
};
