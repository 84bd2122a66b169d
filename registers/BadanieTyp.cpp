#include "registers/BadanieTyp.h"

#include "data/BadaniaTypWBazie.h"
#include "data/KomunikatBazy.h"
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
    Nowy = nowy;
    wyczysc();
    wczytany_.reset();
    if (Nowy)
        return {};
    const Rezultat<bool> wczytano = wczytaj(dm);
    if (!wczytano)
        return wczytano.niepowodzenie();
    if (!*wczytano)
        return Rezultat<>::Blad(QStringLiteral("Szablonu nie ma w bazie danych."));
    return {};
}

Rezultat<bool> BadanieTyp::wczytaj(TDataModuleFak &dm)
{
    const auto szablon = BadaniaTypWBazie::WczytajZeStanem(dm, IdSzablonu);
    if (!szablon)
        return szablon.niepowodzenie();
    if (!szablon->has_value())
        return Rezultat<bool>(false);
    wczytany_ = (*szablon)->stan;
    Dane = (*szablon)->rekord;
    UstawOpis(Opis, Dane.szablon);
    return Rezultat<bool>(true);
}

Rezultat<ZmianaWiersza> BadanieTyp::Zapisz(TDataModuleFak &dm)
{
    return zapisz(dm, false);
}

Rezultat<ZmianaWiersza> BadanieTyp::Nadpisz(TDataModuleFak &dm)
{
    return zapisz(dm, true);
}

Rezultat<bool> BadanieTyp::WczytajZapisany(TDataModuleFak &dm)
{
    return wczytaj(dm);
}

Rezultat<ZmianaWiersza> BadanieTyp::zapisz(TDataModuleFak &dm, bool nadpisz)
{
    _BadaniaTyp zapis = Dane;
    zapis.idbadtyp = Nowy ? -1 : IdSzablonu;
    zapis.szablon = TekstRTF(Opis);
    StanWiersza zapisany;
    const Rezultat<ZmianaWiersza> zmiana =
        Nowy ? ZapisBezWarunku(BadaniaTypWBazie::ZapiszSzablon(dm, zapis, IdProfilu))
             : BadaniaTypWBazie::ZapiszZmiany(dm, zapis, nadpisz ? std::nullopt : wczytany_, &zapisany);
    if (!zmiana)
        return Rezultat<ZmianaWiersza>::Blad(KomunikatZPowodem(NieZapisano(), zmiana.blad()));
    if (*zmiana != ZmianaWiersza::Zapisana)
        return zmiana;
    if (!Nowy)
        wczytany_ = zapisany;
    Dane = zapis;
    return zmiana;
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
    if (tag == 30)
        return qMax<qreal>(0, obecne - kKrokWciecia);
    if (tag == 31)
        return qMin(kMaksWciecie, obecne + kKrokWciecia);
    return obecne;
}

void BadanieTyp::ZmienWciecie(QTextCursor &kursor, int tag)
{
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
    if (!lista)
        return;
    // Every selected paragraph leaves its list and keeps its own indent level.
    const QTextDocument *dokument = kursor.document();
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
    return stan;
}
