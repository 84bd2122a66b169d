/*
 * Implements the examination-type template editor on the EdycjaWiersza save and load hooks.
 * Przygotuj resets the fields and, for an existing template, reads it through BadaniaTypWBazie.
 * doZapisu builds the record with the description as RTF, dodaj or zmien writes it, and zapisano
 * adopts what was stored. The overloads that take a data module only set dm_ and then delegate, so
 * dm_ must be set that way or by Przygotuj before any base-class save or load. The static helpers
 * hold the toolbar's indent, bullet and button-state rules.
 */
#include "registers/BadanieTyp.h"

#include "data/BadaniaTypWBazie.h"
#include "data/ZapisPrzedZamknieciem.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>

namespace {

constexpr qreal kKrokWciecia = 10;
constexpr qreal kMaksWciecie = 200;

} // namespace

BadanieTyp::BadanieTyp()
{
    QFont czcionka(QStringLiteral("Tahoma"));
    czcionka.setPixelSize(13);
    Opis.setDefaultFont(czcionka);
}

void BadanieTyp::wyczysc()
{
    Dane = _BadaniaTyp();
    Dane.idbadtyp = -1;
    Dane.zdjecia = true;
    Dane.aktywne = true;
    Opis.clear();
}

Rezultat<> BadanieTyp::Przygotuj(TDataModuleFak &dm, bool nowy)
{
    dm_ = &dm;
    Nowy = nowy;
    wyczysc();
    // Clears the loaded row state left by an earlier template, so a new one has no state for zmien
    // to compare against.
    Wczytany(std::nullopt);
    if (Nowy)
        return {};
    const Rezultat<bool> wczytano = wczytajZapisany();
    if (!wczytano)
        return wczytano.niepowodzenie();
    if (!*wczytano)
        return Rezultat<>::Blad(QStringLiteral("Szablonu nie ma w bazie danych."));
    return {};
}

Rezultat<bool> BadanieTyp::wczytajZapisany()
{
    // Gives a failure, an empty optional when no row has IdSzablonu, or the record with its row
    // state. Only the last case changes Dane, Opis and the loaded state.
    const auto szablon = BadaniaTypWBazie::WczytajZeStanem(*dm_, IdSzablonu);
    if (!szablon)
        return szablon.niepowodzenie();
    if (!szablon->has_value())
        return Rezultat<bool>(false);
    Wczytany((*szablon)->stan);
    Dane = (*szablon)->rekord;
    UstawOpis(Opis, Dane.szablon);
    return Rezultat<bool>(true);
}

Rezultat<ZmianaWiersza> BadanieTyp::Zapisz(TDataModuleFak &dm)
{
    dm_ = &dm;
    return Zapisz();
}

Rezultat<ZmianaWiersza> BadanieTyp::Nadpisz(TDataModuleFak &dm)
{
    dm_ = &dm;
    return Nadpisz();
}

Rezultat<bool> BadanieTyp::WczytajZapisany(TDataModuleFak &dm)
{
    dm_ = &dm;
    return WczytajZapisany();
}

Rezultat<_BadaniaTyp> BadanieTyp::doZapisu()
{
    _BadaniaTyp zapis = Dane;
    // A new template is written with id -1 even if IdSzablonu still holds an earlier value; an
    // edit writes back to IdSzablonu.
    zapis.idbadtyp = Nowy ? -1 : IdSzablonu;
    zapis.szablon = TekstRTF(Opis);
    return zapis;
}

Rezultat<ZmianaWiersza> BadanieTyp::dodaj(_BadaniaTyp &zapis, StanWiersza &)
{
    return OpiszNiepowodzenie(NieZapisano(), ZapisBezWarunku(BadaniaTypWBazie::ZapiszSzablon(*dm_, zapis, IdProfilu)));
}

Rezultat<ZmianaWiersza> BadanieTyp::zmien(_BadaniaTyp &zapis, const std::optional<StanWiersza> &jakWczytany,
                                          StanWiersza &stan)
{
    return OpiszNiepowodzenie(NieZapisano(), BadaniaTypWBazie::ZapiszZmiany(*dm_, zapis, jakWczytany, &stan));
}

// The template now stored is the one a later save writes.
void BadanieTyp::zapisano(const _BadaniaTyp &zapis)
{
    Dane = zapis;
    IdSzablonu = zapis.idbadtyp;
}

QString BadanieTyp::TekstRTF(const QTextDocument &dokument)
{
    return RtfWriter::write(dokument);
}

void BadanieTyp::UstawOpis(QTextDocument &dokument, const QString &szablon)
{
    RtfReader::read(szablon, dokument);
}

qreal BadanieTyp::Wciecie(qreal obecne, int tag)
{
    // Example: 195 with tag 31 gives 200, and 5 with tag 30 gives 0. Any other tag leaves the
    // indent unchanged.
    if (tag == 30)
        return qMax<qreal>(0, obecne - kKrokWciecia);
    if (tag == 31)
        return qMin(kMaksWciecie, obecne + kKrokWciecia);
    return obecne;
}

void BadanieTyp::ZmienWciecie(QTextCursor &kursor, int tag)
{
    // The format carries only the new indent and is merged, so the alignment and other paragraph
    // properties stay.
    QTextBlockFormat format;
    format.setTextIndent(Wciecie(kursor.blockFormat().textIndent(), tag));
    kursor.mergeBlockFormat(format);
}

void BadanieTyp::UstawPunktory(QTextCursor &kursor, bool punktory)
{
    QTextList *lista = kursor.currentList();
    if (punktory) {
        if (!lista) {
            QTextListFormat format;
            format.setStyle(QTextListFormat::ListDisc);
            format.setIndent(1);
            kursor.createList(format);
        }
        return;
    }
    // Only the cursor's own block is checked: if it is in no list, nothing changes, even when
    // other selected paragraphs are listed.
    if (!lista)
        return;
    // Every selected paragraph leaves its list and keeps its own indent level.
    const QTextDocument *dokument = kursor.document();
    // Walks from the block holding the selection start to the one holding its end, inclusive. With
    // no selection, both are the cursor's block.
    QTextBlock blok = dokument->findBlock(kursor.selectionStart());
    const QTextBlock koniec = dokument->findBlock(kursor.selectionEnd());
    while (blok.isValid()) {
        if (QTextList *l = blok.textList()) {
            l->remove(blok);
            QTextCursor c(blok);
            QTextBlockFormat format = blok.blockFormat();
            format.setIndent(0);
            c.setBlockFormat(format);
        }
        if (blok == koniec)
            break;
        blok = blok.next();
    }
}

BadanieTyp::StanPaska BadanieTyp::Stan(const QTextCursor &kursor)
{
    StanPaska stan;
    stan.styl = TekstPieczatki::Stan(kursor.charFormat(), kursor.blockFormat().alignment());
    stan.punktory = kursor.currentList() != nullptr;
    // Example: a bold letter in a bulleted paragraph reports pogrubienie false and punktory true.
    stan.styl.pogrubienie = stan.styl.pogrubienie && !stan.punktory;
    return stan;
}
