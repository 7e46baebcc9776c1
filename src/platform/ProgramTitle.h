#pragma once

#include <QString>

namespace platform {

// The program's title: what a box without a title of its own shows and what the multi-profile
// edition's title panel reads. It is kept here rather than as Qt's application display name,
// which the desktop would append to every window's title ("Import Data — Trimlog Vexa 2.7").
// Until it is set, the application's name stands in.
QString programTitle();
void setProgramTitle(const QString& title);

} // namespace platform
