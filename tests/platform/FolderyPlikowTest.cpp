/*
 * Checks the start folder that file dialogs get. Zapamietaj records the folder of a chosen file
 * for one Rodzaj, and Startowy returns that folder while it still exists. Otherwise Startowy and
 * FolderLubDokumenty fall back to Dokumenty, which is the writable documents location, or the home
 * folder when that is not a directory.
 */
#include "platform/FolderyPlikow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(FolderyPlikow, DialogsStartInTheFolderLastUsedForTheirKindElseInTheDocuments)
{
    // Wyczysc is called before and after, so nothing remembered for a Rodzaj elsewhere decides
    // what Startowy returns here.
    FolderyPlikow::Wyczysc();
    const QString dokumenty = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    EXPECT_EQ(FolderyPlikow::Dokumenty(), QFileInfo(dokumenty).isDir() ? dokumenty : QDir::homePath());
    EXPECT_NE(FolderyPlikow::Dokumenty(), QCoreApplication::applicationDirPath());
    QTemporaryDir katalog;
    QDir(katalog.path()).mkdir(QStringLiteral("csv"));
    FolderyPlikow::Zapamietaj(FolderyPlikow::Rodzaj::Csv, katalog.filePath(QStringLiteral("csv/pacjenci.csv")));
    // Only a file path was remembered, yet its parent folder csv comes back, not the file itself.
    EXPECT_EQ(FolderyPlikow::Startowy(FolderyPlikow::Rodzaj::Csv), katalog.filePath(QStringLiteral("csv")));
    EXPECT_EQ(FolderyPlikow::Startowy(FolderyPlikow::Rodzaj::Pdf), FolderyPlikow::Dokumenty());
    // A remembered folder that is gone, or none at all, gives the documents folder.
    QDir(katalog.filePath(QStringLiteral("csv"))).removeRecursively();
    EXPECT_EQ(FolderyPlikow::Startowy(FolderyPlikow::Rodzaj::Csv), FolderyPlikow::Dokumenty());
    EXPECT_EQ(FolderyPlikow::FolderLubDokumenty(QString()), FolderyPlikow::Dokumenty());
    EXPECT_EQ(FolderyPlikow::FolderLubDokumenty(katalog.path()), katalog.path());
    FolderyPlikow::Wyczysc();
}
