/*
 * Fuzzes the parsing of the platform's XML answers and the writing of the result file.
 * LosoweOdpowiedzi loads every fixture answer and mutates one per round: it removes, duplicates or
 * inserts pieces of tags, truncates, or overwrites bytes. It also draws a random operation.
 * analizuj parses the answer into a WynikWymiany, and PlikiWyniku::tresc writes that to one
 * temporary file, overwritten each round. The file is then read back through IniFile and compared
 * field by field with the encoded values.
 */
#include "sender/AnalizaOdpowiedzi.h"
#include "sender/PlikiWyniku.h"
#include "sender/WynikWymiany.h"

#include "common/IniFile.h"
#include "common/PlikiWymiany.h"

#include "support/TestSupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

namespace {

// The platform's answers of every operation, cut, doubled and mixed with pieces of their own tags.
class LosoweOdpowiedzi
{
public:
    LosoweOdpowiedzi()
    {
        // Fixtures are listed in name order, so together with the fixed seed the inputs repeat
        // from run to run.
        const QDir fixtures(TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures")));
        for (const QString &plik : fixtures.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
            m_wzory << TestSupport::readAll(fixtures.filePath(plik));
        }
    }

    // False when no fixture was found. The test then stops, since odpowiedz would index an empty
    // list.
    bool gotowe() const { return !m_wzory.isEmpty(); }

    QByteArray odpowiedz()
    {
        QByteArray tekst = m_wzory.at(liczba(0, int(m_wzory.size()) - 1));
        // Zero to six mutations. The loop stops once the text is empty, because positions are
        // drawn from its size.
        for (int k = liczba(0, 6); k > 0 && !tekst.isEmpty(); --k) {
            const int od = liczba(0, int(tekst.size()) - 1);
            // ile is capped at 200 and at the bytes left after od, so the removal and the copied
            // slice stay inside the text.
            const int ile = liczba(0, qMin(200, int(tekst.size()) - od));
            switch (liczba(0, 4)) {
            case 0:
                tekst.remove(od, ile);
                break;
            case 1:
                tekst.insert(od, tekst.mid(liczba(0, int(tekst.size()) - 1), ile));
                break;
            case 2:
                tekst.insert(od, kawalek());
                break;
            case 3:
                tekst.truncate(od);
                break;
            default:
                // Any byte value can be written, including NUL and bytes that are not valid UTF-8.
                tekst[od] = char(liczba(0, 255));
                break;
            }
        }
        return tekst;
    }

    RodzajOperacji operacja()
    {
        RodzajOperacji op;
        // A referral comes one time in four, and half of those are cancellations. Prescription
        // cancelling needs no referral, and verification needs neither of the others, so at most
        // one of the three kinds is set.
        op.skierowanie = liczba(0, 3) == 0;
        op.skierowanieAnulowanie = op.skierowanie && liczba(0, 1) == 0;
        op.anulowanieRecepty = !op.skierowanie && liczba(0, 3) == 0;
        op.weryfikacja = !op.skierowanie && !op.anulowanieRecepty && liczba(0, 3) == 0;
        op.liczbaDokumentow = liczba(0, 6);
        return op;
    }

private:
    QByteArray kawalek()
    {
        static const QByteArray kawalki[] = {
            "<ns2:numerReceptyWPakiecie>7</ns2:numerReceptyWPakiecie>",
            "<ns2:numerReceptyWPakiecie>-1</ns2:numerReceptyWPakiecie>",
            "<ns2:numerReceptyWPakiecie>99999999999</ns2:numerReceptyWPakiecie>",
            "<ns2:kluczRecepty>K\r\nX</ns2:kluczRecepty>",
            "<ns2:wynikWeryfikacjiReguly><ns2:kodRegulyWeryfikacji>R</ns2:kodRegulyWeryfikacji></"
            "ns2:wynikWeryfikacjiReguly>",
            "<ns2:kod>SUKCES</ns2:kod>",
            "<faultstring>\x01\x7f</faultstring>",
            "</soap:Body>",
            "<!DOCTYPE a>",
            "&amp;&#0;&#x10FFFF;",
            "\xC5\x81\xFF",
        };
        return kawalki[liczba(0, int(std::size(kawalki)) - 1)];
    }

    int liczba(int od, int doLiczby) { return std::uniform_int_distribution<int>(od, doLiczby)(m_gen); }

    QList<QByteArray> m_wzory;
    std::mt19937 m_gen{20261214};
};

QString wartoscWpisu(IniFile &ini, const QString &sekcja, QLatin1String klucz)
{
    return ini.readString(sekcja, klucz);
}

// Whatever the platform answers, the parser sets a known status, never a slot beyond the five, and the
// result file written from it reads back value for value, each on its one line.
TEST(OdpowiedzP1Fuzz, AnyAnswerGivesAResultFileThatReadsBack)
{
    LosoweOdpowiedzi los;
    ASSERT_TRUE(los.gotowe());
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("{Z}.out"));
    namespace W = PlikiWymiany::Wynik;
    for (int proba = 0; proba < 800; ++proba) {
        const QByteArray odpowiedz = los.odpowiedz();
        WynikWymiany wynik;
        // Every round starts from cleared slots, so values cannot carry over between answers.
        wynik.wyczyscSloty();
        const RodzajOperacji op = los.operacja();
        // The count is capped at kSloty, so the loop below asks only for slots that exist.
        wynik.liczbaDokumentow = qMin(op.liczbaDokumentow, int(WynikWymiany::kSloty));
        QStringList log;
        AnalizaOdpowiedzi::analizuj(QString::fromUtf8(odpowiedz), op, wynik, log);
        ASSERT_TRUE(wynik.Status == QLatin1String("INIT") || wynik.Status == QLatin1String("OK")
                    || wynik.Status == QLatin1String("ERROR"))
            << odpowiedz.constData();
        // writeAll must succeed on every round, or the read-back below would see the previous
        // file.
        ASSERT_TRUE(TestSupport::writeAll(plik, PlikiWyniku::tresc(wynik, QStringLiteral("5.3.3.0"), false)));
        IniFile ini(plik);
        ASSERT_TRUE(ini.load());
        const QString odp = W::sekcja;
        // Values are compared in their zakoduj form, since that is what the file holds. A line
        // break left in a value would split the entry and make the read-back differ.
        ASSERT_EQ(wartoscWpisu(ini, odp, W::Status), PlikiWyniku::zakoduj(wynik.Status));
        ASSERT_EQ(wartoscWpisu(ini, odp, W::KluczPakietuRecept), PlikiWyniku::zakoduj(wynik.KluczPakietuRecept));
        ASSERT_EQ(wartoscWpisu(ini, odp, W::KodPakietuRecept), PlikiWyniku::zakoduj(wynik.KodPakietuRecept));
        // Informacje is checked by count: the file records how many pieces plastry splits it into.
        ASSERT_EQ(wartoscWpisu(ini, odp, W::Informacje_num).toInt(), PlikiWyniku::plastry(wynik.Informacje).size());
        for (int i = 1; i <= wynik.liczbaDokumentow; ++i) {
            ASSERT_EQ(wartoscWpisu(ini, W::sekcjaDokumentu(i), W::KluczRecepty),
                      PlikiWyniku::zakoduj(wynik.slot(i).KluczRecepty))
                << odpowiedz.constData();
        }
    }
}

} // namespace
