#include "issuing/DrukReceptPacjenta.h"

#include "common/ZPowodem.h"
#include "data/KomunikatBazy.h"
#include "data/ReceptyWBazie.h"
#include "data/TDataModuleFak.h"
#include "data/TekstyWydrukuRecept.h"

#include <QRandomGenerator>

#include <algorithm>
#include <limits>

namespace {

const QString kAkapit = QStringLiteral("\r\n\r\n");

} // namespace

DrukReceptPacjenta::DrukReceptPacjenta(TDataModuleFak &dm)
    : m_dm(dm)
    , m_znak(QRandomGenerator::global()->bounded(2, std::numeric_limits<int>::max()))
{}

QString DrukReceptPacjenta::PytanieUsunieciaNiepotwierdzonej(const _ReceptaInfo &recepta)
{
    return TekstyWydrukuRecept::Niepotwierdzone({TekstyWydrukuRecept::Opis(recepta)}) + kAkapit
           + QStringLiteral("Czy chcesz usunąć wybraną receptę?");
}

QString DrukReceptPacjenta::PytanieNiepotwierdzonych(const QStringList &opisy)
{
    const bool jedna = opisy.size() == 1;
    return TekstyWydrukuRecept::Niepotwierdzone(opisy) + kAkapit
           + (jedna ? QStringLiteral("Sprawdź, czy recepta została wydrukowana. Czy została wydrukowana "
                                     "poprawnie?\r\n\r\nTak - recepta zostanie zaznaczona jako wydrukowana.\r\nNie - "
                                     "recepta zostanie odblokowana, aby można ją było wydrukować.\r\nAnuluj - recepta "
                                     "pozostanie zaznaczona jako drukowana i nie zostanie wydrukowana.")
                    : QStringLiteral("Sprawdź, czy recepty zostały wydrukowane. Czy wszystkie zostały wydrukowane "
                                     "poprawnie?\r\n\r\nTak - recepty zostaną zaznaczone jako wydrukowane.\r\nNie - "
                                     "recepty zostaną odblokowane, aby można je było wydrukować.\r\nAnuluj - recepty "
                                     "pozostaną zaznaczone jako drukowane i nie zostaną wydrukowane."));
}

Rezultat<QList<int>> DrukReceptPacjenta::Niepotwierdzone(const QList<int> &idr)
{
    QList<Recepta> zajete;
    QStringList opisy;
    for (const int id : idr) {
        const Rezultat<std::optional<WczytanyWiersz<_ReceptaInfo>>> wczytana = ReceptyWBazie::WczytajZeStanem(m_dm, id);
        if (!wczytana)
            return wczytana.niepowodzenie();
        // Confirmed, given back or deleted since the list was read.
        if (!wczytana->has_value() || !(*wczytana)->rekord.wydrukNiepotwierdzony) {
            m_nieaktualna = true;
            continue;
        }
        zajete << Recepta{id, (*wczytana)->stan};
        m_opisy.insert(id, TekstyWydrukuRecept::Opis((*wczytana)->rekord));
        opisy << m_opisy.value(id);
    }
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

Rezultat<> DrukReceptPacjenta::Zajmij()
{
    const Rezultat<QList<Pominieta>> pominiete = OznaczeniaReceptWBazie::Zajmij(m_dm, m_recepty, m_znak);
    if (!pominiete)
        return Rezultat<>::Blad(
            KomunikatZPowodem(QStringLiteral("Nie udało się zaznaczyć w bazie danych recept jako drukowanych:")
                                  + kAkapit + Lista(m_recepty) + QStringLiteral("\r\nNic nie zostało wydrukowane."),
                              pominiete.blad()));
    if (pominiete->isEmpty())
        return {};
    m_nieaktualna = true;
    return Rezultat<>::Blad(
        (pominiete->size() == 1
             ? QStringLiteral("Nic nie wydrukowano. Recepta zmieniła się w bazie danych, odkąd otwarto podgląd "
                              "wydruku:")
             : QStringLiteral("Nic nie wydrukowano. Recepty zmieniły się w bazie danych, odkąd otwarto podgląd "
                              "wydruku:"))
        + kAkapit + Opisy(*pominiete, true) + kAkapit
        + QStringLiteral("Zamknij podgląd i kliknij ponownie Drukuj: recepty już wydrukowane zostaną pominięte."));
}

void DrukReceptPacjenta::Oddaj()
{
    OddajRecepty(m_recepty);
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

void DrukReceptPacjenta::Potwierdz(int idPacjenta)
{
    QList<int> idr;
    for (const Recepta &r : m_recepty)
        idr << r.id;
    const Rezultat<QList<int>> usuniete = m_dm.OznaczReceptyWydrukowane(idPacjenta, idr);
    if (!usuniete) {
        // The paper is out: the user must know these were printed, or they come out again.
        Komunikat(KomunikatZPowodem(QStringLiteral("Nie udało się zapisać w bazie danych, że recepty zostały "
                                                   "wydrukowane:")
                                        + kAkapit + Lista(m_recepty) + QStringLiteral("\r\nNie drukuj ich ponownie."),
                                    usuniete.blad()));
        return;
    }
    if (usuniete->isEmpty())
        return;
    QStringList opisy;
    for (const int id : *usuniete)
        opisy << m_opisy.value(id);
    Komunikat((usuniete->size() == 1 ? QStringLiteral("Recepta została wydrukowana, ale inny program usunął ją w "
                                                      "międzyczasie z bazy danych:")
                                     : QStringLiteral("Recepty zostały wydrukowane, ale inny program usunął je w "
                                                      "międzyczasie z bazy danych:"))
              + kAkapit + opisy.join(QStringLiteral("\r\n")));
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
