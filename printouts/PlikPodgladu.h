#pragma once

#include "common/Rezultat.h"

#include <QImage>
#include <QString>

// "podgladRecepty.bmp" in the user data folder (Foldery.FolderUstawien): the last picture drawn by the print dialog's
// preview and by the layout-set editor's preview, at full size, as a Windows bitmap.
namespace PlikPodgladu {

// Empty while the user data folder is not known yet.
QString Sciezka(const QString &folderUstawien);
// Replaces the file in one atomic step. Before the user data folder is known there is nowhere to
// write and nothing is written. A failure gives the Polish reason.
Rezultat<> Zapisz(const QString &folderUstawien, const QImage &obraz);

} // namespace PlikPodgladu
