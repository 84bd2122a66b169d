#pragma once

#include <QMap>
#include <QString>

// The e-prescription settings of a practice profile (the ereceptadane column): the values of the
// profile editor's page "E-Recepty", and the Name=Value text that every request file carries.
struct UstawieniaERecepty {
    // Issuer type: -1 none, 0 medical practice, 1 unit, 2 cell of a healthcare entity.
    int typ = -1;
    // One text per control, keyed by the control's objectName (edits, editable lists, certificates).
    QMap<QString, QString> pola;
    bool platformaTestowa = false; // AdvOfficeCheckBoxTestowa
    bool pokazErecepty = false;    // AdvOfficeCheckBoxPokazErecepty
    bool zapiszRecepte = false;    // AdvOfficeCheckBoxTworzTesty

    QString pole(const QString &kontrolka) const { return pola.value(kontrolka); }

    // The record text: the keys of the issuer type in their fixed order, CR LF after every line.
    QString Zbuduj() const;
    // Reads a stored record; unknown keys are ignored, missing ones read as empty.
    static UstawieniaERecepty Czytaj(const QString &tekst);

    // Object names of every text the record carries, in the editor's order.
    static const QStringList &Kontrolki();
};
