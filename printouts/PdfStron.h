#pragma once

#include "common/Rezultat.h"

#include <QList>
#include <QString>

class ZrodloStron;

// The pages of a page source as the PDF a print job hands to the printer backend: drawn at the
// printer's resolution on the source's paper, without margins, in memory, and written whole (mode
// 0600, the pages hold personal data), so a full disk never sends a cut file to the printer.
namespace PdfStron {

// strony: page numbers from 1, in print order. The failure is the reason for "Nie wydrukowano".
Rezultat<> Zapisz(const ZrodloStron &zrodlo, const QList<int> &strony, int dpi, const QString &tytul,
                  const QString &plik);

} // namespace PdfStron
