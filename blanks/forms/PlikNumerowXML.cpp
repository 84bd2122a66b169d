/*
 * Unpacks an XMZ file with RozpakujPlikXML. It returns the resulting XML path only if that file
 * exists. An empty unpack result shows the help dialog "Format XMZ" and returns an empty string.
 */
#include "blanks/forms/PlikNumerowXML.h"

#include "data/Globals.h"
#include "platform/widgets/DialogService.h"

#include <QFile>

QString PlikNumerowXML(QWidget *parent, const QString &plikXmz)
{
    const QString xml = RozpakujPlikXML(plikXmz);
    if (xml.isEmpty()) {
        DialogService::html(parent,
                            QStringLiteral("Format XMZ"),
                            QStringLiteral("<p><b>Obsługa  plików z rozszerzeniem XMZ</b></p>"
                                           "<p>Pliki XMZ to skompresowane pliki XML. Program rozpakowuje je "
                                           "sam; tego pliku nie udało się rozpakować.</p>"
                                           "<p>Plik XMZ można też rozpakować ręcznie: po zmianie rozszerzenia "
                                           "pliku na ZIP należy wypakować z niego plik XML i wskazać go "
                                           "w programie.</p>"),
                            QStringLiteral("Zamknij"));
        return QString();
    }
    // A path that was produced but does not exist also gives an empty string, with no dialog.
    return QFile::exists(xml) ? xml : QString();
}
