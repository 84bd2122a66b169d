#pragma once

#include "sender/RequestFields.h"

#include <QString>
#include <QStringList>

// The human-readable narrative of an e-prescription's "Prescriptions" section (TForm2::ZbudujOpisLeku).
// Values are escaped as they are placed between the fixed markup.
class OpisLeku
{
public:
    // `listaSkladnikow` is the ingredient list markup the filler left for a compounded drug.
    static QString zbuduj(const RequestFields &f, const QString &listaSkladnikow);

    // Label of `key` in the dictionary, escaped for markup.
    static QString etykieta(const QString &key, bool zeSpacja = false);
    static QString nazwaWyswietlana(const RequestFields &f);

private:
    static QString opisLekRecepturowy(const RequestFields &f, const QString &listaSkladnikow);
    static void glowaLeku(const RequestFields &f, QStringList &lines);
    static void glowaW(const RequestFields &f, QStringList &lines);
    static void ogon(const RequestFields &f, QStringList &lines);
    static void opisNieZamieniac(bool wlasnyAkapit, QStringList &lines);
    static void opisStosowanie(const RequestFields &f, QStringList &lines);
    static void opisOdplatnosc(const RequestFields &f, bool wlasnyAkapit, QStringList &lines);
    static void opisDataRealizacjiOd(const RequestFields &f, bool wlasnyAkapit, QStringList &lines);
    static void opisDataRealizacjiDo(const RequestFields &f, bool wlasnyAkapit, QStringList &lines);
    static void opisSubstancjaCzynna(const RequestFields &f, bool wlasnyAkapit, QStringList &lines);
    static void opisInformacjaDlaWydajacego(const RequestFields &f, QStringList &lines);
};
