#include "art/ShippedArt.h"

#include "art/PictureSets.h"
#include "art/ShippedSounds.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace art {

namespace {

QString writeIfChanged(const QString& path, const QByteArray& bytes)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return {};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("%1: %2").arg(path, file.errorString());
    return {};
}

void append(std::vector<ShippedPicture>& all, std::vector<ShippedPicture> more)
{
    all.insert(all.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

} // namespace

std::vector<ShippedPicture> shippedPictures()
{
    std::vector<ShippedPicture> all;
    append(all, pictures::brand());
    append(all, pictures::navigation());
    append(all, pictures::body());
    append(all, pictures::buttons());
    append(all, pictures::lessons());
    append(all, pictures::lessonScreens());
    return all;
}

QStringList writeShippedArt(const QString& folder)
{
    QStringList problems;
    if (!QDir().mkpath(folder))
        return {QStringLiteral("%1: cannot create the folder").arg(folder)};
    const QDir dir(folder);
    for (const ShippedPicture& picture : shippedPictures()) {
        const QString problem = writeIfChanged(dir.filePath(picture.fileName), picture.encode());
        if (!problem.isEmpty())
            problems << problem;
    }
    for (const ShippedSound& sound : shippedSounds()) {
        const QString problem = writeIfChanged(dir.filePath(sound.fileName), sound.encode());
        if (!problem.isEmpty())
            problems << problem;
    }
    return problems;
}

} // namespace art
