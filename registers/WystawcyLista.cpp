/*
 * Holds the global profile list and finds profiles by exact name or by id with linear scans.
 */
#include "registers/WystawcyLista.h"

_WystawcyLista gWystawcyLista;

int _WystawcyLista::IdPoNazwie(const QString &nazwa) const
{
    // The first match wins when names repeat.
    for (const _ReceptaWystawcaInfo &p : m_profile) {
        if (p.PROFIL_NAZWA == nazwa) {
            return p.ids;
        }
    }
    return -1;
}

const _ReceptaWystawcaInfo *_WystawcyLista::ZnajdzPoId(int id) const
{
    for (const _ReceptaWystawcaInfo &p : m_profile) {
        if (p.ids == id) {
            return &p;
        }
    }
    return nullptr;
}
