#pragma once

#include "common/Rezultat.h"

#include <QList>
#include <QMarginsF>
#include <QPageLayout>
#include <QString>

#include <functional>

class QTextDocument;
class QUrl;
class ZrodloStron;

// The logic of the shared print preview "Podgląd wydruku": the connected pages with the current
// page, the zoom typed by the user, printing a page range on the program's printer, and the export
// of the caller's rich-text document to PDF, RTF or DOC.
class PodgladStron
{
public:
    enum class TrybSkali { Procent, SzerokoscStrony, CalaStrona };
    struct Skala {
        TrybSkali tryb = TrybSkali::Procent;
        int procent = 100;
    };

    static const QString kTytulSkali;
    static const QString kZlaSkala;
    static const QString kZlyFormat;

    // The body and page header of the printout; the caller owns them. Only with Dokument set does
    // the export write anything.
    QTextDocument *Dokument = nullptr;
    QTextDocument *Naglowek = nullptr;
    bool ZmianaDrukarki = false;
    bool Wydrukowano = false;
    // Margins of the PDF export in millimetres (left, top, right, bottom).
    QMarginsF MarginesyEksportu{20, 20, 20, 20};
    Skala skala;

    // Opens an exported file in the desktop's viewer, which tells a failure as a file saved but
    // not opened; tests replace it.
    static std::function<void(const QUrl &)> OtworzPlik;

    // Connects the pages to show and print (nullptr: none) and goes to page 1.
    void PodlaczWydruk(const ZrodloStron *zrodlo);
    const ZrodloStron *Zrodlo() const { return m_zrodlo; }
    int LiczbaStron() const;
    int Strona() const { return m_strona; }
    // Moves to the page, kept within 1 to the page count.
    void IdzDoStrony(int strona);
    // "<page> z <pages>".
    QString EtykietaStrony() const;

    void UstawFlageWydruku(bool wartosc) { Wydrukowano = wartosc; }

    // Takes the zoom text: "Szerokość strony", "Cała strona" or a whole number from 10 to 500 with
    // one optional trailing "%". False, with the zoom kept, for anything else.
    bool ZastosujSkale(const QString &tekst);
    static QString TekstSkali(double wspolczynnik);

    // The pages of a range choice: 1 all, 2 the current, 3 from the current to the last, 4 od..doStrony.
    QList<int> StronyZakresu(int zakres, int od, int doStrony) const;
    // Draws the range for the program's printer and hands it over as the job "Wydruk" (to a queue
    // or to a PDF file), once the pages' PrzedWydrukiem let it (else its failure, nothing printed);
    // a job the pages' ZgodaNaWydruk declined prints nothing and does not fail.
    // Wydrukowano turns true only when the job went through; a job that could not be drawn or
    // that the printer refused fails with "Nie wydrukowano: <reason>.".
    Rezultat<> Drukuj(int zakres, int od, int doStrony);

    // The export by the name's extension: ".rtf"/".doc" the body as RTF, ".pdf" EksportujPDF, else
    // the failure kZlyFormat. The written file is opened. Without Dokument nothing is written and
    // nothing fails; a file that cannot be written fails with the reason.
    Rezultat<> Eksportuj(const QString &plik);
    // Writes the body under its page header as an A4 PDF in screen pixels with a footer
    // "-- Strona p z n --" and a rule under the text area on every page. Without Dokument nothing
    // is written.
    Rezultat<> EksportujPDF(const QString &plik, bool otworz);
    // The PDF page: A4, landscape when the printer is, turned or enlarged when the side margins do
    // not fit.
    static QPageLayout UkladEksportu(QPageLayout::Orientation orientacja, const QMarginsF &marginesyMm, double dpi);

private:
    Rezultat<> EksportujRTF(const QString &plik);
    static QString NieMoznaZapisac(const QString &plik);

    const ZrodloStron *m_zrodlo = nullptr;
    int m_strona = 1;
};
