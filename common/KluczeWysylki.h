#pragma once

#include <QMap>
#include <QString>

#include <optional>

// The keys of a send the platform accepted, as Vesperin prints them on its error output when no result
// file holding them could be written, so that Kardelo can still store them on the documents it sent:
//
//   Nie zapisano wyniku wysyłki przyjętej przez P1! Klucz: <package key>, kod dostępu: <access code>,
//   klucze recept: 1=<key of document 1>, 3=<key of document 3>
//
// (one line; the prescription part only when there are prescription keys, each under the number of its
// document in the request).
struct KluczeWysylki
{
    QString kluczPakietu;
    QString kodDostepu;
    // Prescription keys under their document's number (1-based).
    QMap<int, QString> kluczeRecept;

    bool puste() const { return kluczPakietu.isEmpty() && kodDostepu.isEmpty() && kluczeRecept.isEmpty(); }

    // The line to print; empty when there is no key to keep.
    QString linia() const;
    // The keys of the last such line in a process's error output, if there is one.
    static std::optional<KluczeWysylki> zWyjsciaBledow(const QString &wyjscieBledow);
};
