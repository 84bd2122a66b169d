/*
 * Keeps a stamp's format buttons in step with the rich text and hands button clicks to the
 * provider editor. PokazFormat checks the bold, italic and underline buttons and the matching
 * alignment button from the cursor position. Formatuj passes the button states and the code to
 * TFormSwiadczeniodawcaDodaj::FormatujTekst.
 */
#include "registers/forms/PasekPieczatki.h"

#include "registers/TekstPieczatki.h"
#include "registers/forms/TFormSwiadczeniodawcaDodaj.h"

#include <QTextEdit>
#include <QToolButton>

void PasekPieczatki::PokazFormat(const QTextEdit &tekst) const
{
    const TekstPieczatki::StanPaska stan =
        TekstPieczatki::Stan(tekst.currentCharFormat(), tekst.textCursor().blockFormat().alignment());
    pogrubienie->setChecked(stan.pogrubienie);
    kursywa->setChecked(stan.kursywa);
    podkreslenie->setChecked(stan.podkreslenie);
    QToolButton *wyrownanie = stan.wyrownanie == TekstPieczatki::DoSrodka   ? doSrodka
                              : stan.wyrownanie == TekstPieczatki::DoPrawej ? doPrawej
                                                                            : doLewej;
    wyrownanie->setChecked(true);
}

void PasekPieczatki::Formatuj(TFormSwiadczeniodawcaDodaj &edytor, int kod, QTextEdit *tekst) const
{
    // Alignment is derived from the three alignment buttons as they stand, not from the text.
    const int wyrownanie =
        TekstPieczatki::WyrownanieZPrzyciskow(doLewej->isChecked(), doSrodka->isChecked(), doPrawej->isChecked());
    edytor.FormatujTekst(
        kod, wyrownanie, pogrubienie->isChecked(), kursywa->isChecked(), podkreslenie->isChecked(), tekst);
}
