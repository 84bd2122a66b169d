#pragma once

#include "data/Globals.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

// The program and documents folders of a test, and the stand-in sender in the program folder.
// Header-only: only the executables that link Kardelo's core include it.
namespace TestSupport {

// "prog" (created) and "dok" inside `katalog` become the program's and the documents' folders.
inline bool UstawFolderyProgramu(const QString &katalog)
{
    const QString prog = katalog + QStringLiteral("/prog");
    if (!QDir().mkpath(prog))
        return false;
    gKonfiguracja.Foldery.FolderProgramu = prog + QLatin1Char('/');
    gKonfiguracja.Foldery.FolderDokumentow = katalog + QStringLiteral("/dok/");
    return true;
}

// The stand-in sender (tests/fakes/stub_vesperin.py) as the executable "Vesperin" of the program
// folder, replacing one already there.
inline bool WstawNadawceTestowego()
{
    const QString cel = gKonfiguracja.Foldery.FolderProgramu + QStringLiteral("Vesperin");
    QFile::remove(cel);
    return QFile::copy(fakesPath(QStringLiteral("stub_vesperin.py")), cel)
           && QFile::setPermissions(cel, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The built sender's folder becomes the program folder and `dokumenty` the documents folder;
// false when the sender is not built.
inline bool UstawFolderZbudowanegoNadawcy(const QString &dokumenty)
{
    const QFileInfo vesperin(binPath(QStringLiteral("Vesperin")));
    if (!vesperin.isExecutable())
        return false;
    gKonfiguracja.Foldery.FolderProgramu = vesperin.absolutePath() + QLatin1Char('/');
    gKonfiguracja.Foldery.FolderDokumentow = dokumenty + QLatin1Char('/');
    return true;
}

} // namespace TestSupport
