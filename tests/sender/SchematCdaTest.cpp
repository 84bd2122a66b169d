#include "SchematCda.h"

#include "DokumentyFixture.h"

#include <QDir>

#include <gtest/gtest.h>

// The validator's own checks; every document the sender builds is validated by the golden tests and
// every document as it reaches the platform by the exchange tests.

TEST(SchematCda, GuideExamplesValidate)
{
    const QDir przyklady(TestSupport::sourcePath(QStringLiteral("tests/sender/fixtures/plcda-examples-1.3.1")));
    const QStringList pliki = przyklady.entryList({QStringLiteral("*.xml")});
    ASSERT_EQ(pliki.size(), 2);
    for (const QString &plik : pliki) {
        EXPECT_EQ(SchematCda::bledy(TestSupport::readAll(przyklady.filePath(plik))), "") << plik.toStdString();
    }
}

TEST(SchematCda, HeaderOutOfOrderOrUnknownElementIsRefused)
{
    const QByteArray wzorzec =
        TestSupport::readAll(DokumentyFixture::sciezkaWzorca(QStringLiteral("skierowanie_10.xml")));
    const QByteArray setId = "<setId extension=\"432231\" root=\"2.16.840.1.113883.3.4424.2.7.123.4.2\"/>";
    ASSERT_TRUE(wzorzec.contains(setId));
    // The set id straight after the document id, before the document code.
    QByteArray setIdPrzedKodem = wzorzec;
    setIdPrzedKodem.remove(setIdPrzedKodem.indexOf(setId), setId.size());
    setIdPrzedKodem.insert(setIdPrzedKodem.indexOf("<code "), setId);
    const struct {
        QByteArray dokument;
        const char *blad;
    } przypadki[] = {
        {setIdPrzedKodem, "setId"},
        {QByteArray(wzorzec).replace("<title>", "<tytul/><title>"), "tytul"},
    };
    for (const auto &p : przypadki) {
        const std::string bledy = SchematCda::bledy(p.dokument);
        EXPECT_NE(bledy.substr(0, bledy.find('\n')).find(p.blad), std::string::npos) << p.blad << ": " << bledy;
    }
}
