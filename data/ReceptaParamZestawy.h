#pragma once

#include "data/ReceptaParamSet.h"

#include <QDate>
#include <QString>

#include <vector>

// The list of layout sets, by value, in list order.
class _ReceptaParamZestawy : public std::vector<_ReceptaParamSet>
{
public:
    // Appends a copy; two sets may bear one name.
    void Dodaj(const _ReceptaParamSet &zestaw) { push_back(zestaw); }
    // A copy of the set at position i (0 .. size() - 1).
    _ReceptaParamSet PobierzZestaw(int i) const { return at(static_cast<size_t>(i)); }
};

// The program-wide list, filled at start from the layout INI file.
extern _ReceptaParamZestawy gReceptaParamZestawy;

// The first set whose name equals nazwa byte for byte, or nullptr. The pointer is not kept across
// any change of the list.
_ReceptaParamSet *ZnajdzZestaw(_ReceptaParamZestawy &lista, const QString &nazwa);
const _ReceptaParamSet *ZnajdzZestaw(const _ReceptaParamZestawy &lista, const QString &nazwa);
// Removes every set of that name; the others keep their order.
void UsunZestaw(_ReceptaParamZestawy &lista, const QString &nazwa);
// The date in the set's DataFormat ("dd.X.rrrr" and "dd X rrrr" give a Roman month).
QString DataWgFormatu(const _ReceptaParamSet &zestaw, const QDate &data);
