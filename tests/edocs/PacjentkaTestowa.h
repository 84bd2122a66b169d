#pragma once

#include "data/PacjentInfo.h"
#include "data/TDataModuleFak.h"
#include "data/Zapytanie.h"

#include <gtest/gtest.h>

// The patient the e-document tests send for: a row of D_PACJENT and the record the prescription
// window holds for it.
inline void WstawPacjentkeTestowa(TDataModuleFak &modul, _PacjentInfo &pacjent)
{
    Zapytanie q(&modul.ADOBaza);
    ASSERT_TRUE(q.wykonaj(QStringLiteral("insert into D_PACJENT (imie, nazwisko) values ('Anna', 'Kos')"), {}, false));
    pacjent.idp = int(q.ostatnieId());
    pacjent.pesel = QStringLiteral("44051401359");
    pacjent.imie = QStringLiteral("Anna");
    pacjent.nazwisko = QStringLiteral("Kos");
    pacjent.miejscowosc = QStringLiteral("Łódź");
    pacjent.oddzialNFZ = QStringLiteral("05");
}
