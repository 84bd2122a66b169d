/*
 * Prints the user's selected prescription sets. DrukujZestawy checks the blank sizes, reads each
 * selected set together with its stored row state, and leaves out sets that are already printed or
 * unconfirmed. It numbers the remaining sets and lays them into booklets on the TFormPrzelew page
 * list before the preview opens. While the preview is open, the form calls ZgodaNaWydruk, Zajmij
 * and PoWydruku around each print job. These callbacks share the lists the run filled
 * (m_kolejnosc, m_wczytane, m_opisy, m_znak) and the flags m_zajete and m_wydrukowano, which say
 * whether the sets are taken and whether any job went through.
 */
#include "blanks/DrukZestawow.h"

#include "blanks/BloczkiWydruku.h"
#include "blanks/OpcjeDrukuBlankietow.h"
#include "blanks/ReceptyZakres.h"
#include "blanks/TFormPrzelew.h"
#include "common/Clock.h"
#include "common/ZPowodem.h"
#include "data/Globals.h"
#include "data/TDataModuleFak.h"
#include "data/Walidatory.h"
#include "data/ZestawyReceptWBazie.h"

#include <QUuid>

#include <algorithm>

namespace {

// Two CRLF pairs that separate the paragraphs of every message built in this file.
const QString kAkapit = QStringLiteral("\r\n\r\n");

// "<first number> - <last number>: <doctor>"; "<count> recept bez numerów: <doctor>" for a set
// without numbers.
QString OpisZestawu(const _DaneRecepty &z)
{
    // A set counts as having no numbers only when both ends are empty. The count then comes from
    // recepty_lista, so a list of 5 entries reads "5 recept bez numerów: <doctor>".
    const QString numery = z.recepty_start.isEmpty() && z.recepty_end.isEmpty()
                               ? QString::number(z.recepty_lista.size()) + QStringLiteral(" recept bez numerów")
                               : z.recepty_start + QStringLiteral(" - ") + z.recepty_end;
    return numery + QStringLiteral(": ") + z.lek_nazwa;
}

// Names a row by surname and provider in brackets, for the messages about a set that could not be
// read or has a bad REGON.
QString Nazwa(const WierszZestawu &w)
{
    return QStringLiteral("[") + w.nazwisko + QLatin1Char(' ') + w.swiadczeniodawca + QStringLiteral("]");
}

// A set without a REGON prints no barcode; the set editor lets the same REGONs through.
bool PoprawnyRegon(const QString &regon)
{
    return regon.isEmpty() || SprawdzRegon(regon);
}

} // namespace

// Maps the combo index to blanks per sheet: 1 gives 3, 2 gives 6, and any other index (0, negative
// or out of range) gives 1.
int DrukZestawow::ReceptNaKartce(int indeksLiczbyRecept)
{
    return indeksLiczbyRecept == 1 ? 3 : (indeksLiczbyRecept == 2 ? 6 : 1);
}

void DrukZestawow::OgraniczOpcje(OpcjeDrukuBlankietow &o)
{
    // The patient frame is raised to 30 here and capped at 70 below, so it always ends in 30..70;
    // 10 becomes 30 and 85 becomes 70. The provider frame is bounded the same way. The doctor
    // frame and its enlargement only have upper bounds (90 and 30).
    o.WysRamkaPacjent = std::max(o.WysRamkaPacjent, 30);
    o.SzerRamkaOddzial = std::clamp(o.SzerRamkaOddzial, 10, 60);
    o.WysRamkaSwiadczeniodawca = std::max(o.WysRamkaSwiadczeniodawca, 30);
    o.WysRamkaDaneLekarz = std::min(o.WysRamkaDaneLekarz, 90);
    o.WysRamkaPacjent = std::min(o.WysRamkaPacjent, 70);
    o.WysRamkaSwiadczeniodawca = std::min(o.WysRamkaSwiadczeniodawca, 70);
    o.ZwiekszRamkeDaneLekarza = std::min(o.ZwiekszRamkeDaneLekarza, 30);
}

// Collects every size at 0 or below in a fixed order (width, height, doctor frame, issue-date
// frame). The caller can then name all of them and focus the first one's field.
QList<DrukZestawow::BrakujacyWymiar> DrukZestawow::BrakujaceWymiary(const OpcjeDrukuBlankietow &o)
{
    QList<BrakujacyWymiar> brakujace;
    const auto sprawdz = [&brakujace](int wymiar, const QString &etykieta, const QString &pole) {
        if (wymiar <= 0)
            brakujace.append({etykieta, pole});
    };
    sprawdz(o.RecSzer, QStringLiteral("Szerokość"), QStringLiteral("AdvEditRecSzer"));
    sprawdz(o.RecWys, QStringLiteral("Wysokość"), QStringLiteral("AdvEditRecWys"));
    sprawdz(o.WysRamkaDaneLekarz,
            QStringLiteral("Wysokość ramki dane i podpis lekarza"),
            QStringLiteral("AdvEditWysRamkaDaneLekarz"));
    sprawdz(o.WysRamkaDataWystawienia,
            QStringLiteral("Wysokość ramki data wystawienia"),
            QStringLiteral("AdvEditWysRamkaDataWystawienia"));
    return brakujace;
}

void DrukZestawow::UstawFormularz(TFormPrzelew &przelew, const Konfiguracja::SekcjaRecepta &recepta,
                                  const OpcjeDrukuBlankietow &o)
{
    _PrzelewDane dane;
    dane.rodzaj_wydruku = 3;
    przelew.UstawDane(dane);
    // The page list is emptied so the form never keeps pages from an earlier run; DrukujZestawy
    // fills it later from the booklets.
    przelew.Pozycje.clear();
    przelew.Opcje = o;
    przelew.Ramka = recepta.ReceptyRamka;
    przelew.Stopka1 = recepta.ReceptyStopka;
    przelew.Stopka2 = o.Stopka2;
    przelew.DrukujOddzial = o.DrukujOddzial;
    przelew.DrukujNumerPWZ = o.DrukujNumerPWZ;
    przelew.TrybStosu = recepta.ReceptyStos;
    przelew.RysujLinie = recepta.ReceptyElementyGraf;
    przelew.PogrubioneLinie = recepta.ReceptyDrukujPogrubioneLinie;
    przelew.LiniePodzialu = recepta.ReceptyLiniePodzialow;
    przelew.CentrujSwiadcz = recepta.CentrujNaglowek;
    przelew.Skala = recepta.Skala;
    // Derived from the combo index, so an index other than 1 or 2 lays out one blank a sheet.
    przelew.ReceptNaKartce = ReceptNaKartce(recepta.ReceptyLiczba);
}

// Only liczba == 1 gets the singular wording; any other count, 0 included, gets the plural.
QString DrukZestawow::WydrukNiepotwierdzony(int liczba)
{
    // The take of a live run of another program reads the same as one whose program was closed.
    return liczba == 1 ? QStringLiteral("Zestaw jest zaznaczony jako drukowany przez wydruk, którego nie potwierdzono: "
                                        "program, który go drukuje, może to robić właśnie teraz albo został zamknięty, "
                                        "zanim odpowiedziano na pytanie o wydruk.")
                       : QStringLiteral("Zestawy są zaznaczone jako drukowane przez wydruk, którego nie potwierdzono: "
                                        "program, który je drukuje, może to robić właśnie teraz albo został zamknięty, "
                                        "zanim odpowiedziano na pytanie o wydruk.");
}

QString DrukZestawow::PytanieEdycji(const _DaneRecepty &zestaw)
{
    // An empty result means "no question", so the caller opens every confirmed or never-taken set
    // straight away.
    if (!zestaw.wydrukNiepotwierdzony)
        return QString();
    // Named as its print run names it, with the numbers laid out.
    _DaneRecepty opisany = zestaw;
    // Works on a copy, so the caller's set is left as it was.
    ReceptyZakres::WyznaczNumery(opisany);
    return QStringLiteral("Nie potwierdzono wydruku zestawu:") + kAkapit + OpisZestawu(opisany) + kAkapit
           + WydrukNiepotwierdzony(1) + kAkapit + QStringLiteral("Czy chcesz edytować wybrany zestaw?");
}

bool DrukZestawow::DrukujZestawy(TDataModuleFak &dm, TFormPrzelew &przelew, const QList<WierszZestawu> &zaznaczone,
                                 bool pokwitowania)
{
    // The sizes are checked before the form or any run state is touched, so a refused run leaves
    // the previous run's lists and counters as they were.
    const QList<BrakujacyWymiar> brakujace = BrakujaceWymiary(m_opcje);
    if (!brakujace.isEmpty()) {
        QStringList etykiety;
        for (const BrakujacyWymiar &b : brakujace)
            etykiety << b.etykieta;
        Komunikat(QStringLiteral("Wpisz wymiary blankietu większe od 0: ") + etykiety.join(QStringLiteral(", "))
                  + QLatin1Char('.'));
        // PokazPole is optional; when it is unset only the message is shown.
        if (PokazPole)
            PokazPole(brakujace.first().pole);
        return false;
    }
    UstawFormularz(przelew, m_recepta, m_opcje);

    // Every set is loaded and checked before anything is laid out; a failure ends the run.
    // Each with its row's state, read before the set itself, for its print jobs to take it by.
    m_kolejnosc.clear();
    m_wczytane.clear();
    m_opisy.clear();
    // A fresh mark for each run, so this run's take in the database is told apart from any earlier
    // run of the same object.
    m_znak = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_zajete = false;
    m_wydrukowano = false;
    m_wydrukowaneStrony.clear();
    m_liczbaStron = 0;
    QList<_DaneRecepty> zestawy;
    int pominiete = 0;
    QStringList niepotwierdzone;
    for (const WierszZestawu &w : zaznaczone) {
        // Unconfirmed rows are tested first, so a row flagged both ways is named in the
        // unconfirmed message rather than counted as skipped.
        if (w.niepotwierdzony) {
            niepotwierdzone << w.opis;
            continue;
        }
        if (w.wydrukowany) {
            ++pominiete;
            continue;
        }
        // A read failure stops the whole run at that set, before anything is laid out or taken,
        // and the row's name goes into the message.
        Rezultat<WczytanyWiersz<_DaneRecepty>> wczytany = ZestawyReceptWBazie::WczytajZeStanem(dm, w.idz);
        if (!wczytany) {
            // The reader's reason goes under the fixed text.
            Komunikat(
                ZPowodem(QStringLiteral("Nie można wczytać zestawu z bazy danych: ") + Nazwa(w), wczytany.blad()));
            return false;
        }
        _DaneRecepty zestaw = std::move(wczytany->rekord);
        // Another program may have printed it since the list was shown: its numbers are on paper.
        if (zestaw.druk) {
            ++pominiete;
            continue;
        }
        // The state is kept by idz only for sets that went past the printed check; this is what
        // Zajmij later compares against.
        m_wczytane.insert(w.idz, std::move(wczytany->stan));
        if (!PoprawnyRegon(zestaw.sw_regon)) {
            Komunikat(QStringLiteral("Błędny numer REGON z zestawie: ") + Nazwa(w));
            return false;
        }
        // The description stored by idz below is built after numbering, so every later question or
        // refusal names the set by its real first and last number.
        ReceptyZakres::WyznaczNumery(zestaw);
        m_kolejnosc << w.idz;
        m_opisy.insert(w.idz, OpisZestawu(zestaw));
        zestawy << zestaw;
    }
    // The unconfirmed sets are reported together in one message, and the run goes on with the
    // rest.
    if (!niepotwierdzone.isEmpty())
        Komunikat(Niepotwierdzone(niepotwierdzone));

    const OpcjeDrukuBlankietow &o = m_opcje;
    WyborBloczkow wybor;
    wybor.OkladkaBloczka = o.OkladkaBloczka;
    wybor.LiczbaReceptWBloczku = o.LiczbaReceptWBloczku;
    wybor.NumeracjaBloczkow = o.NumeracjaBloczkow;
    wybor.TrybStosu = przelew.TrybStosu;
    wybor.ReceptNaKartce = przelew.ReceptNaKartce;
    BloczkiWydruku bloczki = UlozBloczki(zestawy, wybor);
    // A run with nothing to lay out ends here, before the preview opens, so no callback is set and
    // no set is taken.
    if (bloczki.Pozycje.isEmpty()) {
        Komunikat(QStringLiteral("Brak recept do wydruku"));
        return false;
    }
    przelew.Pozycje = std::move(bloczki.Pozycje);
    przelew.PozycjiWBloczku = bloczki.PozycjiWBloczku;
    // This note only appears when something will print, because an empty layout returned above.
    if (pominiete > 0)
        Komunikat(QStringLiteral("Przynajmniej jeden zestaw nie zostanie wydrukowany gdyż zaznaczono, że został już "
                                 "wydrukowany!\n\nJeżeli chcesz ponownie wydrukować taki zestaw to zaznacz go i "
                                 "kliknij przycisk Odznacz status [Wydruk]."));
    // The lambdas capture this and dm by reference, so they are valid only while this call lasts.
    // They are reset to nullptr after PrzygotujWydruk so the form cannot call into a finished run.
    przelew.ZgodaNaWydruk = [this] { return ZgodaNaWydruk(); };
    przelew.PrzedWydrukiem = [this, &dm] { return Zajmij(dm); };
    przelew.PoWydruku = [this, &dm](const QList<int> &strony, bool przyjety) { PoWydruku(dm, strony, przyjety); };
    const bool wydrukowano = przelew.PrzygotujWydruk(przelew.ReceptNaKartce, pokwitowania);
    // Read after the preview has closed, so that Strony() can compare the pages printed with the
    // pages laid out.
    m_liczbaStron = przelew.LiczbaStronWydruku();
    przelew.ZgodaNaWydruk = nullptr;
    przelew.PrzedWydrukiem = nullptr;
    przelew.PoWydruku = nullptr;
    return wydrukowano;
}

QString DrukZestawow::Niepotwierdzone(const QStringList &opisy)
{
    // Exactly one description chooses the singular wording throughout, including the closing
    // instruction.
    const bool jeden = opisy.size() == 1;
    return (jeden ? QStringLiteral("Nie potwierdzono wydruku zestawu, więc nie zostanie on wydrukowany:")
                  : QStringLiteral("Nie potwierdzono wydruku zestawów, więc nie zostaną one wydrukowane:"))
           + kAkapit + opisy.join(QStringLiteral("\r\n")) + kAkapit + WydrukNiepotwierdzony(int(opisy.size())) + kAkapit
           + (jeden ? QStringLiteral("Sprawdź, czy zestaw został wydrukowany: jeśli tak, kliknij Zaznacz jako "
                                     "wydrukowane, a jeśli nie, kliknij Odznacz status [Wydruk], aby można go było "
                                     "wydrukować.")
                    : QStringLiteral("Sprawdź, czy zestawy zostały wydrukowane: jeśli tak, kliknij Zaznacz jako "
                                     "wydrukowane, a jeśli nie, kliknij Odznacz status [Wydruk], aby można je było "
                                     "wydrukować."));
}

bool DrukZestawow::ZgodaNaWydruk() const
{
    // Until some job has gone to the printer, consent is given without a question.
    if (!m_wydrukowano)
        return true;
    // The same blank numbers would come out of a second job: only the user may want that.
    QStringList opisy;
    for (const int idz : m_kolejnosc)
        opisy << m_opisy.value(idz);
    const bool jeden = opisy.size() == 1;
    const QString pytanie =
        (jeden ? QStringLiteral("Zestaw z tego podglądu został już wysłany do drukarki:")
               : QStringLiteral("Zestawy z tego podglądu zostały już wysłane do drukarki:"))
        + kAkapit + opisy.join(QStringLiteral("\r\n")) + kAkapit
        + (jeden ? QStringLiteral("Czy wydrukować go ponownie?") : QStringLiteral("Czy wydrukować je ponownie?"));
    // With no Pytanie callback the answer is "Nie", so a second job never prints the same numbers
    // without the user agreeing.
    return Pytanie && Pytanie(pytanie);
}

Rezultat<> DrukZestawow::Zajmij(TDataModuleFak &dm)
{
    // The sets go in list order with the states read by the run, or the states left by an earlier
    // take. The take stores them under m_znak at the current time, and a database failure is
    // passed back as it is.
    QList<Zestaw> zestawy = DoZapisu();
    const Rezultat<QList<Pominiety>> pominiete =
        OznaczeniaZestawowWBazie::Zajmij(dm, zestawy, m_znak, Clock::currentDateTime());
    if (!pominiete)
        return pominiete.niepowodzenie();
    // Even one set reported as left out refuses the whole job, with each such set named together
    // with what changed it.
    if (!pominiete->isEmpty()) {
        const bool jeden = pominiete->size() == 1;
        return Rezultat<>::Blad(
            (jeden ? QStringLiteral("Nic nie wydrukowano. Zestaw zmienił się w bazie danych, odkąd otwarto podgląd "
                                    "wydruku:")
                   : QStringLiteral("Nic nie wydrukowano. Zestawy zmieniły się w bazie danych, odkąd otwarto "
                                    "podgląd wydruku:"))
            + kAkapit + Opisy(*pominiete) + kAkapit
            + QStringLiteral("Zamknij podgląd i kliknij ponownie Drukuj zestawy: zestawy wydrukowane lub "
                             "zaznaczone jako wydrukowane zostaną pominięte."));
    }
    // After the take succeeds, the states it returned replace the held ones, so a later give-back
    // is checked against what this run stored.
    Przyjmij(zestawy);
    m_zajete = true;
    return {};
}

void DrukZestawow::PoWydruku(TDataModuleFak &dm, const QList<int> &strony, bool przyjety)
{
    // Pages are collected in a set, so a page printed by two jobs is counted once in Strony().
    if (przyjety) {
        m_wydrukowano = true;
        m_wydrukowaneStrony.unite(QSet<int>(strony.begin(), strony.end()));
        return;
    }
    // Sets an earlier job printed stay taken; those nothing printed go back as they were.
    if (m_wydrukowano || !m_zajete)
        return;
    // The give-back uses the states from the take, so only sets still stored that way are given
    // back.
    QList<Zestaw> zestawy = DoZapisu();
    const Rezultat<QList<Pominiety>> pominiete = OznaczeniaZestawowWBazie::Oddaj(dm, zestawy);
    // On a database failure m_zajete stays true, so the next refused job tries the give-back
    // again.
    if (!pominiete) {
        Komunikat(pominiete.blad());
        return;
    }
    Przyjmij(zestawy);
    m_zajete = false;
    // Sets another program changed in the meantime are left as that program stored them; only
    // those sets are named.
    if (!pominiete->isEmpty())
        Komunikat((pominiete->size() == 1 ? QStringLiteral("Nie odblokowano zestawu:")
                                          : QStringLiteral("Nie odblokowano zestawów:"))
                  + kAkapit + Opisy(*pominiete));
}

QList<DrukZestawow::Zestaw> DrukZestawow::DoZapisu() const
{
    QList<Zestaw> zestawy;
    // Pairs each laid-out idz, in list order, with its held state; an idz with no entry gets
    // QHash::value's default.
    for (const int idz : m_kolejnosc)
        zestawy << Zestaw{idz, m_wczytane.value(idz)};
    return zestawy;
}

void DrukZestawow::Przyjmij(const QList<Zestaw> &zestawy)
{
    // Only entries that carry a state overwrite m_wczytane; an entry without one keeps the earlier
    // state.
    for (const Zestaw &z : zestawy)
        if (z.wczytany)
            m_wczytane.insert(z.id, *z.wczytany);
}

QString DrukZestawow::Opisy(const QList<Pominiety> &pominiete) const
{
    QStringList opisy;
    for (const Pominiety &p : pominiete) {
        const QString opis = m_opisy.value(p.id);
        // A set changed in the meantime and now marked printed gets its own reason. Every other
        // case uses the shared wording for what changed.
        if (p.zmiana == ZmianaWiersza::ZmienionaWMiedzyczasie && p.wydrukowany)
            opisy << ZPowodem(opis,
                              QStringLiteral("Inny program wydrukował ten zestaw, drukuje go lub zaznaczył go jako "
                                             "wydrukowany w międzyczasie."));
        else
            opisy << KomunikatZmianyWMiedzyczasie(opis, p.zmiana);
    }
    return opisy.join(kAkapit);
}
