#pragma once

#include <QImage>
#include <QString>

// "podgladRecepty.bmp" in the user data folder (Foldery.FolderUstawien): the last picture drawn by the print dialog's
// preview and by the layout-set editor's preview, at full size, as a Windows bitmap.
namespace PlikPodgladu {

// Empty while the user data folder is not known yet.
QString Sciezka(const QString &folderUstawien);
// Replaces the file in one atomic step. Before the user data folder is known there is nowhere to
// write and nothing is written. On failure returns false with the Polish reason in *blad.
[[nodiscard]] bool Zapisz(const QString &folderUstawien, const QImage &obraz, QString *blad = nullptr);

} // namespace PlikPodgladu
