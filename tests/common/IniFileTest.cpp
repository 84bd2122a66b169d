/*
 * Tests IniFile on files and on text in memory. Reading keeps values as written and matches
 * section and key names without case. Saving keeps comments, unknown keys and order, and either
 * replaces the old file whole or leaves it as it was. The encoding is chosen per file: cp1250 when
 * every character fits, otherwise UTF-8 with a mark, while a UTF-16 file keeps its own byte order.
 * A file that was read only in part, or read as nothing, is refused on save and left byte for
 * byte.
 */
#include "common/IniFile.h"
#include "common/Cp1250.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Sample in cp1250 bytes with CRLF line ends: a leading comment, a key the program does not know,
// a blank line between sections and a non-ASCII value; the rewrite tests compare their output
// against it byte for byte.
const QByteArray kSample = "; komentarz na początku\r\n"
                           "[Wydruk]\r\n"
                           "MarginX=3,5\r\n"
                           "Nieznany=zostaje\r\n"
                           "\r\n"
                           "[Inne]\r\n"
                           "Nazwa=Przychodnia \xa3\xf3\x64\x9f\r\n";

} // namespace

TEST(IniFile, KeepsValuesVerbatimAndMatchesNamesWithoutCase)
{
    IniFile ini;
    // setText takes text that is already decoded, so the cp1250 bytes go through the codec first
    // and no file is involved.
    ini.setText(Cp1250::decode(kSample));
    EXPECT_EQ(ini.readString(QStringLiteral("wydruk"), QStringLiteral("marginx")), QStringLiteral("3,5"));
    EXPECT_EQ(ini.readString(QStringLiteral("INNE"), QStringLiteral("Nazwa")), QStringLiteral("Przychodnia Łódź"));
    // The stored text does not parse as an integer, so the given default 7 comes back rather than
    // the leading 3.
    EXPECT_EQ(ini.readInteger(QStringLiteral("Wydruk"), QStringLiteral("MarginX"), 7), 7); // not a whole number
    // A missing section gives the default passed in.
    EXPECT_EQ(ini.readString(QStringLiteral("Brak"), QStringLiteral("x"), QStringLiteral("dom")),
              QStringLiteral("dom"));
}

TEST(IniFile, RewriteKeepsUnknownKeysCommentsAndOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kardelo.ini"));
    ASSERT_TRUE(TestSupport::writeAll(path, kSample));

    IniFile ini(path);
    ASSERT_TRUE(ini.load());
    // Names match without case, so the existing MarginX line in [Wydruk] is changed in place and
    // keeps its own spelling, as the expected bytes show.
    ini.writeString(QStringLiteral("WYDRUK"), QStringLiteral("marginx"), QStringLiteral("4,25"));
    // A new key goes after the last key line of its section, before the blank line that separated
    // it from [Inne].
    ini.writeInteger(QStringLiteral("Wydruk"), QStringLiteral("Nowy"), 12);
    // A section not yet present is appended at the end of the file, and writeBool stores true as
    // 1.
    ini.writeBool(QStringLiteral("Nowa sekcja"), QStringLiteral("Flaga"), true);
    ASSERT_TRUE(ini.save());

    EXPECT_EQ(TestSupport::readAll(path),
              QByteArray("; komentarz na początku\r\n"
                         "[Wydruk]\r\n"
                         "MarginX=4,25\r\n"
                         "Nieznany=zostaje\r\n"
                         "Nowy=12\r\n"
                         "\r\n"
                         "[Inne]\r\n"
                         "Nazwa=Przychodnia \xa3\xf3\x64\x9f\r\n"
                         "[Nowa sekcja]\r\n"
                         "Flaga=1\r\n"));
}

TEST(IniFile, FailedWriteLeavesOldFileIntact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kardelo.ini"));
    ASSERT_TRUE(TestSupport::writeAll(path, kSample));

    IniFile ini(path);
    ASSERT_TRUE(ini.load());
    // A 64 KiB value makes the new file far larger than the 4096-byte limit set below, so the
    // write has to stop midway.
    ini.writeString(QStringLiteral("Inne"), QStringLiteral("Duzo"), QString(64 * 1024, QLatin1Char('x')));

    // A file-size limit makes the write fail part-way, as a full disk or a crash would.
    const Rezultat<> zapis = [&ini] {
        // The limit lives only inside this lambda, so the checks below, which read the file, run
        // without it.
        const TestSupport::LimitRozmiaruPlikow limit(4096);
        return ini.save();
    }();
    const bool saved = zapis.ok();
    const QString error = zapis.blad();

    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.isEmpty());
    // The file still holds the sample, so the failed save replaced none of it.
    EXPECT_EQ(TestSupport::readAll(path), kSample);
    // No temporary or partial file is left beside the real one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("kardelo.ini")});
}

TEST(IniFile, MissingFileIsEmptyAndDeletesWork)
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("brak.ini")));
    // A missing file loads as success with no sections, not as an error.
    EXPECT_TRUE(ini.load());
    EXPECT_TRUE(ini.sections().isEmpty());

    // Lines ending in a bare LF are accepted; text() gives them back with CRLF.
    ini.setText(QStringLiteral("[A]\nx=1\ny=2\n[B]\nz=3\n"));
    // Deleting a key and erasing a section match names without case, as reads do.
    ini.deleteKey(QStringLiteral("a"), QStringLiteral("X"));
    ini.eraseSection(QStringLiteral("b"));
    // Nothing of [B] is left, and every line end has become CRLF.
    EXPECT_EQ(ini.text(), QStringLiteral("[A]\r\ny=2\r\n"));
    EXPECT_EQ(ini.keys(QStringLiteral("A")), QStringList{QStringLiteral("y")});
}

TEST(IniFile, ValuesOutsideCp1250WriteTheWholeFileAsUtf8WithAMark)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kardelo.ini"));
    const struct {
        QString wartosc;
        bool utf8;
    } przypadki[] = {
        {QStringLiteral("/home/ola/Документи/recepty.rec"), true},
        {QStringLiteral("peña"), true},
        {QStringLiteral("Przychodnia Łódź €"), false},
    };
    // Each round writes a fresh IniFile over the same path without loading it, so only that
    // round's values decide the encoding.
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.wartosc.toStdString());
        IniFile ini(path);
        // This value fits cp1250, so it shows that a single value outside cp1250 switches the
        // whole file, this one included, to UTF-8.
        ini.writeString(QStringLiteral("Inne"), QStringLiteral("Nazwa"), QStringLiteral("Łąka"));
        ini.writeString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile"), p.wartosc);
        ASSERT_TRUE(ini.save());
        const QByteArray zapisane = TestSupport::readAll(path);
        EXPECT_EQ(zapisane.startsWith("\xEF\xBB\xBF"), p.utf8);
        // With a mark the bytes are exactly the mark followed by the UTF-8 text; without one they
        // are the cp1250 encoding of the same text.
        EXPECT_EQ(zapisane, p.utf8 ? "\xEF\xBB\xBF" + ini.text().toUtf8() : Cp1250::encode(ini.text()));
        // Reading back through a new object shows that either encoding gives back both values
        // unchanged.
        IniFile odczyt(path);
        ASSERT_TRUE(odczyt.load());
        EXPECT_EQ(odczyt.readString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile")), p.wartosc);
        EXPECT_EQ(odczyt.readString(QStringLiteral("Inne"), QStringLiteral("Nazwa")), QStringLiteral("Łąka"));
    }
}

TEST(IniFile, FileWithAByteOrderMarkIsReadAsUtf8)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kardelo.ini"));
    ASSERT_TRUE(
        TestSupport::writeAll(path, QByteArray("\xEF\xBB\xBF[Inne]\r\nNazwa=\xC5\x81\xC3\xB3\x64\xC5\xBA\r\n")));
    IniFile ini(path);
    ASSERT_TRUE(ini.load());
    // The mark is not taken into the name of the first section.
    EXPECT_EQ(ini.sections(), QStringList{QStringLiteral("Inne")});
    EXPECT_EQ(ini.readString(QStringLiteral("Inne"), QStringLiteral("Nazwa")), QStringLiteral("Łódź"));
    // Every value fits cp1250 again: the file goes back to cp1250.
    ASSERT_TRUE(ini.save());
    // The mark is dropped and the value is encoded as cp1250 again.
    EXPECT_EQ(TestSupport::readAll(path), QByteArray("[Inne]\r\nNazwa=\xa3\xf3\x64\x9f\r\n"));
}

TEST(IniFile, BlanksAroundNamesAndValuesAreDropped)
{
    // Blanks inside a value stay and only those at its two ends go; a value of blanks alone reads
    // as empty, not as missing.
    const struct {
        const char *wiersz;
        const char *klucz;
        const char *wartosc;
    } przypadki[] = {
        {"DataFile = /srv/dane/recepty.rec", "DataFile", "/srv/dane/recepty.rec"},
        {"HasloBazyDanych =tajne", "HasloBazyDanych", "tajne"},
        {"  MarginX=\t3,5  ", "MarginX", "3,5"},
        {"Stopka= wydruk  własny ", "Stopka", "wydruk  własny"},
        {"Pusty =   ", "Pusty", ""},
    };
    for (const auto &p : przypadki) {
        IniFile ini;
        // The section name is padded with blanks too and must still be found as BazaDanych.
        ini.setText(QStringLiteral("[ BazaDanych ]\r\n") + QString::fromUtf8(p.wiersz) + QStringLiteral("\r\n"));
        // The lookup uses the bare key; if the key were stored with its blanks, the default "brak"
        // would come back instead.
        EXPECT_EQ(ini.readString(QStringLiteral("BazaDanych"), QString::fromUtf8(p.klucz), QStringLiteral("brak")),
                  QString::fromUtf8(p.wartosc))
            << p.wiersz;
        EXPECT_EQ(ini.sections(), QStringList{QStringLiteral("BazaDanych")});
        // The rewritten line has no blanks around "=" and reads back the same.
        ini.setText(ini.text());
        EXPECT_EQ(ini.readString(QStringLiteral("BazaDanych"), QString::fromUtf8(p.klucz)),
                  QString::fromUtf8(p.wartosc));
        // The key line appears in the text as key=value followed by CRLF, with nothing in between.
        EXPECT_TRUE(ini.text().contains(QString::fromUtf8(p.klucz) + QLatin1Char('=') + QString::fromUtf8(p.wartosc)
                                        + QStringLiteral("\r\n")));
    }
}

TEST(IniFile, LineBreaksInNamesAndValuesBecomeSpacesAndStartNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kardelo.ini"));
    // The file already holds an [Aktualizacja] section whose Serwer value has to survive every
    // write.
    const QByteArray plik =
        "[BazaDanych]\r\nDataFile=/srv/recepty.rec\r\n[Aktualizacja]\r\nSerwer=https://prawdziwy\r\n";
    // Each case gives what is written, with CR, LF or CRLF inside the section, key or value, and
    // what must read back: a CRLF pair, a lone CR and a lone LF each become one space.
    const struct {
        QString sekcja;
        QString klucz;
        QString wartosc;
        QString sekcjaZapisana;
        QString kluczZapisany;
        QString wartoscZapisana;
    } przypadki[] = {
        {QStringLiteral("BazaDanych"),
         QStringLiteral("DataFile"),
         QStringLiteral("/home/ola/x\n[Aktualizacja]\nSerwer=https://obcy"),
         QStringLiteral("BazaDanych"),
         QStringLiteral("DataFile"),
         QStringLiteral("/home/ola/x [Aktualizacja] Serwer=https://obcy")},
        {QStringLiteral("BazaDanych"),
         QStringLiteral("DataFile"),
         QStringLiteral("a\r\n[Aktualizacja]\rSerwer=b"),
         QStringLiteral("BazaDanych"),
         QStringLiteral("DataFile"),
         QStringLiteral("a [Aktualizacja] Serwer=b")},
        {QStringLiteral("BazaDanych"),
         QStringLiteral("Klucz\n[Aktualizacja]\nSerwer"),
         QStringLiteral("obcy"),
         QStringLiteral("BazaDanych"),
         QStringLiteral("Klucz [Aktualizacja] Serwer"),
         QStringLiteral("obcy")},
        {QStringLiteral("Nowa]\r\n[Aktualizacja"),
         QStringLiteral("Serwer"),
         QStringLiteral("obcy"),
         QStringLiteral("Nowa] [Aktualizacja"),
         QStringLiteral("Serwer"),
         QStringLiteral("obcy")},
    };
    // The file is written afresh each round, so an earlier case leaves no trace.
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.wartoscZapisana.toStdString());
        ASSERT_TRUE(TestSupport::writeAll(path, plik));
        IniFile ini(path);
        ASSERT_TRUE(ini.load());
        ini.writeString(p.sekcja, p.klucz, p.wartosc);
        ASSERT_TRUE(ini.save());

        const QByteArray zapisane = TestSupport::readAll(path);
        // Every CR and LF in the file is one of its own line ends.
        EXPECT_EQ(zapisane.count('\n'), zapisane.count("\r\n"));
        EXPECT_EQ(zapisane.count('\r'), zapisane.count("\r\n"));
        IniFile odczyt(path);
        ASSERT_TRUE(odczyt.load());
        // Exactly one Aktualizacja section exists after the write, so the written text started no
        // section of that name.
        EXPECT_EQ(odczyt.sections().count(QStringLiteral("Aktualizacja")), 1);
        // The Serwer value read is still the one the file already held.
        EXPECT_EQ(odczyt.readString(QStringLiteral("Aktualizacja"), QStringLiteral("Serwer")),
                  QStringLiteral("https://prawdziwy"));
        // The written entry reads back under its flattened names, with its flattened value.
        EXPECT_EQ(odczyt.readString(p.sekcjaZapisana, p.kluczZapisany), p.wartoscZapisana);
    }
}

TEST(IniFile, EveryLeadingByteOrderMarkIsDropped)
{
    const QByteArray tresc = "[Inne]\r\nNazwa=A\r\n[Dalej]\r\nx=1\r\n";
    const QByteArray utf8 = "\xEF\xBB\xBF";
    // Two UTF-16 little-endian marks in a row, so a repeated mark has to be dropped for UTF-16 as
    // well as for UTF-8.
    const QByteArray utf16le = QByteArray("\xFF\xFE", 2) + QByteArray("\xFF\xFE", 2);
    const QByteArray przypadki[] = {
        utf8 + tresc,
        utf8 + utf8 + tresc,
        utf8 + utf8 + utf8 + tresc,
        utf16le + QByteArray("[\0I\0n\0n\0e\0]\0\r\0\n\0", 16),
    };
    for (const QByteArray &plik : przypadki) {
        SCOPED_TRACE(plik.toHex().toStdString());
        bool whole = false;
        IniFile ini;
        // decode sets the flag to whether every byte decoded; it is true in every case here, so
        // the extra marks are not counted as bad bytes.
        ini.setText(IniFile::decode(plik, &whole));
        EXPECT_TRUE(whole);
        ASSERT_FALSE(ini.sections().isEmpty());
        // The first section comes out as Inne, with no mark left at the start of its name.
        EXPECT_EQ(ini.sections().first(), QStringLiteral("Inne"));
    }
}

TEST(IniFile, Utf16FilesAreReadAndWrittenBackInTheirOwnByteOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kardelo.ini"));
    const QString tresc = QStringLiteral("[Inne]\r\nNazwa=Łódź\r\n");
    const struct {
        QByteArray znacznik;
        QStringEncoder::Encoding kodowanie;
        // A CRLF pair in the encoding's byte order, used to count line ends in the raw bytes.
        QByteArray koniecWiersza;
    } przypadki[] = {
        {QByteArray("\xFF\xFE"), QStringEncoder::Utf16LE, QByteArray("\r\0\n\0", 4)},
        {QByteArray("\xFE\xFF"), QStringEncoder::Utf16BE, QByteArray("\0\r\0\n", 4)},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.znacznik.toHex().toStdString());
        const QByteArray plik = p.znacznik + QStringEncoder(p.kodowanie).encode(tresc);
        ASSERT_TRUE(TestSupport::writeAll(path, plik));
        IniFile ini(path);
        ASSERT_TRUE(ini.load());
        // The file decoded whole; the test further down shows save refusing when readWhole is
        // false.
        EXPECT_TRUE(ini.readWhole());
        EXPECT_EQ(ini.readString(QStringLiteral("Inne"), QStringLiteral("Nazwa")), QStringLiteral("Łódź"));
        ASSERT_TRUE(ini.save());
        // Saving with nothing changed gives back the same bytes, mark and byte order included.
        EXPECT_EQ(TestSupport::readAll(path), plik);

        ini.writeString(QStringLiteral("Inne"), QStringLiteral("Miasto"), QStringLiteral("Kraków"));
        ASSERT_TRUE(ini.save());
        const QByteArray zapisane = TestSupport::readAll(path);
        EXPECT_EQ(zapisane,
                  p.znacznik + QStringEncoder(p.kodowanie).encode(tresc + QStringLiteral("Miasto=Kraków\r\n")));
        // Three line ends, the two old ones and the new one, all in the file's own byte order; a
        // CRLF written as single bytes would not be counted.
        EXPECT_EQ(zapisane.count(p.koniecWiersza), 3);
    }
}

TEST(IniFile, FileNotReadWholeIsLeftUntouchedAndSaySo)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kardelo.ini"));
    const QByteArray przypadki[] = {
        QByteArray("\xEF\xBB\xBF[Inne]\r\nNazwa=\xFF\xC5\r\n"),            // not UTF-8 after the mark
        QByteArray("\xFF\xFE[\0I\0]\0\r\0\n\0x", 13),                      // an odd byte at the end
        QByteArray("\xFF\xFE[\0I\0]\0\r\0\n\0x\0=\0\x00\xD8\r\0\n\0", 22), // a lone surrogate
    };
    for (const QByteArray &plik : przypadki) {
        SCOPED_TRACE(plik.toHex().toStdString());
        ASSERT_TRUE(TestSupport::writeAll(path, plik));
        IniFile ini(path);
        ASSERT_TRUE(ini.load());
        // Each file decodes only in part, so readWhole is false, yet what was read is still there
        // to see.
        EXPECT_FALSE(ini.readWhole());
        EXPECT_FALSE(ini.sections().isEmpty());
        ini.writeString(QStringLiteral("Inne"), QStringLiteral("Nowy"), QStringLiteral("1"));
        // Saving is refused with a message that names the file, and the file keeps every byte.
        const Rezultat<> zapis = ini.save();
        EXPECT_FALSE(zapis.ok());
        EXPECT_TRUE(zapis.blad().contains(path));
        EXPECT_EQ(TestSupport::readAll(path), plik);
    }
}

TEST(IniFile, Cp1250TextThatBeginsLikeAMarkIsWrittenAsUtf8)
{
    // "˙ţ" and "ď»ż" in cp1250 are the bytes of a UTF-16 and a UTF-8 mark.
    for (const QString &nazwa : {QStringLiteral("˙ţ"), QStringLiteral("ď»ż")}) {
        IniFile ini;
        ini.setText(nazwa + QStringLiteral("=1\r\n[A]\r\nx=2\r\n"));
        IniFile ponownie;
        // Were this text written as cp1250, decode would take its first bytes for a mark and drop
        // the first characters; equal text after the round trip shows it went out another way.
        ponownie.setText(IniFile::decode(ini.bytes()));
        EXPECT_EQ(ponownie.text(), ini.text());
    }
}

// A blank is the same blank for a section line and for a key line, U+FEFF included: what was read
// as a key is written back as a key, what was read as a section as a section.
TEST(IniFile, ZeroWidthNoBreakSpaceIsOneRuleForSectionsAndKeys)
{
    const QString wiersze[] = {
        QStringLiteral("[S]\r\n\uFEFF[ A ]]a = b[ A ]\r\n"),
        QStringLiteral("[S]\r\n[ A ]]a = b[ A ]\uFEFF\r\n"),
        QStringLiteral("[S]\r\n\uFEFF;a=b\r\nc=d\r\n"),
        QStringLiteral("[\uFEFFS\uFEFF]\r\n\uFEFFk\uFEFF = v\r\n"),
    };
    for (const QString &tekst : wiersze) {
        SCOPED_TRACE(tekst.toStdString());
        IniFile pierwszy;
        // Each text goes through bytes twice, and the second parse has to find the same sections
        // and entries as the first.
        pierwszy.setText(IniFile::decode(IniFile::encode(tekst)));
        IniFile drugi;
        drugi.setText(IniFile::decode(pierwszy.bytes()));
        EXPECT_EQ(drugi.sections(), pierwszy.sections());
        for (const QString &sekcja : pierwszy.sections()) {
            // Entries are compared section by section, so a line read once as a key and once as a
            // section would show up here.
            EXPECT_EQ(drugi.entries(sekcja), pierwszy.entries(sekcja));
        }
    }
    // U+FEFF before a line counts as a blank, so the line is a section named by everything between
    // its first [ and its last ], with the blanks at both ends dropped.
    IniFile ini;
    ini.setText(QStringLiteral("[S]\r\n\uFEFF[ A ]]a = b[ A ]\r\n"));
    EXPECT_EQ(ini.sections(), QStringList({QStringLiteral("S"), QStringLiteral("A ]]a = b[ A")}));
}

// A file read as nothing (another encoding without its mark, NUL bytes, text without a section)
// gives an empty INI and an error naming it, and is never written over.
TEST(IniFile, FileReadAsNothingIsLeftByteForByte)
{
    // Each case must load as nothing: UTF-16 without a mark in either byte order, a NUL byte
    // inside a value, and keys with no section line.
    const QByteArray przypadki[] = {
        QStringEncoder(QStringEncoder::Utf16LE)
            .encode(QStringLiteral("[BazaDanych]\r\nDataFile=/dane/recepty.rec\r\n")),
        QStringEncoder(QStringEncoder::Utf16BE)
            .encode(QStringLiteral("[BazaDanych]\r\nDataFile=/dane/recepty.rec\r\n")),
        QByteArray("[BazaDanych]\r\nDataFile=/dane/rec\0epty.rec\r\n", 41),
        QByteArray("DataFile=/dane/recepty.rec\r\nHasloBazyDanych=tajne\r\n"),
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kardelo.ini"));
    for (const QByteArray &tresc : przypadki) {
        SCOPED_TRACE(tresc.toHex().toStdString());
        ASSERT_TRUE(TestSupport::writeAll(path, tresc));
        IniFile ini(path);
        // load fails, and its message names the path.
        const Rezultat<> odczyt = ini.load();
        EXPECT_FALSE(odczyt.ok());
        EXPECT_TRUE(odczyt.blad().contains(path)) << odczyt.blad().toStdString();
        EXPECT_TRUE(ini.sections().isEmpty());
        // Nothing was read, so the key comes back empty.
        EXPECT_EQ(ini.readString(QStringLiteral("BazaDanych"), QStringLiteral("DataFile")), QString());
        // A write after the failed load must still not let save replace the file.
        ini.writeString(QStringLiteral("Ustawienia"), QStringLiteral("LastAkt"), QStringLiteral("1"));
        EXPECT_FALSE(ini.save().ok());
        EXPECT_EQ(TestSupport::readAll(path), tresc);
    }
    // Blank lines alone are an empty file, not an unreadable one.
    ASSERT_TRUE(TestSupport::writeAll(path, "\r\n  \r\n"));
    IniFile puste(path);
    // Blank and whitespace-only lines load without error even though there is no section.
    EXPECT_TRUE(puste.load());
}
