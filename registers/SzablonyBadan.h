#pragma once

#include "data/BadaniaTyp.h"

#include <QList>
#include <QString>
#include <QStringList>

// Rules of the profile editor's templates page: the built-in groups of examination names, the
// reviewed memo turned into entries, and the templates a group adds.
class SzablonyBadan
{
public:
    // Items of "Dodaj do listy szablonów:", from "wybierz" (0) to "Własna lista" (6).
    static const QStringList &Grupy();
    // The default names of a group; any index without a list gives none.
    static QStringList ListaDomyslna(int grupa);
    // The memo's text trimmed as a whole, one entry a line; blank lines make no entry.
    static QStringList Wpisy(const QString &tekstMemo);
    static QString PytanieOGrupe(int liczba, const QString &grupa);
    // The template an entry adds: its trimmed name, the special fields of the three endoscopies,
    // active and with photographs allowed.
    static _BadaniaTyp NowySzablon(const QString &wpis);
};
