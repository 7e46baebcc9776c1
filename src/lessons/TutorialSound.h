#pragma once

#include <QString>
#include <QStringList>

namespace lessons {

// Starts playing a sound file and returns at once; a missing file plays nothing.
void PlaySoundFile(const QString& fileName);

// Test seam: while one exists PlaySoundFile records the file instead of playing it.
class SoundRecorder {
public:
    SoundRecorder();
    ~SoundRecorder();
    SoundRecorder(const SoundRecorder&) = delete;
    SoundRecorder& operator=(const SoundRecorder&) = delete;

    const QStringList& played() const { return m_played; }
    void record(const QString& fileName) { m_played << fileName; }

private:
    QStringList m_played;
    SoundRecorder* m_previous = nullptr;
};

} // namespace lessons
