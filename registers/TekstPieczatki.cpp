/*
 * Loads a stamp text into a QTextDocument, reads it back, and builds the formats the stamp editor
 * applies. Marked-up text goes through ustawZnaczniki: the plain text is loaded and centred,
 * skanujZnaczniki gives each character the bold and italic state its tags set, nadajStyle merges
 * those formats over runs of equal style, and only after that does usunZnacznik strip the tags.
 * This order keeps the scan's string indices equal to document positions. RTF text goes through
 * RtfReader and RtfWriter. OtoczZaznaczenie, FormatujTekst and Stan serve the toolbar: they wrap a
 * selection in strings, apply a command to a cursor, and turn a format back into button states.
 */
#include "registers/TekstPieczatki.h"

#include "common/Przytnij.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Style of one character after the scan; tag characters and a stray "<" get none.
struct Styl {
    // Only characters with nadany set get a format merged by nadajStyle; the others keep the
    // document's default format.
    bool nadany = false;
    bool pogrubienie = false;
    bool kursywa = false;
    bool operator==(const Styl &) const = default;
};

// The scan over the text: switches follow the lower-case tags, every other character takes
// the switches as they stand.
QList<Styl> skanujZnaczniki(const QString &tekst)
{
    // One entry per string index, all unset until the loop fills them; the indices a tag covers
    // are jumped over and stay unset.
    QList<Styl> style(tekst.size());
    bool pogrubienie = false, kursywa = false;
    const qsizetype n = tekst.size();
    // Example "a<b>c</b>": index 0 gets plain style; at 1 the tag sets bold and i moves to 3, then
    // ++i reaches 4, so 'c' is bold; at 5 the closing tag clears bold and i moves to 8, which ends
    // the loop.
    for (qsizetype i = 0; i < n; ++i) {
        if (tekst.at(i) != QLatin1Char('<')) {
            style[i] = Styl{true, pogrubienie, kursywa};
            continue;
        }
        // Past the end these are QChar(), which matches no tag letter, so a '<' that is the last
        // character counts as a stray one.
        const QChar nastepny = i + 1 < n ? tekst.at(i + 1) : QChar();
        const QChar potem = i + 2 < n ? tekst.at(i + 2) : QChar();
        if (nastepny == QLatin1Char('b') || nastepny == QLatin1Char('i')) {
            (nastepny == QLatin1Char('b') ? pogrubienie : kursywa) = true;
            i += 2; // the letter and the closing ">"
        } else if (nastepny == QLatin1Char('/') && (potem == QLatin1Char('b') || potem == QLatin1Char('i'))) {
            (potem == QLatin1Char('b') ? pogrubienie : kursywa) = false;
            // Covers the slash, the letter and '>', so the loop's ++i lands after the
            // four-character closing tag.
            i += 3;
        }
    }
    return style;
}

// Merges one format per maximal run of equal Styl instead of one per character; for "a<b>c" the
// runs are [0,1) plain, [1,4) unset and skipped, and [4,5) bold.
void nadajStyle(QTextDocument &dokument, const QList<Styl> &style)
{
    QTextCursor kursor(&dokument);
    qsizetype i = 0;
    while (i < style.size()) {
        qsizetype j = i + 1;
        while (j < style.size() && style.at(j) == style.at(i))
            ++j;
        if (style.at(i).nadany) {
            kursor.setPosition(static_cast<int>(i));
            kursor.setPosition(static_cast<int>(j), QTextCursor::KeepAnchor);
            // Underline is always passed as false, so the tags can only set bold and italic.
            kursor.mergeCharFormat(TekstPieczatki::FormatStylu(style.at(i).pogrubienie, style.at(i).kursywa, false));
        }
        i = j;
    }
}

// Every occurrence of the tag is selected and cleared, so the styles around it stay.
void usunZnacznik(QTextDocument &dokument, const QString &znacznik)
{
    // The search starts at position 0 and is case-sensitive, so "<B>" is left in the text.
    QTextCursor znaleziony = dokument.find(znacznik, 0, QTextDocument::FindCaseSensitively);
    while (!znaleziony.isNull()) {
        const int pozycja = znaleziony.selectionStart();
        znaleziony.removeSelectedText();
        // Searching again from where the removed tag began works because later text has shifted
        // left, so a tag right after it is not skipped.
        znaleziony = dokument.find(znacznik, pozycja, QTextDocument::FindCaseSensitively);
    }
}

void wyrownajCalosc(QTextDocument &dokument, Qt::Alignment wyrownanie)
{
    QTextCursor kursor(&dokument);
    // Selecting the whole document makes mergeBlockFormat reach every paragraph, and merging keeps
    // the other block properties.
    kursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(wyrownanie);
    kursor.mergeBlockFormat(format);
}

void ustawZnaczniki(QTextDocument &dokument, const QString &tekst)
{
    // The old content and its formats are dropped before the new text is loaded.
    dokument.clear();
    QString zwykly = Teksty::Przytnij(tekst);
    // CR LF is replaced first so that it becomes one "\n" and not two. For example, "a\r\nb" gives
    // "a\nb" rather than an empty paragraph between the lines, and the indices keep matching the
    // document.
    zwykly.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    zwykly.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    dokument.setPlainText(zwykly);
    wyrownajCalosc(dokument, Qt::AlignHCenter);
    // One document position per character: a line end is one block separator.
    nadajStyle(dokument, skanujZnaczniki(zwykly));
    // The whole text stays centred from the start: removing the tags joins no paragraphs, so the
    // option "Centruj dane świadczeniodawcy" has nothing left to centre.
    for (const char *znacznik : {"<b>", "<i>", "</b>", "</i>"})
        usunZnacznik(dokument, QString::fromLatin1(znacznik));
}

} // namespace

void TekstPieczatki::UstawRTF(QTextDocument &dokument, const QString &tekst, bool rtf)
{
    // Only this branch trims here; the marked-up branch trims inside ustawZnaczniki.
    if (rtf)
        RtfReader::read(Teksty::Przytnij(tekst), dokument);
    else
        ustawZnaczniki(dokument, tekst);
}

QString TekstPieczatki::PobierzRTF(const QTextDocument &dokument)
{
    return RtfWriter::write(dokument);
}

QStringList TekstPieczatki::Linie(const QTextDocument &dokument)
{
    // An empty document gives no lines, whereas splitting its empty text would give one empty
    // line.
    if (dokument.isEmpty())
        return {};
    return dokument.toPlainText().split(QLatin1Char('\n'));
}

QString TekstPieczatki::OtoczZaznaczenie(const QString &tekst, int poczatek, int dlugosc, const QString &otwarcie,
                                         const QString &zamkniecie)
{
    // Returns the text unchanged for an empty selection, a negative start, or a selection running
    // past the end.
    if (dlugosc <= 0 || poczatek < 0 || poczatek + dlugosc > tekst.size())
        return tekst;
    // Example: "abc" with start 1, length 1, "<b>" and "</b>" gives "a<b>b</b>c".
    const QString wynik =
        tekst.left(poczatek) + otwarcie + tekst.mid(poczatek, dlugosc) + zamkniecie + tekst.mid(poczatek + dlugosc);
    return wynik.left(kMaksDlugoscEdycji);
}

int TekstPieczatki::WyrownanieZPrzyciskow(bool lewo, bool srodek, bool prawo)
{
    // When several buttons are down, centre wins, then right, then left; left and right together
    // give DoPrawej.
    if (srodek)
        return DoSrodka;
    if (prawo)
        return DoPrawej;
    if (lewo)
        return DoLewej;
    return DoSrodka;
}

Qt::Alignment TekstPieczatki::Wyrownaj(int wyrownanie)
{
    switch (wyrownanie) {
    case DoSrodka:
        return Qt::AlignHCenter;
    case DoPrawej:
        return Qt::AlignRight;
    // DoLewej and any value outside the enum both map to left.
    default:
        return Qt::AlignLeft;
    }
}

void TekstPieczatki::FormatujTekst(QTextCursor &kursor, int kod, int wyrownanie, bool pogrubienie, bool kursywa,
                                   bool podkreslenie)
{
    // Command 5 sets the alignment on every paragraph the cursor touches; codes 10 and 20 change
    // nothing here.
    if (kod == 5) {
        QTextBlockFormat format;
        format.setAlignment(Wyrownaj(wyrownanie));
        kursor.mergeBlockFormat(format);
    } else if (kod != 10 && kod != 20) {
        // All three properties are set together, so a command with kursywa false also clears
        // italic across the selection.
        kursor.mergeCharFormat(FormatStylu(pogrubienie, kursywa, podkreslenie));
    }
}

QTextCharFormat TekstPieczatki::FormatStylu(bool pogrubienie, bool kursywa, bool podkreslenie)
{
    QTextCharFormat format;
    format.setFontWeight(pogrubienie ? QFont::Bold : QFont::Normal);
    format.setFontItalic(kursywa);
    format.setFontUnderline(podkreslenie);
    return format;
}

QTextCharFormat TekstPieczatki::FormatKoloru(const QColor &kolor)
{
    QTextCharFormat format;
    format.setForeground(kolor);
    return format;
}

QTextCharFormat TekstPieczatki::FormatCzcionki(const QFont &czcionka)
{
    QTextCharFormat format;
    // Only the font's family is carried, as a one-item family list.
    format.setFontFamilies(QStringList{czcionka.family()});
    // A non-positive point size, as QFont reports for pixel-sized fonts, becomes 10; the result is
    // then clamped to 1..72, so 100 gives 72.
    format.setFontPointSize(qBound(1.0, czcionka.pointSizeF() > 0 ? czcionka.pointSizeF() : 10.0, 72.0));
    format.setFontWeight(czcionka.bold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(czcionka.italic());
    format.setFontUnderline(czcionka.underline());
    format.setFontStrikeOut(czcionka.strikeOut());
    return format;
}

TekstPieczatki::StanPaska TekstPieczatki::Stan(const QTextCharFormat &format, Qt::Alignment wyrownanie)
{
    StanPaska stan;
    // Any weight from DemiBold up counts as bold, so semi-bold text also lights the button.
    stan.pogrubienie = format.fontWeight() >= QFont::DemiBold;
    stan.kursywa = format.fontItalic();
    stan.podkreslenie = format.fontUnderline();
    // Centre is tested before right; any other alignment, justify included, leaves the default
    // DoLewej.
    if (wyrownanie & Qt::AlignHCenter)
        stan.wyrownanie = DoSrodka;
    else if (wyrownanie & Qt::AlignRight)
        stan.wyrownanie = DoPrawej;
    return stan;
}
