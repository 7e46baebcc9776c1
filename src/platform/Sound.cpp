#include "platform/Sound.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QFile>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace platform {
namespace {

// The first twelve bytes of every WAV file: "RIFF", the size, "WAVE".
bool looksLikeWav(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.endsWith("WAVE");
}

bool haveAudioOutput()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

// One effect for the whole program, as the system's sound call played one sound at a time.
QPointer<QSoundEffect>& current()
{
    static QPointer<QSoundEffect> instance;
    return instance;
}

QSoundEffect* effect()
{
    if (!current())
        current() = new QSoundEffect(QCoreApplication::instance());
    return current();
}

} // namespace

bool Sound::play(const QString& path)
{
    if (path.isEmpty() || !looksLikeWav(path) || !haveAudioOutput())
        return false;
    QSoundEffect* sound = effect();
    sound->stop();
    sound->setSource(QUrl::fromLocalFile(path));
    sound->play();
    return true;
}

void Sound::stop()
{
    if (current())
        current()->stop();
}

} // namespace platform
