/*
 * Tests of helpers in Globals: dates written out in Polish, joining text with a separator, refund
 * codes and their labels, and RozpakujPlikXML. The fixture points FolderDokumentow at a temporary
 * directory, and makeZip builds test archives there with libzip. RozpakujPlikXML is expected to
 * write the first entry of an archive to pliki_xml/plik_recepty.xml under that folder and return
 * that path. A non-archive, a missing file or an oversized entry must give an error, and an empty
 * archive must give an empty path without one; none of these three writes a file.
 */
#include "data/Globals.h"

#include "support/RezultatTestu.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include <gtest/gtest.h>

TEST(Globals, DataSlownie)
{
    EXPECT_EQ(DataSlownie(QDate(2025, 1, 1)), QStringLiteral("1 stycznia 2025 r."));
    EXPECT_EQ(DataSlownie(QDate(2024, 10, 15)), QStringLiteral("15 października 2024 r."));
    EXPECT_EQ(DataSlownie(QDate(2024, 3, 5)), QStringLiteral("5 marca 2024 r."));
    // An invalid date gives an empty string.
    EXPECT_EQ(DataSlownie(QDate()), QString());
}

TEST(Globals, PolaczZSeparatorem)
{
    // Fields per case: text, separator, prefix, part and the expected result. The prefix and part
    // are added after the separator only when the part is not blank, and an empty text yields the
    // part alone with no separator.
    struct Case {
        const char *text, *separator, *prefix, *part, *expected;
    };
    const Case cases[] = {
        {"A", " | ", "", "B", "A | B"},
        {"", " | ", "", "B", "B"},
        {"A", " | ", "", "   ", "A"},
        {"A", ", ", "tel. ", "123", "A, tel. 123"},
        {"A", ", ", "", " B ", "A,  B "}, // appended untrimmed
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PolaczZSeparatorem(QString::fromUtf8(c.text),
                                     QString::fromUtf8(c.separator),
                                     QString::fromUtf8(c.prefix),
                                     QString::fromUtf8(c.part)),
                  QString::fromUtf8(c.expected))
            << c.text << "|" << c.part;
    }
}

TEST(Globals, RefundCodesAndLabels)
{
    EXPECT_TRUE(JestKodemRefundacji(QStringLiteral("RL")));
    EXPECT_TRUE(JestKodemRefundacji(QStringLiteral("RW")));
    // Codes are matched exactly, so lower-case "rl" is not a code.
    EXPECT_FALSE(JestKodemRefundacji(QStringLiteral("rl")));
    EXPECT_FALSE(JestKodemRefundacji(QStringLiteral("Własna")));
    // A code gets a label with a CRLF inside, while a text that is not a code is returned
    // unchanged.
    EXPECT_EQ(EtykietaRefundacji(QStringLiteral("RS")), QStringLiteral("Ref.\r\nSSPŻ"));
    EXPECT_EQ(EtykietaRefundacji(QStringLiteral("Rejestr leków")), QStringLiteral("Rejestr leków"));
}

namespace {

// Builds a ZIP with the given entries in order; a null content stands for a large run of zeros.
QString makeZip(const QString &path, const QList<QPair<QString, QByteArray>> &entries)
{
    int error = 0;
    // ZIP_TRUNCATE makes a rerun overwrite any archive left at the path.
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // zip_source_buffer does not copy the data, so keep holds each content until zip_close writes
    // the archive.
    QList<QByteArray> keep;
    for (const auto &[name, content] : entries) {
        keep.append(content);
        zip_source_t *source = zip_source_buffer(archive, keep.last().constData(), keep.last().size(), 0);
        zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    }
    zip_close(archive);
    return path;
}

class RozpakujPlikXMLTest : public ::testing::Test
{
protected:
    // Every unpack in these tests targets the temporary directory, so target() is the only place a
    // written file can appear.
    void SetUp() override { m_foldery.FolderDokumentow = m_dir.path() + QStringLiteral("/"); }
    QString target() const { return m_dir.filePath(QStringLiteral("pliki_xml/plik_recepty.xml")); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    Konfiguracja::SekcjaFoldery m_foldery;
};

} // namespace

TEST_F(RozpakujPlikXMLTest, WritesOnlyTheFirstEntryAndReplacesThePreviousOne)
{
    // Only the first of the two entries may be written.
    const QString first = makeZip(file("a.xmz"), {{"pierwszy.xml", "<a/>"}, {"drugi.xml", "<b/>"}});
    const Rezultat<QString> pierwszy = RozpakujPlikXML(first, m_foldery);
    ASSERT_TRUE(pierwszy) << qPrintable(pierwszy.blad());
    EXPECT_EQ(*pierwszy, target());
    EXPECT_EQ(TestSupport::readAll(target()), QByteArray("<a/>"));

    // A second unpack writes to the same target and replaces the earlier contents.
    const QString second = makeZip(file("b.xmz"), {{"inny.xml", "<c/>"}});
    EXPECT_EQ(WartoscRezultatu(RozpakujPlikXML(second, m_foldery)), target());
    EXPECT_EQ(TestSupport::readAll(target()), QByteArray("<c/>"));
}

TEST_F(RozpakujPlikXMLTest, BadArchivesWriteNothing)
{
    ASSERT_TRUE(TestSupport::writeAll(file("tekst.xmz"), "to nie jest archiwum"));
    // 65 MiB of zeros compresses to a small archive but is large once unpacked; the test expects
    // this entry to be refused.
    const QString huge = makeZip(file("duzy.xmz"), {{"duzy.xml", QByteArray(65 * 1024 * 1024, '\0')}});

    struct Case {
        QString path;
        bool expectError;
    };
    const Case cases[] = {
        {file("tekst.xmz"), true},
        {file("brak.xmz"), true},
        {huge, true},
    };
    for (const Case &c : cases) {
        const Rezultat<QString> wynik = RozpakujPlikXML(c.path, m_foldery);
        // Each bad input gives either a failure or an empty path, and never leaves a target file
        // behind.
        EXPECT_TRUE(!wynik || wynik->isEmpty()) << c.path.toStdString();
        // All three cases must fail with a non-empty message.
        EXPECT_EQ(!wynik && !wynik.blad().isEmpty(), c.expectError) << c.path.toStdString();
        EXPECT_FALSE(QFile::exists(target())) << c.path.toStdString();
    }
}

TEST_F(RozpakujPlikXMLTest, EmptyArchiveGivesEmptyPathWithoutError)
{
    // libzip writes no file for an archive without entries; build the 22-byte empty ZIP by hand.
    const QByteArray emptyZip = QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0');
    ASSERT_TRUE(TestSupport::writeAll(file("pusty.xmz"), emptyZip));
    // An archive with no entries counts as success, with an empty path and no file written.
    const Rezultat<QString> wynik = RozpakujPlikXML(file("pusty.xmz"), m_foldery);
    ASSERT_TRUE(wynik) << qPrintable(wynik.blad());
    EXPECT_EQ(*wynik, QString());
    EXPECT_FALSE(QFile::exists(target()));
}
