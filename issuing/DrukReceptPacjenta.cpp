#include "issuing/DrukReceptPacjenta.h"

#include "common/BladSystemu.h"
#include "common/ZPowodem.h"
#include "data/KomunikatBazy.h"
#include "data/ReceptyWBazie.h"
#include "data/TDataModuleFak.h"
#include "data/TekstyWydrukuRecept.h"

#include <QDir>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <map>

namespace {

const QString kAkapit = QStringLiteral("\r\n\r\n");
// The beginning of a take's lock name, before its mark.
const QString kPoczatekBlokady = QStringLiteral("wydruk-");
// Marks a print run tries for its lock before it gives up.
constexpr int kZnaki = 100;

// A run's own mark on the prescriptions it takes: neither 0 nor 1, which every reader takes as printed.
int nowyZnak()
{
    return QRandomGenerator::global()->bounded(2, std::numeric_limits<int>::max());
}

} // namespace

DrukReceptPacjenta::DrukReceptPacjenta(TDataModuleFak &dm)
    : m_dm(dm)
    , m_znak(nowyZnak())
    , m_blokada(dm)
{}

DrukReceptPacjenta::~DrukReceptPacjenta()
{
    // Not told: a file left is taken for an ended job's, as it is, and goes with the next "Drukuj".
    static_cast<void>(m_blokada.Usun());
}

QString DrukReceptPacjenta::PytanieUsunieciaNiepotwierdzonej(const _ReceptaInfo &recepta)
{
    return TekstyWydrukuRecept::Niepotwierdzone({TekstyWydrukuRecept::Opis(recepta)}) + kAkapit
           + QStringLiteral("Czy chcesz usunąć wybraną receptę?");
}

QString DrukReceptPacjenta::PytanieEdycjiNiepotwierdzonej(const _ReceptaInfo &recepta)
{
    return TekstyWydrukuRecept::Niepotwierdzone({TekstyWydrukuRecept::Opis(recepta)}) + kAkapit
           + QStringLiteral("Czy chcesz edytować wybraną receptę?");
}

QString DrukReceptPacjenta::NazwaBlokady(int znak)
{
    return kPoczatekBlokady + QString::number(znak);
}

Rezultat<> DrukReceptPacjenta::UsunPorzuconeBlokady()
{
    // Not told: a file that cannot go is tried again at the next "Drukuj".
    const Rezultat<QStringList> usuniete =
        BlokadaPrzyBazie::UsunPorzucone(m_dm, kPoczatekBlokady, [this](const QString &reszta) {
            bool liczba = false;
            const int znak = reszta.toInt(&liczba);
            // Another name under the same beginning is no take's.
            if (!liczba || NazwaBlokady(znak) != kPoczatekBlokady + reszta)
                return Rezultat<bool>(false);
            // A take's lock stays for the question about it.
            const Rezultat<bool> wUzyciu = OznaczeniaReceptWBazie::ZnakWUzyciu(m_dm, znak);
            if (!wUzyciu)
                return wUzyciu;
            return Rezultat<bool>(!*wUzyciu);
        });
    if (!usuniete)
        return usuniete.niepowodzenie();
    return {};
}

std::optional<BlokadaPrzyBazie> DrukReceptPacjenta::BlokadaZakonczonego(int znak, QString &powod) const
{
    const BlokadaPrzyBazie::Sprawdzenie sprawdzenie = BlokadaPrzyBazie::Sprawdz(m_dm, NazwaBlokady(znak));
    if (sprawdzenie.stan == BlokadaPrzyBazie::Stan::Trzymana)
        return std::nullopt;
    if (sprawdzenie.stan == BlokadaPrzyBazie::Stan::Nieznany) {
        powod = sprawdzenie.powod;
        return std::nullopt;
    }
    BlokadaPrzyBazie blokada(m_dm);
    // A job that ended and removed its file has it made again: its question is asked only under the lock, so no third
    // program answers it meanwhile. One that cannot be made or taken is refused with why and what to do.
    const Rezultat<bool> wzieta = blokada.ZajmijLubUtworz(NazwaBlokady(znak));
    if (!wzieta) {
        powod = wzieta.blad();
        return std::nullopt;
    }
    if (!*wzieta)
        return std::nullopt;
    return blokada;
}

QString DrukReceptPacjenta::DrukujeInnyProgram(const QStringList &opisy)
{
    const bool jedna = opisy.size() == 1;
    return (jedna ? QStringLiteral("Nie wydrukowano recepty, którą drukuje teraz inny program:")
                  : QStringLiteral("Nie wydrukowano recept, które drukuje teraz inny program:"))
           + kAkapit + opisy.join(QStringLiteral("\r\n")) + kAkapit
           + (jedna ? QStringLiteral("Poczekaj, aż tamten program zakończy wydruk i zapyta, czy recepta została "
                                     "wydrukowana poprawnie.")
                    : QStringLiteral("Poczekaj, aż tamten program zakończy wydruk i zapyta, czy recepty zostały "
                                     "wydrukowane poprawnie."));
}

QString DrukReceptPacjenta::NiesprawdzonyWydruk(const QStringList &opisy, const QStringList &powody)
{
    const bool jedna = opisy.size() == 1;
    return (jedna ? QStringLiteral("Nie wydrukowano recepty, o której nie wiadomo, czy nie drukuje jej teraz inny "
                                   "program - nie można sprawdzić blokady jego wydruku:")
                  : QStringLiteral("Nie wydrukowano recept, o których nie wiadomo, czy nie drukuje ich teraz inny "
                                   "program - nie można sprawdzić blokady jego wydruku:"))
           + kAkapit + opisy.join(QStringLiteral("\r\n")) + kAkapit + powody.join(kAkapit);
}

bool DrukReceptPacjenta::Ponownie(const _ReceptaInfo &recepta, const std::function<bool(const QString &pytanie)> &tak)
{
    const QString opis = TekstyWydrukuRecept::Opis(recepta);
    QString powod;
    if (!BlokadaZakonczonego(recepta.znakWydruku, powod)) {
        Komunikat(powod.isEmpty() ? DrukujeInnyProgram({opis}) : NiesprawdzonyWydruk({opis}, {powod}));
        return false;
    }
    return tak
           && tak(TekstyWydrukuRecept::Niepotwierdzone({opis}) + kAkapit
                  + QStringLiteral("Czy mimo to wydrukować ją ponownie?"));
}

QString DrukReceptPacjenta::PytanieOWydruk(bool jedna)
{
    return jedna ? QStringLiteral("Sprawdź, czy recepta została wydrukowana. Czy została wydrukowana "
                                  "poprawnie?\r\n\r\nTak - recepta zostanie zaznaczona jako wydrukowana.\r\nNie - "
                                  "recepta zostanie odblokowana, aby można ją było wydrukować.\r\nAnuluj - recepta "
                                  "pozostanie zaznaczona jako drukowana i nie zostanie wydrukowana.")
                 : QStringLiteral("Sprawdź, czy recepty zostały wydrukowane. Czy wszystkie zostały wydrukowane "
                                  "poprawnie?\r\n\r\nTak - recepty zostaną zaznaczone jako wydrukowane.\r\nNie - "
                                  "recepty zostaną odblokowane, aby można je było wydrukować.\r\nAnuluj - recepty "
                                  "pozostaną zaznaczone jako drukowane i nie zostaną wydrukowane.");
}

QString DrukReceptPacjenta::PytanieNiepotwierdzonych(const QStringList &opisy)
{
    return TekstyWydrukuRecept::Niepotwierdzone(opisy) + kAkapit + PytanieOWydruk(opisy.size() == 1);
}

Rezultat<QList<int>> DrukReceptPacjenta::Niepotwierdzone(const QList<int> &idr)
{
    if (const Rezultat<> usuniete = UsunPorzuconeBlokady(); !usuniete)
        return usuniete.niepowodzenie();
    QList<Recepta> zajete;
    QStringList opisy;
    QStringList drukowane;     // by a live job of another program
    QStringList niesprawdzone; // whose job's lock cannot be tested
    QStringList powody;        // why, each once
    // The lock of each ended take is held through the question and its writes, so no third program
    // answers it meanwhile, and its file goes afterwards; one take's prescriptions share its lock.
    std::map<int, BlokadaPrzyBazie> zakonczone;
    const auto usunBlokady = qScopeGuard([&zakonczone] {
        // Not told: a file left goes with the next "Drukuj".
        for (auto &[znak, blokada] : zakonczone)
            static_cast<void>(blokada.Usun());
    });
    // The takes seen live, each with why when its lock cannot be tested.
    std::map<int, QString> trwajace;
    for (const int id : idr) {
        const Rezultat<std::optional<WczytanyWiersz<_ReceptaInfo>>> wczytana = ReceptyWBazie::WczytajZeStanem(m_dm, id);
        if (!wczytana)
            return wczytana.niepowodzenie();
        // Confirmed, given back or deleted since the list was read.
        if (!wczytana->has_value() || !(*wczytana)->rekord.wydrukNiepotwierdzony) {
            m_nieaktualna = true;
            continue;
        }
        const _ReceptaInfo &recepta = (*wczytana)->rekord;
        const int znak = recepta.znakWydruku;
        if (!trwajace.contains(znak) && !zakonczone.contains(znak)) {
            QString powod;
            if (std::optional<BlokadaPrzyBazie> blokada = BlokadaZakonczonego(znak, powod))
                zakonczone.emplace(znak, std::move(*blokada));
            else
                trwajace.emplace(znak, powod);
        }
        if (const auto trwajacy = trwajace.find(znak); trwajacy != trwajace.end()) {
            if (trwajacy->second.isEmpty()) {
                drukowane << TekstyWydrukuRecept::Opis(recepta);
            } else {
                niesprawdzone << TekstyWydrukuRecept::Opis(recepta);
                if (!powody.contains(trwajacy->second))
                    powody << trwajacy->second;
            }
            continue;
        }
        zajete << Recepta{id, (*wczytana)->stan};
        m_opisy.insert(id, TekstyWydrukuRecept::Opis(recepta));
        opisy << m_opisy.value(id);
    }
    if (!drukowane.isEmpty())
        Komunikat(DrukujeInnyProgram(drukowane));
    if (!niesprawdzone.isEmpty())
        Komunikat(NiesprawdzonyWydruk(niesprawdzone, powody));
    const Odpowiedz odpowiedz =
        zajete.isEmpty() || !Pytanie ? Odpowiedz::BezZmian : Pytanie(PytanieNiepotwierdzonych(opisy));
    if (odpowiedz == Odpowiedz::BezZmian)
        return QList<int>();
    m_nieaktualna = true;
    if (odpowiedz == Odpowiedz::Niewydrukowane)
        return OddajRecepty(zajete);
    const Rezultat<QList<Pominieta>> pominiete = OznaczeniaReceptWBazie::Potwierdz(m_dm, zajete);
    if (!pominiete)
        Komunikat(KomunikatZPowodem(QStringLiteral("Nie udało się zapisać w bazie danych, że recepty zostały "
                                                   "wydrukowane:")
                                        + kAkapit + Lista(zajete)
                                        + QStringLiteral("\r\nWydruk recept pozostał niepotwierdzony."),
                                    pominiete.blad()));
    else if (!pominiete->isEmpty())
        Komunikat((pominiete->size() == 1 ? QStringLiteral("Nie zaznaczono recepty jako wydrukowanej:")
                                          : QStringLiteral("Nie zaznaczono recept jako wydrukowanych:"))
                  + kAkapit + Opisy(*pominiete, false));
    return QList<int>();
}

Rezultat<_ReceptyLista> DrukReceptPacjenta::Wczytaj(const QList<int> &idr)
{
    _ReceptyLista lista;
    for (const int id : idr) {
        const Rezultat<std::optional<WczytanyWiersz<_ReceptaInfo>>> wczytana = ReceptyWBazie::WczytajZeStanem(m_dm, id);
        if (!wczytana)
            return wczytana.niepowodzenie();
        // Another program printed or deleted it since the list was read.
        if (!wczytana->has_value() || (*wczytana)->rekord.druk) {
            m_nieaktualna = true;
            continue;
        }
        lista.Dodaj((*wczytana)->rekord);
        m_recepty << Recepta{id, (*wczytana)->stan};
        m_opisy.insert(id, TekstyWydrukuRecept::Opis((*wczytana)->rekord));
    }
    return lista;
}

ZajecieWydruku DrukReceptPacjenta::Zajecie()
{
    return {[this] { return Zajmij(); }, [this] { Oddaj(); }};
}

Rezultat<ZajecieWydruku::Wynik> DrukReceptPacjenta::Zajmij()
{
    using Wynik = ZajecieWydruku::Wynik;
    if (m_zajete) {
        // The question after the dialog's last job was left undecided: its paper may be out.
        QStringList opisy;
        for (const Recepta &r : m_recepty)
            opisy << m_opisy.value(r.id);
        const bool jedna = opisy.size() == 1;
        const Odpowiedz odpowiedz =
            Pytanie ? Pytanie((jedna ? QStringLiteral("Nie odpowiedziano na pytanie o wydruk recepty:")
                                     : QStringLiteral("Nie odpowiedziano na pytanie o wydruk recept:"))
                              + kAkapit + opisy.join(QStringLiteral("\r\n")) + kAkapit + PytanieOWydruk(jedna))
                    : Odpowiedz::BezZmian;
        if (odpowiedz == Odpowiedz::Wydrukowane)
            return Wynik::Potwierdzone;
        if (odpowiedz == Odpowiedz::BezZmian)
            return Wynik::BezWydruku;
        Oddaj();
    }
    // The lock comes before the take, so no instant exists in which the take stands and its job cannot
    // be seen as live. Its refusal names the lock's file and why: no query of the database failed.
    if (const Rezultat<> zablokowano = Zablokuj(); !zablokowano)
        return Rezultat<Wynik>::Blad(ZPowodem(
            QStringLiteral("Nic nie wydrukowano. Nie udało się założyć blokady wydruku obok pliku bazy danych, po "
                           "której inne programy poznają, że te recepty są właśnie drukowane:")
                + kAkapit + Lista(m_recepty),
            zablokowano.blad()));
    const Rezultat<QList<Pominieta>> pominiete = OznaczeniaReceptWBazie::Zajmij(m_dm, m_recepty, m_znak);
    if (!pominiete)
        return Rezultat<Wynik>::Blad(
            KomunikatZPowodem(QStringLiteral("Nie udało się zaznaczyć w bazie danych recept jako drukowanych:")
                                  + kAkapit + Lista(m_recepty) + QStringLiteral("\r\nNic nie zostało wydrukowane."),
                              pominiete.blad()));
    if (pominiete->isEmpty()) {
        m_zajete = true;
        return Wynik::Drukuj;
    }
    m_nieaktualna = true;
    return Rezultat<Wynik>::Blad(
        (pominiete->size() == 1
             ? QStringLiteral("Nic nie wydrukowano. Recepta zmieniła się w bazie danych, odkąd otwarto podgląd "
                              "wydruku:")
             : QStringLiteral("Nic nie wydrukowano. Recepty zmieniły się w bazie danych, odkąd otwarto podgląd "
                              "wydruku:"))
        + kAkapit + Opisy(*pominiete, true) + kAkapit
        + QStringLiteral("Zamknij podgląd i kliknij ponownie Drukuj: recepty już wydrukowane zostaną pominięte."));
}

Rezultat<> DrukReceptPacjenta::Zablokuj()
{
    if (m_zablokowano)
        return {};
    // Without the lock another program would take the take for an ended program's, and its "Tak" would
    // mark printed what this job's printer may never print. A file under the mark's name is another job's (a live
    // one's, or one a killed job left): the run takes another mark, a bounded number of times.
    Rezultat<bool> wzieta = m_blokada.Utworz(NazwaBlokady(m_znak));
    for (int znak = 1; wzieta && !*wzieta && znak < kZnaki; ++znak) {
        m_znak = nowyZnak();
        wzieta = m_blokada.Utworz(NazwaBlokady(m_znak));
    }
    if (!wzieta)
        return wzieta.niepowodzenie();
    if (!*wzieta)
        return Rezultat<>::Blad(
            ZPowodem(QStringLiteral("Nie można zablokować pliku [%1]!")
                         .arg(QDir::toNativeSeparators(BlokadaPrzyBazie::Sciezka(m_dm, NazwaBlokady(m_znak)))),
                     BladSystemu::opis(EEXIST)));
    if (!m_blokada.Uwaga().isEmpty())
        Komunikat(m_blokada.Uwaga());
    m_zablokowano = true;
    return {};
}

void DrukReceptPacjenta::Oddaj()
{
    OddajRecepty(m_recepty);
    m_zajete = false;
}

QList<int> DrukReceptPacjenta::OddajRecepty(QList<Recepta> &recepty)
{
    const Rezultat<QList<Pominieta>> pominiete = OznaczeniaReceptWBazie::Oddaj(m_dm, recepty);
    if (!pominiete) {
        m_nieaktualna = true;
        Komunikat(KomunikatZPowodem(QStringLiteral("Nie udało się zapisać w bazie danych, że recepty nie zostały "
                                                   "wydrukowane:")
                                        + kAkapit + Lista(recepty)
                                        + QStringLiteral("\r\nRecepty pozostały zaznaczone jako wydrukowane."),
                                    pominiete.blad()));
        return {};
    }
    QList<int> oddane;
    for (const Recepta &r : recepty)
        if (std::none_of(pominiete->begin(), pominiete->end(), [&](const Pominieta &p) { return p.id == r.id; }))
            oddane << r.id;
    if (pominiete->isEmpty())
        return oddane;
    m_nieaktualna = true;
    Komunikat((pominiete->size() == 1 ? QStringLiteral("Recepta pozostała zaznaczona jako wydrukowana:")
                                      : QStringLiteral("Recepty pozostały zaznaczone jako wydrukowane:"))
              + kAkapit + Opisy(*pominiete, false));
    return oddane;
}

void DrukReceptPacjenta::Potwierdz()
{
    m_zajete = false;
    const Rezultat<QList<Pominieta>> pominiete = OznaczeniaReceptWBazie::PotwierdzWydruk(m_dm, m_recepty, m_znak);
    if (!pominiete) {
        // The paper is out: the user must know these were printed, or they come out again.
        Komunikat(KomunikatZPowodem(QStringLiteral("Nie udało się zapisać w bazie danych, że recepty zostały "
                                                   "wydrukowane:")
                                        + kAkapit + Lista(m_recepty) + QStringLiteral("\r\nNie drukuj ich ponownie."),
                                    pominiete.blad()));
        return;
    }
    QStringList usuniete;
    QStringList zmienione;
    QList<Pominieta> nieoznaczone;
    for (const Pominieta &p : *pominiete) {
        if (p.zmiana == ZmianaWiersza::UsunietaWMiedzyczasie)
            usuniete << m_opisy.value(p.id);
        else if (p.oddany)
            zmienione << m_opisy.value(p.id);
        else if (!p.wydrukowany)
            nieoznaczone << p; // another program gave the take back: stored printed, it needs no word
    }
    // Each kind of prescription left out is a message of its own, one after another.
    QStringList komunikaty;
    if (!usuniete.isEmpty())
        komunikaty << (usuniete.size() == 1 ? QStringLiteral("Recepta została wydrukowana, ale inny program usunął ją "
                                                             "w międzyczasie z bazy danych:")
                                            : QStringLiteral("Recepty zostały wydrukowane, ale inny program usunął je "
                                                             "w międzyczasie z bazy danych:"))
                          + kAkapit + usuniete.join(QStringLiteral("\r\n"));
    if (!zmienione.isEmpty())
        komunikaty << (zmienione.size() == 1
                           ? QStringLiteral("Recepta została wydrukowana, ale inny program zmienił ją w międzyczasie "
                                            "w bazie danych:")
                           : QStringLiteral("Recepty zostały wydrukowane, ale inny program zmienił je w międzyczasie "
                                            "w bazie danych:"))
                          + kAkapit + zmienione.join(QStringLiteral("\r\n")) + kAkapit
                          + (zmienione.size() == 1
                                 ? QStringLiteral("Wydruk pokazuje receptę sprzed zmiany, więc nie zaznaczono jej "
                                                  "jako wydrukowanej: zniszcz wydruk i wydrukuj receptę ponownie.")
                                 : QStringLiteral("Wydruk pokazuje recepty sprzed zmiany, więc nie zaznaczono ich "
                                                  "jako wydrukowanych: zniszcz wydruk i wydrukuj recepty "
                                                  "ponownie."));
    if (!nieoznaczone.isEmpty())
        komunikaty << (nieoznaczone.size() == 1
                           ? QStringLiteral("Recepta została wydrukowana, ale nie zaznaczono jej w bazie danych jako "
                                            "wydrukowanej:")
                           : QStringLiteral("Recepty zostały wydrukowane, ale nie zaznaczono ich w bazie danych jako "
                                            "wydrukowanych:"))
                          + kAkapit + Opisy(nieoznaczone, false) + kAkapit
                          + (nieoznaczone.size() == 1 ? QStringLiteral("Nie drukuj jej ponownie.")
                                                      : QStringLiteral("Nie drukuj ich ponownie."));
    for (const QString &k : komunikaty)
        Komunikat(k);
}

QString DrukReceptPacjenta::Lista(const QList<Recepta> &recepty) const
{
    QString lista;
    for (const Recepta &r : recepty)
        lista += m_opisy.value(r.id) + QStringLiteral("\r\n");
    return lista;
}

QString DrukReceptPacjenta::Opisy(const QList<Pominieta> &pominiete, bool przyZajeciu) const
{
    QStringList opisy;
    for (const Pominieta &p : pominiete) {
        const QString opis = m_opisy.value(p.id);
        if (przyZajeciu && p.zmiana == ZmianaWiersza::ZmienionaWMiedzyczasie && p.wydrukowany)
            opisy << ZPowodem(opis,
                              QStringLiteral("Inny program wydrukował tę receptę lub drukuje ją w międzyczasie."));
        else
            opisy << KomunikatZmianyWMiedzyczasie(opis, p.zmiana);
    }
    return opisy.join(kAkapit);
}
