/*
 * Checks that once TlumaczeniaQt::Zainstaluj succeeds, Qt's own dialog texts, looked up by context
 * and English source text, come out in Polish.
 */
#include "common/TlumaczeniaQt.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(TlumaczeniaQt, QtsOwnDialogTextsComeOutInPolish)
{
    // Each row holds a Qt context, its English source text and the expected Polish, kept as UTF-8.
    const struct {
        const char *kontekst;
        const char *tekst;
        const char *polski;
    } teksty[] = {
        {"QPrintDialog", "Print", "Drukowanie"},
        {"QPlatformTheme", "Cancel", "Anuluj"},
        {"QPrintSettingsOutput", "Pages from", "Strony od"},
        // Left in English by the distribution's file.
        {"QPrintSettingsOutput", "Pages", "Strony"},
        {"QPrintSettingsOutput", "Double Sided Printing", "Druk dwustronny"},
    };
    // Checked first, because without a translator, translate hands back the English text.
    ASSERT_TRUE(TlumaczeniaQt::Zainstaluj()) << "qtbase_pl.qm is not installed (Debian: qt6-translations-l10n)";
    for (const auto &t : teksty) {
        EXPECT_EQ(QCoreApplication::translate(t.kontekst, t.tekst), QString::fromUtf8(t.polski)) << t.tekst;
    }
}
