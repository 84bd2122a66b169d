#pragma once

#include "platform/OknoNaZadanie.h"
#include "printouts/PodgladStron.h"

#include <QDialog>

#include <memory>

class QPrinter;

namespace Ui {
class TfrmPreview;
}

// "Podgląd wydruku": the shared modal preview of paginated printouts. A caller connects its pages
// (PodlaczWydruk), may set Dokument, Naglowek and the export margins, the zoom and the buttons'
// visibility, calls Button1Click, shows the window modally and reads ZmianaDrukarki or
// Wydrukowano. The buttons stay as the last caller left them.
class TfrmPreview final : public QDialog
{
    Q_OBJECT

    std::unique_ptr<Ui::TfrmPreview> ui;
    PodgladStron m_logika;

public:
    explicit TfrmPreview(QWidget *parent = nullptr);
    ~TfrmPreview() override;

    QTextDocument *&Dokument = m_logika.Dokument;
    QTextDocument *&Naglowek = m_logika.Naglowek;
    QMarginsF &MarginesyEksportu = m_logika.MarginesyEksportu;
    bool &ZmianaDrukarki = m_logika.ZmianaDrukarki;
    const bool &Wydrukowano = m_logika.Wydrukowano;
    PodgladStron &Logika() { return m_logika; }

    // Shows these pages (the caller keeps them; nullptr: none).
    void PodlaczWydruk(const ZrodloStron *zrodlo);
    void UstawFlageWydruku(bool wartosc) { m_logika.UstawFlageWydruku(wartosc); }
    // The zoom in percent, as if typed.
    void UstawSkale(int procent);
    void PokazPrzyciskPDF(bool widoczny);
    void PokazPrzyciskDrukarka(bool widoczny);
    // Applies the text of cmb as the zoom.
    void ZastosujSkale();
    // Writes the PDF export; a failure is shown here and gives false.
    bool EksportujPDF(const QString &plik, bool otworz);
    // The document builder's showing: the pages with their body, header and margins, page 1,
    // modal; true when the user asked for another printer.
    static bool PokazDokument(const ZrodloStron &strony, QTextDocument *tresc, QTextDocument *naglowek,
                              const QMarginsF &marginesy);

public slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void PDFClick();
    void FormActivate();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override;

private:
    void rvppPaint(QPrinter *drukarka);
    void rvppZoomChanged();
    void idzDoStrony(int strona);
    void pokazPoczatek();

    bool m_wSkali = false;
};

extern OknoNaZadanie<TfrmPreview> frmPreview;
