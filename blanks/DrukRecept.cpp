/*
 * Implements the "Druki recept" window's logic over a list model of blank-form sets read from the
 * database: refreshing the list and tracking the current set, deciding which buttons a selection
 * allows, marking sets printed or unlocked, and deleting, splitting, saving and pasting sets. The
 * window passes row positions, which IdWiersza maps to set ids through the model, with -1 for any
 * row out of range. Commands on several sets open an outer transaction and a nested one per set,
 * then report the sets left unchanged as grouped texts built by the helpers in the anonymous
 * namespace. A set saved with the state it was loaded with is written only while its row is still
 * stored that way.
 */
#include "blanks/DrukRecept.h"

#include "blanks/ReceptyZakres.h"
#include "common/Clock.h"
#include "common/ZPowodem.h"
#include "data/KomunikatBazy.h"
#include "data/NumeryRecept.h"
#include "data/OznaczeniaZestawowWBazie.h"
#include "data/TDataModuleFak.h"
#include "data/Transakcja.h"
#include "data/ZestawyReceptWBazie.h"
#include "platform/FolderyPlikow.h"

#include <QDir>

namespace {

// The prescription count the first part of a split keeps. The split button needs more than this,
// and the second part gets the rest: 450 splits into 300 and 150.
const int kCzescPierwsza = 300;

// A set left as it was by a command on several sets, and why.
struct ZestawPominiety {
    // opis is the set as the list describes it, or "zestaw nr" with its id; powod is the message
    // text shown once under its group.
    QString opis;
    QString powod;
};

// The sets left as they were, those of one reason together with the reason once under them.
QString listaPominietych(const QList<ZestawPominiety> &pominiete)
{
    // Reasons are gathered in order of first appearance, each once, so groups follow that order.
    // For A(r1), B(r2), C(r1) the result is "A\nC\n\nr1\n\nB\n\nr2".
    QStringList powody;
    for (const ZestawPominiety &z : pominiete)
        if (!powody.contains(z.powod))
            powody << z.powod;
    QStringList grupy;
    for (const QString &powod : powody) {
        QString grupa;
        for (const ZestawPominiety &z : pominiete)
            if (z.powod == powod)
                grupa += z.opis + QLatin1Char('\n');
        grupy << grupa + QLatin1Char('\n') + powod;
    }
    return grupy.join(QStringLiteral("\n\n"));
}

// The sets a marking left as they were, each told with what another program did to it. After a
// print run the print has already happened: the user is told those sets were printed all the same.
QString nieoznaczone(int tryb, const QStringList &zestawy)
{
    const bool jeden = zestawy.size() == 1;
    QString naglowek;
    QString uwaga;
    // PoWydruku and Wydrukowane have their own header; Odblokuj and any other mode get the unlock
    // header. Only PoWydruku adds the warning against printing again.
    switch (tryb) {
    case DrukRecept::PoWydruku:
        naglowek = jeden ? QStringLiteral("Zestaw został wydrukowany, ale nie zaznaczono go w bazie danych jako "
                                          "wydrukowany:")
                         : QStringLiteral("Zestawy zostały wydrukowane, ale nie zaznaczono ich w bazie danych jako "
                                          "wydrukowane:");
        uwaga = jeden ? QStringLiteral("Nie drukuj go ponownie.") : QStringLiteral("Nie drukuj ich ponownie.");
        break;
    case DrukRecept::Wydrukowane:
        naglowek = jeden ? QStringLiteral("Nie zaznaczono zestawu jako wydrukowany:")
                         : QStringLiteral("Nie zaznaczono zestawów jako wydrukowane:");
        break;
    default:
        naglowek = jeden ? QStringLiteral("Nie odblokowano zestawu:") : QStringLiteral("Nie odblokowano zestawów:");
        break;
    }
    // Windows line breaks; every set named is a paragraph of its own, unlike
    // zmienionePodczasWydruku, which puts the names on single lines.
    const QString akapit = QStringLiteral("\r\n\r\n");
    QString tekst = naglowek + akapit + zestawy.join(akapit);
    if (!uwaga.isEmpty())
        tekst += akapit + uwaga;
    return tekst;
}

// The sets of a print another program changed under its take, which the confirmation gave back: the
// paper shows them as they were.
QString zmienionePodczasWydruku(const QStringList &zestawy)
{
    const bool jeden = zestawy.size() == 1;
    const QString akapit = QStringLiteral("\r\n\r\n");
    return (jeden ? QStringLiteral("Zestaw został wydrukowany, ale inny program zmienił go w międzyczasie w bazie "
                                   "danych:")
                  : QStringLiteral("Zestawy zostały wydrukowane, ale inny program zmienił je w międzyczasie w bazie "
                                   "danych:"))
           + akapit + zestawy.join(QStringLiteral("\r\n")) + akapit
           + (jeden ? QStringLiteral("Wydruk pokazuje zestaw sprzed zmiany, więc nie zaznaczono go jako wydrukowany: "
                                     "zniszcz wydrukowane blankiety i wydrukuj zestaw ponownie.")
                    : QStringLiteral("Wydruk pokazuje zestawy sprzed zmiany, więc nie zaznaczono ich jako wydrukowane: "
                                     "zniszcz wydrukowane blankiety i wydrukuj zestawy ponownie."));
}

} // namespace

DrukRecept::DrukRecept(TDataModuleFak &dm)
    : dm_(dm)
{}

// Also covers -1, the row of no selection, so callers can test the id alone.
int DrukRecept::IdWiersza(int wiersz) const
{
    return wiersz >= 0 && wiersz < model_.rowCount() ? model_.wiersz(wiersz).idz : -1;
}

Rezultat<int> DrukRecept::OdswiezListeZestawow(int idz)
{
    // Cleared first, so the current set stays -1 after a failed read and until the window selects
    // a row again.
    IdBiezacegoZestawu = -1;
    const Rezultat<QList<ZestawyListaWBazie::Wiersz>> wiersze =
        ZestawyListaWBazie::Lista(dm_, Filtr, Clock::currentDateTime());
    // On failure the model gets an empty list, so no rows with stale ids remain to be acted on.
    model_.ustawWiersze(wiersze ? *wiersze : QList<ZestawyListaWBazie::Wiersz>());
    if (!wiersze)
        return Rezultat<int>::Blad(KomunikatBleduBazy(wiersze.blad()));
    if (wiersze->isEmpty())
        return -1;
    // A negative row means idz is not in the new list, for instance a deleted set; the first row
    // is chosen then.
    const int wiersz = model_.wierszZestawu(idz);
    return wiersz >= 0 ? wiersz : 0;
}

DrukRecept::Przyciski DrukRecept::ZmianaZaznaczenia(int wiersz, bool zaznaczony, const QList<int> &zaznaczone)
{
    // Deselecting a row clears the current set, even when other rows stay selected.
    IdBiezacegoZestawu = zaznaczony ? IdWiersza(wiersz) : -1;
    return StanPrzyciskow(zaznaczone);
}

DrukRecept::Przyciski DrukRecept::StanPrzyciskow(const QList<int> &zaznaczone) const
{
    Przyciski p;
    const qsizetype n = zaznaczone.size();
    // With no rows every button is off. With several, all but edit and split are on; with one, the
    // stored print decides. One unprinted set of 450 prescriptions: split and mark printed on,
    // unlock off. One printed and confirmed: unlock on, mark printed off. One printed but
    // unconfirmed: both on.
    p.edytuj = n == 1;
    p.drukuj = p.usun = p.wydrukowany = p.odblokuj = n > 0;
    if (n == 1) {
        const ZestawyListaWBazie::Wiersz &w = model_.wiersz(zaznaczone.first());
        const bool wydrukowany = !ZestawyModel::wydruk(w).isEmpty();
        p.podziel = !wydrukowany && w.recepty_ilosc > kCzescPierwsza;
        // A set whose print nobody confirmed is marked printed or unlocked once the paper is checked.
        p.wydrukowany = !wydrukowany || w.niepotwierdzony;
        p.odblokuj = wydrukowany;
    }
    return p;
}

QList<int> DrukRecept::DoOznaczenia(int tryb, const QList<int> &zaznaczone) const
{
    QList<int> zestawy;
    for (const int wiersz : zaznaczone) {
        const ZestawyListaWBazie::Wiersz &w = model_.wiersz(wiersz);
        const bool wydrukowany = ZestawyModel::wydruk(w) == QLatin1String("tak");
        // A set is taken when its id is valid and either its print is unconfirmed or its printed
        // state matches the mode: unlocking takes sets printed "tak", the other modes take the
        // rest. A set printed "tak" in Wydrukowane mode is skipped unless unconfirmed.
        if (w.idz >= 0 && (w.niepotwierdzony || wydrukowany == (tryb == Odblokuj)))
            zestawy << w.idz;
    }
    return zestawy;
}

QString DrukRecept::PytanieOznaczenia(int tryb, int liczba, StronyWydruku strony)
{
    const QString n = QString::number(liczba);
    switch (tryb) {
    case Wydrukowane:
        return QStringLiteral("Czy chcesz zaznaczyć że wybrane zestawy zostały wydrukowane?\r\n\r\nLiczba zestawów: ")
               + n;
    case PoWydruku:
        // The print job stored the sets printed already: only "Nie" gives them back.
        return QStringLiteral("Czy chcesz zaznaczyć wydrukowane zestawy jako wydrukowane?\r\n\r\nLiczba zestawów: ") + n
               + (strony.Czesciowo() ? QStringLiteral("\r\n\r\nDo drukarki wysłano tylko %1 z %2 stron.")
                                           .arg(strony.wydrukowane)
                                           .arg(strony.wszystkie)
                                     : QString())
               + QStringLiteral("\r\n\r\nNie - wydruk się nie udał: zestawy zostaną odblokowane, aby można je było "
                                "wydrukować ponownie.\r\nAnuluj - zestawy pozostaną zaznaczone jako wydrukowane.");
    default:
        return QStringLiteral("Czy chcesz odblokować wybrane zestawy aby je można było ponownie wydrukować?\r\n\r\n"
                              "Liczba zestawów do odblokowania: ")
               + n;
    }
}

Rezultat<QString> DrukRecept::Oznacz(int tryb, const QList<int> &zestawy, const QHash<int, StanWiersza> &wczytane,
                                     const QString &znak)
{
    // A set missing from wczytane goes to the marker with no state.
    QList<OznaczeniaZestawowWBazie::Zestaw> doOznaczenia;
    for (const int idz : zestawy) {
        const auto stan = wczytane.constFind(idz);
        doOznaczenia << OznaczeniaZestawowWBazie::Zestaw{
            idz, stan == wczytane.constEnd() ? std::nullopt : std::optional<StanWiersza>(*stan)};
    }
    // PoWydruku confirms the run's take under znak. The other modes store the printed mark, true
    // unless unlocking, with the current time.
    const Rezultat<QList<OznaczeniaZestawowWBazie::Pominiety>> pominiete =
        tryb == PoWydruku
            ? OznaczeniaZestawowWBazie::Potwierdz(dm_, doOznaczenia, znak)
            : OznaczeniaZestawowWBazie::Oznacz(dm_, doOznaczenia, tryb != Odblokuj, Clock::currentDateTime());
    if (!pominiete)
        return pominiete.niepowodzenie();
    QStringList opisy;
    QStringList zmienione; // under the take: given back, to print again
    for (const OznaczeniaZestawowWBazie::Pominiety &p : *pominiete) {
        // A printed set stored printed, by whatever program, is not to be printed again: nothing to say.
        if (tryb == PoWydruku && p.wydrukowany)
            continue;
        // A set no longer in the list is named by its id.
        const int wiersz = model_.wierszZestawu(p.id);
        const QString opis =
            wiersz >= 0 ? ZestawyModel::opis(model_.wiersz(wiersz)) : QStringLiteral("zestaw nr %1").arg(p.id);
        // Sets given back are gathered under one reprint message; every other set left out gets
        // its own changed-meanwhile text.
        if (p.oddany)
            zmienione << opis;
        else
            opisy << KomunikatZmianyWMiedzyczasie(opis, p.zmiana);
    }
    // Each kind of set left out is a paragraph of its own, one under another.
    QStringList tekst;
    if (!zmienione.isEmpty())
        tekst << zmienionePodczasWydruku(zmienione);
    if (!opisy.isEmpty())
        tekst << nieoznaczone(tryb, opisy);
    // Both lists empty gives an empty text, meaning every set was marked. The given-back paragraph
    // comes first.
    return tekst.join(QStringLiteral("\r\n\r\n"));
}

QString DrukRecept::PytanieUsun(int liczba)
{
    return QStringLiteral("Czy chcesz usunąć zaznaczone zestawy? Liczba do usunięcia: ") + QString::number(liczba);
}

Rezultat<> DrukRecept::Usun(const QList<int> &zaznaczone)
{
    // Rows without a valid id are dropped. With none left the call succeeds without opening a
    // transaction.
    QList<int> wiersze;
    for (const int wiersz : zaznaczone)
        if (IdWiersza(wiersz) >= 0)
            wiersze << wiersz;
    if (wiersze.isEmpty())
        return {};
    // The count is taken over the valid rows only: "2 z 5" means two of five sets stayed.
    const auto odmowa = [&](const QList<ZestawPominiety> &pominiete) {
        return Rezultat<>::Blad(
            QStringLiteral("Nie można usunąć zestawów z bazy danych. Liczba zestawów nieusuniętych: %1 z %2.")
                .arg(pominiete.size())
                .arg(wiersze.size())
            + QStringLiteral("\n\n") + listaPominietych(pominiete));
    };
    // Used when a transaction cannot be begun or the outer commit fails: every row is reported
    // with that one reason.
    const auto wszystkie = [&](const QString &powod) {
        QList<ZestawPominiety> pominiete;
        for (const int wiersz : wiersze)
            pominiete << ZestawPominiety{ZestawyModel::opis(model_.wiersz(wiersz)), KomunikatBleduBazy(powod)};
        return odmowa(pominiete);
    };
    // The sets go in one transaction, begun before the first: without it none is deleted. Each in
    // a savepoint of its own, so a set that cannot be deleted keeps only itself.
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm_.ADOBaza);
    if (!t)
        return wszystkie(t.blad());
    QList<ZestawPominiety> pominiete;
    for (const int wiersz : wiersze) {
        Rezultat<Transakcja> jeden = Transakcja::Rozpocznij(dm_.ADOBaza);
        if (!jeden)
            return wszystkie(jeden.blad());
        Rezultat<> usunieto = ZestawyListaWBazie::Usun(dm_, model_.wiersz(wiersz).idz);
        // The inner commit runs only after the delete succeeded; either failure puts the set among
        // those left, with its reason.
        if (usunieto)
            usunieto = jeden->zatwierdz();
        if (!usunieto)
            pominiete << ZestawPominiety{ZestawyModel::opis(model_.wiersz(wiersz)),
                                         KomunikatBleduBazy(usunieto.blad())};
    }
    // A failed outer commit reports every row, including those whose inner commit had succeeded.
    if (const Rezultat<> zatwierdzono = t->zatwierdz(); !zatwierdzono)
        return wszystkie(zatwierdzono.blad());
    if (pominiete.isEmpty())
        return {};
    return odmowa(pominiete);
}

_DaneRecepty DrukRecept::NowyZestaw(int rodzaj)
{
    _DaneRecepty z;
    z.recepty_zakres = true;
    // The blank count by kind: 1 for NiekodowaneRp, 10 for NiekodowaneRpw, 0 for coded sets,
    // matching the enum values.
    z.recepty_puste = rodzaj == NiekodowaneRp ? 1 : (rodzaj == NiekodowaneRpw ? 10 : 0);
    z.sw_drukuj_kodnfz = 1;
    z.sw_drukuj = true;
    z.sw_drukuj_regon = true;
    return z;
}

Rezultat<> DrukRecept::ZapiszZestaw(int idz, _DaneRecepty &zestaw)
{
    // The saver itself tells numbers another set holds, checked within its own transaction.
    return dm_.ZapiszZestawRecept(idz, zestaw, false, true, true, true);
}

// With a state, the save goes through zmienZestaw on the lambda's own copy of it. The lambda is
// mutable, so each save moves that copy forward and the next save from the same editor compares
// with the row as it was last written or reloaded. Without a state the set is saved
// unconditionally.
ReceptyZakres::ZapisZestawu DrukRecept::ZapisZestawu(int idz, std::optional<StanWiersza> wczytany)
{
    return ReceptyZakres::ZapisZestawu(
        [this, idz, wczytany = std::move(wczytany)](_DaneRecepty &zestaw, SposobZapisu) mutable {
            if (wczytany)
                return zmienZestaw(idz, zestaw, *wczytany);
            return ZapisBezWarunku(ZapiszZestaw(idz, zestaw));
        },
        ZestawyReceptWBazie::NiezapisanyZestaw().trimmed());
}

Rezultat<ZmianaWiersza> DrukRecept::zmienZestaw(int idz, _DaneRecepty &zestaw, StanWiersza &wczytany)
{
    // Receives the row's state as written, taken over only when the write went through.
    StanWiersza zapisany;
    // The saver's own refusal already says the set was not saved; a failure of the guard around it
    // (its transaction, the state's reads, the commit) is told so too.
    Rezultat<> zapis;
    // The saver stores its own result in zapis, so its refusal can be told apart from a failure of
    // the guard around it.
    const Rezultat<ZmianaWiersza> zmiana = ZapiszJesliNiezmieniony(
        dm_.ADOBaza,
        ZestawyReceptWBazie::Wiersz(idz),
        wczytany,
        [&] {
            zapis = ZapiszZestaw(idz, zestaw);
            return zapis;
        },
        &zapisany);
    // The saver's refusal is checked first and keeps its own message. Default-constructed, zapis
    // holds success, so when the saver never ran the guard's result decides.
    if (!zapis)
        return zapis.niepowodzenie();
    if (!zmiana)
        return ZestawyReceptWBazie::NieZapisano(zmiana.blad()).niepowodzenie();
    // Only a completed write moves the compared state forward.
    if (*zmiana == ZmianaWiersza::Zapisana)
        wczytany = zapisany;
    if (*zmiana != ZmianaWiersza::ZmienionaWMiedzyczasie)
        return zmiana;
    // On a change meanwhile the editor's set and state are replaced by the stored row; the caller
    // still gets ZmienionaWMiedzyczasie.
    if (const Rezultat<> wczytano = WczytajZestaw(idz, zestaw, wczytany); !wczytano)
        return ZestawyReceptWBazie::NieZapisano(wczytano.blad()).niepowodzenie();
    return zmiana;
}

QString DrukRecept::NieWczytanoZestawu(const QString &powod)
{
    return ZPowodem(QStringLiteral("Nie można wczytać zestawu recept z bazy danych"), powod);
}

QString DrukRecept::PytaniePodzialu(int liczba)
{
    // For 450 the text reads "Pierwszy zestaw: 300 recept" and "Drugi zestaw: 150 recept".
    return QStringLiteral("Czy chcesz podzielić zaznaczony zestaw na dwa zestawy?\n\nPierwszy zestaw: ")
           + QString::number(kCzescPierwsza) + QStringLiteral(" recept\nDrugi zestaw: ")
           + QString::number(liczba - kCzescPierwsza) + QStringLiteral(" recept");
}

Rezultat<> DrukRecept::WczytajZestaw(int idz, _DaneRecepty &zestaw, StanWiersza &stan) const
{
    Rezultat<WczytanyWiersz<_DaneRecepty>> wczytany = ZestawyReceptWBazie::WczytajZeStanem(dm_, idz);
    if (!wczytany)
        return wczytany.niepowodzenie();
    zestaw = std::move(wczytany->rekord);
    stan = std::move(wczytany->stan);
    return {};
}

Rezultat<bool> DrukRecept::Podziel(int wiersz)
{
    const int idz = IdWiersza(wiersz);
    // No set under the row is "nothing to split", not an error.
    if (idz < 0)
        return Rezultat<bool>(false);
    const int liczba = model_.wiersz(wiersz).recepty_ilosc;
    _DaneRecepty pierwsza;
    StanWiersza wczytany;
    if (const Rezultat<> wczytano = WczytajZestaw(idz, pierwsza, wczytany); !wczytano)
        return Rezultat<bool>::Blad(NieWczytanoZestawu(wczytano.blad()));
    // The list showed the set unprinted; one stored as printed now was marked by another program.
    const QString niePodzielono = QStringLiteral("Zestawu nie podzielono.");
    if (pierwsza.druk)
        return Rezultat<bool>::Blad(KomunikatZmianyWMiedzyczasie(niePodzielono, ZmianaWiersza::ZmienionaWMiedzyczasie));
    // A set of listed numbers instead of a range is not split.
    if (!pierwsza.recepty_zakres)
        return Rezultat<bool>(false);
    // The numbers computed from the range must equal the count the list showed and exceed the
    // first part's size; otherwise the split is refused.
    ReceptyZakres::WyznaczNumery(pierwsza);
    if (pierwsza.recepty_lista.size() != liczba || liczba <= kCzescPierwsza) {
        return Rezultat<bool>::Blad(QStringLiteral("Błędne zakresy numerów recept przed i po wstępnym podziale. "
                                                   "Zestawu nie można podzielić."));
    }
    // Copied before the counts change, so the second part starts as the whole set.
    _DaneRecepty druga = pierwsza;
    pierwsza.recepty_ilosc = kCzescPierwsza;
    druga.recepty_ilosc = liczba - kCzescPierwsza;
    // For coded sets the range is cut too: with 450 numbers the first ends at number 300 of the
    // list, and the second runs from number 301 to the last.
    if (pierwsza.recepty_puste == 0) {
        // Uncoded sets have only placeholders: their counts alone change.
        pierwsza.recepty_end = pierwsza.recepty_lista.at(kCzescPierwsza - 1);
        druga.recepty_start = druga.recepty_lista.at(kCzescPierwsza);
        druga.recepty_end = druga.recepty_lista.last();
    }
    // The first part is written over the set only while it is stored as read here: a printed mark
    // another program set meanwhile is kept, and the set is not split.
    const Rezultat<ZmianaWiersza> podzielono = ZestawyListaWBazie::Podziel(dm_, pierwsza, druga, wczytany);
    if (!podzielono)
        return Rezultat<bool>::Blad(podzielono.blad());
    // Any outcome but Zapisana, such as a change meanwhile, is told with the "not split" text.
    if (*podzielono != ZmianaWiersza::Zapisana)
        return Rezultat<bool>::Blad(KomunikatZmianyWMiedzyczasie(niePodzielono, *podzielono));
    return Rezultat<bool>(true);
}

bool DrukRecept::Kopiuj(const QList<int> &zaznaczone)
{
    // Copying needs exactly one row. A row with no set stores -1, which leaves paste unavailable.
    if (zaznaczone.size() != 1)
        return false;
    IdKopiowanegoZestawu = IdWiersza(zaznaczone.first());
    return true;
}

bool DrukRecept::WklejDostepne(const QList<int> &zaznaczone) const
{
    return IdKopiowanegoZestawu != -1 && !zaznaczone.isEmpty();
}

Rezultat<QString> DrukRecept::Wklej(bool swiadczeniodawca, const QList<int> &zaznaczone)
{
    // With nothing copied, paste succeeds with an empty message.
    if (IdKopiowanegoZestawu == -1)
        return QString();
    _DaneRecepty kopia;
    // The copied set is read from the database at paste time, so later changes to it are carried
    // over.
    if (const Rezultat<> wczytano = dm_.WczytajZestawRecept(IdKopiowanegoZestawu, kopia); !wczytano) {
        return Rezultat<QString>::Blad(ZPowodem(
            QStringLiteral("Nie można wczytać skopiowanego zestawu recept z bazy danych"), wczytano.blad()));
    }
    QList<int> wiersze;
    for (const int wiersz : zaznaczone) {
        const int idz = IdWiersza(wiersz);
        // Rows with no set and the copied set itself are skipped.
        if (idz >= 0 && idz != IdKopiowanegoZestawu)
            wiersze << wiersz;
    }
    const auto komunikat = [](int liczba, const QList<ZestawPominiety> &pominiete) {
        QString tekst = QStringLiteral("Liczba zestawów zmodyfikowanych: ") + QString::number(liczba);
        if (!pominiete.isEmpty())
            tekst += QStringLiteral("\n\nNie zmieniono zestawów:\n") + listaPominietych(pominiete);
        return tekst;
    };
    const auto wszystkie = [&](const QString &powod) {
        QList<ZestawPominiety> pominiete;
        for (const int wiersz : wiersze)
            pominiete << ZestawPominiety{ZestawyModel::opis(model_.wiersz(wiersz)), KomunikatBleduBazy(powod)};
        return Rezultat<QString>::Blad(komunikat(0, pominiete));
    };
    // The sets change in one transaction, begun before the first: without it none changes. Each
    // save is a savepoint of its own, so a set that cannot be written keeps only itself.
    Rezultat<Transakcja> t = Transakcja::Rozpocznij(dm_.ADOBaza);
    if (!t)
        return wszystkie(t.blad());
    int liczba = 0;
    QList<ZestawPominiety> pominiete;
    for (const int wiersz : wiersze) {
        // Every target gets its own copy of the copied set. The last two flags are
        // swiadczeniodawca and its negation.
        _DaneRecepty z = kopia;
        if (const Rezultat<> zapisano =
                dm_.ZapiszZestawRecept(model_.wiersz(wiersz).idz, z, false, false, swiadczeniodawca, !swiadczeniodawca);
            zapisano)
            ++liczba;
        else
            pominiete << ZestawPominiety{ZestawyModel::opis(model_.wiersz(wiersz)), zapisano.blad()};
    }
    // A failed outer commit reports every row with that reason and counts 0 written.
    if (const Rezultat<> zatwierdzono = t->zatwierdz(); !zatwierdzono)
        return wszystkie(zatwierdzono.blad());
    // Sets left out do not make the result a failure; they appear only in the message.
    return komunikat(liczba, pominiete);
}

QString DrukRecept::FolderPlikowNumerow(const QString &zapamietany, const Konfiguracja::SekcjaFoldery &foldery)
{
    // The remembered folder is used only when it is non-empty and still exists.
    if (!zapamietany.isEmpty() && QDir(zapamietany).exists())
        return zapamietany;
    // The documents path gets a trailing "/" here; the program folder is used as configured.
    return foldery.WersjaPrzenosna ? foldery.FolderProgramu : FolderyPlikow::Dokumenty() + QLatin1Char('/');
}

QString DrukRecept::OddzialZNumeru(const QString &numer)
{
    // Any length other than 22 gives an empty text.
    return numer.size() == 22 ? numer.left(2) : QString();
}

QString DrukRecept::CyfraKontrolnaNumeru(const QString &cyfry)
{
    return CyfraKontrolna(cyfry);
}
