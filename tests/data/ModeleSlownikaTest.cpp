/*
 * Runs both dictionary list models under QAbstractItemModelTester in fatal mode, which checks the
 * model's signals and counts after each change and stops the test at the first breach.
 * SL_SlownikModel is refilled, emptied and cleared. ICD9ListModel follows an ICD9List through
 * searches, a selection change and the list being emptied, with Odswiez called after each Szukaj
 * so the model takes the new visible rows.
 */
#include "data/ICD9List.h"
#include "data/ICD9ListModel.h"
#include "data/SL_SlownikModel.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

using Tester = QAbstractItemModelTester;

TEST(ModeleSlownika, EntryModelKeepsTheModelContractThroughRefills)
{
    QStringList zaznaczone;
    SL_SlownikModel model(zaznaczone);
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    model.Ustaw({{1, QStringLiteral("Morfologia"), SL_SlownikModel::Opis(QStringLiteral("Morfologia"))},
                 {2, QStringLiteral("a\r\nb"), SL_SlownikModel::Opis(QStringLiteral("a\r\nb"))}},
                true);
    EXPECT_EQ(model.rowCount(), 2);
    // The model holds the selection list it was built with, so adding to it and calling
    // OdswiezZaznaczenia is how a selection change reaches the model.
    zaznaczone << QStringLiteral("Morfologia");
    model.OdswiezZaznaczenia();
    model.Ustaw({}, false);
    EXPECT_EQ(model.rowCount(), 0);
    model.Wyczysc();
}

TEST(ModeleSlownika, CodeModelKeepsTheModelContractThroughSearches)
{
    ICD9List lista;
    for (const char *kod : {"A01", "B02", "1.23"}) {
        lista.DodajPozycjeICD9({QString::fromLatin1(kod), QStringLiteral("Badanie ") + QString::fromLatin1(kod)});
    }
    QStringList zaznaczone;
    ICD9ListModel model(lista, zaznaczone);
    Tester tester(&model, Tester::FailureReportingMode::Fatal);
    for (const bool litery : {true, false}) {
        lista.Szukaj(litery, QString());
        model.Odswiez();
    }
    lista.Szukaj(true, QStringLiteral("badanie"));
    model.Odswiez();
    EXPECT_EQ(model.rowCount(), lista.LiczbaWidocznych());
    // The selection is matched by the KodINazwa string, code and name joined by a space.
    zaznaczone << lista.PozycjaWidoczna(0).KodINazwa();
    model.OdswiezZaznaczenia();
    // Wyczysc keeps the old visible rows until the next search, so the model sees the drop to zero
    // only after Szukaj and Odswiez.
    lista.Wyczysc();
    lista.Szukaj(true, QString());
    model.Odswiez();
}

} // namespace
