#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

namespace TestSupport {

// Keeps an environment variable as it was found and gives it back at its end, whatever the test did
// meanwhile: set to the value found, or unset again when it was not set (an empty value is not the
// same as none to the code that reads it).
class ZmiennaSrodowiska
{
public:
    explicit ZmiennaSrodowiska(const char *nazwa)
        : m_nazwa(nazwa)
    {
        if (qEnvironmentVariableIsSet(nazwa))
            m_poprzednia = qgetenv(nazwa);
    }
    // Keeps the value found and sets the one the test needs.
    ZmiennaSrodowiska(const char *nazwa, const QByteArray &wartosc)
        : ZmiennaSrodowiska(nazwa)
    {
        Ustaw(wartosc);
    }
    ~ZmiennaSrodowiska()
    {
        if (m_poprzednia)
            qputenv(m_nazwa, *m_poprzednia);
        else
            qunsetenv(m_nazwa);
    }
    ZmiennaSrodowiska(const ZmiennaSrodowiska &) = delete;
    ZmiennaSrodowiska &operator=(const ZmiennaSrodowiska &) = delete;

    // The value found, or none when the variable was not set.
    const std::optional<QByteArray> &Poprzednia() const { return m_poprzednia; }
    void Ustaw(const QByteArray &wartosc) const { qputenv(m_nazwa, wartosc); }

private:
    const char *m_nazwa;
    std::optional<QByteArray> m_poprzednia;
};

} // namespace TestSupport
