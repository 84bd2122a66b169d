/*
 * Checks the result-file writers: how diagnostic text becomes 500-character slices with line
 * breaks coded as '#$#', the order and content of keys in the CP1250 result file that replaces an
 * older one, and the raw-answer and document copies written beside the request.
 */
#include "sender/PlikiWyniku.h"
#include "sender/WynikWymiany.h"

#include "common/Cp1250.h"
#include "common/IniFile.h"

#include "support/TestSupport.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(Wynik, DiagnosticTextIsCodedAndSliced)
{
    // Each kind of line break becomes '#$#' before slicing. 1001 characters give slices of 500,
    // 500 and 1, empty text gives no slice, and '\n\r' counts as two breaks, not one pair.
    struct {
        QString tekst;
        QStringList plastry;
    } przypadki[] = {
        {QString(), {}},
        {QString(1000, QLatin1Char('x')), {QString(500, QLatin1Char('x')), QString(500, QLatin1Char('x'))}},
        {QString(1001, QLatin1Char('y')),
         {QString(500, QLatin1Char('y')), QString(500, QLatin1Char('y')), QStringLiteral("y")}},
        {QStringLiteral("a\r\nb\nc\rd"), {QStringLiteral("a#$#b#$#c#$#d")}},
        {QStringLiteral("\n\r"), {QStringLiteral("#$##$#")}},
    };
    for (const auto &p : przypadki) {
        EXPECT_EQ(PlikiWyniku::plastry(p.tekst), p.plastry) << p.tekst.left(20).toStdString();
    }
}

TEST(Wynik, ResultFileCarriesTheKeysInOrderAndReplacesAStaleOne)
{
    QTemporaryDir dir;
    const QString zapytanie = dir.filePath(QStringLiteral("{ABC}.txt"));
    const QString out = dir.filePath(QStringLiteral("{ABC}.out"));
    // The stale result holds a key and a section that the new result lacks; the expected bytes
    // contain neither, so the file is rewritten whole, not merged.
    TestSupport::writeAll(out, "[Answer]\r\nStaryKlucz=1\r\n[Answer_9]\r\nNumerRecepty=x\r\n");
    WynikWymiany w;
    w.wyczyscSloty();
    w.blad(QStringLiteral("Problem z połączeniem\r\nHTTP"));
    w.Komunikat = QStringLiteral("linia1\nlinia2");
    w.Informacje = QStringLiteral("ą\r\nę");
    w.DocumentNumer = QStringLiteral("ABCDEF");
    // Two documents give sections Answer_1 and Answer_2. Slot 1 is left empty and is still
    // written, with its position in NumerReceptyWPakiecie.
    w.liczbaDokumentow = 2;
    w.slot(2).NumerRecepty = QStringLiteral("N2");
    w.slot(2).KluczRecepty = QStringLiteral("K2");
    ASSERT_TRUE(PlikiWyniku::zapiszWynik(zapytanie, w, QStringLiteral("5.3.3.0")));
    const QByteArray oczekiwany = Cp1250::encode(QStringLiteral(
        "[Answer]\r\nStatus=ERROR\r\nStatusInfo=Problem z połączeniem#$#HTTP\r\nKomunikat=linia1#$#linia2\r\n"
        "Wersja=5.3.3.0\r\nInformacje_1=ą#$#ę\r\nInformacje_num=1\r\nKluczPakietuRecept=\r\nKodPakietuRecept=\r\n"
        "DocumentNumer=ABCDEF\r\n"
        "[Answer_1]\r\nNumerRecepty=\r\nNumerReceptyWPakiecie=1\r\nKluczRecepty=\r\n"
        "[Answer_2]\r\nNumerRecepty=N2\r\nNumerReceptyWPakiecie=2\r\nKluczRecepty=K2\r\n"));
    EXPECT_EQ(TestSupport::readAll(out), oczekiwany);
    // The written result must give no read permission to group or others.
    EXPECT_EQ(QFileInfo(out).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
}

TEST(Wynik, RawAnswerHasCrLfInCp1250AndDocumentHasBom)
{
    QTemporaryDir dir;
    const QString zapytanie = dir.filePath(QStringLiteral("r.txt"));
    ASSERT_TRUE(PlikiWyniku::zapiszOdpowiedz(zapytanie, QStringLiteral("<a>\nżółw\r\n</a>")));
    // The raw answer goes next to the request under its base name plus _odpP1.txt, with each lone
    // \n turned into \r\n and an existing \r\n kept single.
    EXPECT_EQ(TestSupport::readAll(dir.filePath(QStringLiteral("r_odpP1.txt"))),
              Cp1250::encode(QStringLiteral("<a>\r\nżółw\r\n</a>")));
    const QString dok = dir.filePath(QStringLiteral("recepta_valid.xml"));
    ASSERT_TRUE(PlikiWyniku::zapiszDokument(dok, "<a/>"));
    EXPECT_EQ(TestSupport::readAll(dok), QByteArray("\xEF\xBB\xBF<a/>"));
}

} // namespace
