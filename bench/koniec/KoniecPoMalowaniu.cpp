#include "KoniecPoMalowaniu.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QWidget>

#include <unistd.h>

namespace {

// True when a descriptor of this process points at a file of that name.
bool plikOtwarty(const QString &nazwa)
{
    const QDir fd(QStringLiteral("/proc/self/fd"));
    for (const QString &wpis : fd.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System)) {
        if (QFileInfo(fd.filePath(wpis)).symLinkTarget().endsWith(QLatin1Char('/') + nazwa))
            return true;
    }
    return false;
}

class Obserwator final : public QObject
{
public:
    explicit Obserwator(QString plik)
        : plik_(std::move(plik))
    {}

    bool eventFilter(QObject *obiekt, QEvent *zdarzenie) override
    {
        if (zdarzenie->type() != QEvent::Paint || !obiekt->inherits("QMainWindow"))
            return false;
        if (!plik_.isEmpty() && !plikOtwarty(plik_))
            return false;
        // The painted frame is what was measured; nothing after it is.
        _exit(0);
    }

private:
    QString plik_;
};

} // namespace

QObject *KoniecPoMalowaniu::create(const QString &, const QString &)
{
    auto *obserwator = new Obserwator(qEnvironmentVariable("KONIEC_PO_OTWARCIU"));
    QCoreApplication::instance()->installEventFilter(obserwator);
    return obserwator;
}
