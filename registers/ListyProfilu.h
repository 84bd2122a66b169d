#pragma once

#include <QStringList>

// The fixed item lists the profile editor offers on its page "E-Recepty".
namespace ListyProfilu {

const QStringList &Platnicy();        // 21 payers
const QStringList &Specjalizacje();   // 85 items, "<code>-<name>"
const QStringList &Izby();            // 69 chambers, "<register code>-Numery wpisów <chamber>"
const QStringList &RoleBiznesowe();   // idRolaBiznesowa
const QStringList &ZawodyMedyczne();  // zawodMedyczny
const QStringList &TypyWystawcy();    // AdvComboBoxTypUzytkownika, by issuer type index
const QStringList &ZestawyWymiarow(); // AdvOfficeComboBoxZestaw

// The items of an editable list of the data tab, by its objectName; empty for any other name.
const QStringList &Lista(const QString &kontrolka);

} // namespace ListyProfilu
