#pragma once

#include "data/ReceptaWystawcaInfo.h"

#include <QList>
#include <QString>

// The practice profiles of the open database in list order, refilled by the main window.
class _WystawcyLista
{
public:
    int Liczba() const { return m_profile.size(); }
    const _ReceptaWystawcaInfo &Element(int i) const { return m_profile.at(i); }
    // ids of the first profile whose name equals the text exactly; -1 when none.
    int IdPoNazwie(const QString &nazwa) const;
    // The profile with that id, or nullptr.
    const _ReceptaWystawcaInfo *ZnajdzPoId(int id) const;

    void Dodaj(const _ReceptaWystawcaInfo &profil) { m_profile.append(profil); }
    void Wyczysc() { m_profile.clear(); }

private:
    QList<_ReceptaWystawcaInfo> m_profile;
};

extern _WystawcyLista gWystawcyLista;
