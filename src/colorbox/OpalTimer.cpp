#include "colorbox/OpalTimer.h"

OpalTimer::OpalTimer(QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &OpalTimer::tick);
}

OpalTimer::~OpalTimer() { m_enabled = false; }

void OpalTimer::setEnabled(bool vEnabled)
{
    m_enabled = vEnabled;
    m_lastTick.invalidate();
    m_timer.stop();
    if (m_enabled && m_interval > 0) {
        m_lastTick.start();
        scheduleFromLastTick();
    }
}

void OpalTimer::setInterval(qint32 vInterval)
{
    if (vInterval < 1) {
        m_interval = 0;
        m_lastTick.invalidate();
        m_enabled = false;
        m_timer.stop();
        return;
    }
    m_interval = vInterval;
    m_lastTick.invalidate();
    if (m_enabled) {
        m_lastTick.start();
        scheduleFromLastTick();
    }
}

void OpalTimer::setName(const QString& vName)
{
    if (!vName.isEmpty())
        m_name = vName;
}

void OpalTimer::tick()
{
    if (!m_enabled)
        return;
    m_lastTick.start();
    Q_EMIT OnTimer();
    // A handler may have stopped or restarted the timer; a restart has scheduled itself.
    if (m_enabled && !m_timer.isActive())
        scheduleFromLastTick();
}

void OpalTimer::scheduleFromLastTick()
{
    const qint64 due = m_interval - m_lastTick.elapsed();
    m_timer.start(int(std::max<qint64>(due, 0)));
}
