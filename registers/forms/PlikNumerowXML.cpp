/*
 * Turns the number file the user picks into an XML file to read. WybierzPlikNumerow asks for a
 * file and passes anything not ending in XMZ (compared case-insensitively) straight through. XMZ
 * files go to PlikNumerowXML, which unpacks them using the configured folders and shows a help
 * dialog when that fails.
 */
#include "registers/forms/PlikNumerowXML.h"

#include "data/Globals.h"
#include "platform/FolderyPlikow.h"
#include "platform/widgets/DialogService.h"

#include <QFile>
#include <QFileInfo>

QString PlikNumerowXML(QWidget *parent, const QString &plikXmz)
{
    const Rezultat<QString> xml = RozpakujPlikXML(plikXmz, gKonfiguracja.Foldery);
    if (!xml || xml->isEmpty()) {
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
    // The unpacked path is returned only if that file really exists; otherwise "" comes back with
    // no further dialog, and the caller's information message is the only notice.
    return QFile::exists(*xml) ? *xml : QString();
}

WybranyPlikNumerow WybierzPlikNumerow(QWidget *parent)
{
    WybranyPlikNumerow p;
    p.wybrany = DialogService::openFileName(
        parent,
        QStringLiteral("Wskaż plik z receptami"),
        FolderyPlikow::FolderLubDokumenty(gKonfiguracja.Recepta.ReceptyPath),
        QStringLiteral("Pliki recept (*.xml *.xmz);;Pliki recept tylko XML (*.xml);;Pliki recept tylko XMZ (*.xmz)"));
    // A cancelled dialog (empty name) and any other suffix, e.g. "recepty.Xml", make xml equal to
    // wybrany; both "a.xmz" and "a.XMZ" go on to unpacking.
    if (p.wybrany.isEmpty() || QFileInfo(p.wybrany).suffix().toUpper() != QLatin1String("XMZ")) {
        p.xml = p.wybrany;
        return p;
    }
    p.xml = PlikNumerowXML(parent, p.wybrany);
    // wybrany keeps the picked name even when the conversion fails, so the caller still knows
    // which file was chosen.
    if (p.xml.isEmpty()) {
        DialogService::information(parent, QStringLiteral("Nie można przekonwertować pliku XMZ na XML."));
    }
    return p;
}
