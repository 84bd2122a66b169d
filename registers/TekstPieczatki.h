#pragma once

#include <QString>
#include <QStringList>
#include <QTextCharFormat>

class QColor;
class QFont;
class QTextCursor;
class QTextDocument;

// A provider's stamp text in a document: loaded from RTF or from marked-up lines ("<b>", "</b>",
// "<i>", "</i>"), read back as RTF and as plain lines, and formatted by the stamp editors'
// commands. Widget-free, so that conversions run without a window.
class TekstPieczatki
{
public:
    // Alignments of the formatting command 5.
    enum Wyrownanie { DoLewej = 0, DoSrodka = 1, DoPrawej = 2 };

    // What the toolbar shows for a selection.
    struct StanPaska {
        bool pogrubienie = false;
        bool kursywa = false;
        bool podkreslenie = false;
        int wyrownanie = DoLewej;
        bool operator==(const StanPaska &) const = default;
    };

    // Replaces the content: with rtf the trimmed text is read as RTF (unreadable RTF arrives as
    // plain text); otherwise it is marked-up text, centred, the tags applied and removed.
    static void UstawRTF(QTextDocument &dokument, const QString &tekst, bool rtf);
    static QString PobierzRTF(const QTextDocument &dokument);
    // The plain text split at paragraph ends.
    static QStringList Linie(const QTextDocument &dokument);

    // The text with the selected part put between the two strings, at most 2000 characters;
    // unchanged when nothing is selected.
    static QString OtoczZaznaczenie(const QString &tekst, int poczatek, int dlugosc, const QString &otwarcie,
                                    const QString &zamkniecie);

    // The alignment the three alignment buttons stand for: centre when none is down.
    static int WyrownanieZPrzyciskow(bool lewo, bool srodek, bool prawo);
    // Command 5 on the selected paragraphs, or the style set on the selected characters (any
    // other code but the dialogs' 10 and 20, which the window handles).
    static void FormatujTekst(QTextCursor &kursor, int kod, int wyrownanie, bool pogrubienie, bool kursywa,
                              bool podkreslenie);
    static QTextCharFormat FormatStylu(bool pogrubienie, bool kursywa, bool podkreslenie);
    static QTextCharFormat FormatKoloru(const QColor &kolor);
    static QTextCharFormat FormatCzcionki(const QFont &czcionka);
    static Qt::Alignment Wyrownaj(int wyrownanie);

    static StanPaska Stan(const QTextCharFormat &format, Qt::Alignment wyrownanie);

    static constexpr int kMaksDlugoscEdycji = 2000;
};
