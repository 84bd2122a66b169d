#pragma once

#include <QDate>
#include <QDateTime>

// The one source of "now" for code whose result depends on the date, so tests can fix it.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }

    static QDateTime currentDateTime() { return instance().now(); }
    static QDate today() { return instance().now().date(); }

    static Clock &instance();
    // Replaces the clock (tests); nullptr restores the system clock. The caller keeps ownership.
    static void setInstance(Clock *clock);
};

// A clock that always answers the same moment.
class FixedClock : public Clock
{
public:
    explicit FixedClock(const QDateTime &moment)
        : m_moment(moment)
    {}
    QDateTime now() const override { return m_moment; }
    void set(const QDateTime &moment) { m_moment = moment; }

private:
    QDateTime m_moment;
};
