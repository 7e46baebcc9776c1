/*
 * Keeps one title string for the whole process and gives the application's name while that string
 * is empty.
 */
#include "platform/ProgramTitle.h"

#include <QCoreApplication>

namespace platform {
namespace {

QString& storedTitle()
{
    static QString title;
    return title;
}

} // namespace

QString programTitle()
{
    return storedTitle().isEmpty() ? QCoreApplication::applicationName() : storedTitle();
}

void setProgramTitle(const QString& title) { storedTitle() = title; }

} // namespace platform
