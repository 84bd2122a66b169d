#include "common/TlumaczeniaQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace TlumaczeniaQt {

bool Zainstaluj()
{
    // Lives as long as the application that owns it.
    auto *tlumaczenie = new QTranslator(QCoreApplication::instance());
    if (!tlumaczenie->load(QLocale(QLocale::Polish, QLocale::Poland),
                           QStringLiteral("qtbase"),
                           QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || !QCoreApplication::installTranslator(tlumaczenie)) {
        delete tlumaczenie;
        return false;
    }
    return true;
}

} // namespace TlumaczeniaQt
