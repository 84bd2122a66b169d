/*
 * Serves template texts from the ":/templates/" resources, with edits from a Zmienione object laid
 * over them under one mutex. tekst() and dane() look in the edited map first and otherwise read
 * the resource. Edited texts are normalised by jakMemo once, when stored; resource text is
 * normalised on each tekst() call. Building a Zmienione replaces the whole map and destroying it
 * empties it, so only one set of edits is in force at a time.
 */
#include "sender/Szablony.h"

#include <QFile>
#include <QMutex>

#include <optional>

namespace {

QMutex g_zamek;
QHash<QString, QString> g_zmienione;

std::optional<QString> zmieniony(const QString &name)
{
    const QMutexLocker zamek(&g_zamek);
    const auto it = g_zmienione.constFind(name);
    return it == g_zmienione.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

QByteArray zasob(const QString &name)
{
    QFile file(QStringLiteral(":/templates/") + name);
    // A name with no resource gives empty bytes, which tekst() turns into an empty string, because
    // jakMemo adds nothing to empty text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QString Szablony::jakMemo(QString text)
{
    // Example: "a\r\nb" becomes "a\nb", then "a\nb\n", then "a\r\nb\r\n". Converting to LF first
    // keeps CR LF endings that are already there from being doubled.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n'))) {
        text += QLatin1Char('\n');
    }
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text;
}

QString Szablony::tekst(const QString &name)
{
    if (const std::optional<QString> edytowany = zmieniony(name)) {
        return *edytowany;
    }
    return jakMemo(QString::fromUtf8(zasob(name)));
}

QByteArray Szablony::dane(const QString &name)
{
    if (const std::optional<QString> edytowany = zmieniony(name)) {
        return edytowany->toUtf8();
    }
    return zasob(name);
}

Szablony::Zmienione::Zmienione(const QHash<QString, QString> &teksty)
{
    const QMutexLocker zamek(&g_zamek);
    g_zmienione.clear();
    for (auto it = teksty.constBegin(); it != teksty.constEnd(); ++it) {
        g_zmienione.insert(it.key(), jakMemo(it.value()));
    }
}

Szablony::Zmienione::~Zmienione()
{
    const QMutexLocker zamek(&g_zamek);
    g_zmienione.clear();
}
