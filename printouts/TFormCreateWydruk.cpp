/*
 * Builds printable forms in two rich-text documents: the body RichViewEdit1 and the page header
 * RichViewEditHeader. Text is added through a cursor that always appends at the body's end, using
 * named text and paragraph styles from the tables below. UtworzNaglowekDokumentu starts a form: it
 * clears the body, writes either a page header or a stamp box, then the place and date, the title,
 * lines that depend on the form kind, and a patient table. Callers then add content, and
 * DodajZakonczenie adds the signature and the closing lines for each kind. m_wolnyAkapit records
 * whether the body ends in an empty paragraph that the next Akapit or Tabela should reuse.
 * PodgladWydruku paginates both documents with StronyDokumentu and hands the pages to the preview
 * callback.
 */
#include "printouts/TFormCreateWydruk.h"

#include "common/Clock.h"
#include "data/Globals.h"
#include "platform/DrukarkaProgramu.h"
#include "printouts/CzcionkaKomorki.h"
#include "printouts/StronyDokumentu.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QTextTable>
#include <QUrl>

#include <cmath>

OknoNaZadanie<TFormCreateWydruk> FormCreateWydruk;
// When this callback returns true, PodgladWydruku calls UstawDrukarke and lays the pages out
// again. When it returns false, the preview ends.
TFormCreateWydruk::Podglad TFormCreateWydruk::PokazPodglad;
std::function<void()> TFormCreateWydruk::UstawDrukarke;

namespace {

// Twenty-three dots, used as the value of the date lines in DodajZakonczenie so there is a line to
// fill in by hand.
const QString kKropki(23, QLatin1Char('.'));

// The text styles of the documents: Tahoma, 10 points unless given.
QTextCharFormat stylTekstu(const QString &nazwa)
{
    struct Styl {
        const char *nazwa;
        qreal punkty;
        bool pogrubiony;
    };
    // The default values apply to any name missing from this table: Tahoma, 10 points, default
    // weight. For example, "Nazwa" gives 12-point bold. "RaportDot" has the same size as
    // "RaportNormal" and differs only by the underline added below.
    static const Styl style[] = {{"Normal text", 9, false},
                                 {"Nazwa", 12, true},
                                 {"9_bold", 9, true},
                                 {"RaportNormal", 10, false},
                                 {"RaportNormalBold", 10, true},
                                 {"RaportDot", 10, false},
                                 {"RaportSmall", 6, false}};
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Tahoma")});
    f.setFontPointSize(10);
    f.setForeground(Qt::black);
    for (const Styl &s : style) {
        if (nazwa == QLatin1String(s.nazwa)) {
            f.setFontPointSize(s.punkty);
            f.setFontWeight(s.pogrubiony ? QFont::Bold : QFont::Normal);
        }
    }
    // A dotted underline drawn under no-break blanks makes the fill-in lines used by Podpis and
    // DodajCzescSzpitala.
    if (nazwa == QLatin1String("RaportDot")) {
        f.setUnderlineStyle(QTextCharFormat::DotLine);
        f.setUnderlineColor(Qt::black);
    }
    return f;
}

// The paragraph styles: alignment, space before and right indent in pixels.
QTextBlockFormat stylAkapitu(const QString &nazwa)
{
    struct Styl {
        const char *nazwa;
        Qt::Alignment wyrownanie;
        qreal przed;
        qreal wciecieZPrawej;
    };
    // A name not in this table returns a default block format: left alignment, no space before and
    // no indent. "PrawyOdstep10" adds 30 px above a right-aligned paragraph.
    static const Styl style[] = {{"Centered", Qt::AlignHCenter, 0, 0},
                                 {"Left", Qt::AlignLeft, 4, 0},
                                 {"Right", Qt::AlignRight, 0, 0},
                                 {"PrawyPrzesuniety", Qt::AlignRight, 0, 5},
                                 {"PrawyOdstep10", Qt::AlignRight, 30, 0},
                                 {"RaportLeft", Qt::AlignLeft, 4, 0},
                                 {"RaportJustify", Qt::AlignJustify, 4, 0}};
    QTextBlockFormat f;
    for (const Styl &s : style) {
        if (nazwa == QLatin1String(s.nazwa)) {
            f.setAlignment(s.wyrownanie);
            f.setTopMargin(s.przed);
            f.setRightMargin(s.wciecieZPrawej);
        }
    }
    return f;
}

QStringList linie(const QString &tekst)
{
    // Any of the three line-end conventions splits the text. Empty text still gives one empty
    // line, so callers add one paragraph for it.
    static const QRegularExpression konce(QStringLiteral("\r\n|\r|\n"));
    return tekst.split(konce);
}

// Blanks and line breaks off both ends.
QString przytnijWartosc(const QString &tekst)
{
    // \s also matches line breaks, so blank lines at the ends go. Line breaks inside the text stay
    // and later become separate paragraphs.
    static const QRegularExpression brzegi(QStringLiteral("^[\\s]+|[\\s]+$"));
    return QString(tekst).remove(brzegi);
}

QTextTableFormat formatTabeli(const QList<QTextLength> &szerokosci)
{
    // Tables have no borders and no cell spacing, and 1 px of padding. An empty width list leaves
    // the column widths to the layout, and callers set their own widths afterwards.
    QTextTableFormat f;
    f.setBorder(0);
    f.setBorderStyle(QTextFrameFormat::BorderStyle_None);
    f.setBorderCollapse(true);
    f.setCellSpacing(0);
    f.setCellPadding(1);
    f.setMargin(0);
    f.setColumnWidthConstraints(szerokosci);
    return f;
}

// Paragraphs of a cell: its first one is the cell's own, the others follow it.
void akapitKomorki(QTextTable *tabela, int wiersz, int kolumna, bool nowy, const QString &stylTekstu_,
                   const QString &tekst)
{
    // The cursor sits at the end of the cell's last paragraph. With nowy it opens a new paragraph
    // first; otherwise the text joins the paragraph already there.
    QTextCursor c = tabela->cellAt(wiersz, kolumna).lastCursorPosition();
    if (nowy)
        c.insertBlock(QTextBlockFormat(), stylTekstu(stylTekstu_));
    c.insertText(tekst, stylTekstu(stylTekstu_));
}

void wyrownajKomorke(QTextTable *tabela, int wiersz, int kolumna, const QString &stylAkapitu_)
{
    const QTextTableCell komorka = tabela->cellAt(wiersz, kolumna);
    QTextCursor c = komorka.firstCursorPosition();
    // The selection spans the whole cell, so every paragraph in it gets the alignment. Merging
    // keeps the other block properties, such as margins.
    c.setPosition(komorka.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    c.mergeBlockFormat(stylAkapitu(stylAkapitu_));
}

// The stamp box: all four borders, about 50 pixels high and 250 wide.
void ramkaPieczeci(QTextTable *tabela, int wiersz, int kolumna, QTextFrameFormat::BorderStyle styl, const QColor &kolor)
{
    const QTextTableCell komorka = tabela->cellAt(wiersz, kolumna);
    QTextTableCellFormat f = komorka.format().toTableCellFormat();
    // The border is set on this cell only, and its width comes from the column constraint chosen
    // by the caller. The height comes from a fixed 50 px line height on the cell's first
    // paragraph.
    f.setBorder(1);
    f.setBorderStyle(styl);
    f.setBorderBrush(kolor);
    tabela->cellAt(wiersz, kolumna).setFormat(f);
    QTextBlockFormat wysokosc;
    wysokosc.setLineHeight(50, QTextBlockFormat::FixedHeight);
    komorka.firstCursorPosition().mergeBlockFormat(wysokosc);
}

} // namespace

// Reads the picture and shrinks it only if it is wider than szerokosc, keeping the aspect ratio.
// For example, 900x600 with a width of 180 gives a scale of 5 and a size of 180x120. Transparent
// areas come out white because the target is filled first. The result is JPEG at quality 90. An
// empty array is returned when the file can't be read, szerokosc is not positive, or saving fails.
QByteArray SkalujObrazDoJPG(const QString &plik, int szerokosc)
{
    QImageReader czytnik(plik);
    QImage obraz = czytnik.read();
    if (obraz.isNull() || szerokosc <= 0)
        return {};
    if (obraz.width() > szerokosc) {
        const double skala = double(obraz.width()) / szerokosc;
        const QSize rozmiar(szerokosc, qMax(1, int(std::lround(obraz.height() / skala))));
        QImage mniejszy(rozmiar, QImage::Format_RGB32);
        mniejszy.fill(Qt::white);
        QPainter p(&mniejszy);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(QPoint(0, 0), rozmiar), obraz);
        p.end();
        obraz = mniejszy;
    }
    QByteArray jpeg;
    QBuffer bufor(&jpeg);
    bufor.open(QIODevice::WriteOnly);
    if (!obraz.save(&bufor, "JPG", 90))
        return {};
    return jpeg;
}

// The cursor is bound to the body. Both documents get RaportNormal as the default font, which
// covers text inserted without a format.
TFormCreateWydruk::TFormCreateWydruk(QObject *parent)
    : QObject(parent)
    , m_kursor(&RichViewEdit1)
{
    ZaladujCzcionkiWydrukow();
    for (QTextDocument *d : {&RichViewEdit1, &RichViewEditHeader}) {
        d->setDocumentMargin(0);
        d->setDefaultFont(stylTekstu(QStringLiteral("RaportNormal")).font());
    }
}

TFormCreateWydruk::~TFormCreateWydruk() = default;

// The margin is set to 0 again after clearing, because the page layout measures the text area
// without any document margin.
void TFormCreateWydruk::Wyczysc(QTextDocument &dokument)
{
    dokument.clear();
    dokument.setDocumentMargin(0);
}

// After a clear or a table, the body ends in an empty paragraph. That paragraph takes the new
// formats instead of having another block added after it. Empty text still leaves a paragraph,
// which PustaLinia relies on.
void TFormCreateWydruk::Akapit(const QString &stylAkapitu_, const QString &stylTekstu_, const QString &tekst)
{
    m_kursor.movePosition(QTextCursor::End);
    if (m_wolnyAkapit) {
        m_kursor.setBlockFormat(stylAkapitu(stylAkapitu_));
        m_kursor.setBlockCharFormat(stylTekstu(stylTekstu_));
        m_wolnyAkapit = false;
    } else {
        m_kursor.insertBlock(stylAkapitu(stylAkapitu_), stylTekstu(stylTekstu_));
    }
    if (!tekst.isEmpty())
        m_kursor.insertText(tekst, stylTekstu(stylTekstu_));
}

// Appends a run to the last paragraph without starting a new one. DodajLinieOpisu uses this to put
// a value on its caption's line.
void TFormCreateWydruk::Tekst(const QString &stylTekstu_, const QString &tekst)
{
    m_kursor.movePosition(QTextCursor::End);
    m_kursor.insertText(tekst, stylTekstu(stylTekstu_));
}

void TFormCreateWydruk::PustaLinia()
{
    // The empty paragraph carries the 12-point bold character format, so the blank line is as tall
    // as a title line.
    Akapit(QStringLiteral("Centered"), QStringLiteral("Nazwa"));
}

void TFormCreateWydruk::LinieTytulu(const QString &tekst, const QString &stylTekstu_)
{
    for (const QString &linia : linie(tekst))
        Akapit(QStringLiteral("Centered"), stylTekstu_, linia);
}

QTextTable *TFormCreateWydruk::Tabela(int wiersze, int kolumny)
{
    m_kursor.movePosition(QTextCursor::End);
    // When the body ends in a reused empty paragraph, that paragraph stays in front of the table.
    // Its height is set to zero so it adds no gap.
    if (m_wolnyAkapit) {
        // The empty paragraph a table must follow takes no room.
        QTextBlockFormat zero;
        zero.setLineHeight(0, QTextBlockFormat::FixedHeight);
        m_kursor.setBlockFormat(zero);
    }
    QTextTable *tabela = m_kursor.insertTable(wiersze, kolumny, formatTabeli({}));
    // Text typed after a table goes into the empty paragraph that follows the table, so the next
    // Akapit reuses it.
    m_wolnyAkapit = true;
    return tabela;
}

void TFormCreateWydruk::Linia(QTextCursor &kursor)
{
    QTextBlockFormat linia;
    // Replaces the current paragraph's format with one carrying a full-width horizontal rule after
    // it. Any alignment or margins the paragraph had are lost.
    linia.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth, QTextLength(QTextLength::PercentageLength, 100));
    kursor.setBlockFormat(linia);
}

// ---------------------------------------------------------------- caption/value lines

void TFormCreateWydruk::DodajLinieOpisu(const QString &podpis, const QString &wartosc, bool pogrubiony,
                                        bool wartoscPonizej)
{
    // An empty caption adds no caption paragraph; the value lines then each form their own
    // paragraph.
    if (!podpis.isEmpty())
        Akapit(QStringLiteral("RaportLeft"),
               pogrubiony ? QStringLiteral("RaportNormalBold") : QStringLiteral("RaportNormal"),
               podpis);
    if (wartosc.isEmpty())
        return;
    // The first value line stays on the caption's line unless wartoscPonizej is set or the caption
    // is empty. Further lines become justified paragraphs. For example, a caption "Proszę o " with
    // the value "RTG\nklatki" gives "Proszę o RTG" followed by a paragraph "klatki".
    const QStringList wiersze = linie(przytnijWartosc(wartosc));
    const bool wLiniiPodpisu = !wartoscPonizej && !podpis.isEmpty();
    for (int i = 0; i < wiersze.size(); ++i) {
        if (i == 0 && wLiniiPodpisu)
            Tekst(QStringLiteral("RaportNormal"), wiersze.at(i));
        else
            Akapit(QStringLiteral("RaportJustify"), QStringLiteral("RaportNormal"), wiersze.at(i));
    }
}

// ---------------------------------------------------------------- head

void TFormCreateWydruk::UtworzNaglowekDokumentu(const QString &tytul, int rodzaj, _ReceptaWystawcaInfo profil,
                                                _PacjentInfo pacjent)
{
    // The portrait orientation is set before any layout, so the page size used by PodgladWydruku
    // matches.
    DrukarkaProgramu().orientacja = QPageLayout::Portrait;
    Wyczysc(RichViewEdit1);
    m_kursor = QTextCursor(&RichViewEdit1);
    // Clearing leaves one empty paragraph, so the first Akapit reuses it.
    m_wolnyAkapit = true;
    // Kinds 3 and 8 put a stamp box at the top of the body and empty the page header, so
    // PodgladWydruku passes no header for them. Every other kind gets a header built from the
    // profile.
    if (rodzaj == 3 || rodzaj == 8) {
        rodzaj == 3 ? DodajPieczecWykonujacej() : DodajPieczecKierujacej();
        Wyczysc(RichViewEditHeader);
    } else {
        UtworzNaglowekStrony(profil);
    }

    Akapit(QStringLiteral("Right"),
           QStringLiteral("RaportNormal"),
           profil.msc + QStringLiteral(", dnia ") + Clock::today().toString(QStringLiteral("dd-MM-yyyy"))
               + QStringLiteral(" r."));
    PustaLinia();
    LinieTytulu(tytul, QStringLiteral("Nazwa"));
    PustaLinia();
    // Only kinds 4 to 6 get the recipient's name lines, and only kind 7 gets a number line to fill
    // in.
    if (rodzaj == 4 || rodzaj == 5 || rodzaj == 6)
        LinieTytulu(NazwaOdbiorcy, QStringLiteral("Normal text"));
    else if (rodzaj == 7)
        Akapit(QStringLiteral("Centered"), QStringLiteral("Nazwa"), QStringLiteral("Nr ....................."));
    PustaLinia();
    if (rodzaj == 7)
        DodajTabeleMaterialu();
    else if (rodzaj == 3)
        Akapit(QStringLiteral("Left"), QStringLiteral("9_bold"), QStringLiteral("Dane osobowe świadczeniobiorcy"));

    if (rodzaj == 4) {
        DodajLinieOpisu(QStringLiteral("Proszę o badanie: "), Zlecenie, false, false);
        DodajLinieOpisu(QStringLiteral("u Pana(i): "), QString(), false, false);
    } else if (rodzaj == 5) {
        DodajLinieOpisu(QStringLiteral("Proszę o "), Zlecenie, false, false);
        DodajLinieOpisu(QStringLiteral("Pani (Pana): "), QString(), false, false);
    } else if (rodzaj == 6) {
        DodajLinieOpisu(QStringLiteral("Proszę o wykonanie wymienionych niżej badań"), QString(), false, false);
        DodajLinieOpisu(QStringLiteral("u Pana(i): "), QString(), false, false);
    } else if (rodzaj == 8) {
        const int wiek = pacjent.WiekLat();
        // The age follows "lat" only when WiekLat returns a non-negative value; otherwise the line
        // ends at "lat ".
        PacjentSkierowania = pacjent.nazwisko + QLatin1Char(' ') + pacjent.imie + QStringLiteral(" lat ")
                             + (wiek >= 0 ? QString::number(wiek) : QString());
        DodajLinieOpisu(QStringLiteral("Kieruję Pana/Panią "), PacjentSkierowania, false, false);
        PustaLinia();
    }

    // The patient table: captions right-aligned in column 0, values bold in column 1.
    QList<std::pair<QString, QString>> wiersze{{QStringLiteral("Nazwisko: "), pacjent.nazwisko},
                                               {QStringLiteral("Imię: "), pacjent.imie},
                                               {QStringLiteral("PESEL: "), pacjent.pesel}};
    // Kind 7 adds age and sex rows. Kinds 2 and 3 get no address, and every other kind gets an
    // address row.
    if (rodzaj == 7) {
        wiersze << std::pair{QStringLiteral("Wiek: "), WiekTekst} << std::pair{QStringLiteral("Płeć: "), PlecTekst};
    } else if (rodzaj != 2 && rodzaj != 3) {
        wiersze << std::pair{QStringLiteral("Adres: "), pacjent.AdresPelny()};
    }
    // Kind 8 drops the surname and first-name rows, because they already appear in the "Kieruję"
    // line. For example, four rows become two: PESEL and address.
    if (rodzaj == 8)
        wiersze.remove(0, 2);
    // The table is created with as many rows as captions. Its format is replaced afterwards to fix
    // the columns at 120 and 300 px.
    QTextTable *tabela = Tabela(int(wiersze.size()), 2);
    tabela->setFormat(
        formatTabeli({QTextLength(QTextLength::FixedLength, 120), QTextLength(QTextLength::FixedLength, 300)}));
    for (int w = 0; w < wiersze.size(); ++w) {
        akapitKomorki(tabela, w, 0, false, QStringLiteral("Normal text"), wiersze.at(w).first);
        akapitKomorki(tabela, w, 1, false, QStringLiteral("9_bold"), wiersze.at(w).second);
        wyrownajKomorke(tabela, w, 0, QStringLiteral("Right"));
    }
    PustaLinia();
}

void TFormCreateWydruk::UtworzNaglowekStrony(const _ReceptaWystawcaInfo &profil)
{
    Wyczysc(RichViewEditHeader);
    QTextCursor c(&RichViewEditHeader);
    // Without a logo, each header line becomes a centred 12-point bold paragraph, and the first
    // line reuses the document's only paragraph.
    if (profil.logoBadanie.isEmpty()) {
        bool pierwsza = true;
        for (const QString &linia : linie(profil.naglowek)) {
            if (pierwsza)
                c.setBlockFormat(stylAkapitu(QStringLiteral("Centered")));
            else
                c.insertBlock(stylAkapitu(QStringLiteral("Centered")), stylTekstu(QStringLiteral("Nazwa")));
            c.insertText(linia, stylTekstu(QStringLiteral("Nazwa")));
            pierwsza = false;
        }
        // The ruler from Linia goes on this trailing empty paragraph, so the header text keeps its
        // centring.
        c.insertBlock();
    } else {
        QTextBlockFormat zero;
        zero.setLineHeight(0, QTextBlockFormat::FixedHeight);
        // The empty paragraph in front of the table is given zero height so the header starts with
        // the table.
        c.setBlockFormat(zero);
        // Column 0 is fixed at 220 px for the logo, which is scaled to 180 px wide. Column 1 takes
        // the rest of the full-width table.
        QTextTableFormat f = formatTabeli({QTextLength(QTextLength::FixedLength, 220), QTextLength()});
        f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        QTextTable *tabela = c.insertTable(1, 2, f);
        // The logo name is taken relative to FolderDokumentow. A missing or unreadable file leaves
        // the cell empty.
        DodajObraz(QDir(FolderDokumentow).filePath(profil.logoBadanie), 180, tabela, 0, 0);
        const QStringList wiersze = linie(profil.naglowek);
        for (int i = 0; i < wiersze.size(); ++i)
            akapitKomorki(tabela, 0, 1, i > 0, QStringLiteral("Nazwa"), wiersze.at(i));
        wyrownajKomorke(tabela, 0, 1, QStringLiteral("Centered"));
        // The cursor moves to the paragraph after the table, which receives the ruler.
        c.movePosition(QTextCursor::End);
    }
    Linia(c);
}

// ---------------------------------------------------------------- stamps, material, hospital

void TFormCreateWydruk::PieczecDoTabeli(const QStringList &podpisy)
{
    // The stamp table has captions in small print in row 0 and the framed box in row 1, both in a
    // 250 px column 0. Column 1 stays empty.
    QTextTable *tabela = Tabela(2, 2);
    tabela->setFormat(formatTabeli({QTextLength(QTextLength::FixedLength, 250), QTextLength()}));
    for (int i = 0; i < podpisy.size(); ++i)
        akapitKomorki(tabela, 0, 0, i > 0, QStringLiteral("RaportSmall"), podpisy.at(i));
    wyrownajKomorke(tabela, 0, 0, QStringLiteral("Left"));
    ramkaPieczeci(tabela, 1, 0, QTextFrameFormat::BorderStyle_Inset, Qt::gray);
}

void TFormCreateWydruk::DodajPieczecWykonujacej()
{
    PieczecDoTabeli({QStringLiteral("pieczęć jednostki wykonującej świadczenie, adres, telefon"),
                     QStringLiteral("kod, nazwa komórki organizacyjnej"),
                     QStringLiteral("numer identyfikacyjny (UMOWY) świadczeniodawcy")});
}

void TFormCreateWydruk::DodajPieczecKierujacej()
{
    PieczecDoTabeli({QStringLiteral("pieczęć jednostki kierującej, adres, telefon"),
                     QStringLiteral("kod, nazwa komórki organizacyjnej"),
                     QStringLiteral("numer identyfikacyjny świadczeniodawcy")});
}

void TFormCreateWydruk::DodajTabeleMaterialu()
{
    // Column 0 is an empty 150 px spacer. Captions sit right-aligned in column 1 and the values in
    // bold in column 2.
    QTextTable *tabela = Tabela(3, 3);
    tabela->setFormat(formatTabeli({QTextLength(QTextLength::FixedLength, 150),
                                    QTextLength(QTextLength::FixedLength, 150),
                                    QTextLength(QTextLength::FixedLength, 300)}));
    const QString podpisy[] = {
        QStringLiteral("materiał (rodzaj):"), QStringLiteral("przez D-ra:"), QStringLiteral("utrwalono w:")};
    const QString wartosci[] = {Material, PobranyPrzez, UtrwalonoW};
    for (int w = 0; w < 3; ++w) {
        akapitKomorki(tabela, w, 1, false, QStringLiteral("Normal text"), podpisy[w]);
        akapitKomorki(tabela, w, 2, false, QStringLiteral("9_bold"), wartosci[w]);
        wyrownajKomorke(tabela, w, 1, QStringLiteral("Right"));
    }
}

void TFormCreateWydruk::DodajCzescSzpitala()
{
    PustaLinia();
    PustaLinia();
    // A left-aligned empty paragraph carries the rule that separates the hospital part from the
    // form above.
    Akapit(QStringLiteral("Left"), QStringLiteral("RaportNormal"));
    Linia(m_kursor);
    QTextTable *tabela = Tabela(2, 2);
    QTextTableFormat f = formatTabeli({QTextLength(QTextLength::FixedLength, 250), QTextLength()});
    f.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    tabela->setFormat(f);
    akapitKomorki(
        tabela, 0, 0, false, QStringLiteral("RaportSmall"), QStringLiteral("pieczęć szpitala, adres, telefon"));
    akapitKomorki(tabela, 0, 0, true, QStringLiteral("RaportSmall"), QStringLiteral("numer umowy"));
    wyrownajKomorke(tabela, 0, 0, QStringLiteral("Left"));
    ramkaPieczeci(tabela, 1, 0, QTextFrameFormat::BorderStyle_Solid, QColor(128, 128, 128));
    // Fifty-four no-break blanks under a dotted underline make the line for place and date above
    // its caption.
    akapitKomorki(tabela, 0, 1, false, QStringLiteral("RaportDot"), QString(54, QChar::Nbsp));
    akapitKomorki(tabela, 0, 1, true, QStringLiteral("Normal text"), QStringLiteral("(miejscowość, data)"));
    wyrownajKomorke(tabela, 0, 1, QStringLiteral("Centered"));

    for (const char *podpis :
         {"Uwagi szpitala: ", "Data zgłoszenia się ze skierowaniem: ", "Termin przyjęcia do Szpitala: "})
        DodajLinieOpisu(QString::fromUtf8(podpis), QString(), false, false);
    PustaLinia();
    Akapit(QStringLiteral("Centered"), QStringLiteral("Nazwa"), QStringLiteral("Informacja dla lekarza kierującego"));
    for (const char *podpis : {"Pacjent: ", "Data ur.: ", "Przyczyna ewentualnej odmowy / zalecenia: "})
        DodajLinieOpisu(QString::fromUtf8(podpis), QString(), false, false);
    Podpis(QStringLiteral("czytelny podpis i pieczątka lekarza"));
}

// ---------------------------------------------------------------- ending

void TFormCreateWydruk::Podpis(const QString &podpis)
{
    // The dotted line runs as wide as the caption and six blanks more; no-break blanks keep it
    // drawn at the line's end.
    const QFontMetrics miary(QGuiApplication::font());
    // The number of blanks is estimated from the application font's advance. For example, a
    // caption 200 px wide with a 4 px blank gives 51, and 57 blanks are drawn.
    const int n = miary.horizontalAdvance(podpis) / qMax(1, miary.horizontalAdvance(QLatin1Char(' '))) + 1;
    Akapit(QStringLiteral("PrawyOdstep10"), QStringLiteral("RaportDot"), QString(n + 6, QChar::Nbsp));
    // The three trailing blanks together with the 5 px right indent pull the caption in from the
    // right edge under the dotted line.
    Akapit(QStringLiteral("PrawyPrzesuniety"), QStringLiteral("RaportNormal"), podpis + QStringLiteral("   "));
}

void TFormCreateWydruk::DodajZakonczenie(int rodzaj, const QString &podpis)
{
    // The signature comes first for every kind; the lines below are added only for kinds 8, 4, 5
    // and 7.
    Podpis(podpis);
    if (rodzaj == 8)
        DodajCzescSzpitala();
    if (rodzaj == 4 || rodzaj == 5) {
        for (int i = 0; i < 4; ++i)
            PustaLinia();
        // The value " " is trimmed to nothing, which leaves one empty justified paragraph under
        // the bold caption as space for notes.
        DodajLinieOpisu(rodzaj == 4 ? QStringLiteral("Uwagi pracowni diagnostycznej: ")
                                    : QStringLiteral("Uwagi poradni specjalistycznej: "),
                        QStringLiteral(" "),
                        true,
                        true);
        DodajLinieOpisu(QStringLiteral("Data zgłoszenia się pacjenta ze skierowaniem: "), kKropki, false, false);
        DodajLinieOpisu(rodzaj == 4 ? QStringLiteral("Wyznaczony termin badania: ")
                                    : QStringLiteral("Termin wyznaczonej porady: "),
                        kKropki,
                        false,
                        false);
        // Only kind 4 gets a second signature line for the diagnostic staff.
        if (rodzaj == 4)
            Podpis(QStringLiteral("czytelny podpis pracownika pracowni diagnostycznej"));
    } else if (rodzaj == 7) {
        DodajLinieOpisu(QStringLiteral("Otrzymano dnia: "), QString(), true, false);
        DodajLinieOpisu(QStringLiteral("Rozpoznanie histopatologiczne: "), QString(), true, false);
        for (int i = 0; i < 6; ++i)
            PustaLinia();
        DodajLinieOpisu(QStringLiteral("Data: "), QString(), true, false);
    }
}

// ---------------------------------------------------------------- picture and preview

int TFormCreateWydruk::DodajObraz(const QString &plik, int szerokosc, QTextTable *tabela, int wiersz, int kolumna)
{
    // Returns 0 when the file is missing or scaling gave no data, -1 when the JPEG can't be read
    // back, and 1 once the picture is inserted.
    if (!QFileInfo::exists(plik))
        return 0;
    const QByteArray jpeg = SkalujObrazDoJPG(plik, szerokosc);
    if (jpeg.isEmpty())
        return 0;
    QImage obraz;
    if (!obraz.loadFromData(jpeg, "JPG"))
        return -1;
    QTextDocument *dokument = tabela->document();
    const QUrl nazwa(QStringLiteral("obraz://%1").arg(++m_obrazy));
    dokument->addResource(QTextDocument::ImageResource, nazwa, obraz);
    QTextImageFormat f;
    f.setName(nazwa.toString());
    // The picture is inserted at its scaled pixel size, so the layout doesn't stretch it.
    f.setWidth(obraz.width());
    f.setHeight(obraz.height());
    f.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    tabela->cellAt(wiersz, kolumna).lastCursorPosition().insertImage(f);
    return 1;
}

void TFormCreateWydruk::PodgladWydruku()
{
    // Each round lays out the pages again, so a page layout changed in UstawDrukarke takes effect.
    // The loop ends when there are no pages, when there is no preview callback, or when the
    // callback returns false.
    for (;;) {
        // An empty header, as left by kinds 3 and 8, is passed as none, so the body gets the whole
        // text area.
        QTextDocument *naglowek = RichViewEditHeader.isEmpty() ? nullptr : &RichViewEditHeader;
        const StronyDokumentu strony(RichViewEdit1, naglowek, DrukarkaProgramu().UkladStrony(), Marginesy);
        if (strony.LiczbaStron() < 1 || !PokazPodglad)
            return;
        if (!PokazPodglad(strony, &RichViewEdit1, naglowek, Marginesy))
            return;
        if (UstawDrukarke)
            UstawDrukarke();
    }
}
