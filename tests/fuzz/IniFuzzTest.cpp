#include "common/Cp1250.h"
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Random bytes built from the pieces an INI file is made of, with damaged encodings mixed in.
QByteArray losowePlik(std::mt19937 &gen)
{
    static const QByteArray kawalki[] = {
        "[",
        "]",
        "=",
        " ",
        "\t",
        "\r\n",
        "\n",
        "\r",
        ";",
        "Klucz",
        "Sekcja",
        "3,5",
        "\xEF\xBB\xBF",
        "\xEF\xBB",
        "\xC5\x81",
        "\xC5",
        "\xa3\xf3",
        "\x81\x98",
        "\x00",
        "\xFF\xFE",
        "[ A ]",
        "a = b",
        "=x",
        "\xEF\xBB\xBF[ A ]]a = b[ A ]",
    };
    const int liczba = std::uniform_int_distribution<int>(0, 40)(gen);
    QByteArray plik;
    for (int i = 0; i < liczba; ++i) {
        const auto &k = kawalki[std::uniform_int_distribution<int>(0, int(std::size(kawalki)) - 1)(gen)];
        plik += k.isEmpty() ? QByteArray(1, '\0') : k;
    }
    return plik;
}

// Files that once broke the agreement, tried before the random ones.
const QByteArray kZnane[] = {
    // A key line after U+FEFF that reads like a section once the mark is dropped.
    "\xEF\xBB\xBF\r\n\xEF\xBB\xBF[ A ]]a = b[ A ]",
    "\xEF\xBB\xBF[S]\r\n\xEF\xBB\xBF;a=b[ A ]\r\n[ A ]]a = b\xEF\xBB\xBF",
};

TEST(IniFuzz, ReadingWritingAndReadingAgainAgree)
{
    std::mt19937 gen(20261213);
    for (int proba = 0; proba < 5000 + int(std::size(kZnane)); ++proba) {
        const QByteArray plik = proba < int(std::size(kZnane)) ? kZnane[proba] : losowePlik(gen);
        IniFile ini;
        ini.setText(IniFile::decode(plik));
        const QStringList sekcje = ini.sections();
        for (const QString &sekcja : sekcje) {
            for (const QString &klucz : ini.keys(sekcja)) {
                ini.readInteger(sekcja, klucz, 0);
            }
        }
        ini.writeString(QStringLiteral("Nowa"), QStringLiteral("Klucz"), QStringLiteral("Документи"));
        IniFile ponownie;
        ponownie.setText(IniFile::decode(ini.bytes()));
        ASSERT_EQ(ponownie.text(), ini.text()) << plik.toHex().toStdString();
        ASSERT_EQ(ponownie.sections(), ini.sections()) << plik.toHex().toStdString();
        for (const QString &sekcja : ini.sections()) {
            ASSERT_EQ(ponownie.entries(sekcja), ini.entries(sekcja)) << plik.toHex().toStdString();
        }
        ASSERT_EQ(ponownie.readString(QStringLiteral("nowa"), QStringLiteral("KLUCZ")), QStringLiteral("Документи"));
        // cp1250 unless a character does not fit or the text would begin with the bytes of a mark.
        const QByteArray cp1250 = Cp1250::encode(ini.text());
        const bool jakZnacznik =
            cp1250.startsWith("\xEF\xBB\xBF") || cp1250.startsWith("\xFF\xFE") || cp1250.startsWith("\xFE\xFF");
        ASSERT_EQ(Cp1250::fits(ini.text()) && !jakZnacznik, !ini.bytes().startsWith("\xEF\xBB\xBF"));
    }
}

} // namespace
