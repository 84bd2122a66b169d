/*
 * Locates the lock files beside the data file: the data file's path with links resolved, falling
 * back to the path it was opened by, and a hidden lock name built from both names.
 */
#include "data/BlokadyPrzyBazie.h"

#include "data/TDataModuleFak.h"

#include <QDir>
#include <QFileInfo>

QString BlokadyPrzyBazie::PlikBazy(const TDataModuleFak &dm)
{
    const QString baza = dm.ADOBaza.plik();
    if (baza.isEmpty())
        return QString();
    // canonicalFilePath is empty once the file is gone, so the opened path is kept.
    const QString plik = QFileInfo(baza).canonicalFilePath();
    return plik.isEmpty() ? baza : plik;
}

QString BlokadyPrzyBazie::Sciezka(const TDataModuleFak &dm, const QString &nazwa)
{
    const QString baza = PlikBazy(dm);
    if (baza.isEmpty())
        return QString();
    const QFileInfo plik(baza);
    // Example: data file "/x/dane.db" and nazwa "druk" give "/x/.dane.db.druk.lock".
    return plik.dir().filePath(QStringLiteral(".%1.%2.lock").arg(plik.fileName(), nazwa));
}
