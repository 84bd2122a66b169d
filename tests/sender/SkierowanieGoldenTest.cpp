/*
 * Builds every referral kind from one request and checks each result three ways: it must be
 * well-formed XML, give no errors against the national CDA schemas via SchematCda, and pass
 * sprawdzWzorzec against the file named after the kind. skierowanie() assembles the request from
 * the fixture's profile and patient lines plus a referral record, then applies the per-kind Zmiany
 * listed in kRodzaje. Further tests cover cancellation, an unknown kind, the preview number, and
 * section choice in TFormSkierowanie built directly from ReferralFields. Others render documents
 * through the shipped XSLT with xsltproc and build every kind with empty and with long values.
 */
#include "DokumentyFixture.h"
#include "SchematCda.h"

#include "sender/TFormSkierowanie.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

using namespace DokumentyFixture;

namespace {

// A referral request: profile, patient, the operation keys and the referral record.
NameValueList skierowanie(const QString &typ, const Zmiany &zmiany = {})
{
    // Multi-line fields use #$# as the line break. Badania holds an empty line between its two
    // entries and Zalaczniki a blank one, so every kind meets empty list entries.
    const QStringList rekord = {
        "skierowanie=Tak",
        "recepty_ilosc=1",
        "1_data_wystawienia=20260315",
        "szablonSkierowania=" + typ,
        "Title=Skierowanie",
        "Code=1100 Poradnia kardiologiczna",
        "Pilne=Nie",
        "Rozpoznanie1=I10 Samoistne (pierwotne) nadciśnienie",
        "Rozpoznanie1Strona=",
        "Rozpoznanie2=",
        "Badania=89.52 Elektrokardiogram#$##$#88.721 Echokardiografia",
        "Tresc=Proszę o konsultację.",
        "CelPorady=Ocena leczenia",
        "BadaniaWykonane=Morfologia",
        "WynikiBadan=Ciśnienie 160/100",
        "Zalaczniki=Wynik EKG#$# #$#Karta informacyjna",
        "UzdrSzkola=Szkoła podstawowa, klasa 3",
        "UzdrWywiad=Bóle stawów",
        "UzdroBadPrzed=Obrzęk kolan",
        "UzdroInfoDodad=Dieta",
        "OpieDotLecz=Leczenie domowe",
        "OpieDotSkalaBarthel=35",
        "OpieInfoDodatk=Wymaga pomocy",
        "OpDlugWywiad=Po udarze",
        "OpDlugBadaniePrzed=Niedowład",
        "PsychUbez=Nie jest ubezwłasnowolniony",
        "PsychOsoba=Maria Kowalska",
        "PsychPrzedUstaw=",
        "PsychInfo=Zaburzenia nastroju",
        "PsychMiejsceUrodzenia=Łódź",
        "OdbiorcaPodmiotKod=2.3.1-Rejestr podmiotów wykonujących działalność leczniczą",
        "OdbiorcaPodmiotNumerKsiegi=000000987654",
        "OdbiorcaPodmiotName=Szpital Miejski",
        "OdbiorcaPodmiotTel=22 999 88 77",
        "OdbiorcaOsobaPrefix=dr",
        "OdbiorcaOsobaImie=Piotr",
        "OdbiorcaOsobaNazwisko=Zieliński",
    };
    // fromLines takes key=value lines. The changes are applied afterwards with setValue, so each
    // one replaces a record value or adds a new key.
    NameValueList list =
        NameValueList::fromLines(profilPodmiotu() + blokPacjenta() + QStringList{"telPacjent=600700800"} + rekord);
    for (const auto &[key, value] : zmiany) {
        list.setValue(key, value);
    }
    return list;
}

// One referral kind: the template number and the changes that steer the build into that kind's
// branches.
struct Rodzaj {
    const char *typ;
    Zmiany zmiany;
};

// Shared by the stored-file test and the empty-and-long-values test. typ also names the stored
// file and the gtest case, so adding a row needs a matching skierowanie_<typ>.xml. The changes
// reach branches the base record leaves out: a second diagnosis with sides for 11, refund keys for
// 30, and a practice issuer for 40.
const Rodzaj kRodzaje[] = {
    {"10", {}},
    {"11",
     {{"Pilne", "Tak"}, {"Rozpoznanie1Strona", "1"}, {"Rozpoznanie2", "E11 Cukrzyca"}, {"Rozpoznanie2Strona", "3"}}},
    {"20", {{"Badania", "87.03 TK głowy"}}},
    {"21", {{"OdbiorcaOsobaNazwisko", ""}}},
    {"30", {{"refundacja", "Tak"}, {"refundacja_powod", "NFZ"}, {"refundacja_umowa_skierowanie", "0712345"}}},
    {"31", {{"OdbiorcaPodmiotNumerKsiegi", ""}}},
    {"32", {{"Rozpoznanie2", "F32 Epizod depresyjny"}}},
    {"40",
     {{"_TypWystawcyDokumentu", "1"}, {"nrKsiegiRejestrowej", "000012345"}, {"numerRegon_praktyki", "123456789"}}},
    {"51", {}},
    {"52", {}},
    {"53", {}},
};

} // namespace

class SkierowanieWzorzec : public ::testing::TestWithParam<Rodzaj>
{};

TEST_P(SkierowanieWzorzec, EveryKindMatchesGoldenAndTheNationalSchema)
{
    // Built before the document, as in each test here whose output is compared with a stored file
    // or rendered.
    StalyZegar zegar;
    const QString typ = QString::fromLatin1(GetParam().typ);
    const BuiltDocument doc = zbuduj(skierowanie(typ, GetParam().zmiany));
    // ASSERT stops a failed build here, so the XML checks never run on an empty document.
    ASSERT_TRUE(doc.ok) << doc.error.toStdString();
    EXPECT_TRUE(poprawnyXml(doc.xml));
    // An empty text means SchematCda::bledy found no schema error.
    EXPECT_EQ(SchematCda::bledy(doc.xml), "");
    sprawdzWzorzec(QStringLiteral("skierowanie_") + typ + QStringLiteral(".xml"), doc.xml);
}

INSTANTIATE_TEST_SUITE_P(Rodzaje, SkierowanieWzorzec, ::testing::ValuesIn(kRodzaje),
                         [](const ::testing::TestParamInfo<Rodzaj> &info) {
                             return std::string("typ_") + info.param.typ;
                         });

TEST(AnulowanieSkierowania, MatchesGoldenAndTheNationalSchema)
{
    StalyZegar zegar;
    // The cancellation keys are added on top of a kind 10 referral and compared with their own
    // stored file.
    const BuiltDocument doc = zbuduj(skierowanie(QStringLiteral("10"),
                                                 {{"skierowanieAnulowanie", "Tak"},
                                                  {"anulowanaReceptaNumer", "SKIER0000000000000001"},
                                                  {"anulowanaReceptaDataDisplay", "10-03-2026"},
                                                  {"anulowanaReceptaData", "20260310"},
                                                  {"anulowanaReceptaKlucz", "KLUCZ"}}));
    ASSERT_TRUE(doc.ok) << doc.error.toStdString();
    EXPECT_TRUE(poprawnyXml(doc.xml));
    EXPECT_EQ(SchematCda::bledy(doc.xml), "");
    sprawdzWzorzec(QStringLiteral("anulowanie_skierowania.xml"), doc.xml);
}

TEST(Skierowanie, UnknownKindIsAnErrorAndBuildsNothing)
{
    // 99 is not a handled kind. The build must fail with a text naming the kind and leave xml
    // empty.
    const BuiltDocument doc = zbuduj(skierowanie(QStringLiteral("99")));
    EXPECT_FALSE(doc.ok);
    EXPECT_EQ(doc.error, QString::fromUtf8("Brak obsługi dla skierowania typu: 99"));
    EXPECT_TRUE(doc.xml.isEmpty());
}

TEST(Skierowanie, PreviewUsesTheRowNumberOrTheDraftText)
{
    // A preview with no numerDokumentu carries the draft text both as the number and as the
    // document id extension. Given numerDokumentu, the number is taken from it.
    const BuiltDocument szkic = zbuduj(skierowanie(QStringLiteral("10"), {{"GenerowaniePodglad", "Tak"}}));
    ASSERT_TRUE(szkic.ok) << szkic.error.toStdString();
    EXPECT_EQ(szkic.numer, "brak numeru - szkic dokumentu");
    EXPECT_TRUE(szkic.xml.contains("<id extension=\"brak numeru - szkic dokumentu\""));

    const BuiltDocument zNumerem =
        zbuduj(skierowanie(QStringLiteral("10"), {{"GenerowaniePodglad", "Tak"}, {"numerDokumentu", "NR123"}}));
    EXPECT_EQ(zNumerem.numer, "NR123");
}

TEST(Skierowanie, SectionsFollowTheValuesAndKind)
{
    // Built straight from ReferralFields, bypassing the request reader, to check which sections a
    // kind and its values produce.
    ReferralFields pola;
    pola.szablonSkierowania = QStringLiteral("53");
    pola.UzdrWywiad = QStringLiteral("nie dla tego typu");
    pola.Zalaczniki = QStringLiteral(" \r\n \r\n");
    pola.Badania = QStringLiteral("Gastroskopia");
    Vesperin::TFormSkierowanie form(pola);
    // For kind 53 the interview section stays empty even with text in UzdrWywiad. Attachments made
    // only of spaces and line breaks give no section.
    EXPECT_TRUE(form.SekcjaWywiad().isEmpty());
    EXPECT_TRUE(form.SekcjaZalaczniki().isEmpty());
    // A free-text Badania entry becomes a procedure with an empty code under the ICD-9-PL system,
    // its text as displayName.
    EXPECT_TRUE(form.ListaProcedur().contains("<code code=\"\" codeSystem=\"2.16.840.1.113883.3.4424.11.2.6\" "
                                              "codeSystemName=\"ICD-9-PL\" displayName=\"Gastroskopia\"/>"));
    EXPECT_TRUE(form.TekstSkierowania().contains("<caption>Rodzaj badania: </caption>"));

    // The same fields are switched to kind 52. A Barthel score gives its section, while the
    // previous-treatment section stays empty because OpieDotLecz is unset.
    pola.szablonSkierowania = QStringLiteral("52");
    pola.OpieDotSkalaBarthel = QStringLiteral("40");
    Vesperin::TFormSkierowanie opieka(pola);
    EXPECT_FALSE(opieka.SekcjaOcenaBarthel().isEmpty());
    EXPECT_TRUE(opieka.SekcjaDotychczasoweLeczenie().isEmpty());
}

namespace {

// The HTML page that the shipped national stylesheet makes of the document file at `path`.
QString html(const QString &path)
{
    QProcess xsltproc;
    // --nonet keeps the stylesheet from fetching anything.
    xsltproc.start(QStringLiteral("xsltproc"),
                   {QStringLiteral("--nonet"),
                    TestSupport::sourcePath(QStringLiteral("sender/templates/CDA_PL_IG_1.3.1.xsl")),
                    path});
    // EXPECT rather than ASSERT, so the caller still gets whatever output there was and the exit
    // code and stderr get reported.
    EXPECT_TRUE(xsltproc.waitForFinished(TestSupport::kCzekanieMs));
    EXPECT_EQ(xsltproc.exitCode(), 0) << xsltproc.readAllStandardError().toStdString();
    return QString::fromUtf8(xsltproc.readAllStandardOutput());
}

} // namespace

TEST(Skierowanie, StylesheetRendersTheDocumentAsHtml)
{
    StalyZegar zegar;
    const BuiltDocument doc = zbuduj(skierowanie(QStringLiteral("32")));
    ASSERT_TRUE(doc.ok);
    // The folder name carries the process id so parallel runs do not collide. It is removed right
    // after rendering, before the checks.
    const QString dir =
        QDir::tempPath() + QStringLiteral("/v2_xslt_") + QString::number(QCoreApplication::applicationPid());
    QDir().mkpath(dir);
    TestSupport::writeAll(dir + QStringLiteral("/skierowanie_valid.xml"), doc.xml);
    const QString strona = html(dir + QStringLiteral("/skierowanie_valid.xml"));
    QDir(dir).removeRecursively();
    // The rendered page must hold the title label, the patient, author and recipient names, the
    // clinic, the kind 32 psychiatric values and the diagnosis caption.
    for (const char *expected : {"<html",
                                 "<span class=\"title_label\">Skierowanie</span>",
                                 "Jan Kowalski",
                                 "Anna Lekarska-Nowak",
                                 "Poradnia kardiologiczna",
                                 "Zaburzenia nastroju",
                                 "Maria Kowalska",
                                 "Szpital Miejski",
                                 "Rozpoznanie wstępne:"}) {
        EXPECT_TRUE(strona.contains(QString::fromUtf8(expected))) << expected;
    }
}

TEST(Skierowanie, StylesheetRendersEverySectionOfEveryDocument)
{
    const QDir wzorce(TestSupport::sourcePath(QStringLiteral("tests/sender/golden")));
    const QStringList pliki = wzorce.entryList({QStringLiteral("*.xml")});
    ASSERT_FALSE(pliki.isEmpty());
    for (const QString &plik : pliki) {
        const QString path = wzorce.filePath(plik);
        // Counts the literal <section> tags in the stored file.
        const qsizetype sekcje = QString::fromUtf8(TestSupport::readAll(path)).count(QStringLiteral("<section>"));
        // Each section must give one element whose class starts with section_element_, so a
        // section the stylesheet skips or doubles shows up as a count mismatch.
        EXPECT_EQ(html(path).count(QStringLiteral("class=\"section_element_")), sekcje) << plik.toStdString();
    }
}

TEST(Skierowanie, EmptyAndLongValuesGiveWellFormedDocumentsOfEveryKind)
{
    StalyZegar zegar;
    // Keys that choose the kind, the issuer, urgency and refund. They are handed to
    // wszystkieWartosci with the value, so the document kind stays the same while other fields
    // take the empty or the long value.
    const QStringList zostaw = {"recepty_ilosc",
                                "platforma_testowa",
                                "skierowanie",
                                "skierowanieAnulowanie",
                                "szablonSkierowania",
                                "_TypWystawcyDokumentu",
                                "Pilne",
                                "refundacja",
                                "refundacja_dokument_typ"};
    // Refund is switched on for every kind, so the refund branch also meets empty and long values.
    const Zmiany refundowane = {{"refundacja", "Tak"}, {"refundacja_dokument_typ", "1"}};
    // Two passes: a null value first, then dlugaWartosc().
    for (const QString &wartosc : {QString(), dlugaWartosc()}) {
        for (const Rodzaj &rodzaj : kRodzaje) {
            const BuiltDocument doc =
                zbuduj(wszystkieWartosci(skierowanie(QString::fromLatin1(rodzaj.typ), refundowane), wartosc, zostaw));
            ASSERT_TRUE(doc.ok) << rodzaj.typ << ": " << doc.error.toStdString();
            EXPECT_TRUE(poprawnyXml(doc.xml)) << rodzaj.typ;
        }
        // Cancellation goes through the same two passes, built on kind 10.
        const BuiltDocument anulowanie = zbuduj(
            wszystkieWartosci(skierowanie(QStringLiteral("10"), {{"skierowanieAnulowanie", "Tak"}}), wartosc, zostaw));
        ASSERT_TRUE(anulowanie.ok) << anulowanie.error.toStdString();
        EXPECT_TRUE(poprawnyXml(anulowanie.xml));
    }
}
