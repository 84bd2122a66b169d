#include "data/TekstyWydrukuRecept.h"

namespace TekstyWydrukuRecept {

namespace {

const QString kAkapit = QStringLiteral("\r\n\r\n");

} // namespace

QString Opis(const _ReceptaInfo &recepta)
{
    return (recepta.numer.isEmpty() ? QStringLiteral("bez numeru") : recepta.numer) + QStringLiteral(": ")
           + recepta.LekiWJednejLinii(false);
}

QString WydrukNiepotwierdzony(qsizetype liczba)
{
    // The take of a live run of another program reads the same as one whose program was closed.
    return liczba == 1
               ? QStringLiteral("Recepta jest zaznaczona jako drukowana przez wydruk, którego nie potwierdzono: "
                                "program, który ją drukuje, może to robić właśnie teraz albo został zamknięty, "
                                "zanim odpowiedziano na pytanie o wydruk.")
               : QStringLiteral("Recepty są zaznaczone jako drukowane przez wydruk, którego nie potwierdzono: "
                                "program, który je drukuje, może to robić właśnie teraz albo został zamknięty, "
                                "zanim odpowiedziano na pytanie o wydruk.");
}

QString Niepotwierdzone(const QStringList &opisy)
{
    // A heading over its list and the list's explanation under it, each a paragraph of its own.
    return (opisy.size() == 1 ? QStringLiteral("Nie potwierdzono wydruku recepty:")
                              : QStringLiteral("Nie potwierdzono wydruku recept:"))
           + kAkapit + opisy.join(QStringLiteral("\r\n")) + kAkapit + WydrukNiepotwierdzony(opisy.size());
}

} // namespace TekstyWydrukuRecept
