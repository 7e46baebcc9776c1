#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// The hover timer of the colour box's pop-up. It raises OnTimer one interval after it is
// enabled and then one interval after the start of each tick, so time spent in a handler
// counts towards the next interval. Enabling returns at once; the ticks come from the event
// loop.
class OpalTimer : public QObject {
    Q_OBJECT

public:
    explicit OpalTimer(QObject* parent = nullptr);
    ~OpalTimer() override;

    bool Enabled() const { return m_enabled; }
    void setEnabled(bool vEnabled);
    // Below 1 the timer stops and the interval reads 0.
    qint32 Interval() const { return m_interval; }
    void setInterval(qint32 vInterval);
    // An empty name is ignored.
    QString Name() const { return m_name; }
    void setName(const QString& vName);

Q_SIGNALS:
    void OnTimer();

private:
    void tick();
    void scheduleFromLastTick();

    bool m_enabled = false;
    qint32 m_interval = 400;
    QElapsedTimer m_lastTick;
    QString m_name = QStringLiteral("HoverTimer");
    QTimer m_timer;
};
