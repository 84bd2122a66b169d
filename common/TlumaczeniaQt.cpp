/*
 * Loads Qt's Polish qtbase translation from Qt's translations folder, then adds a translator for
 * print dialog texts it lacks. Both are owned by the application object.
 */
#include "common/TlumaczeniaQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Texts of Qt's print dialog that the distribution's Polish translation leaves in English.
class UzupelnienieQt final : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // The translator loads no file, yet it has texts to give.
    bool isEmpty() const override { return false; }

    // Qt asks translators in the reverse order of installation, so this one, installed last, is
    // asked first. A null string for any other pair lets Qt fall through to qtbase.
    QString translate(const char *kontekst, const char *tekst, const char *, int) const override
    {
        static const struct {
            const char *kontekst;
            const char *tekst;
            const char *polski;
        } teksty[] = {
            {"QPrintSettingsOutput", "Pages", "Strony"},
            {"QPrintSettingsOutput", "Double Sided Printing", "Druk dwustronny"},
            {"QPrintSettingsOutput", "Off", "Wyłączony"},
            {"QPrintSettingsOutput", "Long side binding", "Wzdłuż dłuższej krawędzi"},
            {"QPrintSettingsOutput", "Short side binding", "Wzdłuż krótszej krawędzi"},
        };
        // Context and source text must both match; the disambiguation and plural number are
        // ignored.
        for (const auto &t : teksty) {
            if (qstrcmp(kontekst, t.kontekst) == 0 && qstrcmp(tekst, t.tekst) == 0)
                return QString::fromUtf8(t.polski);
        }
        return QString();
    }
};

} // namespace

namespace TlumaczeniaQt {

bool Zainstaluj()
{
    // Both live as long as the application that owns them.
    auto *tlumaczenie = new QTranslator(QCoreApplication::instance());
    if (!tlumaczenie->load(QLocale(QLocale::Polish, QLocale::Poland),
                           QStringLiteral("qtbase"),
                           QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(tlumaczenie)) {
        // On a failed load or install the translator is freed and the supplement is not installed,
        // so the print dialog texts stay English too.
        delete tlumaczenie;
        return false;
    }
    QCoreApplication::installTranslator(new UzupelnienieQt(QCoreApplication::instance()));
    return true;
}

} // namespace TlumaczeniaQt
