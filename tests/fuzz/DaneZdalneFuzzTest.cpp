/*
 * Fuzzes the decoding of the remote-start argument by DaneZdalne. LosoweDane builds cp1250
 * Name=Value payloads and their Base64 arguments from a fixed seed. Each case takes the same path:
 * argument, then bytes through DekodujBase64, then lines through Linie, then a DaneZdalne, then a
 * patient. The first test damages the Base64 and checks that sizes, line breaks, sex and the flags
 * stay within bounds. The second test encodes without damage and checks that the value of the
 * first PESEL line comes back.
 */
#include "common/Cp1250.h"
#include "issuing/DaneZdalne.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Payloads of the remote start: cp1250 Name=Value lines built from the keys the start reads, with
// damaged lines, control characters and odd line ends, sent as Base64 (sometimes cut, padded
// wrongly or carrying characters outside the alphabet).
class LosoweDane
{
public:
    QByteArray Rekord()
    {
        static const QByteArray klucze[] = {"PESEL",
                                            "IMIE",
                                            "NAZ",
                                            "MSC",
                                            "UL",
                                            "ULNRDOMU",
                                            "PLEC",
                                            "UR",
                                            "TEL",
                                            "NFZ",
                                            "KOD",
                                            "INNYDOK_TYP",
                                            "INNYDOK_PANSTWO",
                                            "INNYDOK_NUMER",
                                            "AUTO",
                                            "SKIEROWANIE",
                                            "EWUS",
                                            "pesel",
                                            "",
                                            "=",
                                            "X"};
        static const QByteArray wartosci[] = {"",
                                              "K",
                                              "M",
                                              "10",
                                              "20",
                                              "Tak",
                                              "-7",
                                              "99999999999",
                                              "\xa3\xf3\x64\x9f",
                                              "a\tb",
                                              "\x01\x1f",
                                              "=",
                                              "==",
                                              " 12 ",
                                              "\x81\x98",
                                              "\xff\xfe"};
        static const QByteArray konce[] = {"\r\n", "\n", "\r", "\n\r", ""};
        QByteArray rekord;
        // Zero lines gives an empty payload. Each of up to 30 lines picks a key, usually an '=',
        // zero to three values and a line end.
        const int linie = Liczba(0, 30);
        for (int i = 0; i < linie; ++i) {
            rekord += klucze[Liczba(0, int(std::size(klucze)) - 1)];
            // Liczba(0, 5) is zero one time in six, which leaves a line with no '=' at all.
            if (Liczba(0, 5) != 0) {
                rekord += '=';
            }
            // With zero values the line is just "KEY=", an empty value.
            for (int k = Liczba(0, 3); k > 0; --k) {
                rekord += wartosci[Liczba(0, int(std::size(wartosci)) - 1)];
            }
            // The empty line end joins this line to the next, which produces keys and values run
            // together.
            rekord += konce[Liczba(0, int(std::size(konce)) - 1)];
        }
        return rekord;
    }

    QString Argument(const QByteArray &rekord)
    {
        QString argument = QString::fromLatin1(rekord.toBase64());
        // Cases 0 to 2 each damage the argument one time in six. The other three outcomes leave it
        // intact, so half the arguments are undamaged.
        switch (Liczba(0, 5)) {
        case 0:
            // The cut can fall inside a four-character group, or remove the whole argument.
            argument.truncate(Liczba(0, int(argument.size())));
            break;
        case 1:
            for (int k = Liczba(1, 4); k > 0 && !argument.isEmpty(); --k) {
                // The replacement string has seven characters, hence index 0..6. All of them are
                // padding, outside the Base64 alphabet or outside Latin-1.
                argument[Liczba(0, int(argument.size()) - 1)] = QStringLiteral("=-_ ?ą\u20ac").at(Liczba(0, 6));
            }
            break;
        case 2:
            // Extra '=' characters after any existing padding.
            argument += QString(Liczba(1, 7), QLatin1Char('='));
            break;
        default:
            break;
        }
        return argument;
    }

    int Liczba(int od, int doLiczby) { return std::uniform_int_distribution<int>(od, doLiczby)(m_gen); }

private:
    std::mt19937 m_gen{20261214};
};

TEST(DaneZdalneFuzz, AnyArgumentDecodesWithinItsSizeAndFillsAPatient)
{
    LosoweDane los;
    for (int proba = 0; proba < 4000; ++proba) {
        const QByteArray rekord = los.Rekord();
        const QString argument = los.Argument(rekord);
        const QByteArray bajty = DaneZdalne::DekodujBase64(argument);
        // Three bytes at most for every full group of four characters.
        ASSERT_LE(bajty.size(), argument.size() / 4 * 3) << argument.toStdString();
        const QStringList linie = DaneZdalne::Linie(bajty);
        // n bytes contain at most n line ends, so they can split into at most n + 1 lines.
        ASSERT_LE(linie.size(), bajty.size() + 1);

        const DaneZdalne dane(linie);
        _PacjentInfo pacjent;
        dane.WypelnijPacjenta(pacjent);
        // No text field may be longer than the decoded bytes or contain CR or LF, so splitting
        // lines has not let a break into a value.
        for (const QString &pole : {pacjent.pesel, pacjent.imie, pacjent.nazwisko, pacjent.telefon, pacjent.kod}) {
            ASSERT_LE(pole.size(), bajty.size());
            ASSERT_FALSE(pole.contains(QLatin1Char('\n')) || pole.contains(QLatin1Char('\r')));
        }
        // Whatever PLEC held, the patient's sex ends up empty, "F" or "M".
        ASSERT_TRUE(pacjent.plec.isEmpty() || pacjent.plec == QLatin1String("F") || pacjent.plec == QLatin1String("M"));
        // Drukuj may be true only when Auto is also true.
        ASSERT_TRUE(!dane.Drukuj() || dane.Auto());
        // Called only so that it runs on damaged data; its result is not checked.
        dane.TylkoSkierowania();
    }
}

TEST(DaneZdalneFuzz, AnUndamagedPayloadReadsBackItsFirstValues)
{
    LosoweDane los;
    for (int proba = 0; proba < 2000; ++proba) {
        const QByteArray rekord = los.Rekord();
        const QByteArray bajty = DaneZdalne::DekodujBase64(QString::fromLatin1(rekord.toBase64()));
        // Without damage the Base64 round trip must be exact for any bytes, including NUL and
        // bytes outside ASCII.
        ASSERT_EQ(bajty, rekord);
        const DaneZdalne dane(DaneZdalne::Linie(bajty));
        // The first PESEL line wins, letter case of the key aside.
        QString oczekiwany;
        // The expected value is worked out separately here. It comes from the first line whose key
        // before the first '=' equals PESEL ignoring case, taking the rest of that line with
        // control characters removed. A line starting with '=' has rowna 0 and is skipped, and
        // with no such line the expected value is empty.
        for (const QString &linia : DaneZdalne::Linie(rekord)) {
            const qsizetype rowna = linia.indexOf(QLatin1Char('='));
            if (rowna > 0 && linia.left(rowna).compare(QLatin1String("PESEL"), Qt::CaseInsensitive) == 0) {
                oczekiwany = linia.mid(rowna + 1);
                oczekiwany.removeIf([](QChar z) { return z.category() == QChar::Other_Control; });
                break;
            }
        }
        ASSERT_EQ(dane.Wartosc(QStringLiteral("PESEL")), oczekiwany) << rekord.toHex().toStdString();
    }
}

} // namespace
