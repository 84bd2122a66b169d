#pragma once

#include "data/Konfiguracja.h"
#include "platform/widgets/DialogService.h"
#include "support/TrybTestowyDialogow.h"

#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// Starts tests/fakes/https_file_server.py on 127.0.0.1 with a certificate made now by the openssl
// command line. Each test points its settings at it: the CA file is that certificate (plikCA()).
class SerwerHttpsTestowy
{
public:
    // trasy: path -> array of answers, as the server script describes.
    explicit SerwerHttpsTestowy(const QJsonObject &trasy, int maxZapytan = 20);
    ~SerwerHttpsTestowy();

    bool dziala() const { return m_port > 0; }
    QString adres() const; // "https://127.0.0.1:<port>"
    QString url(const QString &sciezka) const { return adres() + sciezka; }
    QStringList zapytania() const; // request paths in the order received
    QString katalog() const { return m_katalog.path(); }
    QString plikCA() const { return m_katalog.filePath(QStringLiteral("cert.pem")); }

private:
    QTemporaryDir m_katalog;
    QProcess m_proces;
    int m_port = 0;
};

// Fixture of the download tests: one server and its served files per suite (the suite's
// SetUpTestSuite fills both), the server's certificate as the CA file and dialogs in test mode for
// every test.
class TestZSerweremHttps : public ::testing::Test
{
protected:
    const TrybTestowyDialogow trybTestowy;

    static void TearDownTestSuite()
    {
        s_serwer.reset();
        s_pliki.reset();
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_serwer && s_serwer->dziala());
        gKonfiguracja.Aktualizacja.PlikCA = s_serwer->plikCA();
    }

    static inline std::unique_ptr<QTemporaryDir> s_pliki;
    static inline std::unique_ptr<SerwerHttpsTestowy> s_serwer;
};
