#pragma once

#include <QString>

class QWidget;

// The XML file made of an XMZ number file, or "" after the help dialog "Format XMZ" when the
// archive gives none (no ZIP, empty, a folder first, an entry too large).
QString PlikNumerowXML(QWidget *parent, const QString &plikXmz);
// The number file the user picked ("Wskaż plik z receptami") and the XML to read: the file itself, or
// an XMZ one unpacked. `xml` is "" when nothing was picked or the archive could not be unpacked (the
// user has been told).
struct WybranyPlikNumerow {
    QString wybrany;
    QString xml;
};
WybranyPlikNumerow WybierzPlikNumerow(QWidget *parent);
