/*
 * Keeps the state of the print preview: the connected page source, the current page, and the zoom
 * parsed from the user's text. Printing first picks a page range, then asks the source for
 * consent, then draws the range into a temporary PDF through PdfStron, then calls PrzedWydrukiem,
 * then hands the file to the printer backend, and finally reports the outcome through PoWydruku.
 * The export works on the caller's Dokument, not on the page source. The extension decides between
 * RTF, which is written directly, and PDF, which is drawn page by page into memory. In both cases
 * the file is written in one step and then opened through the replaceable OtworzPlik.
 */
#include "printouts/PodgladStron.h"

#include "common/AtomicFile.h"
#include "platform/DrukarkaProgramu.h"
#include "platform/DrukarkiBackend.h"
#include "platform/OtwieraczPulpitu.h"
#include "platform/RtfWriter.h"
#include "printouts/PdfStron.h"
#include "printouts/StronyDokumentu.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QUrl>

const QString PodgladStron::kTytulSkali = QStringLiteral("Skala");
const QString PodgladStron::kZlaSkala = QStringLiteral("Wpisz skale w zakresie od 10 do 500");
const QString PodgladStron::kZlyFormat = QStringLiteral("Raport można zapisać tylko do formatu RTF, DOC lub PDF");

// The default hands the local path to the desktop opener. Tests assign another callable to observe
// the URL without opening anything.
std::function<void(const QUrl &)> PodgladStron::OtworzPlik = [](const QUrl &plik) {
    OtwieraczPulpitu::OtworzZapisany(plik.toLocalFile());
};

namespace {

const QString kTytulZadaniaPodgladu = QStringLiteral("Wydruk");

} // namespace

void PodgladStron::PodlaczWydruk(const ZrodloStron *zrodlo)
{
    m_zrodlo = zrodlo;
    m_strona = 1;
}

int PodgladStron::LiczbaStron() const
{
    return m_zrodlo ? m_zrodlo->LiczbaStron() : 0;
}

void PodgladStron::IdzDoStrony(int strona)
{
    // qMax(1, ...) keeps the upper bound at 1 or more, so with no source or zero pages qBound(1,
    // strona, 1) still yields page 1.
    m_strona = qBound(1, strona, qMax(1, LiczbaStron()));
}

QString PodgladStron::EtykietaStrony() const
{
    // Without a connected source this reads "1 z 0", since m_strona stays 1 and LiczbaStron gives
    // 0.
    return QStringLiteral("%1 z %2").arg(m_strona).arg(LiczbaStron());
}

bool PodgladStron::ZastosujSkale(const QString &tekst)
{
    QString t = tekst.trimmed();
    if (t == QStringLiteral("Szerokość strony")) {
        skala.tryb = TrybSkali::SzerokoscStrony;
        return true;
    }
    if (t == QStringLiteral("Cała strona")) {
        skala.tryb = TrybSkali::CalaStrona;
        return true;
    }
    // Only one trailing '%' is removed: "150%" becomes "150", while "150%%" keeps a '%' and fails
    // toInt.
    if (t.endsWith(QLatin1Char('%')))
        t.chop(1);
    // Whole digits only: "75 %" loses its sign and keeps a blank, which is no number.
    bool liczba = !t.isEmpty() && t == t.trimmed();
    // toInt clears liczba for text that is not an integer, for example "abc" or "12.5", so such
    // input is rejected like an out-of-range value.
    const int procent = liczba ? t.toInt(&liczba) : 0;
    if (!liczba || procent < 10 || procent > 500)
        return false;
    // The whole zoom is replaced only after validation, so a rejected text leaves both the mode
    // and the percentage unchanged.
    skala = {TrybSkali::Procent, procent};
    return true;
}

QString PodgladStron::TekstSkali(double wspolczynnik)
{
    // The factor is rounded to whole percent: 0.755 gives 75.5, which rounds to 76, so the text is
    // "76%".
    return QString::number(qRound(wspolczynnik * 100)) + QLatin1Char('%');
}

// Any zakres other than 2, 3 or 4 selects all pages. For choice 4 the range is clipped: with 5
// pages, od 0 and doStrony 9 give 1..5. If od is greater than doStrony, the result is empty.
QList<int> PodgladStron::StronyZakresu(int zakres, int od, int doStrony) const
{
    const int n = LiczbaStron();
    int pierwsza = 1;
    int ostatnia = n;
    if (zakres == 2) {
        pierwsza = ostatnia = m_strona;
    } else if (zakres == 3) {
        pierwsza = m_strona;
    } else if (zakres == 4) {
        pierwsza = qMax(1, od);
        ostatnia = qMin(n, doStrony);
    }
    QList<int> strony;
    for (int s = pierwsza; s <= ostatnia; ++s)
        strony << s;
    return strony;
}

Rezultat<> PodgladStron::Drukuj(int zakres, int od, int doStrony)
{
    const UstawieniaDrukarki &drukarka = DrukarkaProgramu();
    const QList<int> strony = StronyZakresu(zakres, od, doStrony);
    // Both a missing source and an empty range (for example od greater than doStrony) fail here,
    // before the source is asked for anything.
    if (!m_zrodlo || strony.isEmpty())
        return Rezultat<>::Blad(DrukarkiBackend::NieWydrukowano(QStringLiteral("brak stron do wydruku")));
    // A declined consent returns success with nothing drawn and Wydrukowano unchanged.
    if (!m_zrodlo->ZgodaNaWydruk())
        return {};
    // QTemporaryDir deletes the directory and the PDF inside it when it leaves scope at the end of
    // this method.
    QTemporaryDir folder;
    if (!folder.isValid())
        return Rezultat<>::Blad(DrukarkiBackend::NieWydrukowano(QStringLiteral("nie można przygotować stron wydruku")));
    const QString plik = folder.filePath(QStringLiteral("wydruk.pdf"));
    // The pages are drawn before PrzedWydrukiem, so a drawing failure returns before the source's
    // PrzedWydrukiem or PoWydruku is ever called.
    if (const Rezultat<> narysowane =
            PdfStron::Zapisz(*m_zrodlo, strony, drukarka.rozdzielczosc, kTytulZadaniaPodgladu, plik);
        !narysowane)
        return Rezultat<>::Blad(DrukarkiBackend::NieWydrukowano(narysowane.blad()));
    if (Rezultat<> zajete = m_zrodlo->PrzedWydrukiem(); !zajete)
        return zajete;
    const ZadanieDruku zadanie{drukarka.nazwa, kTytulZadaniaPodgladu, drukarka.podajnik, plik};
    const Rezultat<> przyjete = DrukarkiBackend::Biezacy().Drukuj(zadanie);
    // PoWydruku runs whether the backend accepted the job or not and receives the outcome, so the
    // source learns of a refusal as well.
    m_zrodlo->PoWydruku(strony, przyjete.ok());
    if (!przyjete)
        return Rezultat<>::Blad(DrukarkiBackend::NieWydrukowano(przyjete.blad()));
    Wydrukowano = true;
    return {};
}

Rezultat<> PodgladStron::Eksportuj(const QString &plik)
{
    if (!Dokument)
        return {};
    const QFileInfo info(plik);
    const QString rozszerzenie = info.suffix().toUpper();
    // The extension is compared in upper case, so "raport.Rtf" and "raport.DOC" both take the RTF
    // path. A DOC file also receives RTF content.
    if (rozszerzenie == QLatin1String("RTF") || rozszerzenie == QLatin1String("DOC")) {
        if (Rezultat<> zapis = EksportujRTF(plik); !zapis)
            return zapis;
        OtworzPlik(QUrl::fromLocalFile(plik));
        return {};
    }
    if (rozszerzenie == QLatin1String("PDF"))
        return EksportujPDF(info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".pdf"), true);
    return Rezultat<>::Blad(kZlyFormat);
}

Rezultat<> PodgladStron::EksportujRTF(const QString &plik)
{
    // The writer escapes every character beyond ASCII, so the text is plain ASCII.
    return AtomicFile::write(plik, RtfWriter::write(*Dokument).toLatin1(), AtomicFile::Mode::Private);
}

QPageLayout PodgladStron::UkladEksportu(QPageLayout::Orientation orientacja, const QMarginsF &marginesyMm, double dpi)
{
    // The layout starts as A4 with zero margins in full-page mode, so the painter's coordinates
    // cover the whole sheet. The export margins are handled by StronyDokumentu.
    QPageLayout uklad(QPageSize(QPageSize::A4), orientacja, QMarginsF(), QPageLayout::Millimeter);
    uklad.setMode(QPageLayout::FullPageMode);
    const int boki =
        StronyDokumentu::Piksele(marginesyMm.left(), dpi) + StronyDokumentu::Piksele(marginesyMm.right(), dpi);
    // This is the sheet in pixels at the given dpi. Three cases are tried in order: the sheet as
    // given if its width holds both side margins, else landscape if the height does, else a larger
    // page.
    const QSize arkusz = uklad.fullRectPixels(qRound(dpi)).size();
    if (arkusz.width() >= boki)
        return uklad;
    if (arkusz.height() >= boki) {
        uklad.setOrientation(QPageLayout::Landscape);
        return uklad;
    }
    // Margins are converted to points: 20 mm × 72 / 25.4 = 56.69, which rounds to 57.
    const double lewyPt = qRound(marginesyMm.left() * 72 / 25.4);
    const double prawyPt = qRound(marginesyMm.right() * 72 / 25.4);
    // The larger page is 842 points wide and at least 1191 points tall, which is A3. Set to
    // landscape, its long side becomes the width.
    const QSizeF wiekszy(842, qMax(1191.0, lewyPt + 2 * prawyPt));
    QPageLayout duzy(
        QPageSize(wiekszy, QPageSize::Point), QPageLayout::Landscape, QMarginsF(), QPageLayout::Millimeter);
    duzy.setMode(QPageLayout::FullPageMode);
    return duzy;
}

Rezultat<> PodgladStron::EksportujPDF(const QString &plik, bool otworz)
{
    if (!Dokument)
        return {};
    const double dpi = StronyDokumentu::EkranDpi();
    const QPageLayout uklad = UkladEksportu(DrukarkaProgramu().orientacja, MarginesyEksportu, dpi);
    const StronyDokumentu strony(*Dokument, Naglowek, uklad, MarginesyEksportu, dpi);
    const QRectF obszar = strony.ObszarTresci();
    // dol is the height left below the text area, which holds the rule and the footer.
    const double dol = strony.RozmiarArkusza().height() - obszar.bottom();
    const int n = strony.LiczbaStron();

    QByteArray dane;
    QBuffer wyjscie(&dane);
    // The whole PDF is built in memory and is written to the file only if every page was drawn.
    bool udane = wyjscie.open(QIODevice::WriteOnly);
    if (udane) {
        QPdfWriter pdf(&wyjscie);
        pdf.setResolution(qRound(dpi));
        pdf.setPageLayout(uklad);
        QPainter p;
        udane = p.begin(&pdf);
        for (int s = 1; udane && s <= n; ++s) {
            // newPage is called only between pages, so n pages produce n sheets and not an extra
            // blank one.
            if (s > 1)
                udane = pdf.newPage();
            p.setPen(QPen(Qt::black, 1, Qt::SolidLine));
            // The rule sits 5 px below the text area, and the footer box starts 2 px lower, at 7
            // px below. Its height is dol − 7.
            const double linia = obszar.bottom() + 5;
            p.drawLine(QPointF(obszar.left(), linia), QPointF(obszar.right(), linia));
            strony.RysujWPikselach(p, s);
            // The footer font is taken from the painter after the page body is drawn and is
            // cleared of bold, italic and underline, so the footer is always plain 8 pt.
            QFont stopka = p.font();
            stopka.setPointSize(8);
            stopka.setBold(false);
            stopka.setItalic(false);
            stopka.setUnderline(false);
            p.setFont(stopka);
            p.setPen(Qt::black);
            p.drawText(QRectF(obszar.left(), obszar.bottom() + 7, obszar.width(), dol - 7),
                       Qt::AlignRight | Qt::TextWordWrap,
                       QStringLiteral("-- Strona %1 z %2 --").arg(s).arg(n));
        }
        // end() is called only on an active painter, and before udane is checked, so the painter
        // is finished even after a page failed. A failed begin leaves the painter inactive and the
        // export fails.
        udane = p.isActive() && p.end() && udane;
    }
    if (!udane)
        return Rezultat<>::Blad(NieMoznaZapisac(plik));
    if (Rezultat<> zapis = AtomicFile::write(plik, dane, AtomicFile::Mode::Private); !zapis)
        return zapis;
    if (otworz)
        OtworzPlik(QUrl::fromLocalFile(plik));
    return {};
}

QString PodgladStron::NieMoznaZapisac(const QString &plik)
{
    return QStringLiteral("Nie można zapisać pliku [") + plik + QStringLiteral("]!");
}
