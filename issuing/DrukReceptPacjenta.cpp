#include "issuing/DrukReceptPacjenta.h"

#include "common/ZPowodem.h"
#include "data/KomunikatBazy.h"
#include "data/ReceptyWBazie.h"

#include <QRandomGenerator>
#include <QStringList>

#include <limits>

namespace {

const QString kAkapit = QStringLiteral("\r\n\r\n");

} // namespace

DrukReceptPacjenta::DrukReceptPacjenta(TDataModuleFak &dm)
    : m_dm(dm)
    , m_znak(QRandomGenerator::global()->bounded(2, std::numeric_limits<int>::max()))
{}

QString DrukReceptPacjenta::Opis(const _ReceptaInfo &recepta)
{
    return (recepta.numer.isEmpty() ? QStringLiteral("bez numeru") : recepta.numer) + QStringLiteral(": ")
           + recepta.LekiWJednejLinii(false);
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
        m_opisy.insert(id, Opis((*wczytana)->rekord));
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
                                  + kAkapit + Lista() + QStringLiteral("\r\nNic nie zostało wydrukowane."),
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
    const Rezultat<QList<Pominieta>> pominiete = OznaczeniaReceptWBazie::Oddaj(m_dm, m_recepty);
    if (!pominiete) {
        m_nieaktualna = true;
        Komunikat(KomunikatZPowodem(QStringLiteral("Nie udało się zapisać w bazie danych, że recepty nie zostały "
                                                   "wydrukowane:")
                                        + kAkapit + Lista()
                                        + QStringLiteral("\r\nRecepty pozostały zaznaczone jako wydrukowane."),
                                    pominiete.blad()));
        return;
    }
    if (pominiete->isEmpty())
        return;
    m_nieaktualna = true;
    Komunikat((pominiete->size() == 1 ? QStringLiteral("Recepta pozostała zaznaczona jako wydrukowana:")
                                      : QStringLiteral("Recepty pozostały zaznaczone jako wydrukowane:"))
              + kAkapit + Opisy(*pominiete, false));
}

QString DrukReceptPacjenta::Lista() const
{
    QString lista;
    for (const Recepta &r : m_recepty)
        lista += m_opisy.value(r.idr) + QStringLiteral("\r\n");
    return lista;
}

QString DrukReceptPacjenta::Opisy(const QList<Pominieta> &pominiete, bool przyZajeciu) const
{
    QStringList opisy;
    for (const Pominieta &p : pominiete) {
        const QString opis = m_opisy.value(p.idr);
        if (przyZajeciu && p.zmiana == ZmianaWiersza::ZmienionaWMiedzyczasie && p.wydrukowana)
            opisy << ZPowodem(opis,
                              QStringLiteral("Inny program wydrukował tę receptę lub drukuje ją w międzyczasie."));
        else
            opisy << KomunikatZmianyWMiedzyczasie(opis, p.zmiana);
    }
    return opisy.join(kAkapit);
}
