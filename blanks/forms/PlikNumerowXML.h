#pragma once

#include <QString>

class QWidget;

// The XML file made of an XMZ number file, or "" after the help dialog "Format XMZ" when the
// archive gives none (no ZIP, empty, a folder first, an entry too large).
QString PlikNumerowXML(QWidget *parent, const QString &plikXmz);
