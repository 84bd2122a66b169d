/*
 * Checks profile password checking, where a stored clear password that matches is handed back as a
 * new hash to store, and the About box's caption and description.
 */
#include "registers/LogowanieDoProfilu.h"
#include "registers/HasloProfilu.h"
#include "app/OProgramie.h"

#include <gtest/gtest.h>

namespace {

TEST(LogowanieDoProfilu, MatchingClearPasswordIsHandedBackAsAHash)
{
    const QString skrot = HasloProfilu::Skrot(QStringLiteral("tajne"));
    // A matching clear stored password yields a fresh hash that HasloProfilu::Zgodne accepts. A
    // matching stored hash yields no new one, since nothing needs rehashing. A wrong or
    // differently cased entry fails and yields none.
    const struct {
        QString wpisane;
        QString zapisane;
        bool zgodne;
        bool nowySkrot;
    } przypadki[] = {
        {QStringLiteral("tajne"), QStringLiteral("tajne"), true, true},
        {QStringLiteral("inne"), QStringLiteral("tajne"), false, false},
        {QStringLiteral("tajne"), skrot, true, false},
        {QStringLiteral("Tajne"), skrot, false, false},
    };
    for (const auto &p : przypadki) {
        const auto wynik = LogowanieDoProfilu::Sprawdz(p.wpisane, p.zapisane);
        EXPECT_EQ(wynik.zgodne, p.zgodne) << p.wpisane.toStdString();
        EXPECT_EQ(!wynik.nowySkrot.isEmpty(), p.nowySkrot) << p.wpisane.toStdString();
        if (p.nowySkrot) {
            EXPECT_TRUE(HasloProfilu::Zgodne(p.wpisane, wynik.nowySkrot));
        }
    }
}

TEST(OProgramie, CaptionWithTheVersionAndDescriptionWithItsLink)
{
    EXPECT_EQ(OProgramie::TytulZWersja(QStringLiteral("5.3.3.0")), QStringLiteral("O programie [v.5.3.3.0]"));
    EXPECT_TRUE(OProgramie::Opis().startsWith(QStringLiteral("Prosty w obsłudze program")));
    EXPECT_TRUE(OProgramie::Opis().contains(QStringLiteral("Strona programu: <a href=")));
}

} // namespace
