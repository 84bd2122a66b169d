#pragma once

#include "common/Rezultat.h"
#include "printouts/DrukowanieRecept.h"

#include <QString>
#include <QStringList>

#include <functional>

// What the print jobs of the numbered blanks' dialog do with the numbers reserved for them, spent in
// their pool already. A job the printer refused or the user said failed ("Nie") leaves them to be given
// back once the dialog closes. A job whose question was left undecided ("Anuluj", or the question
// closed) keeps them spent: its paper may be out. The dialog's next job asks about it first, as the
// print of paper prescriptions does.
class ZajecieBlankietow
{
public:
    explicit ZajecieBlankietow(const QStringList &numery);

    // Asks about the numbers of the job left undecided; unset: BezZmian.
    std::function<OdpowiedzWydruku(const QString &pytanie)> Pytanie;

    // What each print job of the dialog does with the numbers; valid while this lives.
    ZajecieWydruku Zajecie();
    // A job printed the numbers and nobody said whether they came out right.
    bool Nierozstrzygniete() const { return m_nierozstrzygniete; }
    // What the user is told when the dialog closed so: which numbers stay spent.
    QString PozostajaWykorzystane() const;

private:
    Rezultat<ZajecieWydruku::Wynik> Zajmij();
    QString Zakres() const;

    QStringList m_numery;
    bool m_nierozstrzygniete = false;
};
